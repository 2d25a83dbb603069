/*
 * Runs repository operations against a fake HTTP service and compares what went out (method, path,
 * query, body) or what came back (a value or an exception). The fixture first installs a catch-all
 * 200 reply of {}, so tests about sending need no reply of their own, while tests about reading
 * replace it before they call. sentBy() runs an operation and returns its request in comparable
 * form; runTask() gives the operation's own result. Bodies are compared as text, so key order,
 * left-out keys and 5 versus 5.0 all count.
 */
#include "features/rides/data/rides_repository.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;
using test::runTask;

// What one operation sent: method, path, query and the body as written ("" for none).
struct Sent {
  QByteArray method;
  QString path;
  // Pairs joined as key=value with & in the order they were recorded. Nothing is encoded again, so
  // a space that was sent stays visible, as in "search= x".
  QString query;
  // Tells a request without a body ("") from one that carries an empty object ("{}"); the tables
  // below expect both, depending on the operation.
  std::string body;
};

// m_service and m_repository are inherited from the base template, which is given the repository
// type under test.
class RidesRepositoryTest : public test::RepositoryTest<RidesRepository> {
protected:
  // The default has to be a JSON object: cancelRide, for one, throws on an array, and sentBy()
  // would then leave before it reads the recorded request.
  RidesRepositoryTest() { answer(FakeResponse::json(200, Json::object())); }

  // Covers every method and every path under /api/. Tests call it again in mid-test, and requests
  // made after that get the newer reply.
  void answer(FakeResponse response) { m_service.on("*", "/api/*", std::move(response)); }

  // Runs the task to its end and then takes the newest recorded request, so for an operation that
  // sent several it would report the last. The operation's result is thrown away, but an exception
  // from it still leaves through here before anything is read.
  template <typename T>
  Sent sentBy(QCoro::Task<T> task) {
    runTask(std::move(task));
    const RecordedRequest request = m_service.requests().last();
    QStringList query;
    for (const auto& [key, value] : request.query) query << key + '=' + value;
    // Parsing and dumping again removes differences in whitespace while key order and number kinds
    // survive. A body that does not parse as JSON, an absent one included, is returned as its raw
    // bytes.
    const auto json = request.json();
    return {request.method, request.path, query.join('&'), json ? json->dump() : request.body.toStdString()};
  }

  RidesRepository& repo() { return *m_repository; }
};

// Fills in four values and leaves the rest at their defaults. A further key in an expected body
// therefore comes from a default or from the test itself: stops_count appears as 0 although
// nothing here sets it.
RideFareRequest fareRequest() {
  RideFareRequest fare;
  fare.tripScope = "inside_city";
  fare.vehicleType = "scooter";
  fare.tripType = "one_way";
  fare.distanceKm = 5;
  return fare;
}

