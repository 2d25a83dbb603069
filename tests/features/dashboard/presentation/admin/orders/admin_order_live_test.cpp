// The order page's live parts: the courier followed on the map with its road and leg, the
// distances, the reviews and activity, and the item editor; over the fake service, a fake
// routing server and fake tiles, on the manual clock.

#include "features/dashboard/presentation/screens/admin/orders/admin_order_info_screen.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_items_editor.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_map_section.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_reviews.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_tracking.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/outside_http_client.h"
#include "core/network/road_route_service.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/admin/orders/admin_order_page_window.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "support/isolated_text.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Tests the admin order page at two levels: plain rule functions called directly, and whole pages
// opened through the AdminOrderLive fixture. On a page, data runs from canned replies of a local
// fake service through the real HTTP client into the screen, its tracking object, map section and
// item dialog, which the tests read back by object name. Timers and delayed service replies follow
// a manual clock, while network traffic needs the real event loop. So a typical step advances the
// clock, then waits with a QTRY macro until the reply has been taken. The last test runs the same
// page and the repository over the demo data.
constexpr MapLatLng kLiveStore{30.0626, 31.2197};
constexpr MapLatLng kLiveCustomer{30.0385, 31.2118};
// The courier stands between the store and the customer and on neither of them, so a road request
// that starts here can be told from the planned road by its first coordinate.
constexpr MapLatLng kLiveCourier{30.0500, 31.2150};
// About 100 m north of the courier.
constexpr MapLatLng kLiveNextFix{30.0500 + 0.000902, 31.2150};

// Builds the order record inside the "order" key of a details reply. The defaults give an order on
// its way to the customer, with all three positions present, so the map, the planned road and the
// courier's leg can all be drawn. Tests vary only the status and the phase.
Json liveOrder(const char* status = "out_for_delivery", const char* phase = "to_customer") {
  return Json{{"id", 102},
              {"status", status},
              {"payment_method", "cash"},
              {"payment_status", "pending"},
              {"seller", "Cairo Grill"},
              {"customer", "Rana Magdy"},
              {"driver", "Karim Mostafa"},
              {"driver_id", 42},
              {"seller_lat", kLiveStore.latitude},
              {"seller_lng", kLiveStore.longitude},
              {"customer_lat", kLiveCustomer.latitude},
              {"customer_lng", kLiveCustomer.longitude},
              {"driver_lat", kLiveCourier.latitude},
              {"driver_lng", kLiveCourier.longitude},
              {"driver_heading", 10},
              {"driver_phase", phase},
              {"lineItems", Json::array({Json{{"id", 15}, {"item_id", 7}, {"name", "Shawarma"}, {"qty", 2}, {"price", 40}}})}};
}

// A tracking reply with a position but no heading, which lets the glide test check that the
// direction is worked out from the movement. The name matches the driver in liveOrder(), so a
// different name on the page can only come from another reply.
Json liveFix(const MapLatLng& at, const char* status = "out_for_delivery") {
  return Json{{"status", status}, {"driver", {{"lat", at.latitude}, {"lng", at.longitude}, {"name", "Karim Mostafa"}}}};
}

// Compares within 1e-9 degrees, roughly a tenth of a millimetre on the ground, because
// interpolated positions carry floating-point error. An absent position is never near anything, so
// a missing courier fails the check instead of crashing it.
bool liveNear(const std::optional<MapLatLng>& shown, const MapLatLng& expected) {
  return shown && std::abs(shown->latitude - expected.latitude) < 1e-9 && std::abs(shown->longitude - expected.longitude) < 1e-9;
}

// Searches every widget of the application because a dialog is a window of its own and need not be
// found under the page's window. Hidden dialogs are passed over, so one that has closed but is not
// yet deleted counts as gone.
QDialog* liveDialog(const char* name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
  }
  return nullptr;
}

// Gives an empty string when no snack bar is showing, so a QTRY_COMPARE can keep polling this
// until the expected message appears.
QString liveSnack(QWidget* anyInWindow) {
  KivoSnackBar* snack = KivoSnackBar::current(anyInWindow);
  return snack ? snack->message() : QString();
}

// Holds one admin's order page with its fake servers. The constructor starts the servers before
// anything asks for their address and points the process-wide routing settings at the fake router.
// A test then registers its replies and calls open(), in that order, since the page starts loading
// once it is shown.
class AdminOrderLive : public ::testing::Test {
protected:
  AdminOrderLive() : m_navigator(QStringLiteral("/admin/order/102")) {
    EXPECT_TRUE(m_service.start());
    EXPECT_TRUE(m_router.start());
    EXPECT_TRUE(m_tiles.start());
    // Needs the tile server already running. It is held by pointer because it must be created
    // after start(), which happens in the constructor body.
    m_scopedTiles = std::make_unique<test::ScopedMapTileServer>(m_tiles);
    // Only the order service is put on the manual clock. A reply registered there with a delay
    // waits for m_clock to advance, while the router keeps answering at once.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The routing settings are shared by the whole process, so the earlier ones are kept here and
    // put back in the destructor. Without that, later tests would send road requests to a server
    // that no longer exists.
    m_savedRouting = RoadRouteService::defaultSettings();
    RoadRouteSettings routing;
    routing.baseUrl = m_router.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    // By default the router knows no road, so pages fall back to straight lines and straight
    // distances. A test that wants another answer registers the same path again, as the 429 test
    // does.
    m_router.on("GET", QStringLiteral("/route/v1/driving/*"), FakeResponse::json(404, Json{{"code", "NoRoute"}}));
  }
  // The page goes first, while the client, the clock and the servers it uses are still alive.
  // Pending events are then run so that work posted during its closing does not reach into the
  // next test, and only after that are the routing settings restored.
  ~AdminOrderLive() override {
    m_window.reset();
    QCoreApplication::processEvents();
    RoadRouteService::setDefaultSettings(m_savedRouting);
  }
  // Shows the order page in m_window and returns the screen. The user is handed over as a callback
  // that reads m_user when called, and the clock is the manual one, so polls and glides move only
  // when a test advances it. A second call in the same test shows a new page, so widgets must then
  // be looked up again.
  AdminOrderInfoScreen* open(const QString& id = QStringLiteral("102"), int width = 1280) {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    return test::showAdminOrderPage(m_window, &m_navigator, id, deps, width);
  }
  // Counts the tracking requests the service has received, not the replies the page has handled. A
  // test that checks the effect of a reply therefore also waits for pollRunning() to turn false.
  int trackingPolls(const QString& path = QStringLiteral("/api/admin/orders/102/tracking")) const {
    return int(m_service.requestsTo("GET", path).size());
  }
  // Requests for the courier's leg: every road that does not start at the store.
  int legRequests() const {
    int count = 0;
    // Road requests name their points as longitude first, then latitude, so the store's prefix
    // reads "31.2197,30.0626". shortestDecimal() has to write the numbers just as they stand in
    // the request path, or the planned road would be counted as a leg.
    const QString store = shortestDecimal(kLiveStore.longitude) + QLatin1Char(',') + shortestDecimal(kLiveStore.latitude);
    for (const auto& request : m_router.requests()) {
      // Splitting "/route/v1/driving/31.2197,30.0626;..." at the slashes gives an empty part 0,
      // then "route", "v1" and "driving", so part 4 holds the coordinates.
      if (!request.path.section(QLatin1Char('/'), 4, 4).startsWith(store)) ++count;
    }
    return count;
  }
  QString factValue(const char* key) const {
    for (auto* chip : m_window->findChildren<admin::InfoChip*>()) {
      if (chip->property("factKey").toString() == QLatin1String(key)) return chip->shownValue();
    }
    return QStringLiteral("<none>");
  }

