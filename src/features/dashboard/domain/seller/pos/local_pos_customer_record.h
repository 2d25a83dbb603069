#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

struct LocalPosOrder;

// A customer remembered from an order with a phone number; one per normalised phone.
struct LocalPosCustomerRecord {
  QString phone;            // as typed (trimmed when taken from an order)
  QString normalizedPhone;  // only the digits 0-9 and "+"; the customer's identity
  QString name;
  QString address;  // last delivery address
  QDateTime lastOrderAt = QDateTime::fromMSecsSinceEpoch(0);

  // A missing or unparsable "lastOrderAt" reads as the epoch, as a local time. Never fails.
  static LocalPosCustomerRecord fromJson(const Json& json);
  // None when the order's phone holds no digit and no "+".
  static std::optional<LocalPosCustomerRecord> fromOrder(const LocalPosOrder& order);
  Json toJson() const;
  bool operator==(const LocalPosCustomerRecord&) const = default;
};

// The phone with every character but 0-9 and "+" removed.
QString normalizedLocalPosPhone(const QString& phone);

}  // namespace kivo