// Optional text is not treated alike: a blank promo code, note or phone is left out and others are
// trimmed, while city is sent exactly as written. Flags and counts such as use_points, stops_count
// and terms_accepted are sent even when false or zero.
TEST_F(RidesRepositoryTest, CustomerBodiesKeepTheirOrderAndLeaveOutWhatTheirRuleDrops) {
  RideFareRequest bare = fareRequest();
  // Three spaces count as no promo code, and an empty city is no city, so neither key appears in
  // the expected body.
  bare.promoCode = "   ";
  bare.city = "";
  const Sent estimate = sentBy(repo().estimateFare(bare));
  EXPECT_EQ(estimate.path, "/api/customer/rides/estimate");
  EXPECT_EQ(estimate.body,
            R"({"trip_scope":"inside_city","vehicle_type":"scooter","distance_km":5.0,"trip_type":"one_way","stops_count":0})");

  RideFareRequest full = fareRequest();
  // The leading space is deliberate: it must reach the body unchanged as " Nasr", whereas " kivo "
  // below arrives trimmed as "kivo".
  full.city = " Nasr";
  full.governorate = "Cairo";
  // One half of each coordinate pair is set, which shows that the four coordinates are handled one
  // by one: pickup_lat goes out without pickup_lng, and dropoff_lng without dropoff_lat.
  full.pickupLat = 30.05;
  full.dropoffLng = 31.25;
  full.legDistances = {1.5, 3.5};
  full.stopsCount = 1;
  // The missing longitude leaves its key out of the waypoint; it is not written as null.
  full.waypoints = {RideWaypoint{"Stop", 30.06, std::nullopt}};
  full.promoCode = " kivo ";
  full.scheduledAt = "2026-01-06T10:00:00";
  EXPECT_EQ(sentBy(repo().estimateFare(full)).body,
            R"({"trip_scope":"inside_city","vehicle_type":"scooter","distance_km":5.0,"trip_type":"one_way",)"
            R"("pickup_lat":30.05,"dropoff_lng":31.25,"leg_distances":[1.5,3.5],"stops_count":1,)"
            R"("waypoints":[{"address":"Stop","lat":30.06}],"promo_code":"kivo","scheduled_at":"2026-01-06T10:00:00",)"
            R"("governorate":"Cairo","city":" Nasr"})");

  // A booking has its own key order: the addresses come before trip_type and distance_km, so the
  // expected text cannot be built by extending the estimate's body.
  RideBookingRequest booking{.fare = fareRequest(), .pickupAddress = "Home", .dropoffAddress = "Work"};
  booking.customerNotes = "  ";
  booking.paymentMethod = "";
  booking.passengerName = " Mona ";
  booking.passengerPhone = " ";
  EXPECT_EQ(sentBy(repo().requestRide(booking)).body,
            R"({"trip_scope":"inside_city","vehicle_type":"scooter","pickup_address":"Home","dropoff_address":"Work",)"
            R"("trip_type":"one_way","distance_km":5.0,"use_points":false,"stops_count":0,"passenger_name":"Mona"})");
  // The same booking is sent again with these three fields changed. The earlier passenger name
  // stays, so it must still arrive as "Mona", after the newly present payment_method.
  booking.customerNotes = " quiet ";
  booking.paymentMethod = "wallet";
  booking.usePoints = true;
  EXPECT_EQ(sentBy(repo().requestRide(booking)).body,
            R"({"trip_scope":"inside_city","vehicle_type":"scooter","pickup_address":"Home","dropoff_address":"Work",)"
            R"("trip_type":"one_way","distance_km":5.0,"customer_notes":"quiet","use_points":true,"stops_count":0,)"
            R"("payment_method":"wallet","passenger_name":"Mona"})");

  // Terms are not set here, and the expected body still ends with terms_accepted false: an
  // application that did not accept them says so and does not omit the key.
  CaptainApplication application;
  application.vehicleType = "private_car";
  application.vehicleName = "Verna";
  application.vehicleModelYear = "2020";
  application.plateNumber = "ABC 123";
  application.nationalId = "29801011234567";
  application.governorate = "Cairo";
  application.vehicleImage = "captains/v.jpg";
  EXPECT_EQ(sentBy(repo().registerAsCaptain(application)).body,
            R"({"vehicle_type":"private_car","vehicle_name":"Verna","vehicle_model_year":"2020","plate_number":"ABC 123",)"
            R"("national_id":"29801011234567","governorate":"Cairo","vehicle_image":"captains/v.jpg","terms_accepted":false})");
}

