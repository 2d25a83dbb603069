#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// A wallet top-up request as the customer-service desk and the administration confirm it. The
// service sends snake_case keys only; no camelCase alias is read.
struct CustomerServiceWalletTopup {
  QString id;
  double amount = 0.0;
  QString status;    // "pending" until the top-up is confirmed
  QString provider;  // how it is paid: "cash", "insta", "wallet"...
  QString providerReference;
  std::optional<QString> receiptUrl;
  std::optional<QString> receiptProxyUrl;
  // The service's "user_id", "role", "currency" and "paid_at" are not kept.

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static CustomerServiceWalletTopup fromJson(const Json& json);
  bool operator==(const CustomerServiceWalletTopup&) const = default;
};

}  // namespace kivo
