#pragma once

// The itemised receipt of one customer ride, worked out from the ride as the service sends it:
// the base fare, surge, waiting fee, promo and points discounts and the net total, or the late
// cancellation fee alone for a ride cancelled after the captain arrived, then the points the ride
// brought. Amounts read as JSON numbers only (anything else counts as missing).

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace kivo {

struct RideReceiptLine {
  // How the value is coloured: as a plain line, or by what it adds or takes off.
  enum class Tone { plain, lateFee, surge, waiting, promo, points, total, changePoints, earnedPoints };
  QString key;  // "base", "surge", "waiting", "promo", "points", "total", "late_fee", "change", "earned"
  QString label;
  QString value;
  Tone tone = Tone::plain;
  bool isTotal = false;
  bool operator==(const RideReceiptLine&) const = default;
};

struct RideReceipt {
  bool wallet = false;  // the payment badge: the wallet, else cash
  // The fare lines; a divider stands before the total line.
  QList<RideReceiptLine> lines;
  bool operator==(const RideReceipt&) const = default;
};

// An amount as every receipt line writes it: two decimals and " ج.م", in both languages.
QString rideReceiptMoney(double amount);
// A real number in its shortest form, ".0" kept on a whole one (5 -> "5.0", 1.5 -> "1.5").
QString rideShortestReal(double value);

RideReceipt rideReceipt(const Json& ride, bool arabic);

// The points a finished ride brought: earned plus change points (each 0 when missing).
struct RideRewardPoints {
  std::int64_t earned = 0;
  std::int64_t change = 0;
  double changeAmount = 0;
  // The sum, held at the integer's bounds when the service's figures would pass them.
  std::int64_t total() const;
};
RideRewardPoints rideRewardPoints(const Json& ride);

}  // namespace kivo