  // The order of the members matters because C++ destroys them in reverse. The service keeps a
  // pointer to this clock, so the clock is declared before it. The tile scope comes after the tile
  // server it refers to, and the window comes last of all.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  test::FakeService m_router;
  test::FakeTileServer m_tiles;
  std::unique_ptr<test::ScopedMapTileServer> m_scopedTiles;
  RoadRouteSettings m_savedRouting;
  std::unique_ptr<KivoHttpClient> m_http;
  // A plain admin, not a super admin, with the rights to manage and to deliver orders. The lambda
  // fills the user in place, so each test starts with a fresh copy that it may change.
  std::optional<AppUser> m_user = [] {
    AppUser user;
    user.roles = {QStringLiteral("admin")};
    user.permissions = {QStringLiteral("orders.manage"), QStringLiteral("orders.deliver")};
    return user;
  }();
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

// ---- Rules -------------------------------------------------------------------------------------

TEST(AdminOrderTrackingRules, DistancesReadInWholeKilometresStraightAndAsReceivedByRoad) {
  // The straight figure is rounded to whole kilometres: 3,270 m becomes 3.0 and reads "3.00 km". A
  // road distance keeps its fraction, which is why the labels further down also cover 3.456 and
  // 12.34.
  AdminOrderDetailsOrder order;
  order.sellerLat = 30.0;
  order.sellerLng = 31.0;
  order.customerLat = 30.0 + 0.0294985;  // 3,270 m north
  order.customerLng = 31.0;
  ASSERT_EQ(admin::orderMetres({30.0, 31.0}, {30.0 + 0.0294985, 31.0}), 3270.0);
  ASSERT_EQ(admin::straightOrderDistanceKm(order), 3.0);
  EXPECT_EQ(admin::distanceLabel(*admin::straightOrderDistanceKm(order), false), "3.00 km");
  EXPECT_EQ(admin::orderMetres({30.0, 31.0}, {30.0, 31.0}), 0.0);
  // The route key writes each coordinate with six decimals, so 30.04441234 becomes 30.044412.
  // Changes below that precision, about a tenth of a metre, keep the same key.
  order.customerLat = 30.04441234;
  EXPECT_EQ(admin::orderRouteKey(order), "30.000000,31.000000->30.044412,31.000000");

  struct Label {
    double km;
    bool arabic;
    const char* text;
  } labels[] = {{12.34, false, "12.3 km"}, {3.456, false, "3.46 km"}, {3.456, true, "3.46 كم"}, {10.0, false, "10.0 km"}};
  // From 10 km up a label has one decimal, below that two: 12.34 gives "12.3 km" and 3.456 gives
  // "3.46 km". The value 10.0 pins the boundary to the one-decimal side.
  for (const Label& c : labels) EXPECT_EQ(admin::distanceLabel(c.km, c.arabic), QString::fromUtf8(c.text)) << c.km;

  // Two different places on one point show no straight figure; one place twice shows 0.
  order.customerLat = 30.0001;
  // The points are now only about 11 m apart, which rounds to 0 km. With different place names
  // that zero would mislead, so no figure is given. With the same name, compared after trimming,
  // zero is the honest answer.
  order.sellerLocationLabel = QStringLiteral("Zamalek branch");
  order.customerLocationLabel = QStringLiteral("Home");
  EXPECT_TRUE(admin::looksLikeCollapsedApproximation(order));
  EXPECT_FALSE(admin::straightOrderDistanceKm(order).has_value());
  order.customerLocationLabel = QStringLiteral(" Zamalek branch ");
  EXPECT_EQ(admin::straightOrderDistanceKm(order), 0.0);
  // One absent coordinate is enough to leave the order without a route key.
  order.customerLat.reset();
  EXPECT_FALSE(admin::orderRouteKey(order).has_value());
}

TEST(AdminOrderTrackingRules, CoordinatesAreNumbersOrNumericTextWithinTheirRange) {
  // Numeric text is accepted after trimming, and the limits themselves are valid: 90 for a
  // latitude, -180 for a longitude. The flag picks the range, so 95 is refused as a latitude.
  // Booleans, null, arrays and other text give no value instead of zero, which would be a real
  // place on the map.
  struct Case {
    const char* json;
    bool latitude;
    std::optional<double> expected;
  } cases[] = {{"30.5", true, 30.5},       {"\"30.5\"", true, 30.5}, {"\" -12 \"", false, -12.0}, {"90", true, 90.0},
               {"95", true, std::nullopt}, {"-180", false, -180.0},  {"180.5", false, std::nullopt},
               {"\"x\"", true, std::nullopt}, {"true", true, std::nullopt}, {"null", true, std::nullopt},
               {"[30]", true, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(admin::asRouteCoordinate(Json::parse(c.json), c.latitude), c.expected) << c.json;
}

TEST(AdminOrderTrackingRules, RoadRepliesNeedTwoValidPointsAndANumericDistance) {
  // Points arrive as longitude, then latitude. In the first reply [1] has no latitude and 200 is
  // beyond the longitude range, so two of the four points remain, and 3412 m become 3.412 km. A
  // missing distance still leaves a usable line, but a distance given as text refuses the whole
  // route, and so does having fewer than two valid points left.
  struct Case {
    const char* reply;
    int points;  // -1: no route
    std::optional<double> km;
  } cases[] = {
      {R"({"routes": [{"distance": 3412, "geometry": {"coordinates": [[31.2, 30.0], ["31.3", "30.1"], [1], [200, 30]]}}]})", 2, 3.412},
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0], [31.3, 30.1]]}}]})", 2, std::nullopt},
      {R"({"routes": [{"distance": "3412", "geometry": {"coordinates": [[31.2, 30.0], [31.3, 30.1]]}}]})", -1, std::nullopt},
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0], [1]]}}]})", -1, std::nullopt},
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0]]}}]})", -1, std::nullopt},
      {R"({"routes": []})", -1, std::nullopt},
      {R"({"code": "NoRoute"})", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const std::optional<admin::AdminRoadRoute> route = admin::readAdminRoadRoute(Json::parse(c.reply));
    // Turning "no route" into -1 lets one comparison cover both outcomes, and a failure prints the
    // point count it found.
    EXPECT_EQ(route ? int(route->points.size()) : -1, c.points);
    if (route) {
      EXPECT_EQ(route->distanceKm, c.km);
    }
  }
}