// These actions are POSTs that differ in their bodies: cancelRide sends {}, while changeCaptain
// and confirmCaptain send nothing at all. rateRide writes its trimmed comment under two keys,
// comment and rating_comment, and drops both when the comment is blank.
TEST_F(RidesRepositoryTest, CustomerRideActionsGoToTheRidesPathWithOrWithoutABody) {
  struct Case {
    // Wrapped in a function so that building the table sends nothing; the request goes out when
    // the loop reaches its row, where a failure can be reported with that row's path.
    std::function<Sent()> send;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {[&] { return sentBy(repo().cancelRide(42)); }, "/api/customer/rides/42/cancel", "{}"},
      {[&] { return sentBy(repo().changeCaptain(42)); }, "/api/customer/rides/42/change-captain", ""},
      {[&] { return sentBy(repo().confirmCaptain(7)); }, "/api/customer/rides/7/confirm-captain", ""},
      {[&] { return sentBy(repo().changeRideVehicle(7, "van")); }, "/api/customer/rides/7/change-vehicle",
       R"({"vehicle_type":"van"})"},
      {[&] { return sentBy(repo().rateRide(7, 5, QString(" nice "))); }, "/api/customer/rides/7/rate",
       R"({"rating":5,"comment":"nice","rating_comment":"nice"})"},
      {[&] { return sentBy(repo().rateRide(7, 4, QString("  "))); }, "/api/customer/rides/7/rate", R"({"rating":4})"},
  };
  for (const Case& c : cases) {
    const Sent sent = c.send();
    EXPECT_EQ(sent.method, "POST") << c.path;
    EXPECT_EQ(sent.path, c.path);
    EXPECT_EQ(sent.body, c.body) << c.path;
  }

  // The query rule is about emptiness, not blankness: a single space is sent as "governorate= ",
  // while an empty string on the next call is dropped like a missing value.
  const Sent status = sentBy(repo().fetchServiceStatus(std::nullopt, QString(" ")));
  EXPECT_EQ(status.query, "governorate= ");
  EXPECT_EQ(sentBy(repo().fetchServiceStatus(QString(), std::nullopt)).query, "");
  // Without arguments the first page is asked for explicitly; the page key is not left to the
  // service's default.
  EXPECT_EQ(sentBy(repo().fetchCustomerRideHistory()).query, "page=1");
}

// Separates three ways of treating a reply of the wrong kind: throwing a read error, falling back
// to an empty object, and not reading the reply at all.
TEST_F(RidesRepositoryTest, ReplyMapsMustBeObjectsExceptTheCaptainProfile) {
  // Valid JSON with status 200 but an array, so the errors expected below come from reading the
  // map and not from the HTTP exchange.
  answer(FakeResponse::json(200, Json::array({1})));
  EXPECT_THROW(runTask(repo().getActiveRide()), json::JsonReadError);
  EXPECT_THROW(runTask(repo().fetchServiceStatus(std::nullopt, std::nullopt)), json::JsonReadError);
  EXPECT_THROW(runTask(repo().cancelRide(1)), json::JsonReadError);
  EXPECT_EQ(runTask(repo().fetchCaptainProfile()), Json::object());
  EXPECT_NO_THROW(runTask(repo().rateRide(1, 5, std::nullopt)));  // nothing to read
  // A 404 surfaces as ApiException even when its message only says that there is no active ride;
  // callers cannot expect an empty result in that case.
  answer(FakeResponse::json(404, Json{{"message", "No active ride"}}));
  EXPECT_THROW(runTask(repo().getActiveRide()), ApiException);
}

// The returned path is taken from "path" first and from "url" otherwise. With
// {"url":"u","path":"p"} the result is "p"; a null path falls through to url, whose number 5
// becomes "5"; a reply with neither gives an empty string, not an error.
TEST_F(RidesRepositoryTest, AnImageUploadSendsTheFileThenItsTypeAndGivesBackThePath) {
  struct Case {
    Json reply;
    const char* path;
  };
  for (const Case& c : {Case{Json{{"url", "u"}}, "u"}, Case{Json::object(), ""}, Case{Json{{"url", "u"}, {"path", "p"}}, "p"},
                        Case{Json{{"path", nullptr}, {"url", 5}}, "5"}}) {
    answer(FakeResponse::json(200, c.reply));
    EXPECT_EQ(runTask(repo().uploadCaptainImage("JPEG", "personal_1.jpg", "personal")), c.path) << c.reply.dump();
  }
  // Every pass of the loop uploads the same file, so looking at the last request is enough to
  // check the multipart layout.
  const RecordedRequest sent = m_service.requests().last();
  EXPECT_EQ(sent.path, "/api/customer/rides/upload-image");
  // ASSERT rather than EXPECT, because the lines below index the parts and must not run on a
  // shorter list.
  ASSERT_EQ(sent.parts.size(), 2);
  EXPECT_EQ(sent.parts[0].name, "image");
  EXPECT_EQ(sent.parts[0].filename, "personal_1.jpg");
  EXPECT_EQ(sent.parts[0].body, "JPEG");
  EXPECT_EQ(sent.parts[1].name, "type");
  EXPECT_EQ(sent.parts[1].body, "personal");
}

