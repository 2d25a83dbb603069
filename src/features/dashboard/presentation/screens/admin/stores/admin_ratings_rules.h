#pragma once

// What the administration's ratings pages decide without drawing: the rated orders' figures and
// excerpts, the star filter, one rated ride as its card and sheets read it, and the captain
// ratings reply with its summary.

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::admin {

// ---- Rated orders ------------------------------------------------------------------------------

// An order's average with one decimal, "-" when it is not above 0: 4 -> "4.0", 3.66 -> "3.7".
QString ratedAverageText(double average);
// A review's chip: the rating and " / 5" when it is above 0 ("5 / 5"), else none.
std::optional<QString> reviewRatingText(const std::optional<std::int64_t>& rating);
// The card's excerpt: the order review's comment when it has one (an empty one too), else the
// store review's; none when neither has a comment.
std::optional<QString> ratedOrderExcerpt(const AdminRatedOrderRow& row);

// The star filter after a chip: "All" (none) clears it, the chosen count sets it, the count
// already set clears it.
std::optional<int> nextStarFilter(std::optional<int> current, std::optional<int> chosen);

// ---- One rated ride ----------------------------------------------------------------------------

// A rated ride as the captain ratings card, the quick sheets and the ride sheet read it, once.
// Texts are the text form of the first source that is not null; numbers are numbers or numeric
// texts, anything else the default; "customer", "captain" and the captain's "user" that are no
// objects count as empty ones.
struct RideReviewRecord {
  QString rideCode;
  std::optional<QString> ticketId;
  std::optional<QString> ticketLabel;  // "ticket_number", else "#" and the ticket id
  std::optional<QString> ticketSubject;
  std::optional<QString> requestedAt;
  std::optional<QString> acceptedAt;
  std::optional<QString> arrivedAt;
  std::optional<QString> startedAt;
  std::optional<QString> completedAt;
  std::optional<QString> cancelledAt;
  std::int64_t waitingMinutes = 0;  // truncated
  double waitingFee = 0.0;
  double finalFare = 0.0;  // "final_fare", else "estimated_fare"
  double estimatedFare = 0.0;
  double commission = 0.0;
  double captainShare = 0.0;
  double rewardDiscount = 0.0;
  double distanceKm = 0.0;
  QString pickup;
  QString dropoff;
  std::optional<QString> customerId;
  std::optional<QString> customerName;
  std::optional<QString> customerPhone;
  std::optional<QString> customerEmail;
  std::optional<QString> captainName;
  std::optional<QString> captainPhone;
  std::optional<QString> vehicleType;
  std::optional<QString> vehicleModel;
  std::optional<QString> vehiclePlate;
  double captainRating = 5.0;
  std::int64_t rating = 5;  // truncated
  QString comment;

  bool operator==(const RideReviewRecord&) const = default;
};
RideReviewRecord readRideReview(const Json& record);

// Low-rated: a rating below 3.
bool rideReviewLowRated(const RideReviewRecord& review);
// The last step of the timeline is the cancellation when "cancelled_at" is not empty.
bool rideReviewCancelled(const RideReviewRecord& review);
// The date of the completion time: its part before the first "T".
QString rideReviewCompletionDate(const RideReviewRecord& review);
// An amount with one decimal and " EGP" / " ج.م".
QString rideReviewMoney(double amount, bool arabic);
// The ride sheet's vehicle line: type, model and "(" plate ")" (whenever a plate is present, an
// empty one too), those not blank, joined by blanks; "" when none is left.
QString rideSheetVehicleLine(const RideReviewRecord& review);
// The captain sheet's vehicle line: type, model and "(" plate ")" with missing parts empty,
// trimmed; none when none of the three is present.
std::optional<QString> captainSheetVehicleLine(const RideReviewRecord& review);

// ---- Captain ratings ---------------------------------------------------------------------------

// The captain ratings reply: the reviews (the first of "reviews", "data", the "data" of a
// "ratings" object and "ratings" that is not null; none unless it is a list), the star
// breakdown (received, else rebuilt from the stats and the reviews), the average (5.0 when none
// is sent) and the total (the reviews' count when none is sent). A present value that is not of
// its kind (an object for "stats", "summary", "pagination" and the breakdowns, a number for the
// totals, averages and counts) throws json::JsonReadError: the load fails.
struct CaptainRatingsReply {
  std::vector<Json> reviews;
  QMap<QString, std::int64_t> breakdown;
  double average = 5.0;
  std::int64_t total = 0;
  bool operator==(const CaptainRatingsReply&) const = default;
};
CaptainRatingsReply readCaptainRatings(const Json& reply);
// A breakdown's count under `key`, 0 when missing.
std::int64_t captainBreakdownCount(const QMap<QString, std::int64_t>& breakdown, const char* key);
// "⭐ 4.6 / 5.0".
QString captainAverageText(double average);

}  // namespace kivo::admin
