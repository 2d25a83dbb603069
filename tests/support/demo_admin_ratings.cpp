// The demo administrator's ratings: the rated orders of the admin orders board with the reviews
// the board keeps on them (mixed order, store, delivery and product reviews, one with a complaint
// ticket, one without any review) searched and filtered by average stars, and 8 rated rides of the ride captains (one complaint,
// one rated 2) with their timelines and money. For admin@demo.kivo only.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoRatingsAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  return demoAdminAccess(*state, request).refusal;
}

// The rated orders of the orders board as the ratings page lists them, newest first: each order's
// own store, customer, driver, total and reviews.
Json demoRatedOrders(const DemoState& state, const DemoAdminAccess& access) {
  Json rows = Json::array();
  const Json orders = state.administrationOrders ? state.administrationOrders() : Json::array();
  // No sorting happens here, so the newest-first order rests on the order in which
  // administrationOrders hands the orders over. When that callable is not set, the list is empty
  // and the page shows no rows.
  for (const Json& order : orders) {
    // An order counts as rated only when it carries averageRating, and the administrator's reach
    // is decided from the order's governorate field.
    if (!order.contains("averageRating") || !access.reaches(order, "governorate")) continue;
    const std::int64_t id = order.value("id", std::int64_t(0));
    char total[32];
    std::snprintf(total, sizeof total, "EGP %.2f", order.value("total", 0.0));
    // customer_id is held as text and becomes a number through stoll, which throws on text that
    // does not begin with a number; an order without the key reads as "0" and gives 0. The total
    // goes out as finished text, so 62.5 is sent as "EGP 62.50".
    Json row{{"id", "ORD-" + std::to_string(id)},
             {"numericId", id},
             {"customer", order.value("customer", Json(""))},
             {"customerPhone", order.value("customer_phone", Json(""))},
             {"customerId", std::stoll(order.value("customer_id", std::string("0")))},
             {"seller", order.value("seller", Json(""))},
             {"driver", order.value("driver", Json(""))},
             {"total", total},
             {"createdAt", order.value("createdAt", Json(""))},
             {"averageRating", order["averageRating"]},
             {"status", order.value("status", Json(""))}};
    // Nile Fresh Market is the administration's store ST-101.
    if (order.value("seller", std::string()) == "Nile Fresh Market") row["sellerId"] = 101;
    // These keys are copied only when the order has them, so a review that was not given is absent
    // from the row instead of null. A rated order with none of them still gets its row.
    for (const char* key : {"orderReview", "sellerReview", "deliveryReview", "productReviews", "ticketId", "ticketNumber"}) {
      if (order.contains(key)) row[key] = order[key];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Builds the ride reviews from a small table of what differs by hand, and derives ids, phones,
// times and special cases from the row's position.
Json demoRideReviews() {
  struct Ride {
    const char* code;
    int rating;
    const char* comment;
    const char* customer;
    const char* captain;
    const char* vehicle;
    const char* plate;
    double fare;
  };
  // The position of a row matters as much as its content: index 1 gets the ticket and the waiting
  // fee, 3 the reward discount, 4 a wait without a fee, and 5 is the cancelled ride. Reordering or
  // inserting rows moves those cases to other rides. The empty and blank comments and the empty
  // and null plates are there as cases of their own.
  const Ride rides[] = {
      {"RD-9001", 5, "Very clean car and a calm driver.", "Mona Hassan", "Mostafa Ibrahim", "Car", "ق ط ر 1234", 62.5},
      {"RD-9002", 2, "He took a much longer road and asked for more money.", "Ahmed Fathy", "Sayed Mahmoud", "Motorcycle", "م ن 552", 35},
      {"RD-9003", 4, "", "سارة علي", "Mostafa Ibrahim", "Car", "ق ط ر 1234", 48},
      {"RD-9004", 5, "ممتاز ومحترم جدا", "Omar Khaled", "Hany Fawzy", "Car", "", 91.25},
      {"RD-9005", 3, "   ", "Laila Samir", "Sayed Mahmoud", "Motorcycle", "م ن 552", 22},
      {"RD-9006", 1, "Never arrived at the pickup point.", "Karim Adel", "Ashraf Nabil", "Tuk-tuk", nullptr, 0},
      {"RD-9007", 5, "Arrived in two minutes.", "Nour Hamdy", "Hany Fawzy", "Car", "س ع د 777", 55},
      {"RD-9008", 4, "Good ride.", "Heba Anwar", "Mostafa Ibrahim", "Car", "ق ط ر 1234", 40},
  };
  Json reviews = Json::array();
  int index = 0;
  for (const Ride& ride : rides) {
    // Integer division puts two rides on each day: indexes 0 and 1 fall on the 15th, 6 and 7 on
    // the 12th. From index 12 on the day would have one digit and the text would no longer be an
    // ISO date.
    const std::string day = "2026-12-" + std::to_string(15 - index / 2);
    // The captain's own rating is separate from the stars of this ride: it cycles through 4.2,
    // 4.4, 4.6 and 4.8 by index.
    Json captain{{"id", 501 + index % 3},
                 {"name", ride.captain},
                 {"rating", 4.2 + (index % 4) * 0.2},
                 {"vehicle_type", ride.vehicle},
                 {"vehicle_model", index % 3 == 0 ? Json("Hyundai Elantra") : Json(nullptr)},
                 {"user", {{"full_name", ride.captain}, {"phone", "0122000" + std::to_string(1000 + index)}}}};
    // A null plate leaves the key out, while an empty plate is sent as empty text, so both forms
    // of a missing plate occur. The test also keeps a null pointer from being turned into a
    // string.
    if (ride.plate) captain["vehicle_plate_number"] = ride.plate;
    // Money follows from the fare: 62.5 gives 6.25 commission, 56.25 for the captain and an
    // estimate of 58.5, while the cancelled ride has fare 0 and a fixed estimate of 30. The index
    // is the last digit of each minute, so the times stay well formed only up to index 9. Times
    // that never came are null, except cancelled_at, which is empty text.
    Json review{{"id", 7001 + index},
                {"ride_code", ride.code},
                {"rating", ride.rating},
                {"rating_comment", ride.comment},
                {"customer", {{"id", 5001 + index}, {"full_name", ride.customer}, {"phone", "0101111" + std::to_string(2000 + index)},
                              {"email", "rider" + std::to_string(index + 1) + "@demo.kivo"}}},
                {"captain", captain},
                {"pickup_address", "Sadat City, 9th Area"},
                {"dropoff_address", index == 5 ? "" : "Sadat University, Gate 2"},
                {"distance_km", 3.5 + index * 0.8},
                {"final_fare", ride.fare},
                {"estimated_fare", ride.fare > 0 ? ride.fare - 4 : 30},
                {"admin_commission", ride.fare * 0.1},
                {"captain_earnings", ride.fare * 0.9},
                {"reward_discount_amount", index == 3 ? 12.5 : 0},
                {"waiting_minutes", index == 1 ? 6.0 : index == 4 ? 2.9 : 0},
                {"waiting_fee", index == 1 ? 7.5 : 0},
                {"requested_at", day + "T09:0" + std::to_string(index) + ":00"},
                {"accepted_at", day + "T09:1" + std::to_string(index) + ":00"},
                {"arrived_at", index == 5 ? Json(nullptr) : Json(day + "T09:2" + std::to_string(index) + ":00")},
                {"started_at", index == 5 ? Json(nullptr) : Json(day + "T09:3" + std::to_string(index) + ":00")},
                {"completed_at", index == 5 ? Json(nullptr) : Json(day + "T09:5" + std::to_string(index) + ":00")},
                {"cancelled_at", index == 5 ? Json(day + "T09:40:00") : Json("")}};
    if (index == 1) {
      review["ticket_id"] = 5007;
      review["ticket_subject"] = "Fare dispute: longer route";
    }
    reviews.push_back(std::move(review));
    ++index;
  }
  return reviews;
}

// Tells whether one of the named fields contains the search text, ignoring case; an empty search
// matches every row. Text fields are compared directly and objects through their serialized form,
// so a ride is also found by its customer's phone or email. Numbers and missing keys do not match.
bool demoRatingsMatches(const Json& row, const QString& search, const std::vector<const char*>& keys) {
  if (search.isEmpty()) return true;
  for (const char* key : keys) {
    const Json value = row.value(key, Json());
    if (value.is_string() && QString::fromStdString(value.get<std::string>()).contains(search, Qt::CaseInsensitive)) return true;
    if (value.is_object() && QString::fromStdString(value.dump()).contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

void installDemoAdminRatingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // The rides are built once and shared with the handler, while the rated orders are collected
  // again on each request and so follow changes to the state.
  auto rides = std::make_shared<Json>(demoRideReviews());
  service.on("GET", QStringLiteral("/api/admin/ratings"), [state](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    // A missing or unreadable rating becomes 0, which switches the star filter off.
    const int rating = request.queryValue(QStringLiteral("rating")).value_or(QStringLiteral("0")).toInt();
    std::vector<Json> matched;
    const Json orders = demoRatedOrders(*state, access);
    for (const Json& row : orders) {
      const double average = row.value("averageRating", 0.0);
      // Averages are filtered by their whole stars: 4.5 is listed under 4, and only a full 5.0 is
      // listed under 5.
      if (rating > 0 && int(std::floor(average)) != rating) continue;
      if (!demoRatingsMatches(row, search, {"id", "customer", "seller", "driver"})) continue;
      matched.push_back(row);
    }
    const int perPage = 20;
    const int total = int(matched.size());
    // Rounds the page count up: 21 matches give (21 + 19) / 20 = 2. No matches would give 0, so it
    // is raised to 1, which also keeps the bounds of the clamp below in order.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, last);
    Json rows = Json::array();
    // With 45 matches page 2 takes positions 20 to 39, and page 3 stops at 44 because of the
    // total.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matched[std::size_t(i)]);
    return FakeResponse::json(200, Json{{"orders", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });
  service.on("GET", QStringLiteral("/api/admin/rides/reviews"), [state, rides](const RecordedRequest& request) {
    if (auto refused = demoRatingsAdmin(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const int rating = request.queryValue(QStringLiteral("rating")).value_or(QStringLiteral("0")).toInt();
    Json matched = Json::array();
    std::int64_t five = 0;
    std::int64_t low = 0;
    double sum = 0;
    for (const Json& review : *rides) {
      const int stars = review.value("rating", 5);
      // The figures are gathered before the filters skip a ride, so they describe all rides
      // whatever is searched. Moving the filters up would make the statistics change with the
      // search.
      sum += stars;
      if (stars == 5) ++five;
      if (stars < 3) ++low;
      if (rating > 0 && stars != rating) continue;
      if (!demoRatingsMatches(review, search, {"ride_code", "customer", "captain"})) continue;
      matched.push_back(review);
    }
    // Rounds to one decimal: the eight ratings add up to 29, 29 / 8 is 3.625, times ten and
    // rounded is 36, so 3.6 is sent.
    const double average = rides->empty() ? 5.0 : std::round(sum / double(rides->size()) * 10) / 10;
    return FakeResponse::json(200, Json{{"reviews", matched},
                                        {"stats", {{"total_reviews", rides->size()}, {"average_rating", average},
                                                   {"five_star_count", five}, {"low_star_count", low}}},
                                        {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 50}, {"total", matched.size()}}}});
  });
}

}  // namespace kivo::test
