#pragma once

// The rules of the trip centre that do not need a screen: reading a ride request, the active
// ride's panel by status, the waiting time, the completion figures and the amount received, and
// the texts of failures and of a completed ride.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <optional>

namespace kivo::captain {

// A ride's "id" when it is a JSON number, cut to an integer; none otherwise.
std::optional<std::int64_t> rideIdOf(const Json& ride);
// The ride's "id" equals `id` as a number (12 equals 12.0).
bool hasRideId(const Json& ride, std::int64_t id);

// What the card of one open ride request shows.
struct RideRequestCard {
  std::int64_t id = 0;              // 0 without a numeric id
  double fare = 0;                  // "estimated_fare", else "final_fare"
  std::optional<QString> distance;  // "distance_km" above 0, in its shortest text ("5", "3.75", "5.0")
  QString pickup;
  QString dropoff;
  QString vehicleType = QStringLiteral("private_car");
};
RideRequestCard readRideRequest(const Json& ride);

// What the active ride's panel offers for a status (compared exactly).
enum class RideStep { arrive, start, complete, none };
struct RidePanel {
  RideStep step = RideStep::none;
  bool cancel = true;
  bool waiting = false;
  bool pickupNavigation = true;
  bool operator==(const RidePanel&) const = default;
};
RidePanel ridePanelFor(const QString& status);
// The ride's status; "accepted" when it has none.
QString activeRideStatus(const Json& ride);

// Waiting seconds as minutes and two-digit seconds: 5 -> "0:05", 3725 -> "62:05".
QString waitingText(std::int64_t seconds);
// Whole seconds from the ride's "arrived_at" to `now`, never below 0; none when it does not read
// as an ISO-8601 date-time (one without an offset is local time).
std::optional<std::int64_t> waitingSecondsSince(const Json& ride, const QDateTime& now);

// The figures of the completion dialog, worked out from the ride as it was when the step was
// tapped.
struct CompletionFigures {
  double baseFare = 0;
  double waitingFee = 0;
  double total = 0;
  double discount = 0;
  double cashDue = 0;
  bool walletRide = false;
  bool operator==(const CompletionFigures&) const = default;
};
CompletionFigures completionFiguresFor(const Json& ride);
// Whether the dialog asks what was received: a cash ride with something due.
bool collectsCash(const CompletionFigures& figures);
// The amount field's text: two decimals for a fraction (37.5 -> "37.50"), else the integer.
QString amountFieldText(double amount);
// Of 20, 50, 100 and 200 those strictly above the cash due, in order.
QList<int> quickAmountsAbove(double cashDue);
// The amount typed into the field: plain ASCII decimal text, finite and 0 or more; anything else
// (a sign, "NaN", "Infinity", letters, an empty field) counts as the cash due.
double receivedAmount(const QString& fieldText, double cashDue);

// What the green snack bar says after a completion: the service's "message", else the change
// put into the customer's wallet, else the fixed sentence (Arabic in both languages).
QString completionSuccessText(const Json& reply, bool arabic);

// The user text of a failed ride step: the service's "message", else its non-blank text body
// trimmed, else what follows "Exception: " in the failure's text, else "حدث خطأ".
QString cleanError(std::exception_ptr failure);

// The cancellation reasons, Arabic in both languages, the first chosen at the start.
QStringList cancelReasons();

}  // namespace kivo::captain
