#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// Payment method switches of the runtime configuration; the checkout offers a method only when
// its switch is on (card also needs a publishable key).
struct RuntimePayments {
  bool card = false;
  bool insta = false;
  bool wallet = false;

  // Each switch is on only for the JSON literal true; a non-object switches all three off.
  static RuntimePayments fromJson(const Json& json);
  bool operator==(const RuntimePayments&) const = default;
};

// The service's own collection channels that the captain's commission payment shows when the
// service sends none: its InstaPay account and its mobile wallet number (empty: not configured).
struct RuntimeCaptainCollection {
  QString instapayAccount{};
  QString walletNumber{};

  // "instapayAccount" and "walletNumber" trimmed; a value that is not a string, or a section
  // that is not an object, leaves it empty.
  static RuntimeCaptainCollection fromJson(const Json& json);
  bool operator==(const RuntimeCaptainCollection&) const = default;
};

// Where a wallet top-up is paid by transfer, as a top-up dialog shows it: the InstaPay address
// and the mobile wallet number (empty: not configured). The store's and the delivery worker's
// top-ups each have a section of their own.
struct RuntimeTransferTopup {
  QString instapayAddress{};
  QString walletNumber{};

  // "instapayAddress" and "walletNumber" trimmed; a value that is not a string, or a section
  // that is not an object, leaves it empty.
  static RuntimeTransferTopup fromJson(const Json& json);
  bool operator==(const RuntimeTransferTopup&) const = default;
};

}  // namespace kivo
