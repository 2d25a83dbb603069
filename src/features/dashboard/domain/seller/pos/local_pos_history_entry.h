#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One line of the cashier history (newest first in the snapshot, at most 400). Types: "sale",
// "sync", "expense", "completed", "edited", "cancelled", "refunded".
struct LocalPosHistoryEntry {
  QString id;  // the type, "-" and the epoch time in microseconds
  QString createdAtIso;
  QString type;
  QString title;
  QString details;
  std::optional<double> amount;  // in EGP
  std::int64_t itemCount = 0;
  std::optional<QString> orderId;
  std::optional<QString> customerName;
  std::optional<QString> customerPhone;

  // The order id, customer name and phone must be texts or null: any other kind throws
  // json::JsonReadError. Nothing else fails.
  static LocalPosHistoryEntry fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LocalPosHistoryEntry&) const = default;
};

// The two history types that reverse a sale.
enum class LocalPosHistoryType { cancelled, refunded };

// "cancelled" or "refunded".
QString localPosHistoryTypeText(LocalPosHistoryType type);
// "LocalPosHistoryType.cancelled" or "LocalPosHistoryType.refunded".
QString localPosHistoryTypeName(LocalPosHistoryType type);

// The most entries the history keeps.
inline constexpr std::size_t kLocalPosHistoryLimit = 400;

// The new entries first, then the previous history, cut to the first 400.
std::vector<LocalPosHistoryEntry> prependLocalPosHistory(std::vector<LocalPosHistoryEntry> entries,
                                                         const std::vector<LocalPosHistoryEntry>& previous);

}  // namespace kivo
