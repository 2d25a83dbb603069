/*
 * Turns ratings data into records and display texts without touching a widget. Two readers share
 * one lookup, which walks a list of object and key pairs and takes the first value found, so the
 * order of a list is the order of preference. They differ in strictness: readRideReview replaces
 * what it cannot read with defaults, while readCaptainRatings throws json::JsonReadError for
 * blocks and figures of the wrong kind. The remaining functions derive a text, a flag, a count or
 * the next filter from values already read.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_rules.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace kivo::admin {

QString ratedAverageText(double average) { return average > 0 ? formatFixedDecimals(average, 1) : QStringLiteral("-"); }

std::optional<QString> reviewRatingText(const std::optional<std::int64_t>& rating) {
  if (!rating || *rating <= 0) return std::nullopt;
  return QString::number(*rating) + QStringLiteral(" / 5");
}

std::optional<QString> ratedOrderExcerpt(const AdminRatedOrderRow& row) {
  if (row.orderReview && row.orderReview->comment) return row.orderReview->comment;
  if (row.sellerReview && row.sellerReview->comment) return row.sellerReview->comment;
  return std::nullopt;
}

std::optional<int> nextStarFilter(std::optional<int> current, std::optional<int> chosen) {
  // With 4 set, pressing 4 gives none and pressing 2 gives 2; with none set, an empty optional is
  // unequal to 4, so 4 is set.
  if (!chosen || chosen == current) return std::nullopt;
  return chosen;
}

// ---- One rated ride ----------------------------------------------------------------------------

namespace {

// One place a value may come from: a key of an object.
using RideReviewSource = std::pair<const Json*, const char*>;

// The result points into the given JSON, so it is valid only while that lives, and each object
// pointer must be non-null because it is dereferenced unchecked.
const Json* rideReviewFirst(std::initializer_list<RideReviewSource> sources) {
  for (const auto& [object, key] : sources) {
    if (const Json* found = json::find(*object, key)) return found;
  }
  return nullptr;
}

std::optional<QString> rideReviewText(std::initializer_list<RideReviewSource> sources) {
  const Json* found = rideReviewFirst(sources);
  if (!found) return std::nullopt;
  // Reached for a found value of whatever kind, so none means that no source had one, not that the
  // value was no text.
  return admin_json::textForm(*found);
}

// A number, or a text that reads as one; `fallback` for anything else.
double rideReviewNumber(std::initializer_list<RideReviewSource> sources, double fallback) {
  const Json* found = rideReviewFirst(sources);
  if (!found) return fallback;
  // The fallback also replaces a found value that cannot be read; later sources are not tried
  // then. A "final_fare" of "abc" gives 0 even with an "estimated_fare" of 40.
  return json::toOptionalDoubleLenient(*found).value_or(fallback);
}

// Gives a reference in every case, so callers can look keys up without a null test. The empty
// object is static because the reference must outlive the call.
const Json& rideReviewObject(const Json& object, const char* key) {
  static const Json empty = Json::object();
  const Json* found = json::find(object, key);
  return found && found->is_object() ? *found : empty;
}

}  // namespace

RideReviewRecord readRideReview(const Json& record) {
  const Json& customer = rideReviewObject(record, "customer");
  const Json& captain = rideReviewObject(record, "captain");
  // Looked up inside captain, so a missing captain gives an empty user as well, and the captain's
  // name and phone then come from the flat keys of the record.
  const Json& user = rideReviewObject(captain, "user");
  RideReviewRecord review;
  review.rideCode = rideReviewText({{&record, "ride_code"}}).value_or(QString());
  review.ticketId = rideReviewText({{&record, "ticket_id"}});
  review.ticketLabel = rideReviewText({{&record, "ticket_number"}});
  // A "ticket_id" of 42 without a "ticket_number" gives "#42"; without either the label stays
  // none.
  if (!review.ticketLabel && review.ticketId) review.ticketLabel = QStringLiteral("#") + *review.ticketId;
  review.ticketSubject = rideReviewText({{&record, "ticket_subject"}});
  review.requestedAt = rideReviewText({{&record, "requested_at"}});
  review.acceptedAt = rideReviewText({{&record, "accepted_at"}});
  review.arrivedAt = rideReviewText({{&record, "arrived_at"}});
  review.startedAt = rideReviewText({{&record, "started_at"}});
  review.completedAt = rideReviewText({{&record, "completed_at"}});
  review.cancelledAt = rideReviewText({{&record, "cancelled_at"}});
  // trunc cuts towards zero: 7.9 minutes become 7.
  review.waitingMinutes = std::int64_t(std::trunc(rideReviewNumber({{&record, "waiting_minutes"}}, 0)));
  review.waitingFee = rideReviewNumber({{&record, "waiting_fee"}}, 0);
  review.finalFare = rideReviewNumber({{&record, "final_fare"}, {&record, "estimated_fare"}}, 0);
  review.estimatedFare = rideReviewNumber({{&record, "estimated_fare"}}, 0);
  review.commission = rideReviewNumber({{&record, "admin_commission"}}, 0);
  review.captainShare = rideReviewNumber({{&record, "captain_earnings"}}, 0);
  review.rewardDiscount = rideReviewNumber({{&record, "reward_discount_amount"}}, 0);
  review.distanceKm = rideReviewNumber({{&record, "distance_km"}}, 0);
  review.pickup = rideReviewText({{&record, "pickup_address"}}).value_or(QString());
  review.dropoff = rideReviewText({{&record, "dropoff_address"}}).value_or(QString());
  review.customerId = rideReviewText({{&customer, "id"}, {&record, "customer_id"}});
  review.customerName = rideReviewText({{&customer, "full_name"}, {&record, "customer_name"}});
  review.customerPhone = rideReviewText({{&customer, "phone"}, {&record, "customer_phone"}});
  review.customerEmail = rideReviewText({{&customer, "email"}, {&record, "customer_email"}});
  review.captainName = rideReviewText({{&user, "full_name"}, {&captain, "name"}, {&record, "captain_name"}});
  review.captainPhone = rideReviewText({{&user, "phone"}, {&record, "captain_phone"}});
  review.vehicleType = rideReviewText({{&captain, "vehicle_type"}});
  review.vehicleModel = rideReviewText({{&captain, "vehicle_model"}});
  review.vehiclePlate = rideReviewText({{&captain, "vehicle_plate_number"}});
  review.captainRating = rideReviewNumber({{&captain, "rating"}}, 5.0);
  // A missing or unreadable rating counts as 5, so such a ride is not low-rated; 2.9 is cut to 2
  // and is.
  review.rating = std::int64_t(std::trunc(rideReviewNumber({{&record, "rating"}}, 5)));
  review.comment = rideReviewText({{&record, "rating_comment"}}).value_or(QString());
  return review;
}

bool rideReviewLowRated(const RideReviewRecord& review) { return review.rating < 3; }

bool rideReviewCancelled(const RideReviewRecord& review) { return review.cancelledAt && !review.cancelledAt->isEmpty(); }

QString rideReviewCompletionDate(const RideReviewRecord& review) {
  const QString time = review.completedAt.value_or(QString());
  // A text without a "T" comes back whole, and a missing time gives "".
  return time.section(QLatin1Char('T'), 0, 0);
}

QString rideReviewMoney(double amount, bool arabic) {
  return formatFixedDecimals(amount, 1) + (arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP"));
}

QString rideSheetVehicleLine(const RideReviewRecord& review) {
  QStringList parts;
  for (const std::optional<QString>& part : {review.vehicleType, review.vehicleModel}) {
    // trimmed() only decides whether the part is used; the part itself goes in as received. Type
    // "Car", a blank model and plate "12" give "Car (12)".
    if (part && !part->trimmed().isEmpty()) parts << *part;
  }
  if (review.vehiclePlate) parts << QStringLiteral("(") + *review.vehiclePlate + QLatin1Char(')');
  return parts.join(QLatin1Char(' '));
}

std::optional<QString> captainSheetVehicleLine(const RideReviewRecord& review) {
  if (!review.vehicleType && !review.vehicleModel && !review.vehiclePlate) return std::nullopt;
  // Here the separators stay for missing parts and only the ends are trimmed: plate "12" alone
  // gives "(12)".
  return (review.vehicleType.value_or(QString()) + QLatin1Char(' ') + review.vehicleModel.value_or(QString()) + QStringLiteral(" (") +
          review.vehiclePlate.value_or(QString()) + QLatin1Char(')'))
      .trimmed();
}

// ---- Captain ratings ---------------------------------------------------------------------------

namespace {

// The first source that is not null, which must be an object.
const Json* captainRatingsObject(std::initializer_list<RideReviewSource> sources) {
  const Json* found = rideReviewFirst(sources);
  // A value of the wrong kind throws at once instead of giving way to the next source.
  if (found && !found->is_object()) throw json::JsonReadError("a captain ratings block is no object");
  return found;
}

// The first source that is not null, which must be a number.
std::optional<double> captainRatingsNumber(std::initializer_list<RideReviewSource> sources) {
  const Json* found = rideReviewFirst(sources);
  if (!found) return std::nullopt;
  // Stricter than rideReviewNumber: a numeric text such as "12" throws here.
  if (!found->is_number()) throw json::JsonReadError("a captain ratings figure is no number");
  return found->get<double>();
}

}  // namespace

CaptainRatingsReply readCaptainRatings(const Json& reply) {
  static const Json empty = Json::object();
  if (!reply.is_object()) throw json::JsonReadError("the captain ratings reply is no object");
  CaptainRatingsReply read;
  const Json* ratings = json::find(reply, "ratings");
  const Json* ratingsData = ratings && ratings->is_object() ? json::find(*ratings, "data") : nullptr;
  const Json* list = rideReviewFirst({{&reply, "reviews"}, {&reply, "data"}});
  // A "ratings" object without "data" is itself taken here; being no list, it leaves the reviews
  // empty.
  if (!list) list = ratingsData ? ratingsData : ratings;
  if (list && list->is_array()) read.reviews.assign(list->begin(), list->end());

  const Json* statsFound = captainRatingsObject({{&reply, "stats"}});
  // The empty object lets the source lists below take the address of stats, summary and paging
  // whether or not they were sent.
  const Json& stats = statsFound ? *statsFound : empty;
  const Json* summaryFound = captainRatingsObject({{&reply, "summary"}});
  const Json& summary = summaryFound ? *summaryFound : empty;
  const Json* pagingFound = captainRatingsObject({{&reply, "pagination"}});
  const Json& paging = pagingFound ? *pagingFound : empty;

  // The first block present is used even when it has no entries; the counts are then rebuilt
  // further down.
  if (const Json* breakdown = captainRatingsObject({{&reply, "rating_breakdown"}, {&stats, "breakdown"}, {&summary, "stars_breakdown"}})) {
    for (auto it = breakdown->begin(); it != breakdown->end(); ++it) {
      // A count the service sent as no number counts as none.
      const std::int64_t count = it.value().is_number() ? std::int64_t(std::trunc(it.value().get<double>())) : 0;
      read.breakdown.insert(QString::fromStdString(it.key()), count);
    }
  }
  const std::optional<double> total =
      captainRatingsNumber({{&reply, "total"}, {&stats, "total_reviews"}, {&paging, "total"}, {&summary, "total"}});
  // Without a sent total only the reviews in this reply are counted.
  read.total = total ? std::int64_t(std::trunc(*total)) : std::int64_t(read.reviews.size());
  read.average = captainRatingsNumber({{&reply, "average_rating"}, {&stats, "average_rating"}, {&summary, "average"}}).value_or(5.0);
  if (read.breakdown.isEmpty()) {
    const std::int64_t five = std::int64_t(std::trunc(captainRatingsNumber({{&stats, "five_star_count"}}).value_or(0)));
    const std::int64_t low = std::int64_t(std::trunc(captainRatingsNumber({{&stats, "low_star_count"}}).value_or(0)));
    // A zero count needs no entry, since captainBreakdownCount reads a missing key as 0.
    if (five > 0) read.breakdown.insert(QStringLiteral("5"), five);
    if (low > 0) read.breakdown.insert(QStringLiteral("1"), low);
    for (const Json& review : read.reviews) {
      const Json* rating = json::find(review, "rating");
      // operator[] starts a key it has not seen at 0 before adding; a review without a rating adds
      // nothing.
      if (rating) read.breakdown[admin_json::textForm(*rating)] += 1;
    }
  }
  return read;
}

std::int64_t captainBreakdownCount(const QMap<QString, std::int64_t>& breakdown, const char* key) {
  // Keys are compared as texts, so an entry "5.0" is not found under "5".
  return breakdown.value(QString::fromLatin1(key), 0);
}

QString captainAverageText(double average) { return QStringLiteral("⭐ ") + formatFixedDecimals(average, 1) + QStringLiteral(" / 5.0"); }

}  // namespace kivo::admin