TEST(AdminOrderTrackingRules, FinalStatusesAndTheLegTargetOfEachPhase) {
  // Final statuses are recognised whatever their letter case, in English and Arabic, and also
  // inside a longer text such as "cancelled_by_store". The second list guards against matching too
  // much: "out_for_delivery" and "assigned_to_delivery" speak of delivery but are not the end, and
  // an empty status is not final either.
  for (const char* status : {"Delivered", "completed", "CANCELED", "cancelled_by_store", "مكتمل", "تم الإلغاء ملغي"}) {
    EXPECT_TRUE(admin::orderTrackingFinal(QString::fromUtf8(status))) << status;
  }
  for (const char* status : {"out_for_delivery", "picked_up", "", "assigned_to_delivery"}) {
    EXPECT_FALSE(admin::orderTrackingFinal(QString::fromUtf8(status))) << status;
  }
  AdminOrderDetailsOrder order;
  order.sellerLat = kLiveStore.latitude;
  order.sellerLng = kLiveStore.longitude;
  order.customerLat = kLiveCustomer.latitude;
  order.customerLng = kLiveCustomer.longitude;
  // An empty phase is treated like "to_store", since a courier must first collect the order. A
  // phase that is neither of the two, such as "waiting", has no target, so no leg is drawn or
  // requested.
  EXPECT_EQ(admin::courierLegTarget(QStringLiteral("to_customer"), order), kLiveCustomer);
  EXPECT_EQ(admin::courierLegTarget(QStringLiteral("to_store"), order), kLiveStore);
  EXPECT_EQ(admin::courierLegTarget(QString(), order), kLiveStore);
  EXPECT_FALSE(admin::courierLegTarget(QStringLiteral("waiting"), order).has_value());
}

TEST(AdminOrderReviewRules, StarsIconsAndDetails) {
  // The number of stars is held between 0 and 5, so a rating of 7 gives five stars and -2 gives an
  // empty text.
  EXPECT_EQ(admin::starsLabel(7), QString(5, QChar(0x2605)));
  EXPECT_EQ(admin::starsLabel(3), QString(3, QChar(0x2605)));
  EXPECT_EQ(admin::starsLabel(-2), QString());
  struct Icon {
    const char* action;
    const char* icon;
  } icons[] = {{" Order_Assign_Delivered ", "local_shipping"}, {"delete_order", "delete"}, {"cancel_and_refund", "cancel"},
               {"refund", "currency_exchange"},              {"delivered", "done_all"},  {"confirmed", "verified"},
               {"note_added", "history"}};
  for (const Icon& c : icons) EXPECT_EQ(admin::auditIcon(QString::fromLatin1(c.action)), QString::fromLatin1(c.icon)) << c.action;
  // Null, the text "NULL" in any case shown here, and blank text are skipped before counting. The
  // first four entries left are a, e, f and g, so h and i are dropped. Nested values are written
  // as compact JSON. Details that are not an object with entries, such as an empty array, give an
  // empty label.
  const Json details = Json::parse(
      R"({"a": 1, "b": null, "c": "NULL", "d": " ", "e": "two", "f": {"x": 1}, "g": [1, 2], "h": "eight", "i": "nine"})");
  EXPECT_EQ(admin::auditDetailsLabel(details), R"(a: 1 • e: two • f: {"x":1} • g: [1,2])");
  EXPECT_EQ(admin::auditDetailsLabel(Json::array()), QString());
}

