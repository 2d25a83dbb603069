#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// An expense paid from the till and recorded on this device. The point of sale's own records and
// the other seller screens share this one record and its JSON form.
struct SellerPosExpenseEntry {
  QString id;  // "expense-" and the epoch time in microseconds
  QString createdAtIso;
  QString title;
  double amount = 0.0;  // in EGP
  QString payee;
  QString note;

  // Never fails: missing values read as "" and 0.
  static SellerPosExpenseEntry fromJson(const Json& json);
  // {"id", "createdAtIso", "title", "amount", "payee", "note"}.
  Json toJson() const;
  bool operator==(const SellerPosExpenseEntry&) const = default;
};

using LocalPosExpenseEntry = SellerPosExpenseEntry;

// The most expenses the snapshot keeps.
inline constexpr std::size_t kLocalPosExpenseLimit = 400;

}  // namespace kivo
