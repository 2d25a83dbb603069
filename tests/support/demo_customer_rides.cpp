// The demo customer's rides: the tariff with its evening surge window, fare estimates from it
// (with the promo code KIVO20), ride requests now or for later, and an active ride that moves on
// its own clock about every 20 s: requested, accepted by a captain (with a phone and photos, who
// waits for the customer's confirmation), arriving, arrived, in progress and completed. The ride
// can be cancelled (three times a day, with a late fee from the wallet once the captain has
// arrived), sent to another captain or vehicle, and rated once done; the history starts with a
// completed ride, one cancelled with a late fee and a multi-stop one paid from the wallet, and one
// ride waits for tomorrow. The wallet balance and the points are the customer's own (DemoState's
// money): a completed ride paid from the wallet is taken from it, and it spends the points it used
// and gives those its estimate promised.

#include "support/demo_data.h"
#include "support/fake_service.h"

#include "core/utils/json_read.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kivo::test {

namespace {

// Seconds each status lasts. demoRideAt divides the elapsed time by it, so a ride confirmed in
// time is accepted at 20 s, arriving at 40 s, arrived at 60 s, in progress at 80 s and completed
// at 100 s.
constexpr qint64 kDemoRideStepSeconds = 20;

// A booked ride that is under way. The status that moves on is not stored here: demoRideAt works
// it out from bookedAt, confirmedAt and the clock each time it is asked, so no timer runs and a
// test can jump ahead by changing the clock.
struct DemoCustomerRide {
  Json ride;
  // Second zero of the ride's clock. Sending the ride to another captain or vehicle sets it again,
  // which starts the steps over.
  QDateTime bookedAt;
  bool completionReported = false;
  std::optional<QDateTime> confirmedAt;  // the customer confirmed the captain
  // Grows by one with each new dispatch; demoCaptainInfo looks at whether it is odd or even.
  int captain = 0;                       // which demo captain takes it
  qint64 pointsToEarn = 0;               // what the estimate at booking promised
  bool settled = false;                  // completed: paid, its points given, in the history
};

// What the ride routes share for the run. The maps are keyed by account e-mail, so each customer
// has at most one active ride. An entry in history also marks the account as seeded.
struct DemoCustomerRideState {
  std::function<QDateTime()> now;
  QHash<QString, DemoCustomerRide> active;   // account e-mail -> the ride under way
  QHash<QString, Json> scheduled;            // account e-mail -> the rides booked for later
  QHash<QString, Json> history;              // account e-mail -> past rides, newest first
  QHash<QString, int> cancellations;         // account e-mail -> cancellations left today
  // Starts above the seeded ids 6901 to 6950, so a new ride cannot share an id with one of them.
  qint64 nextId = 7001;
};

// UTC text to the second, ending in Z. settleDemoCustomerRide parses completed_at back from this
// form, so the two have to stay in step.
std::string demoRideTime(const QDateTime& moment) { return moment.toUTC().toString(Qt::ISODate).toStdString(); }

// Odd numbers give one captain and even numbers the other, so counting up by one always brings a
// different captain. The first has empty photo paths, the second has both photos. The vehicle type
// is the ride's own, so the card agrees with what was booked.
Json demoCaptainInfo(int which, const std::string& vehicleType) {
  if (which % 2 == 1) {
    return Json{{"name", "Captain Mahmoud"},      {"phone", "+20 111 222 3344"}, {"rating_avg", 4.6},
                {"vehicle_name", "Kia Cerato"},     {"vehicle_color", "Silver"},  {"plate_number", "س ع د 7310"},
                {"vehicle_type", vehicleType},      {"personal_photo", ""},       {"vehicle_image", ""}};
  }
  return Json{{"name", "Captain Ahmed"},
              {"phone", "010 1234 5678"},
              {"rating_avg", 4.8},
              {"vehicle_name", "Hyundai Elantra"},
              {"vehicle_color", "White"},
              {"plate_number", "ن ق ط 4821"},
              {"vehicle_type", vehicleType},
              {"personal_photo", "/storage/demo/captains/ahmed.svg"},
              {"vehicle_image", "/storage/demo/captains/ahmed-car.svg"}};
}

// The rides a new demo customer has behind them and ahead of them.
void seedDemoCustomerRides(DemoCustomerRideState& rides, const QString& email) {
  // Seeding happens once per account. Without this return a later request would put the starting
  // lists back and lose rides booked, rated or cancelled since.
  if (rides.history.contains(email)) return;
  const QDateTime now = rides.now();
  // Past rides carry the captain as a nested user with the vehicle beside it, a different shape
  // from the captain_info of a ride under way.
  const Json captainUser = Json{{"user", Json{{"name", "Captain Ahmed"}}}, {"vehicle_name", "Hyundai Elantra"}, {"plate_number", "ن ق ط 4821"}};
  Json history = Json::array();
  // The rides are pushed newest first (one, three and six days back), the order that later inserts
  // at the front rely on. The 9 points follow the estimate's rule of one point per ten pounds, cut
  // down: 96 gives 9.
  history.push_back(Json{{"id", 6903},
                         {"ride_code", "RK-6903"},
                         {"status", "completed"},
                         {"trip_type", "multi_stop"},
                         {"trip_scope", "inside_city"},
                         {"vehicle_type", "private_car"},
                         {"pickup_address", "ميدان التحرير، وسط البلد، القاهرة"},
                         {"pickup_lat", 30.0444},
                         {"pickup_lng", 31.2357},
                         {"dropoff_address", "محطة 1: دار الأوبرا، الزمالك ➔ محطة 2: سيتي ستارز، مدينة نصر"},
                         {"dropoff_lat", 30.0729},
                         {"dropoff_lng", 31.3457},
                         {"waypoints", Json::array({Json{{"address", "دار الأوبرا، الزمالك"}, {"lat", 30.0425}, {"lng", 31.2243}}})},
                         {"estimated_fare", 96},
                         {"final_fare", 96},
                         {"payment_method", "wallet"},
                         {"customer_notes", "Please wait 2 minutes at the Opera House."},
                         {"reward_points_earned", 9},
                         {"captain", captainUser},
                         {"created_at", demoRideTime(now.addDays(-1).addSecs(-3 * 3600))}});
  // This one has a captain_id but no captain object and no final fare. Its fee of 15 equals what
  // the cancel step charges after the captain has arrived.
  history.push_back(Json{{"id", 6902},
                         {"ride_code", "RK-6902"},
                         {"status", "cancelled"},
                         {"trip_type", "one_way"},
                         {"vehicle_type", "private_car"},
                         {"pickup_address", "شارع 9، المعادي، القاهرة"},
                         {"pickup_lat", 29.9602},
                         {"pickup_lng", 31.2569},
                         {"dropoff_address", "كايرو فستيفال سيتي، التجمع الخامس"},
                         {"dropoff_lat", 30.0286},
                         {"dropoff_lng", 31.4086},
                         {"estimated_fare", 85},
                         {"late_cancel_fee", 15},
                         {"payment_method", "cash"},
                         {"captain_id", 88},
                         {"created_at", demoRideTime(now.addDays(-3))}});
  // The ride with the most extras on it: surge, waiting, promo, points, change and a rating. The
  // final fare of 52.5 is the estimate of 48 plus the waiting fee of 4.5.
  history.push_back(Json{{"id", 6901},
                         {"ride_code", "RK-6901"},
                         {"status", "completed"},
                         {"trip_type", "one_way"},
                         {"trip_scope", "inside_city"},
                         {"vehicle_type", "private_car"},
                         {"pickup_address", "ميدان التحرير، وسط البلد، القاهرة"},
                         {"pickup_lat", 30.0444},
                         {"pickup_lng", 31.2357},
                         {"dropoff_address", "شارع 26 يوليو، الزمالك، القاهرة"},
                         {"dropoff_lat", 30.0626},
                         {"dropoff_lng", 31.2197},
                         {"estimated_fare", 48},
                         {"final_fare", 52.5},
                         {"surge_amount", 8},
                         {"surge_multiplier", 1.25},
                         {"waiting_fee", 4.5},
                         {"promo_code", "KIVO20"},
                         {"promo_discount_amount", 10},
                         {"reward_discount_amount", 5},
                         {"reward_points_redeemed", 50},
                         {"reward_points_earned", 5},
                         {"change_amount", 2.5},
                         {"change_points", 25},
                         {"payment_method", "cash"},
                         {"rating", 5},
                         {"rating_comment", "سيارة نظيفة ومريحة ✨ - Great ride"},
                         {"captain", captainUser},
                         {"created_at", demoRideTime(now.addDays(-6))}});
  // From here on the account counts as seeded.
  rides.history.insert(email, history);
  // Half past nine tomorrow morning as Cairo counts days. The date is taken after converting to
  // Cairo time, because late in the UTC evening Cairo is already on the next day and a UTC date
  // would give a ride one day too early.
  const QDateTime tomorrow(now.toTimeZone(QTimeZone("Africa/Cairo")).date().addDays(1), QTime(9, 30), QTimeZone("Africa/Cairo"));
  Json scheduled = Json::array();
  scheduled.push_back(Json{{"id", 6950},
                           {"ride_code", "RK-6950"},
                           {"status", "scheduled"},
                           {"pickup_address", "شارع 26 يوليو، الزمالك، القاهرة"},
                           {"dropoff_address", "مطار القاهرة الدولي"},
                           {"estimated_fare", 140},
                           {"promo_code", "KIVO20"},
                           {"scheduled_at_iso", demoRideTime(tomorrow)}});
  rides.scheduled.insert(email, scheduled);
  // Has to be stored here: the cancel step reads this entry with operator[], which would otherwise
  // create a 0 and refuse the first cancellation.
  rides.cancellations.insert(email, 3);
}

// The surge runs from 16:00 to 20:00 Cairo time.
bool demoSurgeWindow(const QDateTime& now) {
  // Judged by the whole hour, so 16:00:00 is inside, 19:59:59 is still inside and 20:00:00 is out.
  // The zone conversion takes care of summer time.
  const int hour = now.toTimeZone(QTimeZone("Africa/Cairo")).time().hour();
  return hour >= 16 && hour < 20;
}

// The surge is described even outside its hours, with active false. The amount stays 0 until
// demoEstimate knows the fare. The hours repeat demoSurgeWindow and the multiplier repeats the
// 1.25 in demoEstimate, so a change to one needs the other.
Json demoSurge(const QDateTime& now) {
  return Json{{"active", demoSurgeWindow(now)}, {"multiplier", 1.25}, {"percent", 25}, {"label", "Evening rush"},
              {"amount", 0},                    {"start_time", "16:00"}, {"end_time", "20:00"}};
}

// The price list as the status route shows it. demoLegFare does not read it but has the same base
// fares and rates written out, so both must be changed together or the shown tariff and the
// estimates disagree.
Json demoTariff() {
  return Json{{"base_fare_inside", 15},  {"km_rate_inside", 4},   {"base_fare_outside", 30},
              {"km_rate_outside", 6},    {"base_fare_freight", 50}, {"km_rate_freight", 8},
              {"scooter_base_fare", 10}, {"scooter_km_rate", 2.5}, {"scooter_min_fare", 10},
              {"tiered_distance_enabled", false}, {"long_distance_threshold_km", 30},
              {"km_rate_above_threshold", 6}, {"scooter_km_rate_above_threshold", 3.5},
              {"scooter_discount_percent", 25}, {"min_fare", 15}};
}

// Takes whole and decimal JSON numbers. A missing key, a null or a number sent as text gives the
// fallback instead of an error.
double demoNumber(const Json& body, const char* key, double fallback) {
  const Json* value = json::find(body, key);
  return value && value->is_number() ? value->get<double>() : fallback;
}

// Price of one leg before rounding: a base fare plus a rate per kilometre. A private car over 5 km
// inside the city costs 15 + 5 * 4 = 35.
double demoLegFare(const QString& scope, const QString& vehicle, double km) {
  // A zero or negative distance is priced as half a kilometre, so a private car inside the city
  // costs at least 15 + 0.5 * 4 = 17.
  km = std::max(km, 0.5);
  // Scooters leave here, so neither the scope nor the 20 km limit below changes their rate: 4 km
  // costs 10 + 4 * 2.5 = 20.
  if (vehicle == QLatin1String("scooter")) return std::max(10 + km * 2.5, 10.0);
  // Past 20 km the outside rate applies whatever scope was sent. Exactly 20 km is still inside at
  // 15 + 80 = 95, while 21 km costs 30 + 126 = 156. This is tested before freight in the choice
  // below.
  const bool outside = scope == QLatin1String("outside_city") || km > 20;
  const bool freight = scope == QLatin1String("freight") || vehicle == QLatin1String("freight_truck");
  double fare = outside ? 30 + km * 6 : (freight ? 50 + km * 8 : 15 + km * 4);
  // Luxury multiplies the base fare as well as the distance part, so the 35 of a 5 km ride becomes
  // 45.5.
  if (vehicle == QLatin1String("luxury")) fare *= 1.3;
  return std::max(fare, 15.0);
}

// Points are worth a pound per hundred; a ride takes at most half its fare off in whole pounds.
constexpr qint64 kDemoRidePointsPerPound = 100;

// The service's estimate for a request body, with the wallet and points of the customer asking.
Json demoEstimate(const Json& body, const QDateTime& now, const DemoState::CustomerMoney& money) {
  const QString scope = json::readText(body, "trip_scope");
  const QString vehicle = json::readText(body, "vehicle_type");
  const QString tripType = json::readText(body, "trip_type");
  // Without a usable distance the ride is priced as 5 km.
  const double km = demoNumber(body, "distance_km", 5);
  double fare = 0;
  // The distance shown to the customer is kept apart from the one priced, since a round trip and a
  // multi-stop ride show more than km.
  double shownKm = km;
  if (tripType == QLatin1String("round_trip")) {
    // The way back costs 0.8 of the way out. For a private car over 5 km that is 35 * 1.8 = 63,
    // and the distance shown is 10 km.
    fare = demoLegFare(scope, vehicle, km) * 1.8;
    shownKm = km * 2;
  } else if (const Json* legs = json::find(body, "leg_distances"); tripType == QLatin1String("multi_stop") && legs && legs->is_array()) {
    double total = 0;
    // The first leg is priced in full and each later one at 0.8, so two 5 km legs by private car
    // cost 35 + 28 = 63. The 20 km limit is applied to each leg and not to their sum.
    for (std::size_t i = 0; i < legs->size(); ++i) {
      // A leg that is not a number counts as the shortest distance demoLegFare prices, so a bad
      // entry does not fail the estimate.
      const double leg = (*legs)[i].is_number() ? (*legs)[i].get<double>() : 0.5;
      fare += demoLegFare(scope, vehicle, leg) * (i == 0 ? 1 : 0.8);
      total += leg;
    }
    // The longer of the distance sent and the sum of the legs is shown.
    shownKm = std::max(km, total);
  } else {
    fare = demoLegFare(scope, vehicle, km);
  }
  // Whole pounds, and at least 15 for each vehicle. A 1 km scooter ride comes to 12.5, rounds to
  // 13 and is raised to 15.
  fare = std::max(std::round(fare), 15.0);
  // The distance is shown to one decimal, and the duration is 2.5 minutes per kilometre with at
  // least 5: 10 km gives 25 minutes, 1 km gives 5.
  Json estimate{{"distance_km", std::round(shownKm * 10) / 10},
                {"estimated_duration_minutes", std::max<qint64>(5, qint64(std::round(shownKm * 2.5)))},
                {"user_wallet_balance", money.walletBalance},
                {"enable_wallet_payment", true}};
  // The surge window is tested against the present moment, which says nothing about a ride for
  // another time, so a request with scheduled_at is priced without it.
  const bool later = json::has(body, "scheduled_at");
  Json surge = demoSurge(now);
  // A fare of 35 becomes 43.75, rounded to 44, and the surge amount is the difference of 9. The
  // surge key is added only when it changed the price, so its absence means the normal tariff.
  if (surge["active"].get<bool>() && !later) {
    const double surged = std::round(fare * 1.25);
    surge["amount"] = surged - fare;
    fare = surged;
    estimate["surge"] = surge;
  }
  // Spaces around the code and small letters do not matter. An empty code leaves the promo key out
  // altogether, while an unknown one is answered with valid false and an error text.
  const QString code = json::readTrimmedText(body, "promo_code").toUpper();
  if (!code.isEmpty()) {
    if (code == QLatin1String("KIVO20")) {
      // A fifth of the fare after surge, in whole pounds and at most 20: a fare of 44 gives 9, a
      // fare of 140 would give 28 and is cut to 20. It is reported beside the fare and not taken
      // off it here.
      estimate["promo"] = Json{{"valid", true}, {"code", "KIVO20"}, {"title", "خصم 20%"},
                               {"discount_amount", std::min(20.0, std::round(fare * 0.2))}};
    } else {
      estimate["promo"] = Json{{"valid", false}, {"code", code.toStdString()}, {"error", "This promo code is not valid."}};
    }
  }
  // The smaller of what the balance buys and half the fare, both cut down to whole pounds. With
  // 1250 points and a fare of 35 the limits are 12 and 17, so 12 pounds for 1200 points are
  // offered and 50 points stay over.
  const qint64 maxDiscount = std::min<qint64>(money.points / kDemoRidePointsPerPound, qint64(std::floor(fare * 0.5)));
  // The points promised count the fare after surge but before promo and points, cut down: a fare
  // of 44 promises 4.
  estimate["user_rewards"] = Json{{"points_balance", money.points},
                                  {"max_discount", maxDiscount},
                                  {"points_to_max_discount", maxDiscount * kDemoRidePointsPerPound},
                                  {"estimated_points_earned", qint64(fare / 10)}};
  // Surge included, promo and points not. demoRideNetFare takes those off later, so subtracting
  // them here as well would count them twice.
  estimate["estimated_fare"] = fare;
  // A tenth and nine tenths of the fare, each rounded to two decimals: 44 splits into 4.4 and
  // 39.6.
  estimate["admin_commission"] = std::round(fare * 0.1 * 100) / 100;
  estimate["captain_earnings"] = std::round(fare * 0.9 * 100) / 100;
  return estimate;
}

// The ride as it stands at `now`. The captain who accepted it sets off only once the customer has
// confirmed: until then it stays accepted, and a confirmation after the accepted step's 20 s
// holds every later step back by as long.
Json demoRideAt(const DemoCustomerRide& booked, const QDateTime& now) {
  // Works on a copy, so the booked ride keeps no trace of a passing step and the next call starts
  // again from what was booked.
  Json ride = booked.ride;
  constexpr qint64 kSetsOff = 2 * kDemoRideStepSeconds;
  // How long the customer kept the captain waiting beyond second 40. Confirming at second 30 holds
  // nothing back; confirming at second 70 holds the later steps back by 30 s.
  const qint64 held = booked.confirmedAt ? std::max<qint64>(0, booked.bookedAt.secsTo(*booked.confirmedAt) - kSetsOff) : 0;
  const QDateTime start = booked.bookedAt.addSecs(held);  // the later steps' clock
  qint64 elapsed = booked.bookedAt.secsTo(now);
  // Without a confirmation the time stops at second 39, the last one of the accepted step.
  // Confirmed at second 70, the clock counts from second 30, so at second 70 it reads 40 and the
  // ride is arriving at once; at second 75 it reads 45.
  if (elapsed >= kSetsOff) elapsed = booked.confirmedAt ? start.secsTo(now) : kSetsOff - 1;
  const qint64 step = elapsed / kDemoRideStepSeconds;
  // The position in this list is the step number that the conditions below test, so the order must
  // not change without them.
  static const char* const kSteps[] = {"requested", "accepted", "arriving", "arrived", "in_progress", "completed"};
  // The step number keeps growing after completion, and without the limit of 5 it would read past
  // the end of the list.
  const char* status = kSteps[std::min<qint64>(step, 5)];
  ride["status"] = status;
  // The captain is there from acceptance on. The confirmation time is added only once given, which
  // tells a captain still waiting from one already confirmed.
  if (step >= 1) {
    ride["captain_info"] = demoCaptainInfo(booked.captain, ride.value("vehicle_type", "private_car"));
    if (booked.confirmedAt) ride["customer_confirmed_at"] = demoRideTime(*booked.confirmedAt);
  }
  // Fixed figures for the two steps before arrival. They are absent from the other steps, as is
  // is_nearby.
  if (step == 1 || step == 2) {
    ride["captain_eta_minutes"] = step == 1 ? 6 : 2;
    ride["distance_to_pickup"] = step == 1 ? 2.4 : 0.7;
    ride["is_nearby"] = step == 2;
  }
  if (step >= 3) {
    // Counted from the held-back start, not from the moment of asking, so each poll gives the same
    // arrival time. It stays on the ride through the later steps.
    ride["arrived_at_iso"] = start.addSecs(3 * kDemoRideStepSeconds).toUTC().toString(Qt::ISODateWithMs).toStdString();
  }
  if (step == 4) ride["destination_eta_minutes"] = 9;
  // The ride ends at the estimated fare. Its completion time is 100 s after the held-back start,
  // even when the first request after that comes much later.
  if (step >= 5) {
    ride["final_fare"] = ride.value("estimated_fare", Json(0));
    ride["reward_points_earned"] = booked.pointsToEarn;
    ride["completed_at"] = demoRideTime(start.addSecs(5 * kDemoRideStepSeconds));
  }
  return ride;
}

// What the customer pays for a ride: its fare less the promo and the points, not below 0.
double demoRideNetFare(const Json& ride) {
  // Before completion there is no final fare, so the estimate stands in. That lets the same sum
  // check the wallet at booking and charge it at the end.
  const double fare = json::readDoubleLenient(ride, ride.contains("final_fare") ? "final_fare" : "estimated_fare");
  // With a fare of 44, a promo of 9 and 12 from points, the customer pays 23.
  const double net = fare - json::readDoubleLenient(ride, "promo_discount_amount") - json::readDoubleLenient(ride, "reward_discount_amount");
  return std::max(0.0, std::round(net * 100) / 100);
}

// A ride that has completed on its clock is settled once: a wallet ride is paid from the wallet,
// the points it used are spent and those it promised are given, and it joins the history.
void settleDemoCustomerRide(DemoCustomerRideState& rides, DemoState& state, const QString& email) {
  auto active = rides.active.find(email);
  // A completed ride stays in the active map until the active route has told of it, so the settled
  // flag is what stops a second call from charging it again.
  if (active == rides.active.end() || active->settled) return;
  const QDateTime now = rides.now();
  // Settling needs this derived copy, because the stored ride has neither the completed status nor
  // completed_at.
  const Json ride = demoRideAt(*active, now);
  if (ride.value("status", "") != "completed") return;
  active->settled = true;
  DemoState::CustomerMoney& money = state.customerMoney(email);
  const std::string code = ride.value("ride_code", "");
  // The wallet entry is dated when the ride ended, not when somebody first asked afterwards.
  const QDateTime completedAt = QDateTime::fromString(QString::fromStdString(ride.value("completed_at", "")), Qt::ISODate);
  // A ride paid another way leaves the wallet alone. Its points below are spent and given all the
  // same.
  if (ride.value("payment_method", "") == "wallet") {
    money.moveWallet(-demoRideNetFare(ride), "ride_payment", "Ride " + code, "مشوار " + code, completedAt);
  }
  // Points are taken only here. Booking merely notes them on the ride, so a cancelled ride costs
  // none.
  if (const qint64 spent = json::readIntLenient(ride, "reward_points_redeemed"); spent > 0) {
    money.movePoints(-spent, "ride_redeemed", "Points discount on ride " + code);
  }
  if (active->pointsToEarn > 0) money.movePoints(active->pointsToEarn, "ride_earned", "Points earned on ride " + code);
  // Goes to the front to keep the newest first. The entry is already an array, since an active
  // ride comes only from the request route, which seeds the account before it books.
  Json& history = rides.history[email];
  history.insert(history.begin(), ride);
}

}  // namespace