TEST(AdminOrderItemRules, TheBodyKeepsEachLinesProductAndOptionsAndRefusesAnIncompleteLine) {
  // The first line has no product id of its own, so its numeric line id 15 serves as the product.
  // The second has product 301, which wins over its id "L-9", a text that could not serve as a
  // number anyway.
  AdminOrderLineItemWithImage first;
  first.id = QStringLiteral("15");
  first.itemId = 7;
  first.qty = 0;
  first.notes = QStringLiteral("  no onions ");
  SelectedProductOptionGroup size;
  size.groupName = QStringLiteral("Size");
  first.selectedOptions = {size};
  AdminOrderLineItemWithImage second;
  second.id = QStringLiteral("L-9");
  second.itemId = 8;
  second.productId = 301;
  second.notes = QStringLiteral("   ");
  const auto one = admin::AdminEditableOrderItem::fromLine(first);
  // A quantity of 0 is raised to 1 when the line is taken over for editing, so the editor never
  // starts below its own minimum.
  EXPECT_EQ(one.quantity, 1);
  const Json body = admin::orderItemsEditBody({one, admin::AdminEditableOrderItem::fromLine(second)});
  ASSERT_EQ(body.size(), 2u);
  // The keys are gathered as they are iterated and compared as a sequence. Alphabetical order
  // would put "notes" before "product_id", so this also pins that the body keeps the order in
  // which its fields were written.
  std::vector<std::string> keys;
  for (const auto& [key, value] : body[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"item_id", "product_id", "quantity", "notes", "selected_options"}));
  EXPECT_EQ(body[0]["product_id"], 15);
  EXPECT_EQ(body[0]["notes"], "no onions");
  EXPECT_EQ(body[0]["selected_options"].size(), 1u);
  EXPECT_EQ(body[1]["product_id"], 301);
  // Blank notes are left out of the body entirely, while missing options are still sent, as an
  // empty array.
  EXPECT_FALSE(body[1].contains("notes"));
  EXPECT_EQ(body[1]["selected_options"], Json::array());

  // With neither a product id nor a numeric line id there is nothing to send as the product, so
  // the body is refused for both lines. The loop works on copies, which leaves second intact for
  // the check below.
  for (auto broken : {first, second}) {
    broken.productId.reset();
    broken.id = QStringLiteral("L-x");
    EXPECT_THROW(admin::orderItemsEditBody({admin::AdminEditableOrderItem::fromLine(broken)}), StateError);
  }
  AdminOrderLineItemWithImage noItem = second;
  // An item id of 0 counts as missing, even though this line has a valid product id. The message
  // is checked as well because the page shows it to the user.
  noItem.itemId = 0;
  try {
    admin::orderItemsEditBody({admin::AdminEditableOrderItem::fromLine(noItem)});
    ADD_FAILURE() << "no error";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "Order item data is incomplete.");
  }
}

// ---- Tracking on the page ----------------------------------------------------------------------

TEST_F(AdminOrderLive, TheCourierGlidesToEachFixAndAnOutOfRangeFixChangesNothing) {
  // The replies come in sequence: first a valid position about 100 m to the north, then one whose
  // latitude of 95 is out of range and which also carries another driver's name. The second must
  // leave both the position and the name as they were.
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"order", liveOrder()}}));
  m_service.onSequence("GET", QStringLiteral("/api/admin/orders/102/tracking"),
                       {FakeResponse::json(200, liveFix(kLiveNextFix)),
                        FakeResponse::json(200, Json{{"status", "out_for_delivery"},
                                                     {"driver", {{"lat", 95}, {"lng", 31.3}, {"name", "Somebody else"}}}})});
  AdminOrderInfoScreen* page = open();
  admin::AdminOrderTracking* tracking = page->tracking();
  // The glide has started but the clock has not moved, so the marker still stands at the order's
  // own courier position. Every later position depends only on the advances below: half the way
  // after 1.6 s and the end after 3.2 s.
  QTRY_VERIFY(tracking->gliding());
  ASSERT_EQ(admin::orderMetres(kLiveCourier, kLiveNextFix), 100.0);
  EXPECT_TRUE(liveNear(tracking->currentDriverPos(), kLiveCourier));
  m_clock.advance(1600ms);
  const MapLatLng halfway{(kLiveCourier.latitude + kLiveNextFix.latitude) / 2, kLiveCourier.longitude};
  EXPECT_TRUE(liveNear(tracking->currentDriverPos(), halfway));
  ASSERT_NE(page->mapSection(), nullptr);
  EXPECT_TRUE(liveNear(page->mapSection()->shownCourier(), halfway));
  m_clock.advance(1600ms);
  EXPECT_FALSE(tracking->gliding());
  EXPECT_TRUE(liveNear(tracking->currentDriverPos(), kLiveNextFix));
  // No heading in the reply: the marker turns to the movement, due north.
  EXPECT_NEAR(*tracking->currentDriverHeading(), 0.0, 1e-6);
  EXPECT_EQ(tracking->trail().size(), 1);

  // 1600 + 1600 + 800 ms make 4 s, the time between two polls.
  m_clock.advance(800ms);  // the second poll: a latitude of 95
  QTRY_COMPARE(trackingPolls(), 2);
  // The request being counted does not mean its reply was read. Without this wait the checks below
  // could pass simply because nothing had happened yet.
  QTRY_VERIFY(!tracking->pollRunning());
  EXPECT_TRUE(liveNear(tracking->lastDriverPos(), kLiveNextFix));
  EXPECT_EQ(tracking->driverName(), "Karim Mostafa");
  EXPECT_FALSE(tracking->gliding());
}

