// The ride service as the demo administrator runs it: twelve rides over every status and trip
// scope (two waiting for a captain, one paid partly with points and given change, rated and
// cancelled ones) with counts that follow the search and the scope; the fleet figures; eight
// captains (the demo captain among the approved ones, three applications, one suspended, one
// rejected, one blocked by customers) with their documents, reviews and rating breakdowns; the
// service settings with two governorates' tariffs; the captains' weekly invoices in every status
// (receipts under review, one paid with its reviewer, one rejected with its reason, one with
// change and a points discount) with their trips, four payout requests (one without a status)
// and ride promo codes (one off). Cancelling, assigning, captain decisions and edits, saving the
// tariff, switching the service, settling invoices, deciding payouts and changing promo codes
// keep their changes for the run.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace kivo::test {

namespace {

// Answers the administrator's ride requests from one in-memory store that every handler shares
// through a shared pointer. Seeding fills captains first, because rides, invoices and payouts look
// their captain up and copy that captain's user part into their own row. Each request passes the
// access check, then a list or step function reads the store or changes it in place, so later
// requests see the change. The copied parts change only where a step rewrites them. Before captain
// and fleet requests, captain 501 is brought in line with the figures that the shared demo state
// reports.
struct DemoAdminRidesStore {
  Json rides = Json::array();
  Json captains = Json::array();
  QHash<qint64, Json> reviews;     // captain id -> reviews, newest first
  QHash<qint64, Json> breakdowns;  // captain id -> stars -> count
  QHash<qint64, Json> blockers;    // captain id -> the customers who blocked the captain
  // One flat object. The toggle and the general tariff overwrite single keys in it, and keys
  // absent from the request keep their values.
  Json settings;
  Json governorates = Json::array();
  Json invoices = Json::array();
  Json payouts = Json::array();
  Json promoCodes = Json::array();
  QHash<qint64, Json> governoratePricing;  // governorate id -> its own tariff
  // The seeded codes take ids 41 to 44, so the first created code gets 45. A new seed with a
  // higher id must raise this too, or two codes would share an id.
  qint64 nextPromoCodeId = 45;
  // Set by the first generate request, so that invoices 3111 and 3112 are inserted once. Without
  // it every sync would add rows with the same ids again.
  bool weekGenerated = false;
};

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoAdminRidesSignedIn(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // An empty optional means the request may go on; otherwise it holds the finished reply, which
  // the handler returns before it touches the store.
  return demoAdminAccess(*state, request).refusal;
}

// Counts back from one fixed moment instead of the clock, so seeded times are the same in every
// run. Cairo is two hours ahead of UTC in December, so 40 minutes ago gives 2026-12-17T10:20:00Z.
// The 60LL keeps the multiplication in 64 bits.
std::string demoAdminRidesTime(int minutesAgo) {
  const QDateTime base(QDate(2026, 12, 17), QTime(13, 0), QTimeZone("Africa/Cairo"));
  return base.addSecs(-60LL * minutesAgo).toUTC().toString(Qt::ISODate).toStdString();
}

// Open means neither completed nor cancelled. The active count, the fleet figures, cancelling and
// assigning all rest on this one test, so a new running status has to be added here. A ride
// without a status counts as closed.
bool demoAdminRideOpen(const Json& ride) {
  const std::string status = ride.value("status", std::string());
  return status == "requested" || status == "accepted" || status == "arriving" || status == "arrived" || status == "in_progress";
}

// A row without an id reads as 0, and a path that holds no number also parses to 0, so rows need a
// real id to keep such a path from finding them.
const Json* demoAdminRidesFind(const Json& list, qint64 id) {
  for (const Json& row : list) {
    if (row.value("id", qint64(0)) == id) return &row;
  }
  return nullptr;
}

// The pointer leads into the array itself, so writes through it change the store. Inserting into
// the array or erasing from it can leave the pointer dangling, so it is used up before either
// happens.
Json* demoAdminRidesFind(Json& list, qint64 id) {
  for (Json& row : list) {
    if (row.value("id", qint64(0)) == id) return &row;
  }
  return nullptr;
}

// Cuts the prefix off by length alone, so the caller must pass the prefix the request really has,
// with its closing slash. "/api/admin/rides/invoices/3102/approve" gives 3102; a segment that is
// no number gives 0, which matches no seeded row and ends in a 404.
qint64 demoAdminRidesPathId(const RecordedRequest& request, const QString& prefix) {
  const QString rest = request.path.mid(prefix.size());
  return rest.section(QLatin1Char('/'), 0, 0).toLongLong();
}

// Returns everything behind the id, not just one segment: "3102/approve" gives "approve", "3102"
// gives an empty string, and "3102/a/b" gives "a/b", which equals no known step.
QString demoAdminRidesPathStep(const RecordedRequest& request, const QString& prefix) {
  return request.path.mid(prefix.size()).section(QLatin1Char('/'), 1);
}

// For refusals that concern the state of a row or the request as a whole. Replies that blame a
// single field build their own body, with an "errors" object beside the message.
FakeResponse demoAdminRidesRefused(const char* message) { return FakeResponse::json(422, Json{{"message", message}}); }

FakeResponse demoAdminRidesNotFound() { return FakeResponse::json(404, Json{{"message", "Not Found"}}); }

// Gives a captain with no trips, no rating and an empty wallet; the seeding then overwrites what
// differs. The user id is the captain id plus 1000, so captain 501 is user 1501. Name, phone and
// email sit in the nested user object, which is the part that rides, invoices and payouts copy.
Json demoAdminCaptain(qint64 id, const char* name, const char* phone, const char* email, const char* status,
                      const char* vehicleType, const char* vehicle, const char* plate, int minutesAgo) {
  return Json{{"id", id},
              {"user", {{"id", id + 1000}, {"full_name", name}, {"phone", phone}, {"email", email}, {"governorate", "الدقهلية"}}},
              {"status", status},
              {"vehicle_type", vehicleType},
              {"vehicle_name", vehicle},
              {"plate_number", plate},
              {"is_online", false},
              {"rating_avg", 0},
              {"completed_trips_count", 0},
              {"wallet_balance", 0},
              {"unpaid_commission_due", 0},
              {"is_credit_exceeded", false},
              {"city", "المنصورة"},
              {"created_at", demoAdminRidesTime(minutesAgo)},
              {"admin_notes", nullptr},
              {"blocked_by_customers_count", 0},
              {"blocked_by_customer_names", Json::array()}};
}

// Every captain's documents, drawn by the demo pictures: the photo `photo` ("captains/<name>.svg")
// and beside it the captain's own car ("captains/<name>-car.svg"); `missing` leaves those out.
void demoAdminCaptainDocuments(Json& captain, const char* photo, std::initializer_list<const char*> missing = {}) {
  // Drops the last four characters, so the photo name must end in ".svg": "captains/ahmed.svg"
  // becomes "captains/ahmed-car.svg".
  const std::string car = std::string(photo).substr(0, std::strlen(photo) - 4) + "-car.svg";
  // The last row points into the string `car`, which therefore has to outlive this table.
  const struct {
    const char* key;
    const char* picture;
  } documents[] = {{"personal_photo_url", photo},
                   {"national_id_front_image_url", "captains/id-front.svg"},
                   {"national_id_back_image_url", "captains/id-back.svg"},
                   {"driver_license_image_url", "captains/driver-licence.svg"},
                   {"vehicle_license_image_url", "captains/vehicle-licence.svg"},
                   {"vehicle_image_url", car.c_str()}};
  for (const auto& document : documents) {
    // Compares the text of the keys, since equal literals need not share an address. A document
    // left out stays in the captain as null, so the key is present for every captain.
    const bool left = std::any_of(missing.begin(), missing.end(), [&](const char* key) { return qstrcmp(key, document.key) == 0; });
    captain[document.key] = left ? Json(nullptr) : Json(std::string("/storage/demo/") + document.picture);
  }
}

Json demoAdminReview(const char* customer, const char* phone, int rating, const char* comment, const char* rideCode,
                     const char* pickup, const char* dropoff, int minutesAgo) {
  return Json{{"customer_name", customer}, {"customer_phone", phone},   {"rating", rating},
              {"rating_comment", comment},  {"ride_code", rideCode},     {"pickup_address", pickup},
              {"dropoff_address", dropoff}, {"completed_at", demoAdminRidesTime(minutesAgo)}};
}

// Has to run before the ride and money seeds, which dereference the captains they look up. The
// values keep mixed forms: a rating is a string for 501 and a number for 502, and a model year is
// a string or a number, so readers of these rows must take both.
void seedDemoAdminCaptains(DemoAdminRidesStore& store) {
  Json youssef = demoAdminCaptain(501, "Youssef Ali", "01098765432", "captain@demo.kivo", "approved", "private_car", "Hyundai Elantra",
                                  "ق ط ع 4821", 60 * 24 * 90);
  // Online or not, the rating, the trips and the commission due follow the captain's own pages.
  youssef["rating_avg"] = "4.7";
  // The balance that approving a payout draws on: request 903 over 150 would leave 115.5.
  youssef["wallet_balance"] = 265.5;
  youssef["vehicle_model_year"] = "2021";
  youssef["vehicle_color"] = "فضي";
  youssef["national_id"] = "29103151201234";
  demoAdminCaptainDocuments(youssef, "captains/ahmed.svg");

  Json mahmoud = demoAdminCaptain(502, "Mahmoud Hassan", "01122334455", "mahmoud.hassan@mail.example", "approved", "scooter",
                                  "Honda PCX", "د ر 735", 60 * 24 * 60);
  mahmoud["rating_avg"] = 3.6;
  mahmoud["completed_trips_count"] = 118;
  mahmoud["wallet_balance"] = -40;
  // The same amount as the commission of his invoice 3102, ten percent of 1852.5. The exceeded
  // flag below is stored as given and not worked out from the credit limit in the settings.
  mahmoud["unpaid_commission_due"] = 185.25;
  mahmoud["is_credit_exceeded"] = true;
  mahmoud["vehicle_model_year"] = 2019;
  mahmoud["vehicle_color"] = "أسود";
  mahmoud["national_id"] = "28807221200456";
  // The count, the names on the next line and the entry in `blockers` further down are kept
  // separately. They have to be changed together, because nothing derives one from another.
  mahmoud["blocked_by_customers_count"] = 2;
  mahmoud["blocked_by_customer_names"] = Json::array({"Mona Adel", "Hossam Said"});
  demoAdminCaptainDocuments(mahmoud, "captains/mahmoud.svg");

  Json mona = demoAdminCaptain(508, "Mona Samy", "01233445566", "mona.samy@mail.example", "approved", "van", "Toyota HiAce",
                               "م ن ص 1290", 60 * 24 * 30);
  // The only captain seeded as online; captain 501 can join her once his standing is read.
  mona["is_online"] = true;
  mona["rating_avg"] = 4.9;
  mona["completed_trips_count"] = 41;
  mona["wallet_balance"] = 120;
  mona["vehicle_model_year"] = "2020";
  mona["vehicle_color"] = "أبيض";
  demoAdminCaptainDocuments(mona, "captains/mona.svg");

  Json karim = demoAdminCaptain(503, "Karim Adel", "01011223344", "karim.adel@mail.example", "pending", "private_car", "Kia Cerato",
                                "ك ر م 552", 95);
  karim["vehicle_model_year"] = "2018";
  karim["vehicle_color"] = "أحمر";
  karim["national_id"] = "29505011200789";
  // The keys listed here become null documents, which gives an application with the vehicle
  // licence still to come.
  demoAdminCaptainDocuments(karim, "captains/karim.svg", {"vehicle_license_image_url"});

  Json sara = demoAdminCaptain(504, "Sara Mostafa", "01555667788", "sara.mostafa@mail.example", "pending", "private_car", "Nissan Sunny",
                               "س ر 2210", 60 * 5);
  sara["vehicle_model_year"] = "2022";
  sara["vehicle_color"] = "أزرق";
  sara["national_id"] = "29811101200321";
  demoAdminCaptainDocuments(sara, "captains/sara.svg");

  Json hany = demoAdminCaptain(505, "Hany Fawzy", "01066778899", "hany.fawzy@mail.example", "pending", "freight_truck", "Isuzu NPR",
                               "ن ق ل 7731", 60 * 26);
  hany["vehicle_model_year"] = "2016";
  demoAdminCaptainDocuments(hany, "captains/hany.svg", {"national_id_back_image_url", "vehicle_image_url"});

  Json tamer = demoAdminCaptain(506, "Tamer Nabil", "01144556677", "tamer.nabil@mail.example", "suspended", "private_car", "Chevrolet Optra",
                                "ت م ر 904", 60 * 24 * 120);
  tamer["rating_avg"] = 2.8;
  tamer["completed_trips_count"] = 77;
  tamer["admin_notes"] = "شكاوى متكررة من التأخير وعدم الرد على العملاء";
  demoAdminCaptainDocuments(tamer, "captains/tamer.svg");

  Json ashraf = demoAdminCaptain(507, "Ashraf Lotfy", "01288990011", "ashraf.lotfy@mail.example", "rejected", "scooter", "Vespa LX",
                                 "أ ش 118", 60 * 24 * 8);
  ashraf["admin_notes"] = "رخصة القيادة منتهية";
  demoAdminCaptainDocuments(ashraf, "captains/ashraf.svg", {"driver_license_image_url"});

  // The captains' list is sent in exactly this order: the three applications first, then the
  // approved captains, then the suspended and the rejected one. Look-ups go by id and don't depend
  // on it.
  store.captains = Json::array({sara, karim, hany, youssef, mahmoud, mona, tamer, ashraf});

  // The array is sent as it stands, without sorting, so a new review has to be placed by its age.
  // Higher minutes mean older, here 40 up to 60 * 52.
  store.reviews.insert(501, Json::array({
      demoAdminReview("Salma Ibrahim", "01012340001", 5, "كابتن محترم والعربية نظيفة جداً", "RD-9006", "جامعة المنصورة - البوابة الرئيسية",
                      "شارع المشاية السفلي", 40),
      demoAdminReview("Omar Fathy", "01012340002", 5, "Arrived on time, smooth ride.", "RD-8990", "ميدان أم كلثوم", "توريل", 60 * 20),
      demoAdminReview("Nour Hamed", "01012340003", 4, "", "RD-8971", "حي الجامعة", "شارع الجلاء", 60 * 30),
      demoAdminReview("Ahmed Samir", "01012340004", 3, "الكابتن اتأخر شوية في الوصول", "RD-8950", "محطة القطار", "المنصورة الجديدة",
                      60 * 52),
  }));
  // These counts cover more ratings than the reviews listed above. The 53 ratings average 248 /
  // 53, about 4.68, which fits the 4.7 of the captain. A star nobody gave is left out instead of
  // being sent as zero.
  store.breakdowns.insert(501, Json{{"5", 41}, {"4", 8}, {"3", 3}, {"2", 1}});
  store.reviews.insert(502, Json::array({
      demoAdminReview("Mona Adel", "01099887766", 1, "قاد بسرعة كبيرة ورفض يهدي", "RD-9008", "شارع الجيش", "سندوب", 60 * 3),
      demoAdminReview("Hossam Said", "01099887755", 2, "Asked for more money than the app showed.", "RD-8977", "طلخا", "ميدان الشهداء",
                      60 * 28),
      demoAdminReview("Rania Fouad", "01099887744", 5, "سريع جداً", "RD-8930", "المجزر", "الترعة", 60 * 70),
  }));
  // The counts add up to 118, the number of completed trips seeded for this captain.
  store.breakdowns.insert(502, Json{{"5", 52}, {"4", 21}, {"3", 17}, {"2", 14}, {"1", 14}});
  // The same two customers as in the captain's name list, here with their phones; only the
  // captain's own page sends this list.
  store.blockers.insert(502, Json::array({Json{{"name", "Mona Adel"}, {"phone", "01099887766"}},
                                          Json{{"name", "Hossam Said"}, {"phone", "01099887755"}}}));
  store.reviews.insert(508, Json::array({demoAdminReview("Heba Yasser", "01012340011", 5, "عربية واسعة ومريحة للعيلة", "RD-8995",
                                                         "المنصورة", "رأس البر", 60 * 10)}));
  // 37 and 4 make her 41 completed trips, and 201 / 41 rounds to the 4.9 seeded as her rating.
  store.breakdowns.insert(508, Json{{"5", 37}, {"4", 4}});
  // There is a breakdown but no review entry for this captain, so his page gets an empty review
  // list beside these counts.
  store.breakdowns.insert(506, Json{{"5", 20}, {"4", 10}, {"3", 15}, {"2", 14}, {"1", 18}});
}

// Holds only what differs from ride to ride; code, final fare, commission, earnings and the
// captain's copy are derived in demoAdminRide. The rows are filled by position, so the order of
// the members must match the seed table.
struct DemoAdminRideSeed {
  qint64 id;
  const char* status;
  const char* scope;
  const char* customer;
  const char* phone;
  qint64 captain;  // 0: none yet
  const char* pickup;
  const char* dropoff;
  double km;
  double fare;
  int minutesAgo;
};

// The captain named by the seed must already be in the store, as the result of the look-up is used
// without a null test.
Json demoAdminRide(const DemoAdminRidesStore& store, const DemoAdminRideSeed& seed) {
  const bool done = std::string(seed.status) == "completed";
  // Ten percent of the fare, rounded to two decimals: 45.5 gives 455 / 100 = 4.55 and leaves the
  // captain 40.95. A ride that isn't completed has a final fare, commission and earnings of zero,
  // and only its estimate carries the fare.
  const double commission = done ? std::round(seed.fare * 10) / 100 : 0;
  Json ride{{"id", seed.id},
            {"ride_code", "RD-" + std::to_string(seed.id)},
            {"customer", {{"name", seed.customer}, {"phone", seed.phone}}},
            {"trip_scope", seed.scope},
            {"pickup_address", seed.pickup},
            {"dropoff_address", seed.dropoff},
            {"distance_km", seed.km},
            {"estimated_fare", seed.fare},
            {"final_fare", done ? seed.fare : 0},
            {"admin_commission", commission},
            {"captain_earnings", done ? seed.fare - commission : 0},
            {"status", seed.status},
            {"created_at", demoAdminRidesTime(seed.minutesAgo)}};
  // Without a captain both keys stay away altogether. The fleet figures depend on that: an open
  // ride without "captain_id" counts as still searching.
  if (seed.captain != 0) {
    const Json* captain = demoAdminRidesFind(store.captains, seed.captain);
    ride["captain_id"] = seed.captain;
    ride["captain"] = Json{{"id", seed.captain}, {"vehicle_name", captain->value("vehicle_name", "")}, {"user", captain->at("user")}};
  }
  return ride;
}

// Listed from newest to oldest, and the list is sent in this order. The twelve rides come to five
// open, five completed and two cancelled ones, which are the counts of an unfiltered first
// request.
void seedDemoAdminRides(DemoAdminRidesStore& store) {
  const DemoAdminRideSeed seeds[] = {
      {9012, "requested", "inside_city", "Salma Ibrahim", "01012340001", 0, "جامعة المنصورة - البوابة الرئيسية", "شارع المشاية السفلي", 4.2,
       32, 2},
      {9011, "requested", "freight", "Yasser Kamel", "01012340021", 0, "معرض الأثاث - دمياط الجديدة", "حي الجامعة، المنصورة", 58.5,
       520, 6},
      {9010, "accepted", "inside_city", "Omar Fathy", "01012340002", 501, "ميدان أم كلثوم", "توريل - شارع الجمهورية", 3.1, 27, 9},
      {9009, "arriving", "outside_city", "Heba Yasser", "01012340011", 508, "المنصورة - مجمع المحاكم", "رأس البر - اللسان", 64, 410, 12},
      {9008, "in_progress", "inside_city", "Nour Hamed", "01012340003", 502, "شارع الجيش", "سندوب - موقف الأتوبيس", 5.6, 35, 18},
      {9007, "completed", "inside_city", "Salma Ibrahim", "01012340001", 501, "جامعة المنصورة", "شارع الجلاء", 3.8, 45.5, 40},
      {9006, "completed", "inside_city", "Rania Fouad", "01099887744", 501, "حي الجامعة", "ميدان الشهداء", 2.9, 25, 75},
      {9005, "completed", "inside_city", "Mona Adel", "01099887766", 502, "شارع الجيش", "سندوب", 4.4, 30, 180},
      {9004, "cancelled", "inside_city", "Ahmed Samir", "01012340004", 0, "محطة القطار", "المنصورة الجديدة", 12, 80, 200},
      {9003, "cancelled", "outside_city", "Karim Wael", "01012340031", 501, "المنصورة", "طنطا - ميدان الساعة", 57, 360, 60 * 6},
      {9002, "completed", "outside_city", "Hossam Said", "01099887755", 508, "المنصورة", "القاهرة - رمسيس", 135, 820, 60 * 20},
      {9001, "completed", "freight", "Yasser Kamel", "01012340021", 508, "مخازن طلخا", "ميت غمر - السوق", 31, 260, 60 * 26},
  };
  // All rides are in place before the references below are taken, since another push_back could
  // move the rows they refer to.
  for (const DemoAdminRideSeed& seed : seeds) store.rides.push_back(demoAdminRide(store, seed));
  Json& waiting = *demoAdminRidesFind(store.rides, 9011);
  waiting["customer_notes"] = "كنبة وترابيزة، محتاجين مساعدة في التحميل";
  Json& inProgress = *demoAdminRidesFind(store.rides, 9008);
  // Points are worth a tenth of a pound throughout these seeds: 50 points make a discount of 5.
  inProgress["reward_points_redeemed"] = 50;
  inProgress["reward_discount_amount"] = 5;
  Json& paidWithPoints = *demoAdminRidesFind(store.rides, 9007);
  paidWithPoints["reward_points_redeemed"] = 100;
  paidWithPoints["reward_discount_amount"] = 10;
  // The amounts belong together: fare 45.5 less the discount of 10 leaves 35.5, the customer hands
  // over 50, and the change of 14.5 is credited as 145 points. Changing one of them means working
  // out the others again.
  paidWithPoints["collected_amount"] = 50;
  paidWithPoints["change_amount"] = 14.5;
  paidWithPoints["change_points"] = 145;
  paidWithPoints["reward_points_earned"] = 4;
  paidWithPoints["rating"] = 5;
  paidWithPoints["rating_comment"] = "كابتن محترم والعربية نظيفة جداً";
  Json& rated = *demoAdminRidesFind(store.rides, 9005);
  rated["rating"] = 1;
  rated["rating_comment"] = "قاد بسرعة كبيرة ورفض يهدي";
  // This ride was cancelled before it had a captain, so it has no captain keys, while the next
  // one, 9003, keeps captain 501. Neither enters the fleet figures, because only open rides are
  // counted there.
  Json& byCustomer = *demoAdminRidesFind(store.rides, 9004);
  byCustomer["cancelled_by"] = "customer";
  byCustomer["cancellation_reason"] = "لقيت مواصلة تانية";
  Json& byAdmin = *demoAdminRidesFind(store.rides, 9003);
  byAdmin["cancelled_by"] = "admin";
  byAdmin["cancellation_reason"] = "الكابتن أبلغ عن عطل في العربية";
  (*demoAdminRidesFind(store.rides, 9002))["rating"] = 4;
}

// Needs the captains, because each invoice and payout copies the captain's user part. The rides
// aren't used here: invoice totals are set by hand and don't follow from the ride list.
void seedDemoAdminRideMoney(DemoAdminRidesStore& store) {
  // The invoices below and those of the weekly sync apply their ten percent themselves, so saving
  // another commission percentage here leaves invoice amounts as they are.
  store.settings = Json{{"is_enabled", true},
                        {"disabled_message_ar", "خدمة المشاوير غير متوفرة في الوقت الحالي - جاري تجهيز أسطول الكباتن، انتظرونا قريباً!"},
                        {"disabled_message_en", "Ride service is currently unavailable. Coming soon!"},
                        {"admin_commission_percent", 10},
                        {"base_fare_inside", 15},
                        {"km_rate_inside", 4},
                        {"base_fare_outside", 30},
                        {"km_rate_outside", 6},
                        {"base_fare_freight", 50},
                        {"km_rate_freight", 8},
                        {"scooter_base_fare", 10},
                        {"scooter_km_rate", 2.5},
                        {"scooter_min_fare", 10},
                        {"tiered_distance_enabled", false},
                        {"long_distance_threshold_km", 30},
                        {"km_rate_above_threshold", 6},
                        {"scooter_km_rate_above_threshold", 3.5},
                        {"scooter_discount_percent", 25},
                        {"min_fare", 15},
                        {"captain_credit_limit", 300},
                        {"waiting_free_minutes", 3},
                        {"waiting_fee_per_minute", 1},
                        {"late_cancel_fee", 15},
                        {"max_dispatch_radius_km", 15},
                        {"enable_wallet_payment", true},
                        {"surge_enabled", true},
                        {"surge_multiplier", 1.25},
                        {"surge_start_time", "16:00"},
                        {"surge_end_time", "21:00"},
                        {"surge_label", "ساعات الذروة"},
                        {"captain_terms_ar", "يلتزم الكابتن بسداد عمولة الإدارة أسبوعياً والمحافظة على نظافة المركبة."},
                        {"allow_captain_registration", true},
                        {"enabled_cities", Json::array({"المنصورة", "طلخا"})},
                        {"enabled_governorates", Json::array({"الدقهلية"})},
                        {"collection_instapay_account", "brevantkivo@instapay"},
                        {"collection_wallet_number", "01001234567"},
                        {"collection_instructions", "اكتب رقم الفاتورة في ملاحظة التحويل"}};
  // The flag has to agree with `governoratePricing`: governorate 12 has its own tariff on the next
  // line, 14 has none. Saving a tariff for 14 later turns its flag on.
  store.governorates = Json::array({Json{{"id", 12}, {"name_ar", "الدقهلية"}, {"name_en", "Dakahlia"}, {"has_custom_pricing", true}},
                                    Json{{"id", 14}, {"name_ar", "دمياط"}, {"name_en", "Damietta"}, {"has_custom_pricing", false}}});
  // A governorate's tariff may be partial; this one holds only the two inside-city prices.
  store.governoratePricing.insert(12, Json{{"base_fare_inside", 12}, {"km_rate_inside", 3.5}});
  // Commission and the captain's copy are derived in the loop below. Ids must stay clear of 3111
  // and 3112, which the weekly sync adds.
  const struct {
    qint64 id;
    qint64 captain;
    const char* code;
    const char* start;
    const char* end;
    int trips;
    double fares;
    const char* status;
  } invoices[] = {{3101, 501, "INV-2026-W50-501", "2026-12-07", "2026-12-13", 18, 1240, "pending"},
                  {3102, 502, "INV-2026-W50-502", "2026-12-07", "2026-12-13", 25, 1852.5, "pending_review"},
                  {3103, 508, "INV-2026-W50-508", "2026-12-07", "2026-12-13", 9, 2310, "pending_review"},
                  {3094, 501, "INV-2026-W49-501", "2026-11-30", "2026-12-06", 22, 1515, "paid"},
                  {3095, 502, "INV-2026-W49-502", "2026-11-30", "2026-12-06", 19, 990, "rejected"}};
  for (const auto& seed : invoices) {
    const Json* captain = demoAdminRidesFind(store.captains, seed.captain);
    // Ten percent to two decimals, as for rides: 1240 gives 124 and 1852.5 gives 185.25. The
    // amount due starts out equal to it.
    const double commission = std::round(seed.fares * 10) / 100;
    store.invoices.push_back(Json{{"id", seed.id},
                                  {"invoice_code", seed.code},
                                  {"captain_id", seed.captain},
                                  {"captain", {{"id", seed.captain},
                                               {"vehicle_name", captain->value("vehicle_name", "")},
                                               {"plate_number", captain->value("plate_number", "")},
                                               {"user", captain->at("user")}}},
                                  {"period_start", seed.start},
                                  {"period_end", seed.end},
                                  {"status", seed.status},
                                  {"total_trips", seed.trips},
                                  {"total_fares_collected", seed.fares},
                                  {"commission_rate", 10},
                                  {"total_admin_commission", commission},
                                  {"total_commission_due", commission}});
  }
  // Mahmoud's week: change kept from cash rides and fares paid with customers' points, and a
  // receipt under review.
  Json& mahmoud = *demoAdminRidesFind(store.invoices, 3102);
  mahmoud["total_change_amount"] = 12.5;
  mahmoud["total_points_discount"] = 20;
  // Change kept by the captain is owed on top, and fares the customers paid with points are taken
  // off: 185.25 + 12.5 - 20 = 177.75. The loop set the plain commission, so this has to come after
  // it.
  mahmoud["total_commission_due"] = mahmoud["total_admin_commission"].get<double>() + 12.5 - 20;
  mahmoud["payment_method"] = "instapay";
  mahmoud["payment_reference"] = "IPN-88213094";
  mahmoud["payment_notes"] = "حولت المبلغ من حساب أخويا";
  mahmoud["payment_submitted_at"] = demoAdminRidesTime(60 * 18);
  mahmoud["payment_receipt_image_url"] = "/storage/demo/rides/receipt-3102.svg";
  // The second invoice under review, with no change or discount, so its amount due stays at the
  // plain commission of 231.
  Json& mona = *demoAdminRidesFind(store.invoices, 3103);
  mona["payment_method"] = "wallet";
  mona["payment_reference"] = "VF-5521873";
  mona["payment_submitted_at"] = demoAdminRidesTime(60 * 5);
  mona["payment_receipt_image_url"] = "/storage/demo/rides/receipt-3103.svg";
  // Carries the same fields that settling writes during the run: payment time, reviewer and notes.
  Json& paid = *demoAdminRidesFind(store.invoices, 3094);
  paid["payment_method"] = "instapay";
  paid["payment_reference"] = "IPN-87600112";
  paid["payment_submitted_at"] = demoAdminRidesTime(60 * 24 * 9);
  paid["payment_receipt_image_url"] = "/storage/demo/rides/receipt-3094.svg";
  paid["paid_at"] = demoAdminRidesTime(60 * 24 * 8);
  paid["reviewer"] = Json{{"id", 1}, {"full_name", "Kivo Admin"}};
  paid["admin_notes"] = "تمت مطابقة التحويل";
  // A rejected invoice still counts towards the commission due in the list and can still be marked
  // as paid, but it can't be approved.
  Json& rejected = *demoAdminRidesFind(store.invoices, 3095);
  rejected["payment_method"] = "wallet";
  rejected["payment_reference"] = "";
  rejected["payment_submitted_at"] = demoAdminRidesTime(60 * 24 * 7);
  rejected["admin_notes"] = "صورة الإيصال غير واضحة والمبلغ لا يطابق المستحق";

  // Dereferences the look-up, so it may only be called with ids of seeded captains.
  const auto payoutCaptain = [&store](qint64 id) { return Json{{"id", id}, {"user", demoAdminRidesFind(store.captains, id)->at("user")}}; };
  // Request 905 has no status key on purpose of the data set; processing treats a missing status
  // as pending, so it can be approved or rejected like 903.
  store.payouts = Json::array(
      {Json{{"id", 903}, {"captain_id", 501}, {"captain", payoutCaptain(501)}, {"amount", 150}, {"status", "pending"},
            {"payout_method", "vodafone_cash"}, {"payout_destination", "01012345678"}, {"notes", "Weekly earnings"},
            {"created_at", "2026-12-14T09:20:00Z"}},
       Json{{"id", 905}, {"captain_id", 502}, {"captain", payoutCaptain(502)}, {"amount", 50.5}, {"payout_method", "instapay"},
            {"payout_destination", "mahmoud.h@instapay"}, {"created_at", "2026-12-16T19:05:00Z"}},
       Json{{"id", 897}, {"captain_id", 508}, {"captain", payoutCaptain(508)}, {"amount", 400}, {"status", "paid"}, {"payout_method", "instapay"},
            {"payout_destination", "mona.samy@instapay"}, {"admin_notes", "IPN-771045"}, {"created_at", "2026-12-09T12:00:00Z"}},
       Json{{"id", 889}, {"captain_id", 502}, {"captain", payoutCaptain(502)}, {"amount", 260}, {"status", "rejected"},
            {"payout_method", "bank_transfer"}, {"payout_destination", "EG38 0019 0005 0000 0000 2631 8000 2"},
            {"admin_notes", "رقم الحساب غير مطابق لاسم الكابتن"}, {"created_at", "2026-12-05T10:30:00Z"}}});

  // "is_active" comes as true, false or the number 1, and the toggle has to understand each form.
  // Limits that don't apply are absent keys, as with the total limit of CITY10.
  store.promoCodes = Json::array(
      {Json{{"id", 41}, {"code", "KIVO20"}, {"title", "خصم 20% لأول مشوار"}, {"discount_type", "percent"}, {"discount_value", 20},
            {"max_discount_amount", 30}, {"min_fare_amount", 0}, {"trip_scope", "all"}, {"is_active", true}, {"used_count", 37},
            {"max_uses_per_user", 1}, {"max_uses_total", 500}, {"first_rides_limit", 1}},
       Json{{"id", 42}, {"code", "CITY10"}, {"title", "10 ج.م داخل المدينة"}, {"discount_type", "fixed"}, {"discount_value", 10},
            {"min_fare_amount", 25}, {"trip_scope", "inside_city"}, {"is_active", 1}, {"used_count", 112}, {"max_uses_per_user", 3}},
       Json{{"id", 43}, {"code", "FREIGHT50"}, {"title", "خصم نقل العفش"}, {"discount_type", "fixed"}, {"discount_value", 50},
            {"min_fare_amount", 200}, {"trip_scope", "freight"}, {"is_active", false}, {"used_count", 4}, {"max_uses_per_user", 1},
            {"max_uses_total", 100}},
       Json{{"id", 44}, {"code", "ROAD15"}, {"title", "Road trips 15%"}, {"discount_type", "percent"}, {"discount_value", 15},
            {"max_discount_amount", 60}, {"min_fare_amount", 100}, {"trip_scope", "outside_city"}, {"is_active", true}, {"used_count", 0},
            {"max_uses_per_user", 2}, {"max_uses_total", 200}}});
}

// The trips an invoice covers, made up from its captain's week (at most four listed).
Json demoAdminInvoiceRides(const Json& invoice) {
  // The three tables have four entries each and are read with the same index, so the limit of four
  // below must not exceed their length.
  const char* const customers[] = {"Salma Ibrahim", "Omar Fathy", "Nour Hamed", "Heba Yasser"};
  const char* const pickups[] = {"جامعة المنصورة", "ميدان أم كلثوم", "شارع الجيش", "حي الجامعة"};
  const char* const dropoffs[] = {"شارع الجلاء", "توريل - شارع الجمهورية", "سندوب - موقف الأتوبيس", "ميدان الشهداء"};
  const qint64 id = invoice.value("id", qint64(0));
  // An invoice with fewer trips lists just those, and one without a total lists none.
  const int listed = std::min<int>(4, int(invoice.value("total_trips", qint64(0))));
  const QDate start = QDate::fromString(QString::fromStdString(invoice.value("period_start", "")), Qt::ISODate);
  Json rides = Json::array();
  for (int k = 0; k < listed; ++k) {
    // The remainder of the id makes invoices differ while repeated requests give the same trips.
    // For 3102 it is 1, so the fares are 31, 38.5, 46 and 53.5. They are samples and don't add up
    // to the invoice's totals.
    const double fare = 30 + 7.5 * k + double(id % 7);
    const double commission = std::round(fare * 10) / 100;
    // Ten ids are set aside per invoice, so trips of different invoices can't collide: 3102 gives
    // 31020 to 31023. Each trip is one day later than the one before, at 10:15, 12:15, 14:15 and
    // 16:15, so the hour has two digits without padding.
    rides.push_back(Json{{"id", id * 10 + k},
                         {"ride_code", "RD-" + std::to_string(id) + "-" + std::to_string(k + 1)},
                         {"completed_at", start.addDays(k).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " " + std::to_string(10 + 2 * k) + ":15"},
                         {"customer_name", customers[k]},
                         {"customer_phone", "0101234000" + std::to_string(k + 1)},
                         {"distance_km", 2.5 + 1.25 * k},
                         {"pickup_address", pickups[k]},
                         {"dropoff_address", dropoffs[k]},
                         {"final_fare", fare},
                         {"admin_commission", commission},
                         {"captain_earnings", fare - commission}});
  }
  return rides;
}

// The search narrows both rows and counts, the status narrows only the rows. That way the counts
// for the other statuses stay put when one of them is chosen.
Json demoAdminInvoiceList(const DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString status = request.queryValue(QStringLiteral("status")).value_or(QString());
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
  Json rows = Json::array();
  Json counts{{"all", 0}, {"pending", 0}, {"pending_review", 0}, {"paid", 0}, {"rejected", 0}};
  double due = 0;
  for (const Json& invoice : store.invoices) {
    // Indexing a constant object requires the key to exist, so every stored invoice must have a
    // captain with a user part.
    const Json& user = invoice["captain"]["user"];
    // Code, name and phone are joined into one text, so a search may also run across the space
    // between two of them.
    const std::string haystack = invoice.value("invoice_code", "") + " " + user.value("full_name", "") + " " + user.value("phone", "");
    if (!search.isEmpty() && !QString::fromStdString(haystack).contains(search, Qt::CaseInsensitive)) continue;
    const std::string invoiceStatus = invoice.value("status", "pending");
    counts["all"] = counts["all"].get<qint64>() + 1;
    // The default of zero lets a status that isn't among the prepared keys open its own count.
    counts[invoiceStatus] = counts.value(invoiceStatus, qint64(0)) + 1;
    // Everything not yet paid is owed, rejected receipts included. For the seeds this is 124 +
    // 177.75 + 231 + 99 = 631.75.
    if (invoiceStatus != "paid") due += invoice.value("total_commission_due", 0.0);
    // A missing or empty status lists every invoice that the search let through.
    if (status.isEmpty() || status.toStdString() == invoiceStatus) rows.push_back(invoice);
  }
  // Removes the tiny remainders of adding doubles. The total shares an object with the counts and
  // is added after the loop, which only deals with statuses.
  counts["total_due_commission"] = std::round(due * 100) / 100;
  return Json{{"invoices", {{"data", rows}, {"current_page", 1}, {"last_page", 1}}}, {"counts", counts}};
}

// Takes the time as an argument, so payments made during the run carry the demo's current time and
// not the fixed moment that the seeds count back from.
FakeResponse demoAdminInvoiceStep(DemoAdminRidesStore& store, const RecordedRequest& request, const QDateTime& now) {
  const QString prefix = QStringLiteral("/api/admin/rides/invoices/");
  const Json body = request.json().value_or(Json::object());
  // Must be tested before the look-up: "generate" is no number, so it would be read as id 0 and
  // answered with a 404.
  if (request.method == "POST" && request.path == prefix + QStringLiteral("generate")) {
    // The first sync issues this week's invoices of the two busiest captains; later ones find them.
    if (!store.weekGenerated) {
      store.weekGenerated = true;
      const struct {
        qint64 id;
        qint64 captain;
        int trips;
        double fares;
      } week[] = {{3111, 501, 7, 486}, {3112, 502, 11, 702.5}};
      for (const auto& seed : week) {
        const Json* captain = demoAdminRidesFind(store.captains, seed.captain);
        const double commission = std::round(seed.fares * 10) / 100;
        // Each invoice goes to the front, so the list stays newest first and 3112 ends up above
        // 3111. Only the invoice array is moved by this; `captain` points into another array and
        // stays valid. The commissions come to 48.6 and 70.25.
        store.invoices.insert(store.invoices.begin(),
                              Json{{"id", seed.id},
                                   {"invoice_code", "INV-2026-W51-" + std::to_string(seed.captain)},
                                   {"captain_id", seed.captain},
                                   {"captain", {{"id", seed.captain},
                                                {"vehicle_name", captain->value("vehicle_name", "")},
                                                {"plate_number", captain->value("plate_number", "")},
                                                {"user", captain->at("user")}}},
                                   {"period_start", "2026-12-14"},
                                   {"period_end", "2026-12-20"},
                                   {"status", "pending"},
                                   {"total_trips", seed.trips},
                                   {"total_fares_collected", seed.fares},
                                   {"commission_rate", 10},
                                   {"total_admin_commission", commission},
                                   {"total_commission_due", commission}});
      }
    }
    // The number covers generated and already synced invoices alike, so repeated requests report 2
    // as well.
    return FakeResponse::json(200, Json{{"message", "Weekly invoices synced."}, {"generated_or_synced_count", 2}});
  }
  Json* invoice = demoAdminRidesFind(store.invoices, demoAdminRidesPathId(request, prefix));
  if (!invoice) return demoAdminRidesNotFound();
  const QString step = demoAdminRidesPathStep(request, prefix);
  if (request.method == "GET" && step.isEmpty()) {
    return FakeResponse::json(200, Json{{"invoice", *invoice}, {"rides", demoAdminInvoiceRides(*invoice)}});
  }
  if (request.method != "POST") return demoAdminRidesNotFound();
  // A copy taken before any step writes, so the checks below see the status that the invoice had
  // when the request came in.
  const std::string status = invoice->value("status", "pending");
  // Shared by approving and marking as paid, so both leave the same trace. Notes are replaced only
  // by a string; a missing or null note keeps the earlier one. It changes just the invoice, so
  // each caller must check the status first.
  const auto settle = [&](const Json& notes) {
    (*invoice)["status"] = "paid";
    (*invoice)["paid_at"] = now.toUTC().toString(Qt::ISODate).toStdString();
    (*invoice)["reviewer"] = Json{{"id", 1}, {"full_name", "Kivo Admin"}};
    if (notes.is_string()) (*invoice)["admin_notes"] = notes;
  };
  if (step == u"approve") {
    // Only a submitted receipt can be approved: 3102 passes, while the pending 3101 is refused and
    // has to be marked as paid instead.
    if (status != "pending_review") return demoAdminRidesRefused("This invoice has no receipt waiting for review.");
    settle(body.value("notes", Json(nullptr)));
    return FakeResponse::json(200, Json{{"message", "Invoice approved."}, {"invoice", *invoice}});
  }
  if (step == u"reject") {
    const std::string reason = body.value("reason", std::string());
    // Tested before the status, so a rejection without a reason gets the field error whatever
    // state the invoice is in.
    if (reason.empty()) {
      return FakeResponse::json(422, Json{{"message", "The reason field is required."}, {"errors", {{"reason", Json::array({"The reason field is required."})}}}});
    }
    if (status != "pending_review") return demoAdminRidesRefused("This invoice has no receipt waiting for review.");
    (*invoice)["status"] = "rejected";
    (*invoice)["admin_notes"] = reason;
    return FakeResponse::json(200, Json{{"message", "Receipt rejected."}, {"invoice", *invoice}});
  }
  if (step == u"mark-paid") {
    // Needs no receipt, so pending, reviewed and rejected invoices can all be settled this way.
    // Refusing paid ones keeps the first payment time and reviewer from being overwritten.
    if (status == "paid") return demoAdminRidesRefused("This invoice is already paid.");
    settle(body.value("notes", Json(nullptr)));
    (*invoice)["payment_method"] = body.value("payment_method", "cash");
    return FakeResponse::json(200, Json{{"message", "Invoice marked as paid."}, {"invoice", *invoice}});
  }
  return demoAdminRidesNotFound();
}

// The checks run from the row to its status to the action, and nothing is written before all have
// passed, so a refused request leaves payout and wallet as they were.
FakeResponse demoAdminPayoutStep(DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString prefix = QStringLiteral("/api/admin/rides/payouts/");
  Json* payout = demoAdminRidesFind(store.payouts, demoAdminRidesPathId(request, prefix));
  if (!payout || demoAdminRidesPathStep(request, prefix) != u"process") return demoAdminRidesNotFound();
  // The default makes a request without a status count as pending. Once a status is written, a
  // second call stops here, so the wallet can't be charged twice.
  if (payout->value("status", "pending") != "pending") return demoAdminRidesRefused("This payout request was already processed.");
  const Json body = request.json().value_or(Json::object());
  const std::string action = body.value("action", std::string());
  if (action != "approve" && action != "reject") return demoAdminRidesRefused("The selected action is invalid.");
  (*payout)["status"] = action == "approve" ? "paid" : "rejected";
  // Copied in whatever form it was sent, null included; without the key the earlier notes stay.
  if (body.contains("notes")) (*payout)["admin_notes"] = body["notes"];
  // Only an approved payout costs the captain money, and a rejected one leaves the wallet alone.
  // The balance may fall below zero: approving 905 takes captain 502 from -40 to -90.5.
  if (action == "approve") {
    if (Json* captain = demoAdminRidesFind(store.captains, payout->value("captain_id", qint64(0)))) {
      (*captain)["wallet_balance"] = captain->value("wallet_balance", 0.0) - payout->value("amount", 0.0);
    }
  }
  return FakeResponse::json(200, Json{{"message", "Payout processed."}, {"payout", *payout}});
}

FakeResponse demoAdminSettingsStep(DemoAdminRidesStore& store, const RecordedRequest& request) {
  const Json body = request.json().value_or(Json::object());
  // The steps below look up, erase and walk by key, which only works on an object.
  if (!body.is_object()) return demoAdminRidesRefused("The given data was invalid.");
  if (request.path.endsWith(QLatin1String("/toggle"))) {
    // The switch takes over just these three keys, so other settings sent with it are ignored.
    for (const char* key : {"is_enabled", "disabled_message_ar", "disabled_message_en"}) {
      if (body.contains(key)) store.settings[key] = body[key];
    }
    return FakeResponse::json(200, Json{{"message", "Ride service updated."}, {"is_enabled", store.settings.value("is_enabled", false)}});
  }
  if (!request.path.endsWith(QLatin1String("/pricing"))) return demoAdminRidesNotFound();
  // The presence of this key decides whether the request changes one governorate's tariff or the
  // general settings.
  if (body.contains("governorate_id")) {
    const qint64 id = body.value("governorate_id", qint64(0));
    Json tariff = body;
    // The id is the key of the table, so it is taken out and the stored tariff holds prices alone.
    tariff.erase("governorate_id");
    // Replaces the whole tariff and merges nothing: saving only "km_rate_inside" for governorate
    // 12 drops its earlier base fare.
    store.governoratePricing.insert(id, tariff);
    for (Json& governorate : store.governorates) {
      if (governorate.value("id", qint64(0)) == id) governorate["has_custom_pricing"] = true;
    }
  } else {
    // Merges key by key, in contrast to a governorate's tariff: sending only "base_fare_inside"
    // leaves all other settings in place. Keys that are new to the settings are added.
    for (auto it = body.begin(); it != body.end(); ++it) store.settings[it.key()] = it.value();
  }
  return FakeResponse::json(200, Json{{"message", "Ride settings saved."}});
}

// Serves two routes and tells them apart by the path: the bare one lists and creates, one with an
// id behind it deletes or toggles.
FakeResponse demoAdminPromoCodeStep(DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString prefix = QStringLiteral("/api/admin/rides/promo-codes");
  if (request.path == prefix) {
    if (request.method == "GET") return FakeResponse::json(200, Json{{"promo_codes", store.promoCodes}});
    if (request.method != "POST") return demoAdminRidesNotFound();
    Json code = request.json().value_or(Json::object());
    if (!code.is_object() || code.value("code", std::string()).empty()) return demoAdminRidesRefused("The code field is required.");
    // The comparison is exact, so "kivo20" is accepted beside "KIVO20".
    for (const Json& existing : store.promoCodes) {
      if (existing.value("code", "") == code.value("code", "")) {
        return FakeResponse::json(422, Json{{"message", "The code has already been taken."}, {"errors", {{"code", Json::array({"The code has already been taken."})}}}});
      }
    }
    // Id, state and use count are written after the request's fields were taken over, so values
    // sent for them don't count: a new code starts active and unused.
    code["id"] = store.nextPromoCodeId++;
    code["is_active"] = true;
    code["used_count"] = 0;
    // Goes to the front, so the newest code heads the list. The reply carries the same content as
    // the stored row.
    store.promoCodes.insert(store.promoCodes.begin(), code);
    return FakeResponse::json(201, Json{{"message", "Promo code created."}, {"promo_code", code}});
  }
  // The slash has to be part of the prefix here, or the segment read as the id would be empty.
  const QString rest = prefix + QLatin1Char('/');
  const qint64 id = demoAdminRidesPathId(request, rest);
  // Walks with an iterator instead of using the look-up function, because erasing needs one.
  for (auto it = store.promoCodes.begin(); it != store.promoCodes.end(); ++it) {
    if (it->value("id", qint64(0)) != id) continue;
    if (request.method == "DELETE" && demoAdminRidesPathStep(request, rest).isEmpty()) {
      // Erasing invalidates the iterator, so the function returns right after it without
      // continuing the loop.
      store.promoCodes.erase(it);
      return FakeResponse::json(200, Json{{"message", "Promo code deleted."}});
    }
    if (request.method == "POST" && demoAdminRidesPathStep(request, rest) == u"toggle") {
      // Both tests are needed, as the JSON values true and 1 aren't equal. The new state is
      // written as a boolean, so CITY10 goes from 1 to false and then to true. Any other stored
      // value counts as off.
      const Json& active = (*it)["is_active"];
      (*it)["is_active"] = !(active == true || active == 1);
      return FakeResponse::json(200, Json{{"message", "Promo code updated."}, {"promo_code", *it}});
    }
  }
  return demoAdminRidesNotFound();
}

// Tests field by field, so a search must lie within one field, unlike the invoice search with its
// joined text. Case is ignored. "Youssef" finds the four rides 9010, 9007, 9006 and 9003 through
// their captain.
bool demoAdminRideMatches(const Json& ride, const QString& search) {
  if (search.isEmpty()) return true;
  const auto has = [&search](const std::string& text) { return QString::fromStdString(text).contains(search, Qt::CaseInsensitive); };
  // value() returns a new object; binding it to a constant reference keeps it alive until the
  // function ends.
  const Json& customer = ride.value("customer", Json::object());
  // A ride without a captain gets an empty object, so its captain fields read as empty text and
  // match nothing.
  const Json& captainUser = ride.contains("captain") ? ride["captain"].value("user", Json::object()) : Json::object();
  return has(ride.value("ride_code", "")) || has(customer.value("name", "")) || has(customer.value("phone", "")) ||
         has(captainUser.value("full_name", "")) || has(captainUser.value("phone", "")) || has(ride.value("pickup_address", "")) ||
         has(ride.value("dropoff_address", ""));
}

// Scope and search come before the counting, status after it. With "inside_city" the counts are 7
// in all, 3 active, 3 completed and 1 cancelled, whichever status is selected.
Json demoAdminRidesList(const DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
  const QString status = request.queryValue(QStringLiteral("status")).value_or(QStringLiteral("all"));
  const QString scope = request.queryValue(QStringLiteral("trip_scope")).value_or(QStringLiteral("all"));
  Json rows = Json::array();
  qint64 all = 0, active = 0, completed = 0, cancelled = 0;
  for (const Json& ride : store.rides) {
    if (scope != QLatin1String("all") && QString::fromStdString(ride.value("trip_scope", "")) != scope) continue;
    if (!demoAdminRideMatches(ride, search)) continue;
    const std::string rideStatus = ride.value("status", "");
    const bool open = demoAdminRideOpen(ride);
    ++all;
    // A bool adds as 0 or 1, so these lines count the rides for which the test holds.
    active += open;
    completed += rideStatus == "completed";
    cancelled += rideStatus == "cancelled";
    // "active" isn't a stored status but stands for the five open ones; any other word except
    // "all" must equal the ride's status.
    const bool shown = status == QLatin1String("all") || (status == QLatin1String("active") ? open : status.toStdString() == rideStatus);
    if (shown) rows.push_back(ride);
  }
  // Everything fits on one page, so the page numbers are fixed and the total is the number of rows
  // shown, which may be smaller than the "all" count.
  return Json{{"counts", {{"all", all}, {"active", active}, {"completed", completed}, {"cancelled", cancelled}}},
              {"rides", {{"data", rows}, {"current_page", 1}, {"last_page", 1}, {"total", rows.size()}}}};
}

// Worked out anew for each request, so assigning, cancelling or suspending shows at once. The
// caller refreshes captain 501 first, or his online state could be out of date.
Json demoAdminFleet(const DemoAdminRidesStore& store) {
  qint64 online = 0;
  qint64 onTrip = 0;
  qint64 searching = 0;
  for (const Json& captain : store.captains) online += captain.value("is_online", false);
  for (const Json& ride : store.rides) {
    if (!demoAdminRideOpen(ride)) continue;
    // Counts rides, so a captain with two open rides would count twice. The seeds give 3 on a trip
    // and 2 searching; assigning a captain to 9012 makes that 4 and 1.
    if (ride.contains("captain_id")) ++onTrip;
    else ++searching;
  }
  return Json{{"summary", {{"online_captains", online}, {"on_trip_captains", onTrip}, {"searching_rides", searching}}},
              {"captains", Json::array()}};
}

FakeResponse demoAdminRideStep(DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString prefix = QStringLiteral("/api/admin/rides/");
  Json* ride = demoAdminRidesFind(store.rides, demoAdminRidesPathId(request, prefix));
  if (!ride) return demoAdminRidesNotFound();
  const QString step = demoAdminRidesPathStep(request, prefix);
  const Json body = request.json().value_or(Json::object());
  if (step == u"cancel") {
    // Guards finished rides: a completed ride keeps its fare and a cancelled one keeps who
    // cancelled it and why.
    if (!demoAdminRideOpen(*ride)) return demoAdminRidesRefused("This ride can no longer be cancelled.");
    (*ride)["status"] = "cancelled";
    (*ride)["cancelled_by"] = "admin";
    (*ride)["cancellation_reason"] = body.is_object() && body.contains("reason") ? body["reason"] : Json(nullptr);
    return FakeResponse::json(200, Json{{"message", "Ride cancelled."}});
  }
  if (step == u"assign-captain") {
    // Any open ride qualifies, including one that already has a captain, who is then replaced.
    if (!demoAdminRideOpen(*ride)) return demoAdminRidesRefused("This ride is no longer open.");
    // A missing id or a body that is no object gives 0, which finds no captain and so ends in the
    // refusal below.
    const qint64 captainId = body.is_object() ? body.value("captain_id", qint64(0)) : 0;
    const Json* captain = demoAdminRidesFind(store.captains, captainId);
    // Only the approval counts, not whether the captain is online or on another ride.
    if (!captain || captain->value("status", "") != "approved") return demoAdminRidesRefused("The captain is not approved.");
    (*ride)["captain_id"] = captainId;
    (*ride)["captain"] = Json{{"id", captainId}, {"vehicle_name", captain->value("vehicle_name", "")}, {"user", captain->at("user")}};
    // Only a waiting ride moves on to accepted. A ride further along keeps its status when its
    // captain is replaced, so one in progress isn't set back.
    if ((*ride)["status"] == "requested") (*ride)["status"] = "accepted";
    return FakeResponse::json(200, Json{{"message", "Captain assigned."}, {"ride", *ride}});
  }
  return demoAdminRidesNotFound();
}

FakeResponse demoAdminCaptainStep(DemoAdminRidesStore& store, const RecordedRequest& request) {
  const QString prefix = QStringLiteral("/api/admin/rides/captains/");
  const qint64 id = demoAdminRidesPathId(request, prefix);
  Json* captain = demoAdminRidesFind(store.captains, id);
  if (!captain) return demoAdminRidesNotFound();
  const QString step = demoAdminRidesPathStep(request, prefix);
  // Reviews, breakdown and blocking customers live in tables of their own, and a captain without
  // entries gets empty ones, so the reply has the same four keys for every captain.
  if (request.method == "GET" && step.isEmpty()) {
    return FakeResponse::json(200, Json{{"captain", *captain},
                                        {"reviews", store.reviews.value(id, Json::array())},
                                        {"rating_breakdown", store.breakdowns.value(id, Json::object())},
                                        {"blocked_by_customers", store.blockers.value(id, Json::array())}});
  }
  const Json body = request.json().value_or(Json::object());
  if (request.method == "POST" && step == u"status") {
    // A missing status or a body that is no object becomes an empty string, which the next test
    // refuses. Past that test the body is known to be an object.
    const std::string status = body.is_object() ? body.value("status", std::string()) : std::string();
    if (status != "pending" && status != "approved" && status != "rejected" && status != "suspended") {
      return FakeResponse::json(422, Json{{"message", "The selected status is invalid."},
                                          {"errors", {{"status", Json::array({"The selected status is invalid."})}}}});
    }
    (*captain)["status"] = status;
    if (body.contains("admin_notes")) (*captain)["admin_notes"] = body["admin_notes"];
    // Approval is what lets a captain be online. Approving again doesn't bring the captain back
    // online by itself.
    if (status != "approved") (*captain)["is_online"] = false;
    return FakeResponse::json(200, Json{{"message", "Captain status updated."}, {"captain", *captain}});
  }
  if (request.method == "POST" && step == u"update-info") {
    if (!body.is_object()) return demoAdminRidesRefused("Nothing to update.");
    // The phone is the one field that can be refused, so it is dealt with first and a refusal
    // leaves the other fields unchanged too.
    if (body.contains("phone")) {
      const std::string phone = body["phone"].is_string() ? body["phone"].get<std::string>() : std::string();
      // Measures the length of the text and doesn't look at the characters; a value that isn't a
      // string became empty above and fails here as well.
      if (phone.size() < 10) {
        return FakeResponse::json(422, Json{{"message", "The phone must be at least 10 digits."},
                                            {"errors", {{"phone", Json::array({"The phone must be at least 10 digits."})}}}});
      }
      (*captain)["user"]["phone"] = phone;
    }
    // These fields belong to the captain itself, while the phone belongs to the nested user
    // object. Keys outside this list are ignored.
    for (const char* key : {"plate_number", "vehicle_name", "vehicle_model_year", "vehicle_color", "governorate", "city"}) {
      if (body.contains(key)) (*captain)[key] = body[key];
    }
    // Rides hold their own copy of the user part. Without this the ride list would show the old
    // phone, and searching for the new one would find no ride.
    for (Json& ride : store.rides) {
      if (ride.value("captain_id", qint64(0)) == id) ride["captain"]["user"] = (*captain)["user"];
    }
    return FakeResponse::json(200, Json{{"message", "Captain updated."}, {"captain", *captain}});
  }
  return demoAdminRidesNotFound();
}

// The demo captain (501, captain@demo.kivo) as their own pages stand: online or not, their rating,
// trips and the commission they owe; a captain the administration took off approval is offline.
void demoAdminRidesFollowCaptain(DemoAdminRidesStore& store, const DemoState& state) {
  Json* captain = demoAdminRidesFind(store.captains, 501);
  // Without a source for the standing, the seeded figures stay as they are.
  if (!captain || !state.captainStanding) return;
  // A standing that isn't empty must contain the trips and the commission, which are read below
  // without a default. The rating is written as text with one decimal, so 4.68 becomes "4.7", the
  // form it was seeded in.
  const Json standing = state.captainStanding();
  if (standing.empty()) return;
  (*captain)["is_online"] = standing.value("is_online", false) && captain->value("status", "") == "approved";
  (*captain)["rating_avg"] = QString::number(standing.value("rating_avg", 0.0), 'f', 1).toStdString();
  (*captain)["completed_trips_count"] = standing["completed_trips_count"];
  (*captain)["unpaid_commission_due"] = standing["unpaid_commission_due"];
}

}  // namespace

void installDemoAdminRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // Each handler keeps a shared pointer to this store, so it lives as long as any of them does,
  // and every call of this function starts with a fresh one.
  auto store = std::make_shared<DemoAdminRidesStore>();
  // The order matters: the two later seeds dereference captains that this one adds.
  seedDemoAdminCaptains(*store);
  seedDemoAdminRides(*store);
  seedDemoAdminRideMoney(*store);

  // Each handler starts with the access check and returns its refusal, so a refused request
  // neither reads nor changes the store.
  service.on("GET", QStringLiteral("/api/admin/rides"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, demoAdminRidesList(*store, request));
  });
  // The fleet figures count online captains, so captain 501 is refreshed before they are worked
  // out.
  service.on("GET", QStringLiteral("/api/admin/rides/fleet-map"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    demoAdminRidesFollowCaptain(*store, *state);
    return FakeResponse::json(200, demoAdminFleet(*store));
  });
  service.on("POST", QStringLiteral("/api/admin/rides/*"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return demoAdminRideStep(*store, request);
  });
  service.on("GET", QStringLiteral("/api/admin/rides/captains"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    demoAdminRidesFollowCaptain(*store, *state);
    return FakeResponse::json(200, Json{{"data", store->captains}});
  });
  // Takes every method, because reading a captain and changing one share the path; the step
  // function tells them apart. The refresh comes first, and as it tests the approval, a suspended
  // captain 501 stays offline on later requests whatever his own pages report.
  service.on("*", QStringLiteral("/api/admin/rides/captains/*"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    demoAdminRidesFollowCaptain(*store, *state);
    return demoAdminCaptainStep(*store, request);
  });
  service.on("GET", QStringLiteral("/api/admin/rides/settings"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, Json{{"settings", store->settings}, {"governorates", store->governorates}});
  });
  service.on("POST", QStringLiteral("/api/admin/rides/settings/*"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return demoAdminSettingsStep(*store, request);
  });
  service.on("GET", QStringLiteral("/api/admin/rides/invoices"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, demoAdminInvoiceList(*store, request));
  });
  // The current time is read for each request, so two invoices settled one after the other can
  // have different payment times.
  service.on("*", QStringLiteral("/api/admin/rides/invoices/*"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return demoAdminInvoiceStep(*store, request, state->now());
  });
  service.on("GET", QStringLiteral("/api/admin/rides/payouts"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, Json{{"payouts", {{"data", store->payouts}}}});
  });
  service.on("POST", QStringLiteral("/api/admin/rides/payouts/*"), [state, store](const RecordedRequest& request) {
    if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
    return demoAdminPayoutStep(*store, request);
  });
  // Registers one handler for the bare path and for the paths with an id, since the step function
  // separates the two itself.
  for (const QString& path : {QStringLiteral("/api/admin/rides/promo-codes"), QStringLiteral("/api/admin/rides/promo-codes/*")}) {
    service.on("*", path, [state, store](const RecordedRequest& request) {
      if (auto refused = demoAdminRidesSignedIn(state, request)) return *refused;
      return demoAdminPromoCodeStep(*store, request);
    });
  }
}

}  // namespace kivo::test