// Absent values leave their key out, so going online without a position still sends {}. The
// captain's actions are split between two path roots: captain-location, captain-start and
// captain-complete are under /api/customer/rides, while accept and cancel are under
// /api/captain/rides.
TEST_F(RidesRepositoryTest, CaptainOperationsSendOnlyWhatIsGiven) {
  struct Case {
    std::function<Sent()> send;
    const char* path;
    const char* query;
    const char* body;
  };
  // Whole numbers passed for amounts are sent as doubles: 60 becomes 60.0 and 250 becomes 250.0.
  // An empty payout_destination is kept as "" although blank notes are dropped, and the vehicle
  // profile map passes through untouched, including the space in " red".
  const Case cases[] = {
      {[&] { return sentBy(repo().toggleCaptainOnline(std::nullopt, std::nullopt)); }, "/api/captain/rides/toggle-online", "", "{}"},
      {[&] { return sentBy(repo().toggleCaptainOnline(30.5, std::nullopt)); }, "/api/captain/rides/toggle-online", "",
       R"({"lat":30.5})"},
      {[&] { return sentBy(repo().updateCaptainIdleLocation(30.5, 31.0)); }, "/api/captain/rides/location", "",
       R"({"lat":30.5,"lng":31.0})"},
      {[&] { return sentBy(repo().captainUpdateLocation(9, 30.5, 31.0)); }, "/api/customer/rides/9/captain-location", "",
       R"({"lat":30.5,"lng":31.0})"},
      {[&] { return sentBy(repo().captainStartRide(9)); }, "/api/customer/rides/9/captain-start", "", ""},
      {[&] { return sentBy(repo().acceptCaptainRide(9)); }, "/api/captain/rides/9/accept", "", ""},
      {[&] { return sentBy(repo().captainCompleteRide(9, 60)); }, "/api/customer/rides/9/captain-complete", "",
       R"({"collected_amount":60.0})"},
      {[&] { return sentBy(repo().captainCancelRide(9, QString("   "))); }, "/api/captain/rides/9/cancel", "", "{}"},
      {[&] { return sentBy(repo().captainCancelRide(9, QString(" far "))); }, "/api/captain/rides/9/cancel", "",
       R"({"reason":"far"})"},
      {[&] { return sentBy(repo().fetchCaptainFeedbacks(std::nullopt)); }, "/api/captain/rides/feedbacks", "page=1", ""},
      {[&] { return sentBy(repo().fetchCaptainFeedbacks(5)); }, "/api/captain/rides/feedbacks", "page=1&star=5", ""},
      {[&] { return sentBy(repo().requestCaptainPayout(250, "wallet", "0100", QString(" "))); }, "/api/captain/rides/payouts", "",
       R"({"amount":250.0,"payout_method":"wallet","payout_destination":"0100"})"},
      {[&] { return sentBy(repo().requestCaptainPayout(250, "bank", "", QString(" soon"))); }, "/api/captain/rides/payouts", "",
       R"({"amount":250.0,"payout_method":"bank","payout_destination":"","notes":"soon"})"},
      {[&] { return sentBy(repo().updateCaptainVehicleProfile(Json{{"vehicle_color", " red"}})); },
       "/api/captain/rides/profile/vehicle", "", R"({"vehicle_color":" red"})"},
  };
  // The method is not compared here, since the rows mix reads and writes; path, query and body
  // are.
  for (const Case& c : cases) {
    const Sent sent = c.send();
    EXPECT_EQ(sent.path, c.path);
    EXPECT_EQ(sent.query, c.query) << c.path;
    EXPECT_EQ(sent.body, c.body) << c.path;
  }

  // No file name is given, so the receipt part falls back to receipt.jpg. The three parts have a
  // fixed order: payment method, trimmed reference, receipt.
  runTask(repo().submitCaptainInvoicePayment(3, "IMG", std::nullopt, QString(" REF-1 ")));
  RecordedRequest paid = m_service.requests().last();
  EXPECT_EQ(paid.path, "/api/captain/rides/invoices/3/pay");
  ASSERT_EQ(paid.parts.size(), 3);
  EXPECT_EQ(paid.parts[0].body, "instapay");
  EXPECT_EQ(paid.parts[1].name, "payment_reference");
  EXPECT_EQ(paid.parts[1].body, "REF-1");
  EXPECT_EQ(paid.parts[2].name, "receipt");
  EXPECT_EQ(paid.parts[2].filename, "receipt.jpg");
  // Without image bytes there is no receipt part, even though a file name is passed, and the blank
  // reference is dropped too. That leaves just the payment method.
  runTask(repo().submitCaptainInvoicePayment(3, QByteArray(), QString("r.png"), QString("  ")));
  paid = m_service.requests().last();
  ASSERT_EQ(paid.parts.size(), 1);
  EXPECT_EQ(paid.parts[0].name, "payment_method");
}