TEST_F(AdminOrderLive, ARouterThatRefusesAtOnceGetsOneLegRequestEverySixSeconds) {
  m_router.on("GET", QStringLiteral("/route/v1/driving/*"), FakeResponse::json(429, Json{{"message", "Too Many Requests"}}));
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"order", liveOrder()}}));
  m_service.on("GET", QStringLiteral("/api/admin/orders/102/tracking"), FakeResponse::json(200, liveFix(kLiveNextFix)));
  AdminOrderInfoScreen* page = open();
  QTRY_VERIFY(page->tracking()->gliding());
  QTRY_COMPARE(legRequests(), 1);
  // Every frame of the glide checks the leg; each refusal comes back at once.
  for (int frame = 0; frame < 200; ++frame) {
    m_clock.advance(16ms);
    QCoreApplication::processEvents();
  }
  // Real time is given to any extra request still on its way, since a count that should stay at 1
  // cannot be waited for.
  QTest::qWait(50);
  EXPECT_EQ(legRequests(), 1);
  // 3.2 s and 2.8 s make up the 6 s. The glide is over by then, so refreshFrame() triggers the leg
  // check that a moving marker would otherwise bring.
  m_clock.advance(2800ms);  // 6 s after the first request
  page->mapSection()->refreshFrame();
  QTRY_COMPARE(legRequests(), 2);
  // Without a road the leg is the straight line to the customer, in green.
  const QList<MapPolyline> lines = page->mapSection()->mapView()->polylines();
  ASSERT_FALSE(lines.isEmpty());
  // The leg is drawn after the planned road, so it is the last line on the map.
  EXPECT_EQ(lines.last().color, QColor(0x10, 0xB9, 0x81));
  EXPECT_EQ(lines.last().points.last(), kLiveCustomer);
}

TEST_F(AdminOrderLive, AReplyWithoutAnOrderIsStillPolledByTheRouteId) {
  // The reply is valid JSON without an order, so the loaded record has an empty id. Polling must
  // then use the id the page was opened with. Built from the record, the path would contain
  // "orders//" or lose the id, and the loop at the end looks for both.
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"message", "ok"}}));
  m_service.on("GET", QStringLiteral("/api/admin/orders/102/tracking"), FakeResponse::json(200, Json::object()));
  AdminOrderInfoScreen* page = open();
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  EXPECT_EQ(page->lastDetails()->order.id, "");
  QTRY_COMPARE(trackingPolls(), 1);
  QTRY_VERIFY(!page->tracking()->pollRunning());
  m_clock.advance(4s);
  QTRY_COMPARE(trackingPolls(), 2);
  for (const auto& request : m_service.requests()) {
    EXPECT_FALSE(request.path.contains(QLatin1String("/orders//")) || request.path == u"/api/admin/orders/tracking") << request.path.toStdString();
  }
}

TEST_F(AdminOrderLive, ThePhaseChoosesTheLegAndTheBadge) {
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"order", liveOrder()}}));
  m_service.on("GET", QStringLiteral("/api/admin/orders/102/tracking"), FakeResponse::json(200, Json::object()));
  AdminOrderInfoScreen* page = open();
  QTRY_VERIFY(page->mapSection());
  QTRY_COMPARE(legRequests(), 1);
  auto* badge = m_window->findChild<admin::AdminBadge*>(QStringLiteral("adminOrderCourierPhase"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), "To Customer");
  QList<MapPolyline> lines = page->mapSection()->mapView()->polylines();
  ASSERT_EQ(lines.size(), 2);  // the planned road (straight: no route) and the leg
  // With no road known, the planned line has just its two ends, the store first.
  EXPECT_EQ(lines.first().points, (QList<MapLatLng>{kLiveStore, kLiveCustomer}));
  EXPECT_EQ(lines.last().color, QColor(0x10, 0xB9, 0x81));
  // The routing service answers nothing: the header shows the straight distance.
  EXPECT_EQ(factValue("distance"), "3.00 km");

  // The second page has the phase "waiting". The badge falls back to "To Store", yet there is no
  // leg target, so only the planned line is left and the router is not asked for another leg.
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"order", liveOrder("out_for_delivery", "waiting")}}));
  AdminOrderInfoScreen* other = open();
  QTRY_VERIFY(other->mapSection());
  badge = m_window->findChild<admin::AdminBadge*>(QStringLiteral("adminOrderCourierPhase"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), "To Store");
  lines = other->mapSection()->mapView()->polylines();
  ASSERT_EQ(lines.size(), 1);
  QTest::qWait(50);
  EXPECT_EQ(legRequests(), 1);  // only the first page's leg was asked for
}