// Sets up one ride state, shares it with the route handlers and hands the demo state two
// functions: one to settle rides when the money is asked for, one for the steps of a single ride.
void installDemoCustomerRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   std::function<QDateTime()> now) {
  auto rides = std::make_shared<DemoCustomerRideState>();
  // An own clock can be passed in to move rides along; without one they follow the demo state's
  // clock.
  rides->now = now ? std::move(now) : state->now;
  // The wallet and the rewards ask for what ended meanwhile; the state holds this, so only weakly.
  state->settleCustomerRides = [weak = std::weak_ptr<DemoState>(state), rides](const QString& email) {
    if (const std::shared_ptr<DemoState> held = weak.lock()) settleDemoCustomerRide(*rides, *held, email);
  };
  // The money of the customer asking, for the figures that show it; none for a guest.
  const auto moneyOf = [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    // Returns a copy, good for showing figures. Code that moves money has to go through
    // state->customerMoney, or the change is lost.
    return account ? state->customerMoney(account->email) : DemoState::CustomerMoney();
  };
  service.on("GET", QStringLiteral("/api/customer/rides/status"), [rides, moneyOf](const RecordedRequest& request) {
    return FakeResponse::json(200, Json{{"is_enabled", true},
                                        {"enabled_cities", Json::array({"القاهرة"})},
                                        {"enabled_governorates", Json::array({"القاهرة"})},
                                        {"pricing", demoTariff()},
                                        {"surge", demoSurge(rides->now())},
                                        {"user_wallet_balance", moneyOf(request).walletBalance},
                                        {"enable_wallet_payment", true}});
  });
  // Prices a request without storing anything, for guests too. A body that is not JSON counts as
  // an empty one, which gives the 5 km fare of 35, or 44 during the surge.
  service.on("POST", QStringLiteral("/api/customer/rides/estimate"), [rides, moneyOf](const RecordedRequest& request) {
    return FakeResponse::json(200, demoEstimate(request.json().value_or(Json::object()), rides->now(), moneyOf(request)));
  });
  service.on("POST", QStringLiteral("/api/customer/rides/request"), [state, rides](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    seedDemoCustomerRides(*rides, account->email);
    const Json body = request.json().value_or(Json::object());
    // The addresses are trimmed first, so one made of spaces is refused like a missing one.
    if (json::readTrimmedText(body, "pickup_address").isEmpty() || json::readTrimmedText(body, "dropoff_address").isEmpty()) {
      return FakeResponse::json(422, Json{{"message", ""}, {"errors", Json{{"dropoff_address", Json::array({"The drop-off is required."})}}}});
    }
    const DemoState::CustomerMoney& money = state->customerMoney(account->email);
    // The active entry goes away when the ride is cancelled or when the active route reports it
    // completed. Until then a new request is refused, even one for later.
    if (rides->active.contains(account->email)) {
      return FakeResponse::json(409, Json{{"message", "You already have a ride under way."}});
    }
    const QDateTime at = rides->now();
    // The fare, promo and points are worked out again here, so the ride is booked at the price of
    // this moment and not at the figures of an earlier estimate.
    const Json estimate = demoEstimate(body, at, money);
    // The ride starts as the request body, which keeps the addresses, the vehicle and the payment
    // method. The service's own fields are written afterwards so that they replace same-named ones
    // from the body.
    Json ride = body;
    ride.erase("governorate");
    ride.erase("city");
    ride.erase("use_points");
    ride["id"] = rides->nextId;
    ride["ride_code"] = ("RK-" + QString::number(rides->nextId)).toStdString();
    // The estimate is in whole pounds already; this stores it as an integer instead of a
    // floating-point number.
    ride["estimated_fare"] = std::llround(estimate["estimated_fare"].get<double>());
    ride["status"] = "requested";
    // A valid code is stored as the estimate spells it, in capitals. One that was refused is
    // removed, so the ride does not show a code that gave no discount.
    if (const Json* promo = json::find(estimate, "promo"); promo && promo->value("valid", false)) {
      ride["promo_code"] = (*promo)["code"];
      ride["promo_discount_amount"] = (*promo)["discount_amount"];
    } else {
      ride.erase("promo_code");
    }
    const Json& rewards = estimate["user_rewards"];
    // The whole discount offered is used or none of it. With nothing to offer, the ride gets no
    // points fields.
    if (json::isExactTrue(body.value("use_points", Json())) && rewards.value("max_discount", 0) > 0) {
      ride["reward_discount_amount"] = rewards["max_discount"];
      ride["reward_points_redeemed"] = rewards["points_to_max_discount"];
    }
    // Compares the wallet with the price after promo and points. The extra 0.005 lets a balance
    // through that misses the price only by floating-point error. Nothing is taken yet: the charge
    // comes when the ride is settled.
    if (ride.value("payment_method", "") == "wallet" && money.walletBalance + 0.005 < demoRideNetFare(ride)) {
      return FakeResponse::json(422, Json{{"message", "Your wallet balance is not enough for this ride. Top up or pay cash."}});
    }
    // Counted up only after the last refusal, so a rejected request uses no number.
    ++rides->nextId;
    const std::optional<QDateTime> later = json::has(body, "scheduled_at")
        ? std::optional<QDateTime>(QDateTime::fromString(json::readText(body, "scheduled_at"), Qt::ISODateWithMs))
        : std::nullopt;
    // Only a readable time more than 15 minutes ahead is kept for later. One exactly 15 minutes
    // away, in the past or unreadable falls through and starts the ride at once.
    if (later && later->isValid() && later->toUTC() > at.addSecs(15 * 60)) {
      ride["status"] = "scheduled";
      ride["scheduled_at_iso"] = later->toUTC().toString(Qt::ISODate).toStdString();
      Json& list = rides->scheduled[account->email];
      if (!list.is_array()) list = Json::array();
      list.push_back(ride);
      return FakeResponse::json(201, Json{{"is_scheduled_future", true}, {"ride", ride}});
    }
    DemoCustomerRide booked{ride, at, false};
    // Kept beside the ride rather than in it; demoRideAt shows it as earned points once the ride
    // is completed.
    booked.pointsToEarn = rewards.value("estimated_points_earned", qint64(0));
    rides->active.insert(account->email, booked);
    return FakeResponse::json(201, Json{{"message", "Ride requested."}, {"ride", ride}});
  });
  service.on("GET", QStringLiteral("/api/customer/rides/active"), [state, rides](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    seedDemoCustomerRides(*rides, account->email);
    // Has to come before the entry is erased below, or a completed ride would vanish without being
    // paid or reaching the history.
    settleDemoCustomerRide(*rides, *state, account->email);
    Json reply{{"has_active_ride", false}, {"ride", nullptr},
               {"remaining_cancellations", rides->cancellations.value(account->email, 3)},
               {"scheduled_rides", rides->scheduled.value(account->email, Json::array())}};
    auto it = rides->active.find(account->email);
    if (it != rides->active.end()) {
      const Json ride = demoRideAt(*it, rides->now());
      reply["has_active_ride"] = true;
      reply["ride"] = ride;
      // A completed ride is told once; it is in the history since it was settled.
      if (ride.value("status", "") == "completed") rides->active.erase(it);
    }
    return FakeResponse::json(200, reply);
  });
  service.on("GET", QStringLiteral("/api/customer/rides/history"), [state, rides](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    seedDemoCustomerRides(*rides, account->email);
    // Settling first lets a ride that has just ended appear in this very answer. The whole history
    // is sent as a single page.
    settleDemoCustomerRide(*rides, *state, account->email);
    return FakeResponse::json(200, Json{{"data", rides->history.value(account->email)}, {"current_page", 1}, {"last_page", 1}});
  });
  // The steps of one ride: cancel, change-vehicle, change-captain, confirm-captain, rate.
  // Held by the state itself, so it keeps only a weak hold of it.
  state->customerRideStep = [weak = std::weak_ptr<DemoState>(state), rides](const RecordedRequest& request) {
    // With the state gone there is no account either, so the answer is the same as for a guest.
    const std::shared_ptr<DemoState> state = weak.lock();
    const DemoAccount* account = state ? state->signedInAccount(request) : nullptr;
    if (!account) return demoUnauthenticated();
    seedDemoCustomerRides(*rides, account->email);
    // Puts a ride that has just completed into the history, where the rate step looks for it, even
    // if the active route has not told of it yet.
    settleDemoCustomerRide(*rides, *state, account->email);
    // A path ending in 7001/cancel gives the parts 7001 and cancel. A part missing, a part too
    // many or an id that is not a number is answered with 404.
    const QStringList parts = request.path.mid(QStringLiteral("/api/customer/rides/").size()).split(QLatin1Char('/'));
    bool numeric = false;
    const qint64 id = parts.value(0).toLongLong(&numeric);
    const QString action = parts.value(1);
    if (!numeric || parts.size() != 2) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    const Json body = request.json().value_or(Json::object());
    const QDateTime now = rides->now();
    auto active = rides->active.find(account->email);
    const bool isActive = active != rides->active.end() && active->ride.value("id", qint64(0)) == id;
    // References into the two maps: adding an account to either map further down could leave them
    // dangling.
    Json& scheduled = rides->scheduled[account->email];
    Json& history = rides->history[account->email];
    if (action == QLatin1String("cancel")) {
      if (isActive) {
        int& left = rides->cancellations[account->email];
        // Checked before the ride's status, so with none left the answer is about the daily limit
        // whatever step the ride is in.
        if (left < 1) return FakeResponse::json(422, Json{{"message", "لقد استنفدت الحد الأقصى للإلغاء اليوم."}});
        Json ride = demoRideAt(*active, now);
        if (ride.value("status", "") == "in_progress" || ride.value("status", "") == "completed") {
          return FakeResponse::json(422, Json{{"message", "لا يمكن إلغاء مشوار بدأ بالفعل."}});
        }
        // The fee applies in the arrived step alone, 60 to 80 s into the ride's clock; cancelling
        // before that is free.
        const double fee = ride.value("status", "") == "arrived" ? 15 : 0;
        --left;
        ride["status"] = "cancelled";
        if (fee > 0) {
          // The fee is taken from the wallet, which is why the rides page asks for its balance again.
          ride["late_cancel_fee"] = fee;
          state->customerMoney(account->email)
              .moveWallet(-fee, "ride_cancellation_fee", "Late cancellation fee, ride " + ride.value("ride_code", std::string()),
                          "رسوم الإلغاء المتأخر، مشوار " + ride.value("ride_code", std::string()), now);
        }
        // The copy that goes into the history holds the captain and times of the step it was
        // cancelled in. It does not depend on the active entry erased next.
        history.insert(history.begin(), ride);
        rides->active.erase(active);
        Json reply{{"message", fee > 0 ? "تم إلغاء المشوار وخصم رسوم الإلغاء المتأخر." : "تم إلغاء المشوار."},
                   {"late_cancel_fee", fee}};
        // After the last allowed cancellation the reply carries null, not 0.
        reply["remaining_cancellations"] = left < 1 ? Json(nullptr) : Json(left);
        return FakeResponse::json(200, reply);
      }
      // A ride booked for later costs neither a fee nor one of the day's cancellations. The erase
      // makes the iterator invalid, so the loop must end right there.
      for (auto it = scheduled.begin(); it != scheduled.end(); ++it) {
        if (it->value("id", qint64(0)) != id) continue;
        scheduled.erase(it);
        return FakeResponse::json(200, Json{{"message", "Scheduled ride cancelled."},
                                            {"remaining_cancellations", rides->cancellations.value(account->email, 3)}});
      }
      return FakeResponse::json(404, Json{{"message", "Ride not found."}});
    }
    if (action == QLatin1String("rate")) {
      // Searches the history alone, so a ride still moving is not found. Without a rating in the
      // body 5 is stored, and without a comment an earlier one stays.
      for (Json& ride : history) {
        if (ride.value("id", qint64(0)) != id) continue;
        ride["rating"] = body.value("rating", Json(5));
        if (body.contains("comment")) ride["rating_comment"] = body["comment"];
        return FakeResponse::json(200, Json{{"message", "Thank you!"}});
      }
      return FakeResponse::json(404, Json{{"message", "Ride not found."}});
    }
    // The remaining steps act on the ride under way, so a scheduled or past ride's id is refused
    // here.
    if (!isActive) return FakeResponse::json(404, Json{{"message", "Ride not found."}});
    if (action == QLatin1String("confirm-captain")) {
      // Storing the time is enough: demoRideAt reads it and lets the captain set off.
      active->confirmedAt = now;
    } else if (action == QLatin1String("change-captain") || action == QLatin1String("change-vehicle")) {
      // Dispatched again: back to searching, then another captain takes it.
      if (action == QLatin1String("change-vehicle")) active->ride["vehicle_type"] = body.value("vehicle_type", Json("private_car"));
      // All three go together: the clock returns to requested, the old confirmation is dropped
      // because it was for another captain, and the count picks the other one. The ride keeps its
      // id and estimated fare.
      active->bookedAt = now;
      active->confirmedAt.reset();
      active->captain += 1;
    } else {
      return FakeResponse::json(404, Json{{"message", "Not Found"}});
    }
    return FakeResponse::json(200, Json{{"ride", demoRideAt(*active, now)}});
  };
  routeDemoRideSteps(service, state);
}

}  // namespace kivo::test