// fetchAvailableRidesPayload() wraps a bare array as {"rides": [...]}, turns an empty body into
// {"rides": []} and returns an object as it came. fetchAvailableRides() gives the list: a missing
// "rides" key means no rides, but a "rides" value that is not a list is an error.
TEST_F(RidesRepositoryTest, AvailableRidesAlwaysComeAsAMapAndTheListFailsOnlyOnANonList) {
  const Json ride{{"id", 1}};
  answer(FakeResponse::json(200, Json::array({ride, ride})));
  EXPECT_EQ(runTask(repo().fetchAvailableRidesPayload()), (Json{{"rides", Json::array({ride, ride})}}));
  EXPECT_EQ(runTask(repo().fetchAvailableRides()).size(), 2);
  answer(FakeResponse::text(200, ""));
  EXPECT_EQ(runTask(repo().fetchAvailableRidesPayload()), (Json{{"rides", Json::array()}}));
  EXPECT_TRUE(runTask(repo().fetchAvailableRides()).isEmpty());
  answer(FakeResponse::json(200, Json{{"online", true}}));
  EXPECT_EQ(runTask(repo().fetchAvailableRidesPayload()), (Json{{"online", true}}));
  EXPECT_TRUE(runTask(repo().fetchAvailableRides()).isEmpty());
  // The text "none" is present but not a list, so it must throw; the reply before it had no such
  // key and gave an empty list.
  answer(FakeResponse::json(200, Json{{"rides", "none"}}));
  EXPECT_THROW(runTask(repo().fetchAvailableRides()), json::JsonReadError);
  // The two location updates differ in how they treat their reply: the idle one accepts an array,
  // while the one for a ride insists on an object.
  answer(FakeResponse::json(200, Json::array()));
  EXPECT_NO_THROW(runTask(repo().updateCaptainIdleLocation(1, 2)));
  EXPECT_THROW(runTask(repo().captainUpdateLocation(1, 1, 2)), json::JsonReadError);
}

// Rows may sit in the reply itself, in "data", in "rides" or in "rides.data", and entries that are
// not objects are skipped. Counts that are missing, null or not in an object become 0, but a count
// given as text is an error.
TEST_F(RidesRepositoryTest, TheAdminRideListFindsItsRowsAndCountsWhereverTheyAre) {
  const Json ride{{"id", 1}, {"status", "completed"}};
  struct Case {
    Json reply;
    int rows;
    AdminRideCounts counts;
  };
  // The fourth case does the most: "data" wins over "rides", giving 1 row instead of 2, 9.8 is cut
  // to 9, and the null completed count becomes 0, hence {9, 2, 0, 1}. In the first case the bare 5
  // between two rides is skipped, leaving 2 rows.
  for (const Case& c : {
           Case{Json{{"rides", {{"data", Json::array({ride, 5, ride})}}}}, 2, {}},
           Case{Json::array({ride, ride, ride}), 3, {}},
           Case{Json{{"counts", {{"all", 3}}}}, 0, {3, 0, 0, 0}},
           Case{Json{{"counts", {{"all", 9.8}, {"active", 2}, {"completed", nullptr}, {"cancelled", 1}}},
                     {"data", Json::array({ride})}, {"rides", Json::array({ride, ride})}},
                1, {9, 2, 0, 1}},
           Case{Json{{"counts", "x"}, {"rides", Json::array({ride, "r"})}}, 1, {}},
           Case{Json("no rides"), 0, {}},
       }) {
    answer(FakeResponse::json(200, c.reply));
    const AdminRidesResult result = runTask(repo().fetchAdminRides("", "all", "all"));
    EXPECT_EQ(result.rides.size(), c.rows) << c.reply.dump();
    EXPECT_EQ(result.counts, c.counts) << c.reply.dump();
  }
  // An empty search and the value "all" for both filters mean no filter, so the page is the whole
  // query.
  EXPECT_EQ(m_service.requests().last().rawQuery, "page=1");
  // Here "3" is text, which is not converted. The request was recorded before its reply was read,
  // so the query can still be checked after the throw, with the search trimmed to 0100.
  answer(FakeResponse::json(200, Json{{"counts", {{"all", "3"}}}}));
  EXPECT_THROW(runTask(repo().fetchAdminRides(" 0100 ", "completed", "freight")), json::JsonReadError);
  EXPECT_EQ(m_service.requests().last().rawQuery, "status=completed&trip_scope=freight&search=0100&page=1");
}