TEST_F(AdminOrderLive, EveryThirdPollOrANewStatusRefreshesSilentlyAndAFinalOneStopsThePoll) {
  // The expected course is: the page loads once, polls at 0, 4 and 8 s, and the third poll fetches
  // the details again. That second record is still under way, so polling goes on. The fourth poll
  // at 12 s reports "delivered", a changed status, which fetches the details a third time and ends
  // the polling.
  m_service.onSequence("GET", QStringLiteral("/api/admin/orders/102"),
                       {FakeResponse::json(200, Json{{"order", liveOrder()}}), FakeResponse::json(200, Json{{"order", liveOrder()}}),
                        FakeResponse::json(200, Json{{"order", liveOrder("delivered")}})});
  m_service.onSequence("GET", QStringLiteral("/api/admin/orders/102/tracking"),
                       {FakeResponse::json(200, liveFix(kLiveCourier)), FakeResponse::json(200, liveFix(kLiveCourier)),
                        FakeResponse::json(200, liveFix(kLiveCourier)), FakeResponse::json(200, liveFix(kLiveCourier, "delivered"))});
  const auto details = [this] { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/102")).size()); };
  AdminOrderInfoScreen* page = open();
  QTRY_VERIFY(page->tracking()->isPolling());
  QTRY_COMPARE(trackingPolls(), 1);
  for (int poll = 2; poll <= 3; ++poll) {
    // The clock moves on only after the running poll has ended, so each 4 s step brings exactly
    // one new request and the count stays in step with the loop.
    QTRY_VERIFY(!page->tracking()->pollRunning());
    m_clock.advance(4s);
    QTRY_COMPARE(trackingPolls(), poll);
  }
  QTRY_COMPARE(details(), 2);  // the third poll
  QTRY_VERIFY(!page->tracking()->pollRunning());
  m_clock.advance(4s);
  QTRY_COMPARE(trackingPolls(), 4);
  // The fourth brings "delivered": the page takes the new record without a loading view.
  QTRY_COMPARE(details(), 3);
  QTRY_COMPARE(page->lastDetails()->order.status, "delivered");
  EXPECT_EQ(page->load(), AdminOrderInfoScreen::Load::ready);
  EXPECT_FALSE(page->tracking()->isPolling());
  // Long enough for three more polls, had the timer still been running.
  m_clock.advance(12s);
  QTest::qWait(50);
  EXPECT_EQ(trackingPolls(), 4);
}

// ---- Reviews and activity ----------------------------------------------------------------------

TEST(AdminOrderReviews, CardsStandInTheirOrderWithTheirStarsAndLines) {
  QWidget page;
  AdminOrderDetailsOrder order;
  // An order without reviews gets no section at all, so callers must expect a null pointer.
  EXPECT_EQ(admin::buildOrderReviewsSection(order, &page), nullptr);
  AdminProductReviewItem product;
  product.productName = QStringLiteral("Chicken shawarma");
  product.rating = 0;
  product.reply = QStringLiteral(" ");
  product.repliedAt = QStringLiteral("2026-12-17 10:00");
  // The product review is set first on purpose of no effect: the cards keep their own order of
  // seller, delivery and products, whatever was filled in first.
  order.productReviews = {product};
  AdminEntityReview store;
  store.rating = 7;
  store.customer = QStringLiteral("Mona");
  store.reply = QStringLiteral("Thanks!");
  store.repliedAt = QStringLiteral("2026-12-17 11:00");
  order.sellerReview = store;
  AdminEntityReview delivery;
  delivery.rating = 3;
  order.deliveryReview = delivery;
  QWidget* section = admin::buildOrderReviewsSection(order, &page);
  ASSERT_NE(section, nullptr);
  const QList<QWidget*> cards = section->findChildren<QWidget*>(QStringLiteral("adminOrderReviewCard"));
  ASSERT_EQ(cards.size(), 3);
  QStringList titles;
  for (QWidget* card : cards) titles << card->findChild<QLabel*>(QStringLiteral("adminOrderReviewTitle"))->text();
  EXPECT_EQ(titles, (QStringList{"Seller review", "Delivery review", "Product reviews"}));
  // The text holds the invisible direction marks U+2066 and U+2069, which keep "7/5" readable in
  // right-to-left text. They are removed before comparing. A card without a stars label gives an
  // empty string.
  const auto starsOf = [](QWidget* card) {
    auto* stars = card->findChild<QLabel*>(QStringLiteral("adminOrderReviewStars"));
    return stars ? stars->text().remove(QChar(0x2066)).remove(QChar(0x2069)) : QString();
  };
  // The stars stop at five, but the figure beside them shows the rating as received, hence "7/5".
  // A rating of 0 shows no stars label at all.
  EXPECT_EQ(starsOf(cards[0]), QString::fromUtf8("★★★★★ 7/5"));
  EXPECT_EQ(starsOf(cards[1]), QString::fromUtf8("★★★ 3/5"));
  EXPECT_EQ(starsOf(cards[2]), QString());
  EXPECT_EQ(test::withoutDirectionMarks(cards[0]->findChild<QLabel*>(QStringLiteral("adminOrderReviewCustomer"))->text()),
            "Customer: Mona");
  EXPECT_NE(cards[0]->findChild<QLabel*>(QStringLiteral("adminOrderReviewReplyTime")), nullptr);
  EXPECT_EQ(cards[2]->findChild<QLabel*>(QStringLiteral("adminOrderReviewExtra"))->text(), "Chicken shawarma");
  // A blank reply shows neither the reply nor its time.
  EXPECT_EQ(cards[2]->findChild<QWidget*>(QStringLiteral("adminOrderReviewReplyBox")), nullptr);
  EXPECT_EQ(cards[2]->findChild<QLabel*>(QStringLiteral("adminOrderReviewReplyTime")), nullptr);
}

TEST(AdminOrderReviews, ActivityShowsThePresentAssignmentFactsAndEachEvent) {
  QWidget page;
  AdminOrderDetailsOrder order;
  order.deliveryAssignment = AdminOrderDeliveryAssignment{};
  // An assignment whose only text is blank counts as empty, and with no events either there is no
  // section.
  order.deliveryAssignment->officeName = QStringLiteral("  ");
  EXPECT_EQ(admin::buildOrderAuditSection(order, &page), nullptr);
  order.deliveryAssignment->driverName = QStringLiteral("Omar Fathy");
  order.deliveryAssignment->notes = QStringLiteral(" Call first ");
  AdminOrderAuditEvent event;
  event.action = QStringLiteral("delivery_assigned");
  event.targetName = QStringLiteral("Omar Fathy");
  event.createdAt = QStringLiteral(" 2026-12-17 10:00 ");
  event.summary = QStringLiteral("By the office");
  order.auditTrail = {event};
  QWidget* section = admin::buildOrderAuditSection(order, &page);
  ASSERT_NE(section, nullptr);
  QStringList facts;
  for (auto* chip : section->findChildren<admin::InfoChip*>()) facts << chip->shownValue();
  // Only facts with content become chips, the driver before the notes, and the text is trimmed.
  // The blank office name leaves no gap.
  EXPECT_EQ(facts, (QStringList{"Omar Fathy", "Call first"}));
  EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("adminOrderAuditLabel"))->text(), "delivery_assigned");
  // A missing actor is shown as "-", followed by the target and the trimmed time. The event
  // carries no details, so the details label is absent instead of empty.
  EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("adminOrderAuditActor"))->text().remove(QChar(0x2066)).remove(QChar(0x2069)),
            QString::fromUtf8("- • to Omar Fathy • 2026-12-17 10:00"));
  EXPECT_EQ(section->findChild<KivoIconLabel*>(QStringLiteral("adminOrderAuditIcon"))->iconName(), "local_shipping");
  EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("adminOrderAuditDetails")), nullptr);
}

// ---- Item editing ------------------------------------------------------------------------------

