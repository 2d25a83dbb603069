// The demo captain's ride service: an approved captain with the day's figures and a licence
// alert, offline at the start. Online, two requests wait near Tahrir and a third comes a minute
// later; a request can be skipped (gone for the run) or accepted, after which the ride goes
// through arrival, start and completion (the change above the cash due goes to the customer's
// wallet, less than the due is refused) or is cancelled with a reason. An ended ride joins the
// history; a completed one counts in the day's figures and in the commission due, which the home
// and the finance page read from the same book (demo_captain_account.cpp).

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include "core/utils/json_read.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <optional>

namespace kivo::test {

namespace {

// Measured from the moment the captain last went online, so going offline and online again starts
// the minute afresh.
constexpr qint64 kDemoThirdRequestAfterSeconds = 60;

// One instance, held by shared pointer, serves the captain routes, so what one request changes the
// next one sees. A ride is in hand from accept until demoCaptainEndRide; while it is, no requests
// are offered.
struct DemoCaptainState {
  std::function<QDateTime()> now;
  bool online = false;
  // Set each time the toggle goes online and left as it was on going offline, so read it only
  // while `online` is true.
  QDateTime onlineSince;
  QSet<qint64> gone;  // skipped, accepted or cancelled requests
  // Starts as a copy of the request's JSON and gains status, times, position and fares as the
  // steps run.
  std::optional<Json> ride;
  std::shared_ptr<DemoCaptainBook> book;  // the history, the day's figures and the commission due
  // Latitude first, then longitude, as last reported outside a ride step; empty until the app
  // sends one.
  std::optional<std::pair<double, double>> position;
};

// Looks only at the start of the header: "ar-EG,en;q=0.8" gives Arabic, while "en,ar;q=0.8" or no
// header gives English.
bool demoCaptainArabic(const RecordedRequest& request) {
  return request.header("accept-language").trimmed().toLower().startsWith("ar");
}

// Builds the request afresh from a fixed table on each call, so callers may change their copy
// freely. An id outside the table gives null JSON.
Json demoCaptainRequest(qint64 id, bool arabic) {
  struct Seed {
    qint64 id;
    const char* pickup;
    const char* pickupAr;
    double pickupLat, pickupLng;
    const char* dropoff;
    const char* dropoffAr;
    double dropoffLat, dropoffLng;
    double fare;
    double distance;
    const char* vehicle;
    const char* customer;
    const char* phone;
    double discount;
  };
  static const Seed seeds[] = {
      {9101, "Tahrir Square, Downtown", "ميدان التحرير، وسط البلد", 30.0444, 31.2357, "Zamalek, 26th of July St",
       "الزمالك، شارع 26 يوليو", 30.0626, 31.2197, 45, 3.2, "private_car", "Mona Adel", "01005550101", 0},
      {9102, "Garden City, Kasr El Aini St", "جاردن سيتي، شارع القصر العيني", 30.0375, 31.2317, "Dokki, Tahrir St",
       "الدقي، شارع التحرير", 30.0385, 31.2126, 37.5, 2.75, "private_car", "Karim Hassan", "01115550202", 5},
      {9103, "Ramses Station", "محطة رمسيس", 30.0626, 31.2466, "Heliopolis, Korba", "مصر الجديدة، الكوربة", 30.0911, 31.3222,
       92, 11.0, "luxury", "Salma Fathy", "01225550303", 0},
  };
  for (const Seed& seed : seeds) {
    if (seed.id != id) continue;
    Json request{{"id", seed.id},
                 {"status", "requested"},
                 {"estimated_fare", seed.fare},
                 {"distance_km", seed.distance},
                 {"vehicle_type", seed.vehicle},
                 {"pickup_address", arabic ? seed.pickupAr : seed.pickup},
                 {"dropoff_address", arabic ? seed.dropoffAr : seed.dropoff},
                 {"pickup_lat", seed.pickupLat},
                 {"pickup_lng", seed.pickupLng},
                 {"dropoff_lat", seed.dropoffLat},
                 {"dropoff_lng", seed.dropoffLng},
                 {"payment_method", "cash"},
                 {"customer_info", {{"name", seed.customer}, {"phone", seed.phone}}}};
    // The key is left out when there is no discount: of the three seeds only 9102 carries it, with
    // 5. The later steps read a missing key as no discount.
    if (seed.discount > 0) request["reward_discount_amount"] = seed.discount;
    return request;
  }
  return Json();
}

// The one rule for what can be accepted: the list route shows these ids and accept checks against
// them. Online since 12:00:00, the captain is offered 9101 and 9102 at 12:00:59, and 9103 ahead of
// them from 12:01:00, less those in `gone`.
QList<qint64> demoCaptainOpenIds(const DemoCaptainState& captain) {
  QList<qint64> ids;
  // Returning here while offline also keeps the code below from reading onlineSince before it was
  // ever set.
  if (!captain.online || captain.ride) return ids;
  QList<qint64> offered{9101, 9102};
  if (captain.onlineSince.secsTo(captain.now()) >= kDemoThirdRequestAfterSeconds) offered.prepend(9103);
  for (qint64 id : offered) {
    if (!captain.gone.contains(id)) ids.append(id);
  }
  return ids;
}

// The captain's record as the home reads it: the ratings archive's average to one decimal.
Json demoCaptainRating(const DemoCaptainBook& book) {
  // Scaling by ten around the rounding keeps one decimal: an average of 4.666 becomes 46.66, then
  // 47, then 4.7. Without an average the captain shows 5.0.
  const Json ratings = book.ratingSummary();
  return Json{{"id", 501}, {"rating_avg", std::round(ratings.value("average", 5.0) * 10) / 10}, {"rating_count", ratings["total"]}};
}

// With no ride in hand active_ride is present but null.
Json demoCaptainDashboard(const DemoCaptainState& captain, bool arabic) {
  Json dashboard{{"is_captain", true},
                 {"status", "approved"},
                 {"captain", demoCaptainRating(*captain.book)},
                 {"is_online", captain.online},
                 {"is_service_enabled", true},
                 {"active_ride", captain.ride ? *captain.ride : Json()},
                 {"debt_status", {{"is_exceeded", false}}},
                 {"license_alerts", Json::array({arabic ? "رخصة القيادة تنتهي خلال 12 يوماً، جددها لتستمر في استقبال المشاوير."
                                                        : "Your driving licence expires in 12 days; renew it to keep receiving rides."})}};
  // Merged last, so a day figure with the same key as one above replaces it.
  dashboard.update(captain.book->dayFigures());
  return dashboard;
}

// The ride id in ".../rides/<id>/<action>", or none.
std::optional<qint64> demoCaptainRideId(const QString& path, const QString& action) {
  // "/api/captain/rides/9101/accept" splits into five parts; the last must equal the action and
  // the one before it must be a whole number, here 9101. Another action and an unreadable id both
  // give none, so a handler can try its actions in turn and end at its 404.
  const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.size() < 2 || parts.last() != action) return std::nullopt;
  bool ok = false;
  const qint64 id = parts.at(parts.size() - 2).toLongLong(&ok);
  return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Rounds money to two decimals, halves away from zero.
double demoRound(double value) { return std::round(value * 100) / 100; }

// The history rows, in English and Arabic, of the ride in hand as it ended `at`.
void demoCaptainEndRide(DemoCaptainState& captain, const char* status, const QDateTime& at) {
  // A reference into captain.ride, not a copy: callers must have checked that a ride is in hand,
  // and it must not be reset before the last read below.
  const Json& ride = *captain.ride;
  const qint64 id = ride.value("id", qint64(0));
  const std::string when = at.toUTC().toString(Qt::ISODate).toStdString();
  // A cancelled row keeps final_fare as null. created_at is the time of acceptance, falling back
  // to the time of ending.
  Json row{{"id", id},
           {"ride_code", QStringLiteral("RD-%1").arg(id).toStdString()},
           {"status", status},
           {"estimated_fare", ride.value("estimated_fare", Json(0))},
           {"final_fare", Json()},
           {"distance_km", ride.value("distance_km", Json(0))},
           {"customer", {{"full_name", ride.value("customer_info", Json::object()).value("name", "")}}},
           {"created_at", ride.value("accepted_at", when)}};
  if (QLatin1String(status) == QLatin1String("completed")) {
    // The commission is a tenth of the fare before any discount: on 42.5 it is 4.25, leaving the
    // captain 38.25. Earnings are taken from the rounded commission, so the two add up to the
    // fare.
    const double fare = ride.value("final_fare", ride.value("estimated_fare", 0.0));
    const double commission = demoRound(fare * 0.1);
    row["final_fare"] = fare;
    row["completed_at"] = when;
    row["admin_commission"] = commission;
    row["captain_earnings"] = demoRound(fare - commission);
    if (ride.contains("reward_discount_amount")) row["reward_discount_amount"] = ride["reward_discount_amount"];
  } else {
    row["cancelled_at"] = when;
  }
  // The ride in hand holds its addresses in the language of the accept request alone, so both
  // versions are read again from the seeds. Accept takes only offered ids, which are all in the
  // table, so the seed is found.
  Json english = row;
  Json arabic = row;
  for (Json* language : {&english, &arabic}) {
    const Json seed = demoCaptainRequest(id, language == &arabic);
    (*language)["pickup_address"] = seed.value("pickup_address", Json(""));
    (*language)["dropoff_address"] = seed.value("dropoff_address", Json(""));
  }
  captain.book->addTrip(english, arabic);
  // Comes last because it destroys the JSON `ride` refers to. From here on the remaining requests
  // are offered again.
  captain.ride.reset();
}

FakeResponse demoCaptainNoRide() { return FakeResponse::json(404, Json{{"message", "No active ride with this id."}}); }


}  // namespace

void installDemoCaptainRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::function<QDateTime()> now) {
  auto captain = std::make_shared<DemoCaptainState>();
  // Set before the account routes are installed, so the book and the rides run on the same clock;
  // a test that passes its own `now` moves both.
  captain->now = now ? std::move(now) : state->now;
  captain->book = installDemoCaptainAccountRoutes(service, state, captain->now);
  // Reads the book at each call, so the figures are current. The weak pointer means this function
  // does not keep the captain's state alive; once that is gone it answers with an empty object.
  state->captainStanding = [weak = std::weak_ptr<DemoCaptainState>(captain)] {
    const std::shared_ptr<DemoCaptainState> held = weak.lock();
    if (!held) return Json::object();
    const Json rating = demoCaptainRating(*held->book);
    const Json day = held->book->dayFigures();
    return Json{{"is_online", held->online},
                {"rating_avg", rating["rating_avg"]},
                {"rating_count", rating["rating_count"]},
                {"completed_trips_count", day["total_completed_trips"]},
                {"unpaid_commission_due", day["total_commission_due"]}};
  };
  // Any other signed-in account is refused just like no account at all.
  const auto signedIn = [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    return account && account->email == QLatin1String(kDemoCaptainEmail);
  };
  service.on("GET", QStringLiteral("/api/captain/rides/dashboard"), [captain, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    return FakeResponse::json(200, demoCaptainDashboard(*captain, demoCaptainArabic(request)));
  });
  service.on("POST", QStringLiteral("/api/captain/rides/toggle-online"), [captain, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    // The request does not say which way to switch; each call flips the state, so two calls end
    // where they began. A ride in hand is left untouched.
    captain->online = !captain->online;
    if (captain->online) captain->onlineSince = captain->now();
    const Json body = request.json().value_or(Json::object());
    if (body.contains("lat") && body.contains("lng")) captain->position = {body.value("lat", 0.0), body.value("lng", 0.0)};
    return FakeResponse::json(200, Json{{"is_online", captain->online},
                                        {"message", captain->online ? "You are online." : "You are offline."}});
  });
  service.on("GET", QStringLiteral("/api/captain/rides/available"), [captain, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    Json rides = Json::array();
    for (qint64 id : demoCaptainOpenIds(*captain)) rides.push_back(demoCaptainRequest(id, demoCaptainArabic(request)));
    return FakeResponse::json(200, Json{{"rides", rides}});
  });
  service.on("POST", QStringLiteral("/api/captain/rides/location"), [captain, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // Kept for the next accept, which copies it into the ride. It does not move a ride already in
    // hand; captain-location does that.
    captain->position = {body.value("lat", 0.0), body.value("lng", 0.0)};
    return FakeResponse::json(200, Json{{"message", "Location updated."}});
  });
  // Accept, skip, arrival and cancellation of one ride.
  service.on("POST", QStringLiteral("/api/captain/rides/*"), [captain, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    const QDateTime at = captain->now();
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("accept"))) {
      // Refuses with one reply an offline captain, a second ride while one is in hand, a request
      // already gone, an unknown id, and 9103 before its minute is up.
      if (!demoCaptainOpenIds(*captain).contains(*id)) {
        return FakeResponse::json(409, Json{{"message", "This ride is no longer available."}});
      }
      Json ride = demoCaptainRequest(*id, demoCaptainArabic(request));
      ride["status"] = "accepted";
      ride["accepted_at"] = at.toUTC().toString(Qt::ISODate).toStdString();
      const auto position = captain->position.value_or(std::pair{30.0480, 31.2400});
      ride["captain_lat"] = position.first;
      ride["captain_lng"] = position.second;
      // Marked gone at acceptance, so the request does not come back when the ride is later
      // cancelled or completed.
      captain->gone.insert(*id);
      captain->ride = ride;
      return FakeResponse::json(200, Json{{"message", "Ride accepted."}, {"ride", ride}});
    }
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("skip"))) {
      // The id is not checked against the open requests, so skipping the same one twice gets the
      // same reply.
      captain->gone.insert(*id);
      return FakeResponse::json(200, Json{{"message", "Ride skipped."}});
    }
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("arrived"))) {
      // The first test guards the dereference in the second, so their order matters.
      if (!captain->ride || captain->ride->value("id", 0) != *id) return demoCaptainNoRide();
      (*captain->ride)["status"] = "arrived";
      (*captain->ride)["arrived_at"] = at.toUTC().toString(Qt::ISODate).toStdString();
      return FakeResponse::json(200, Json{{"message", "The customer was told you arrived."}});
    }
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("cancel"))) {
      if (!captain->ride || captain->ride->value("id", 0) != *id) return demoCaptainNoRide();
      // Must precede demoCaptainEndRide, which would write the ride to the history and clear it
      // whatever its status.
      if (captain->ride->value("status", "") == "in_progress") {
        return FakeResponse::json(422, Json{{"message", "A ride in progress cannot be cancelled."}});
      }
      demoCaptainEndRide(*captain, "cancelled", at);
      return FakeResponse::json(200, Json{{"message", "Ride cancelled."}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });
  // The start, the position during the ride and the completion, beside the customer's steps.
  state->captainRideStep = [weak = std::weak_ptr<DemoState>(state), captain](const RecordedRequest& request) {
    // This function is stored in the DemoState itself, so holding that state by shared pointer
    // would form a cycle that never frees it. Once the state is gone the request is answered as
    // unauthenticated.
    const std::shared_ptr<DemoState> state = weak.lock();
    const DemoAccount* account = state ? state->signedInAccount(request) : nullptr;
    if (!account || account->email != QLatin1String(kDemoCaptainEmail)) return demoUnauthenticated();
    const QDateTime at = captain->now();
    const auto sameRide = [&captain](qint64 id) { return captain->ride && captain->ride->value("id", 0) == id; };
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("captain-start"))) {
      if (!sameRide(*id)) return demoCaptainNoRide();
      Json& ride = *captain->ride;
      // Five pounds for every started three minutes of waiting past the first three.
      const QDateTime arrived = QDateTime::fromString(QString::fromStdString(ride.value("arrived_at", "")), Qt::ISODate);
      // A ride started without an arrival has no arrived_at, which parses as invalid and counts as
      // no waiting.
      const qint64 waited = arrived.isValid() ? arrived.secsTo(at) : 0;
      // 180 seconds cost nothing, 181 to 360 cost 5, and 361 cost 10. Dividing by 180.0 rather
      // than 180 keeps the fraction that ceil needs to round up.
      const double waitingFee = waited > 180 ? 5.0 * std::ceil((waited - 180) / 180.0) : 0.0;
      const double fare = ride.value("estimated_fare", 0.0);
      const double discount = ride.value("reward_discount_amount", 0.0);
      ride["status"] = "in_progress";
      ride["started_at"] = at.toUTC().toString(Qt::ISODate).toStdString();
      ride["waiting_fee"] = waitingFee;
      ride["final_fare"] = demoRound(fare + waitingFee);
      // The discount lowers the cash but not final_fare. For 9102 with one waiting charge, 37.5 +
      // 5 gives a final fare of 42.5 and 37.5 due after the discount of 5; a discount above the
      // fare leaves 0 due.
      ride["cash_due"] = demoRound(std::max(0.0, fare + waitingFee - discount));
      return FakeResponse::json(200, Json{{"message", "Ride started."}});
    }
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("captain-location"))) {
      if (!sameRide(*id)) return demoCaptainNoRide();
      const Json body = request.json().value_or(Json::object());
      (*captain->ride)["captain_lat"] = body.value("lat", 0.0);
      (*captain->ride)["captain_lng"] = body.value("lng", 0.0);
      return FakeResponse::json(200, Json{{"message", "Location updated."}});
    }
    if (const auto id = demoCaptainRideId(request.path, QStringLiteral("captain-complete"))) {
      if (!sameRide(*id)) return demoCaptainNoRide();
      const Json body = request.json().value_or(Json::object());
      const Json* collected = json::find(body, "collected_amount");
      if (!collected || !collected->is_number() || collected->get<double>() < 0) {
        return FakeResponse::json(422, Json{{"message", "The collected amount must be a number of 0 or more."}});
      }
      const Json& ride = *captain->ride;
      // cash_due exists only after captain-start; without it the estimated fare is used.
      const double due = ride.value("cash_due", ride.value("estimated_fare", 0.0));
      const double amount = collected->get<double>();
      // The half-hundredth margin absorbs floating-point error: against 42.5 due, 42.496 passes
      // and 42.49 is refused.
      if (amount + 0.005 < due) return FakeResponse::json(422, Json{{"message", "The collected amount is less than the cash due."}});
      // Ends the life of `ride`, so the due and the amount were copied out first for the reply: 50
      // collected against 37.5 gives a change of 12.5.
      demoCaptainEndRide(*captain, "completed", at);
      return FakeResponse::json(200, Json{{"change_amount", demoRound(amount - due)}, {"collected_amount", amount}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  };
  // The captain's three steps above are stored in the state rather than registered with
  // service.on, and are in place before this call.
  routeDemoRideSteps(service, state);
}

}  // namespace kivo::test