// A list is found as the reply itself, under "data", "data.data" or "captains". Entries that
// cannot be read disappear without failing the rest of the list.
TEST_F(RidesRepositoryTest, TheAdminCaptainListDropsRowsItCannotRead) {
  // "yes" is not a JSON true, so the captain counts as offline but the row is kept; the name comes
  // from the nested user object.
  const Json row{{"id", 4}, {"is_online", "yes"}, {"user", {{"name", "Ali"}}}};
  // Carries text under blocked_by_customer_names. This row has to vanish whether it stands after
  // the readable one or before it.
  const Json blocked{{"id", 5}, {"blocked_by_customer_names", "none"}};
  for (const Json& reply : {Json{{"data", Json::array({row, blocked, 3})}}, Json{{"data", {{"data", Json::array({row})}}}},
                            Json{{"captains", Json::array({row})}}, Json::array({blocked, row})}) {
    answer(FakeResponse::json(200, reply));
    const QList<RideCaptainItem> captains = runTask(repo().fetchAdminCaptains());
    ASSERT_EQ(captains.size(), 1) << reply.dump();
    EXPECT_EQ(captains[0].id, 4);
    EXPECT_FALSE(captains[0].isOnline);
    EXPECT_EQ(captains[0].name, "Ali");
  }
  // Unlike the admin ride list, this request carries no page parameter.
  EXPECT_TRUE(m_service.requests().last().rawQuery.isEmpty());
  // A list under an unknown key is not searched for; the result is empty and nothing is thrown.
  answer(FakeResponse::json(200, Json{{"rows", Json::array({row})}}));
  EXPECT_TRUE(runTask(repo().fetchAdminCaptains()).isEmpty());
}