Json editableOrder(Json lines) {
  // Wraps a confirmed order with the given lines as a complete details reply. The lines are
  // replaced whole, so the shawarma line of liveOrder() does not appear.
  Json order = liveOrder("confirmed");
  order["lineItems"] = std::move(lines);
  return Json{{"order", order}};
}

// The line id is the item id plus 100, written as text: item 7 gets "107". As no product id is
// given, an edit sends 107 as the product, which keeps the two ids apart in the checks.
Json editableLine(int itemId, const char* name, int qty, double price) {
  return Json{{"id", QString::number(itemId + 100).toStdString()}, {"item_id", itemId}, {"name", name}, {"qty", qty}, {"price", price}};
}

TEST_F(AdminOrderLive, TheEditorTotalsFollowEveryChangeAndTheLastLineStays) {
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"),
               FakeResponse::json(200, editableOrder(Json::array({editableLine(7, "Shawarma", 2, 12.5), editableLine(8, "Juice", 3, 12.5)}))));
  AdminOrderInfoScreen* page = open();
  QTRY_VERIFY(m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems")));
  m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems"))->click();
  QTRY_VERIFY(liveDialog("adminOrderItemsDialog"));
  QDialog* dialog = liveDialog("adminOrderItemsDialog");
  const auto texts = [dialog](const char* name) {
    QStringList shown;
    for (auto* label : dialog->findChildren<QLabel*>(QString::fromLatin1(name))) shown << label->text();
    return shown;
  };
  // 2 × 12.50 is 25.00 and 3 × 12.50 is 37.50, together 62.50. One more shawarma makes it 37.50
  // twice, so 75.00, and removing the juice leaves 37.50.
  EXPECT_EQ(texts("adminOrderItemsLineTotal"), (QStringList{"EGP 25.00", "EGP 37.50"}));
  EXPECT_EQ(texts("adminOrderItemsTotal"), QStringList{"Total: EGP 62.50"});
  QList<QToolButton*> increase = dialog->findChildren<QToolButton*>(QStringLiteral("adminOrderItemsIncrease"));
  QTest::keyClick(increase[0], Qt::Key_Return);  // by keyboard, as by mouse
  EXPECT_EQ(texts("adminOrderItemsQuantity"), (QStringList{"3", "3"}));
  EXPECT_EQ(texts("adminOrderItemsTotal"), QStringList{"Total: EGP 75.00"});
  QList<QToolButton*> remove = dialog->findChildren<QToolButton*>(QStringLiteral("adminOrderItemsRemove"));
  ASSERT_EQ(remove.size(), 2);
  EXPECT_TRUE(remove[0]->isEnabled());
  remove[1]->click();
  QTRY_COMPARE(dialog->findChildren<QToolButton*>(QStringLiteral("adminOrderItemsRemove")).size(), 1);
  // An order must keep at least one line, so the remove button of the last one is disabled.
  EXPECT_FALSE(dialog->findChild<QToolButton*>(QStringLiteral("adminOrderItemsRemove"))->isEnabled());
  EXPECT_EQ(texts("adminOrderItemsTotal"), QStringList{"Total: EGP 37.50"});
  auto* decrease = dialog->findChild<QToolButton*>(QStringLiteral("adminOrderItemsDecrease"));
  // Two presses take the quantity from 3 to 1, where the button disables itself, because 0 is not
  // a quantity the editor allows.
  decrease->click();
  decrease->click();
  EXPECT_EQ(texts("adminOrderItemsQuantity"), QStringList{"1"});
  EXPECT_FALSE(decrease->isEnabled());
  // Leaving with Escape discards the changes: no PUT is sent and the page is free for another
  // edit.
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!liveDialog("adminOrderItemsDialog"));
  EXPECT_TRUE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/orders/102/items")).isEmpty());
  EXPECT_FALSE(page->isEditingItems());
}

TEST_F(AdminOrderLive, AnEditNeedsAReasonThenSendsTheLinesAndReloads) {
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"),
               FakeResponse::json(200, editableOrder(Json::array({editableLine(7, "Shawarma", 0, 40)}))));
  // The 2 s delay runs on the manual clock, so the request stays open until the test advances it.
  // That gives a steady moment in which to check the busy state.
  m_service.on("PUT", QStringLiteral("/api/admin/orders/102/items"), FakeResponse::json(200, editableOrder(Json::array())).withDelay(2s));
  AdminOrderInfoScreen* page = open();
  QTRY_VERIFY(m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems")));
  m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems"))->click();
  QTRY_VERIFY(liveDialog("adminOrderItemsDialog"));
  QDialog* dialog = liveDialog("adminOrderItemsDialog");
  EXPECT_FALSE(dialog->findChild<QToolButton*>(QStringLiteral("adminOrderItemsRemove"))->isEnabled());
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminOrderItemsQuantity"))->text(), "1");
  auto* reason = dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminOrderItemsReason"));
  // The reason is measured after trimming: "ab" is too short, while "abc" below is accepted. A
  // refusal keeps the dialog open, so what was typed is not lost.
  reason->setPlainText(QStringLiteral("  ab  "));
  dialog->findChild<QPushButton*>(QStringLiteral("adminOrderItemsConfirm"))->click();
  QTRY_COMPARE(liveSnack(dialog), "Enter an edit reason.");
  EXPECT_TRUE(liveDialog("adminOrderItemsDialog"));
  dialog->findChildren<QPlainTextEdit*>(QStringLiteral("adminOrderItemsNotes")).first()->setPlainText(QStringLiteral(" no onions "));
  reason->setPlainText(QStringLiteral("  abc  "));
  dialog->findChild<QPushButton*>(QStringLiteral("adminOrderItemsConfirm"))->click();
  QTRY_COMPARE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/orders/102/items")).size(), 1);
  // The whole body is compared: trimmed reason and notes, the quantity raised from 0 to 1, and
  // product 107 from the line id. Names and prices are not sent.
  EXPECT_EQ(*m_service.requestsTo("PUT", QStringLiteral("/api/admin/orders/102/items")).first().json(),
            Json::parse(R"({"reason": "abc", "items": [{"item_id": 7, "product_id": 107, "quantity": 1, "notes": "no onions",
                            "selected_options": []}]})"));
  // Busy while the request runs: one press, one request.
  QTRY_VERIFY(page->isEditingItems());
  auto* button = m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems"));
  QTRY_VERIFY(button && !button->isEnabled());
  auto* busyLabel = m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems"))->findChild<QLabel*>(QStringLiteral("busyButtonLabel"));
  ASSERT_NE(busyLabel, nullptr);
  EXPECT_EQ(busyLabel->text(), "Confirming...");
  // Calls the edit directly, past the disabled button, to show that the page itself also refuses a
  // second edit while one is running.
  test::startTask(page->editOrderItems());
  QTest::qWait(50);
  EXPECT_FALSE(liveDialog("adminOrderItemsDialog"));
  // Counted before the save completes, so the one request more afterwards can only be the reload
  // that follows it.
  const int loads = int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/102")).size());
  m_clock.advance(2s);
  QTRY_COMPARE(liveSnack(m_window.get()), "Order items updated.");
  QTRY_COMPARE(int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/102")).size()), loads + 1);
  EXPECT_FALSE(page->isEditingItems());
}