// Trimming is decided per operation, so a shared helper applied to all admin text would break some
// rows: the notes of updateCaptainStatus and the invoice search keep their spaces, while promo
// codes, invoice notes and the review search lose them.
TEST_F(RidesRepositoryTest, AdminBodiesTrimWhereTheirRuleSays) {
  // The code is trimmed and put in capitals, " kivo20 " becoming "KIVO20". The zero
  // maxDiscountAmount and firstRidesLimit are left out of the body, while the positive limits are
  // sent.
  AdminPromoCodeDraft promo;
  promo.code = " kivo20 ";
  promo.title = " Welcome ";
  promo.discountType = "percent";
  promo.discountValue = 20;
  promo.maxDiscountAmount = 0;
  promo.minFareAmount = 30;
  promo.tripScope = "inside_city";
  promo.firstRidesLimit = 0;
  promo.maxUsesPerUser = 1;
  promo.maxUsesTotal = 100;
  struct Case {
    std::function<Sent()> send;
    const char* method;
    const char* path;
    const char* query;
    const char* body;
  };
  // Approving with blank notes sends {}, but rejecting with a blank reason still sends "reason" as
  // an empty string. updateCaptainInfo sends just the field that was set, here the phone.
  const Case cases[] = {
      {[&] { return sentBy(repo().createAdminPromoCode(promo)); }, "POST", "/api/admin/rides/promo-codes", "",
       R"({"code":"KIVO20","title":"Welcome","discount_type":"percent","discount_value":20.0,"min_fare_amount":30.0,)"
       R"("trip_scope":"inside_city","max_uses_per_user":1,"max_uses_total":100})"},
      {[&] { return sentBy(repo().adminApproveInvoice(8, QString("  "))); }, "POST", "/api/admin/rides/invoices/8/approve", "", "{}"},
      {[&] { return sentBy(repo().adminRejectInvoice(8, "  ")); }, "POST", "/api/admin/rides/invoices/8/reject", "",
       R"({"reason":""})"},
      {[&] { return sentBy(repo().adminMarkInvoicePaid(8, QString(" ok "), QString("cash"))); }, "POST",
       "/api/admin/rides/invoices/8/mark-paid", "", R"({"notes":"ok","payment_method":"cash"})"},
      {[&] { return sentBy(repo().adminProcessPayoutRequest(2, "approve", QString(" "))); }, "POST",
       "/api/admin/rides/payouts/2/process", "", R"({"action":"approve"})"},
      {[&] { return sentBy(repo().adminGenerateWeeklyInvoices()); }, "POST", "/api/admin/rides/invoices/generate", "", ""},
      {[&] { return sentBy(repo().adminCancelRide(6, std::nullopt)); }, "POST", "/api/admin/rides/6/cancel", "", "{}"},
      {[&] { return sentBy(repo().adminAssignCaptain(6, 4)); }, "POST", "/api/admin/rides/6/assign-captain", "",
       R"({"captain_id":4})"},
      {[&] { return sentBy(repo().updateCaptainStatus(4, "approved", QString(" ok "))); }, "POST",
       "/api/admin/rides/captains/4/status", "", R"({"status":"approved","admin_notes":" ok "})"},
      {[&] { return sentBy(repo().updateCaptainInfo(4, {.phone = QString("0100")})); }, "POST",
       "/api/admin/rides/captains/4/update-info", "", R"({"phone":"0100"})"},
      {[&] { return sentBy(repo().toggleAdminService("مغلق", "Closed", false)); }, "POST", "/api/admin/rides/settings/toggle", "",
       R"({"is_enabled":false,"disabled_message_ar":"مغلق","disabled_message_en":"Closed"})"},
      {[&] { return sentBy(repo().toggleAdminPromoCode(3)); }, "POST", "/api/admin/rides/promo-codes/3/toggle", "", ""},
      {[&] { return sentBy(repo().deleteAdminPromoCode(3)); }, "DELETE", "/api/admin/rides/promo-codes/3", "", ""},
      {[&] { return sentBy(repo().fetchAdminInvoices(" x", "all")); }, "GET", "/api/admin/rides/invoices", "search= x&page=1", ""},
      {[&] { return sentBy(repo().fetchAdminInvoices("", "paid")); }, "GET", "/api/admin/rides/invoices", "status=paid&page=1", ""},
      {[&] { return sentBy(repo().fetchAdminRideReviews(2, " Ali ")); }, "GET", "/api/admin/rides/reviews",
       "page=1&per_page=50&rating=2&search=Ali", ""},
  };
  for (const Case& c : cases) {
    const Sent sent = c.send();
    EXPECT_EQ(sent.method, c.method) << c.path;
    EXPECT_EQ(sent.path, c.path);
    EXPECT_EQ(sent.query, c.query) << c.path;
    EXPECT_EQ(sent.body, c.body) << c.path;
  }

  // The entry "x" is skipped and both objects keep their order. A promo_codes value that is not a
  // list then gives an empty result, in contrast to fetchAvailableRides(), which throws; a reply
  // that is not an object does throw here.
  answer(FakeResponse::json(200, Json{{"promo_codes", Json::array({Json{{"id", 1}}, "x", Json{{"id", 2}}})}}));
  EXPECT_EQ(runTask(repo().fetchAdminPromoCodes()), (QList<Json>{Json{{"id", 1}}, Json{{"id", 2}}}));
  answer(FakeResponse::json(200, Json{{"promo_codes", "none"}}));
  EXPECT_TRUE(runTask(repo().fetchAdminPromoCodes()).isEmpty());
  answer(FakeResponse::json(200, Json::array()));
  EXPECT_THROW(runTask(repo().fetchAdminPromoCodes()), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