TEST_F(AdminOrderLive, ALineWithoutAnItemIdSendsNothing) {
  // The dialog opens for such a line and takes a valid reason. The line is refused only when the
  // body is built, before any request, and the message appears on the page's window.
  Json line = editableLine(7, "Shawarma", 2, 40);
  line.erase("item_id");
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, editableOrder(Json::array({line}))));
  open();
  QTRY_VERIFY(m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems")));
  m_window->findChild<QPushButton*>(QStringLiteral("adminOrderEditItems"))->click();
  QTRY_VERIFY(liveDialog("adminOrderItemsDialog"));
  QDialog* dialog = liveDialog("adminOrderItemsDialog");
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminOrderItemsReason"))->setPlainText(QStringLiteral("Customer asked"));
  dialog->findChild<QPushButton*>(QStringLiteral("adminOrderItemsConfirm"))->click();
  QTRY_COMPARE(liveSnack(m_window.get()), "Order item data is incomplete.");
  EXPECT_TRUE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/orders/102/items")).isEmpty());
}

// ---- The demo ----------------------------------------------------------------------------------

// The demo administrator follows order 1033's courier, reads order 1008's reviews and activity
// and edits order 1039's lines; the edit stays.
TEST(AdminOrderLiveDemo, TheCourierMovesTheDeliveredOrderIsReviewedAndAnEditStays) {
  // The fixture is not used here because the data and the sign-in come from the demo. The window
  // is declared after the services, client and clock, so it is destroyed before them.
  test::ManualTimeSource clock;
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  test::FakeTileServer tiles;
  ASSERT_TRUE(tiles.start());
  test::ScopedMapTileServer scopedTiles(tiles);
  auto http = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  test::RecordingNavigator navigator(QStringLiteral("/admin/order"));
  AppUser admin;
  admin.roles = {QStringLiteral("super_admin")};
  admin.permissions = {QStringLiteral("orders.manage")};
  AdminScreenDeps deps;
  deps.http = http.get();
  deps.currentUser = [admin] { return std::optional<AppUser>(admin); };
  deps.time = &clock;
  std::unique_ptr<QWidget> window;

  AdminOrderInfoScreen* page = test::showAdminOrderPage(window, &navigator, QStringLiteral("1033"), deps, 1280);
  QTRY_VERIFY(page->mapSection() && page->tracking()->isPolling());
  QTRY_VERIFY(!page->tracking()->pollRunning());
  // The first poll has finished, so position and trail are settled. One more poll after 4 s must
  // then add exactly one point to the trail and bring a different position.
  const std::optional<MapLatLng> before = page->tracking()->lastDriverPos();
  const qsizetype trail = page->tracking()->trail().size();
  ASSERT_TRUE(before.has_value());
  EXPECT_GE(trail, 4);
  clock.advance(4s);
  QTRY_VERIFY(page->tracking()->trail().size() == trail + 1);
  EXPECT_NE(page->tracking()->lastDriverPos(), before);
  EXPECT_EQ(page->tracking()->phase(), "to_customer");

  test::showAdminOrderPage(window, &navigator, QStringLiteral("1008"), deps, 1280);
  QTRY_VERIFY(window->findChild<QWidget*>(QStringLiteral("adminOrderReviews")));
  EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("adminOrderReviewCard")).size(), 5);
  EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("adminOrderAuditEvent")).size(), 4);
  EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("adminOrderAssignment")), nullptr);
  // Closes the page before the repository is used directly, so no poll or reload of its own mixes
  // with the edit below.
  window.reset();

  AdminRepository repository(*http);
  AdminOrderDetails details = test::runTask(repository.fetchOrderDetails(QStringLiteral("1039")));
  ASSERT_EQ(details.order.lineItems.size(), 2u);
  // The list sent replaces all of the order's lines, so leaving the second one out removes it.
  // Fetching the order again shows that the service kept the edit: one line with quantity 4, and
  // the reason as the summary of the newest event.
  std::vector<admin::AdminEditableOrderItem> kept{admin::AdminEditableOrderItem::fromLine(details.order.lineItems.front())};
  kept.front().quantity = 4;
  test::runTask(repository.updateOrderItems(QStringLiteral("1039"), admin::orderItemsEditBody(kept), QStringLiteral("Out of juice")));
  details = test::runTask(repository.fetchOrderDetails(QStringLiteral("1039")));
  ASSERT_EQ(details.order.lineItems.size(), 1u);
  EXPECT_EQ(details.order.lineItems.front().qty, 4);
  EXPECT_EQ(details.order.auditTrail.back().summary, "Out of juice");
}

}  // namespace
}  // namespace kivo
