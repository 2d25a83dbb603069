/*
 * Runs the real customer rides screen in a window against a scripted HTTP service and a manually
 * advanced clock, then checks the widgets found by object name, the requests the service received,
 * and the routes and addresses opened. The fixture scripts an enabled service with no active ride;
 * a test replaces a response with on() before the step that sends the request, often before
 * open(). From there it acts through widgets or straight through the controller. Replies arrive
 * through the event loop, so a result that depends on one is awaited with a QTRY macro, while
 * plain EXPECT checks what has already happened. Sheets and dialogs suspend the task that opened
 * them, so such tasks are started, answered through their buttons, and then checked for being
 * done.
 */
#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "features/rides/domain/ride_record.h"

#include "core/network/map_place_search_service.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/rides/presentation/widgets/ride_image_viewer.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/test_http_client.h"
#include "support/text_box_probe.h"
#include "support/painted_text.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using Face = CustomerRidesController::Face;

class CustomerRidesScreenTest : public ::testing::Test {
protected:
  // The service starts first because the HTTP client and the place search are both built on its
  // address. All three search base URLs point at it, so lookups through them stay off the public
  // map services. Responses scripted here are defaults: a later on() for the same method and path
  // takes their place.
  CustomerRidesScreenTest() {
    // EXPECT rather than ASSERT, since the fatal assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    MapPlaceSearchSettings search;
    search.arcGisBaseUrl = m_service.baseUrl();
    search.photonBaseUrl = m_service.baseUrl();
    search.nominatimBaseUrl = m_service.baseUrl() + "/";
    // The search and the screen share this clock, so one advance() moves the time of both.
    search.timeSource = &m_clock;
    m_search = std::make_unique<MapPlaceSearchService>(search);
    // Several tests lean on these values: the zero balance brings up the wallet warning, the 25
    // percent surge gives the peak hours text, and the enabled city is the one open() reports as
    // the customer's area.
    m_service.on("GET", "/api/customer/rides/status",
                 FakeResponse::json(200, Json{{"is_enabled", true},
                                              {"enabled_cities", Json::array({"القاهرة"})},
                                              {"user_wallet_balance", 0},
                                              {"surge", Json{{"active", true}, {"multiplier", 1.25}, {"percent", 25}}}}));
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, Json{{"has_active_ride", false}}));
    m_service.on("POST", "/api/customer/rides/estimate", FakeResponse::json(200, Json{{"estimated_fare", 50}, {"distance_km", 5}}));
  }
  // The order matters. Open dialogs are rejected and events processed while the screen still
  // exists, so that tasks waiting on a dialog can resume with a living screen. Then the screen
  // goes, and the deferred deletions are sent explicitly, because outside a running event loop
  // they would otherwise stay queued into the next test.
  ~CustomerRidesScreenTest() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    }
    QCoreApplication::processEvents();
    m_screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A control of an open dialog or sheet.
  template <typename T = QWidget>
  static T* shown(const QString& name) {
    // Sheets and dialogs may be windows of their own, so all visible top-level widgets are
    // searched, not just the screen. The result is null when nothing matches, so wait for a
    // control with QTRY_VERIFY before using it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      // findChild gives the first match in a window; if that one is hidden the search goes on to
      // the next window, not to a second match in the same one.
      if (auto* found = top->findChild<T*>(name); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // A null widget gives an empty string, since qobject_cast of null is null. A missing label
  // therefore fails a text comparison instead of crashing the test.
  static QString textOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return QString();
  }

  // Builds and shows a new screen with every dependency faked. A second call replaces the earlier
  // screen, so references and child pointers taken from that one are dead afterwards; the loops
  // that call open() on each pass fetch them anew.
  CustomerRidesScreen& open(QLocale locale, std::optional<QString> tab = std::nullopt) {
    CustomerRidesDeps deps;
    deps.http = m_http.get();
    deps.area = [] {
      RideCustomerArea area;
      area.city = QStringLiteral("القاهرة");
      area.governorate = QStringLiteral("القاهرة");
      return area;
    };
    deps.captainApproved = [] { return false; };
    deps.navigator = [this] { return static_cast<ScreenNavigator*>(&m_navigator); };
    deps.geolocation = &m_geo;
    deps.placeSearch = m_search.get();
    deps.time = &m_clock;
    // Recent places start empty and saving one is dropped, so nothing carries over between tests.
    deps.loadRecentPlaces = []() -> QCoro::Task<QList<MapPlaceResult>> { co_return QList<MapPlaceResult>(); };
    deps.saveRecentPlace = [](MapPlaceResult) -> QCoro::Task<> { co_return; };
    deps.setServiceAvailable = [](bool) {};
    // Records each address before answering. Chat links report failure, which forces the fallback
    // to the dialler; other addresses report success.
    deps.launchUrl = [this](QString url) -> QCoro::Task<bool> {
      m_launched << url;
      co_return !url.startsWith(QLatin1String("https://wa.me/"));
    };
    m_screen = std::make_unique<CustomerRidesScreen>(std::move(deps));
    // Locale, direction and tab are set before show(), so the window first appears already in the
    // wanted language and on the wanted tab.
    m_screen->setLocale(locale);
    m_screen->setLayoutDirection(locale.textDirection());
    m_screen->setTabQuery(tab);
    m_screen->resize(900, 1000);
    m_screen->show();
    return *m_screen;
  }
  // Searches below the screen whether or not the match is visible, unlike shown(). Null means that
  // no such widget exists at this moment, which is how the tests check that a part is absent.
  template <typename T = QWidget>
  T* child(const QString& name) const {
    return m_screen->findChild<T*>(name);
  }

  // Declaration order is part of the design: members are destroyed in reverse, so the screen,
  // declared last, goes before the navigator, geolocation, search, client and clock to which it
  // was given raw pointers. Add new dependencies above m_screen.
  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<MapPlaceSearchService> m_search;
  test::ScriptedGeolocation m_geo;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/rides")};
  QStringList m_launched;
  std::unique_ptr<CustomerRidesScreen> m_screen;
};

TEST_F(CustomerRidesScreenTest, TheBookingFaceStartsWithItsDefaults) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  // The wait lets the status and active ride replies come in; the booking face needs an enabled
  // service and no ride.
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  QTRY_VERIFY(child<QPushButton>("ridesBookButton") != nullptr);
  EXPECT_EQ(child<QPushButton>("ridesBookButton")->text(), QStringLiteral("Search for Captain"));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesScope_inside_city")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesVehicle_private_car")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesTripType_one_way")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesPayCash")));
  EXPECT_EQ(child<QPushButton>("ridesScheduleChip")->text(), QStringLiteral("Schedule Later"));
  // With no destination entered yet there is nothing to price and no route to draw, so neither
  // part exists.
  EXPECT_EQ(child<QWidget>("ridesFareCard"), nullptr);
  EXPECT_EQ(child<QWidget>("ridesRoutePreview"), nullptr);
  // The status's surge shows for a ride now.
  ASSERT_NE(child<QLabel>("ridesSurgeText"), nullptr);
  EXPECT_EQ(child<QLabel>("ridesSurgeText")->text(), QStringLiteral("⚡ Peak Hours active (+25% surge pricing)"));

  // Freight hides the vehicles; the wallet with no balance warns.
  child<QPushButton>("ridesScope_freight")->click();
  // Changing the scope redraws the form, so the vehicle buttons are gone from the widget tree, not
  // merely hidden, and pointers to them must not be kept across the click.
  QTRY_VERIFY(child<QPushButton>("ridesVehicle_private_car") == nullptr);
  EXPECT_EQ(screen.controller().vehicleType(), QStringLiteral("freight_truck"));
  // The default status has a balance of 0, which is what makes choosing the wallet warn.
  child<QPushButton>("ridesPayWallet")->click();
  QTRY_VERIFY(child<QWidget>("ridesWalletWarning") != nullptr);
}

TEST_F(CustomerRidesScreenTest, ArabicFormAndTheKeyboardOnThePlaces) {
  CustomerRidesScreen& screen = open(QLocale("ar"));
  QTRY_VERIFY(child<QPushButton>("ridesBookButton") != nullptr);
  EXPECT_EQ(child<QPushButton>("ridesBookButton")->text(), QStringLiteral("ابحث عن كابتن (ملاكي)"));
  auto* stop = child<QLineEdit>("ridesStopField0");
  ASSERT_NE(stop, nullptr);
  stop->setFocus();
  // A single letter is enough to open the results list. The typed text also counts as a
  // destination, which the fare check further down relies on.
  QTest::keyClicks(stop, QStringLiteral("M"));
  QTRY_VERIFY(child<QWidget>("ridesPlaceResults") != nullptr);
  // Zero is the index of the first stop, not an empty state; no search target is expressed by an
  // optional without a value.
  EXPECT_EQ(screen.controller().searchTarget(), 0);
  // Escape ends the search at once, so no wait follows it, but the letter stays in the field and
  // the estimate is still made.
  QTest::keyClick(stop, Qt::Key_Escape);
  EXPECT_FALSE(screen.controller().searchTarget().has_value());
  // A fare appears once a destination has text, after the estimate's pause.
  m_clock.advance(450ms);
  QTRY_VERIFY(child<QWidget>("ridesFareCard") != nullptr);
  // The 50 comes from the fixture's default estimate.
  EXPECT_EQ(child<QLabel>("ridesFareAmount")->text(), moneyRun(QStringLiteral("50 ج.م"), true));
}

// The fare and the fare after a promo read their figure first in both languages, "ج.م" after it:
// on an English page from the left, on an Arabic page from the right.
TEST_F(CustomerRidesScreenTest, TheFaresReadTheirFigureFirstInBothLanguages) {
  m_service.on("POST", "/api/customer/rides/estimate",
               FakeResponse::json(200, Json{{"estimated_fare", 140}, {"distance_km", 5}, {"promo", {{"valid", true}, {"discount_amount", 105}}}}));
  // Each pass opens its own screen, so the second language starts with an empty form and has to
  // type the destination again. A fare of 140 with a discount of 105 leaves 35 to pay, so both the
  // full and the net amount are on show to be checked.
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    const QLocale locale(QString::fromLatin1(language));
    QApplication::setLayoutDirection(locale.textDirection());  // where the program's painters start
    // A scope guard: a shared_ptr runs its deleter even when it holds null, which a unique_ptr
    // would not do. The application-wide direction is thus put back at the end of each pass, also
    // when an ASSERT leaves the test early, and does not leak into later tests.
    const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
    CustomerRidesScreen& screen = open(locale);
    QTRY_VERIFY(child<QLineEdit>("ridesStopField0") != nullptr);
    QTest::keyClicks(child<QLineEdit>("ridesStopField0"), QStringLiteral("M"));
    m_clock.advance(450ms);
    QTRY_VERIFY(child<QLabel>("ridesNetFareAmount") != nullptr);
    // The amounts are judged as they are painted, so pending layout and paint work is let through
    // first.
    QApplication::processEvents();
    ASSERT_NE(child<QLabel>("ridesFareAmount"), nullptr);
    // Collects the offending texts instead of stopping at the first, so that a failure lists them
    // all.
    const QStringList backwards = test::amountsReadingUnitFirst(&screen);
    EXPECT_TRUE(backwards.isEmpty()) << backwards.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(CustomerRidesScreenTest, TheActiveFaceFollowsTheRide) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  // The ride is handed straight to the controller, so the test steps through statuses without
  // scripting a response for each.
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"ride_code", "RK-3"}, {"status", "requested"}, {"promo_discount_amount", 10}, {"promo_code", "KIVO"}});
  QTRY_VERIFY(child<QLabel>("ridesStatusHeading") != nullptr);
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Searching for Captain..."));
  EXPECT_EQ(child<QLabel>("ridesPromoChip")->text(), QStringLiteral("Promo -10.0 EGP"));
  // 6005 seconds are 100 minutes and 5 seconds, chosen to pass the hour: the waiting clock must
  // read 100:05 and not roll over into hours. The time is taken from the manual clock, so the
  // difference is exact.
  const QString arrived = m_clock.now().addSecs(-6005).toUTC().toString(Qt::ISODate);
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"status", "arrived"}, {"arrived_at_iso", arrived.toStdString()}});
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Captain has arrived"));
  EXPECT_TRUE(child<QLabel>("ridesWaitingClock")->text().contains(QStringLiteral("100:05")));
  // One second on the manual clock makes the next tick happen before advance() returns, so 100:06
  // is read without a wait.
  m_clock.advance(1s);
  EXPECT_TRUE(child<QLabel>("ridesWaitingClock")->text().contains(QStringLiteral("100:06")));
  // Both fields count here: with the customer's confirmation the accepted ride is headed as on the
  // way, and the captain's arrival estimate of 4 minutes becomes the subtitle.
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"status", "accepted"}, {"customer_confirmed_at", "2026-12-15T10:00:00Z"}, {"captain_eta_minutes", 4}});
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Captain is on the way"));
  EXPECT_EQ(child<QLabel>("ridesStatusSubtitle")->text(), QStringLiteral("Captain arrives in ~4 min"));
}

TEST_F(CustomerRidesScreenTest, TheCaptainCardAndClosingActionFollowTheStatus) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  // The checks fail, so each ride stays on the face as it was put there.
  m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(500, Json{{"message", "down"}}));
  const Json captain{{"name", "Ahmed"}, {"phone", "010 1234 5678"}, {"vehicle_name", "Elantra"}};
  // The four flags after confirmed say which parts must exist. The confirm panel shows for an
  // accepted or arrived ride until the customer confirms, when the confirmed line takes its place.
  // Cancelling is offered until the trip is in progress, and the completed actions belong to a
  // completed ride. So accepted and unconfirmed expects the panel and cancel, while in_progress
  // expects none of the four.
  const struct {
    const char* status;
    bool confirmed;
    bool panel;
    bool confirmedLine;
    bool cancel;
    bool completedActions;
  } cases[] = {
      {"accepted", false, true, false, true, false},  {"accepted", true, false, true, true, false},
      {"arrived", false, true, false, true, false},   {"in_progress", false, false, false, false, false},
      {"completed", false, false, false, false, true}, {"requested", false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.confirmed ? " confirmed" : ""));
    // The captain is included for every status, even requested, so the captain card exists in each
    // case and can be waited for.
    Json ride{{"id", 3}, {"status", c.status}, {"captain_info", captain}};
    // The key is left out altogether when unconfirmed; its presence is what tells the two accepted
    // cases apart.
    if (c.confirmed) ride["customer_confirmed_at"] = "2026-03-05T10:00:00Z";
    screen.controller().trackRide(ride);
    QTRY_VERIFY(child("ridesCaptainCard") != nullptr);
    EXPECT_EQ(child("ridesConfirmPanel") != nullptr, c.panel);
    EXPECT_EQ(child("ridesCaptainConfirmed") != nullptr, c.confirmedLine);
    EXPECT_EQ(child("ridesCancelRide") != nullptr, c.cancel);
    EXPECT_EQ(child("ridesCompletedActions") != nullptr, c.completedActions);
    // Parts replaced during this case may still await deletion, and child() would find them by
    // name. Deleting them now keeps the next case from seeing old widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The captain was given no rating, so the card shows 5.0 in its place.
  EXPECT_EQ(child<QLabel>("ridesCaptainVehicle")->text(), QStringLiteral("5.0 • Elantra"));
  // The vehicle word is Arabic in English too; a discount shows what is left to pay.
  screen.controller().updateActiveRideState(Json{{"id", 3},
                                                 {"status", "arriving"},
                                                 {"final_fare", 50},
                                                 {"reward_discount_amount", 10},
                                                 {"customer_notes", "   "},
                                                 {"payment_method", "cash"}});
  // The ride names no vehicle type, so the chip falls back to the private car and its four
  // passengers. The leading character is the left-to-right mark, which keeps the line in English
  // order although it begins with an Arabic word.
  EXPECT_EQ(child<QLabel>("ridesVehicleChipText")->text(), QChar(0x200E) + QStringLiteral("ملاكي (Max: 4 passengers)"));
  // From 50 a reward of 10 is taken, which leaves 40 due.
  EXPECT_EQ(child<QLabel>("ridesDetailsDiscount")->text(), moneyRun(QStringLiteral("-10 ج.م"), false));
  EXPECT_EQ(child<QLabel>("ridesDetailsDue")->text(), moneyRun(QStringLiteral("40 ج.م"), false));
  // Notes made of spaces alone count as no notes, so there is no banner.
  EXPECT_EQ(child("ridesNotesBanner"), nullptr);
  // This update carried no captain, and the card left from the loop is gone: the new record stands
  // for the ride instead of being laid over the previous one.
  EXPECT_EQ(child("ridesCaptainCard"), nullptr);
  screen.controller().updateActiveRideState(Json{{"id", 3}, {"status", "arriving"}, {"vehicle_type", "van"}});
  // For a van the chip shows the word alone, without a passenger limit.
  EXPECT_EQ(child<QLabel>("ridesVehicleChipText")->text(), QChar(0x200E) + QStringLiteral("فان"));
}

// What a part of the form or the ride face is drawn again with must not move what the customer
// looks at: the scroll position and the controls under the pointer stay where they were, also
// for the moment between taking the old parts away and showing the new ones.
TEST_F(CustomerRidesScreenTest, TheBookingFormStaysWhereItWasScrolledWhileItsPartsAreDrawnAgain) {
  // The estimate answers according to the request: a promo comes back only when the request's
  // promo_code is a string. A missing or null code, or an unreadable body, gives the plain fare.
  // Applying the code in the last case therefore really changes what the form has to draw.
  m_service.on("POST", "/api/customer/rides/estimate", [](const test::RecordedRequest& request) {
    Json estimate{{"estimated_fare", 50}, {"distance_km", 5}};
    if (request.json().value_or(Json::object()).value("promo_code", Json()).is_string()) {
      estimate["promo"] = Json{{"valid", true}, {"code", "KIVO20"}, {"discount_amount", 10}};
    }
    return FakeResponse::json(200, estimate);
  });
  CustomerRidesScreen& screen = open(QLocale("en"));
  // A low window makes the form scroll; the range of over 400 awaited below leaves ample room on
  // both sides of the position 150 used in the cases.
  m_screen->resize(900, 420);
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  QTRY_VERIFY(child<QPushButton>("ridesBookButton") != nullptr);
  QScrollBar* bar = child<QScrollArea>("ridesBody")->verticalScrollBar();
  QTRY_VERIFY(bar->maximum() > 400);
  int lowest = bar->value();
  // Keeps the smallest position seen. If the content shrinks for a moment, the bar jumps up and
  // may come back before the test looks, and a check of the final value alone would miss that.
  QObject::connect(bar, &QScrollBar::valueChanged, [&lowest](int value) { lowest = std::min(lowest, value); });
  MapPlaceResult zamalek;
  zamalek.title = QStringLiteral("Zamalek");
  zamalek.fullAddress = QStringLiteral("Zamalek, Cairo");
  zamalek.latitude = 30.0626;
  zamalek.longitude = 31.2197;
  // The window is the active one, so the field being typed into holds the keyboard focus.
  QApplication::setActiveWindow(m_screen.get());
  QTRY_VERIFY(m_screen->isActiveWindow());
  // Looks the field up on each call, because drawing the form again may have replaced the widget.
  const auto typeInto = [&](const char* name, const QString& text) {
    QLineEdit* field = child<QLineEdit>(name);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, text);
  };
  // The cases run in order on one screen and build on each other: the typed destination brings the
  // fare card, the pick then confirms that same stop, and the promo code is applied to the form
  // they leave behind. A null focused name means the focus is not checked.
  const struct {
    const char* name;
    std::function<void()> change;
    std::function<bool()> done;
    const char* focused;  // the control that holds the focus before the parts are drawn again, and after
  } cases[] = {
      {"a destination typed",
       [&] {
         typeInto("ridesStopField0", QStringLiteral("Zam"));
         // Passes the pause before an estimate, so the request goes out within this case and its
         // redraw is measured here, not in the next one.
         m_clock.advance(450ms);
       },
       [&] { return !m_service.requestsTo("POST", "/api/customer/rides/estimate").isEmpty() && child("ridesFareCard"); },
       "ridesStopField0"},
      {"a place picked", [&] { screen.controller().selectPlaceResult(0, zamalek); },
       [&] { return !screen.controller().searchTarget() && screen.controller().stops()[0].confirmed(); }, nullptr},
      {"a promo code applied",
       [&] {
         typeInto("ridesPromoField", QStringLiteral("KIVO20"));
         QTest::mouseClick(child<QPushButton>("ridesPromoApply"), Qt::LeftButton);
       },
       [&] { return !screen.controller().isPromoApplying() && !child<QLabel>("ridesPromoStatus")->text().isEmpty(); },
       "ridesPromoApply"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A leftover redraw can move the bar after it is set, so it is set again, for ten rounds at
    // most, and the assertion below stops the test if it will not settle.
    for (int i = 0; i < 10 && bar->value() != 150; ++i) {  // until what the last case started has been drawn
      bar->setValue(150);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(bar->value(), 150);
    // Reset after the positioning, whose own movements must not count.
    lowest = 150;
    c.change();
    QTRY_VERIFY(c.done());
    // Done may hold before the last queued redraw has run; flushing the events brings any late
    // jump in before the values are read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Since lowest starts at 150, equality means the bar did not once go above that position
    // during the change.
    EXPECT_EQ(lowest, 150);
    EXPECT_EQ(bar->value(), 150);
    if (c.focused) {
      const QWidget* focus = QApplication::focusWidget();
      // Compares names instead of pointers, since the focused control may be a new widget under
      // the same name. With no focus at all the name is empty, which gives a readable failure.
      EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(c.focused));
    }
  }
}


// The ride moves on by itself above what the customer looks at: the status card takes or loses a
// notice, and the captain's confirmation line goes once the trip starts. The map the customer
// looks at stays where it was on the screen, and so does the captain card when the change is above
// it; at the page's top the page stays at its top.
TEST_F(CustomerRidesScreenTest, TheRideMovingOnLeavesWhatTheCustomerLooksAtWhereItWas) {
  const Json captain{{"name", "Ahmed"}, {"phone", "010 1234 5678"}, {"vehicle_name", "Elantra"}};
  // Builds a ride from the shared fields and lays the extra ones over them, so an extra field wins
  // on an equal key. The customer's confirmation is in all of them, so its line is there to
  // disappear once the trip is in progress.
  const auto ride = [&captain](const char* status, Json more) {
    Json ride{{"id", 3},           {"ride_code", "RK-3"}, {"status", status}, {"captain_info", captain},
              {"customer_confirmed_at", "2026-03-05T10:00:00Z"}};
    ride.update(more);
    return ride;
  };
  const Json accepted = ride("accepted", {{"captain_eta_minutes", 6}, {"distance_to_pickup", 2.4}});
  const Json arriving = ride("arriving", {{"captain_eta_minutes", 2}, {"distance_to_pickup", 0.7}, {"is_nearby", true}});
  const Json arrived = ride("arrived", {{"arrived_at_iso", "2026-03-05T10:05:00Z"}});
  const Json inProgress = ride("in_progress", {{"arrived_at_iso", "2026-03-05T10:05:00Z"}, {"destination_eta_minutes", 9}});
  const struct {
    const char* name;
    Json from;
    Json to;
    bool atTop;  // else scrolled to the captain card, its top above the view
    bool cardKept;  // the change lies above the captain card
  } cases[] = {
      {"the trip starts", arrived, inProgress, false, false},
      {"the captain draws near", accepted, arriving, false, true},
      {"the captain arrives", arriving, arrived, false, true},
      {"the captain arrives at the page's top", arriving, arrived, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before open(), so the screen's own first check finds the starting ride and the page is
    // built from it.
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", c.from}}));
    CustomerRidesScreen& screen = open(QLocale("en"));
    m_screen->resize(900, 520);
    QTRY_VERIFY(child("ridesCaptainCard") != nullptr && child("ridesActiveMap") != nullptr);
    QScrollArea* body = child<QScrollArea>("ridesBody");
    QScrollBar* bar = body->verticalScrollBar();
    // Gives a part's top relative to the viewport, which is what the customer sees: it shifts with
    // the scroll position and with the height of whatever lies above. The part is looked up on
    // each call, since it may have been rebuilt. A missing part gives a far-off value, so one that
    // vanishes cannot match a position measured earlier.
    const auto inView = [body](const char* name) {
      QWidget* part = body->widget()->findChild<QWidget*>(QString::fromLatin1(name));
      return part ? part->mapTo(body->viewport(), QPoint(0, 0)).y() : -100000;
    };
    // Waits for a finished layout with room to scroll. With the card at 300, the range must exceed
    // 400; the bar is then set to 340, so it is not clamped and more than 60 pixels remain below.
    QTRY_VERIFY(child("ridesCaptainCard")->y() > 0 && bar->maximum() > child("ridesCaptainCard")->y() + 100);
    bar->setValue(c.atTop ? 0 : child("ridesCaptainCard")->y() + 40);
    // Measured before the change, as the positions to be kept.
    const int card = inView("ridesCaptainCard");
    const int map = inView("ridesActiveMap");
    const int status = inView("ridesStatusCard");
    // The new state is scripted after measuring and fetched by an explicit check, so the change
    // happens through the same path as a regular refresh.
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", c.to}}));
    test::runTask(screen.controller().checkActiveRide());
    // Without this the position checks would also pass if the ride had not changed at all.
    ASSERT_EQ(ride_record::status(*screen.controller().activeRide()), QString::fromStdString(c.to["status"]));
    // Scroll corrections may come after the redraw, so a little real time is given for them before
    // comparing.
    QTest::qWait(30);
    QCoreApplication::processEvents();
    if (c.atTop) {
      // At the top the rule is the other way round: the bar must stay at 0, even if that lets the
      // parts further down move, so the captain card is not compared here.
      EXPECT_EQ(bar->value(), 0);
      EXPECT_EQ(inView("ridesStatusCard"), status);
    } else {
      // When the trip starts, the change does not lie above the card, so the card may move and
      // just the map is held in place.
      if (c.cardKept) {
        EXPECT_EQ(inView("ridesCaptainCard"), card);
      }
      EXPECT_EQ(inView("ridesActiveMap"), map);
    }
  }
}

TEST_F(CustomerRidesScreenTest, WhatsAppFallsBackToTheDiallerWithThePhoneAsWritten) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"ride_code", "RK-3"}, {"status", "accepted"}, {"captain_info", Json{{"phone", "010 1234 5678"}}}});
  QTRY_VERIFY(child<QPushButton>("ridesCaptainWhatsApp") != nullptr);
  child<QPushButton>("ridesCaptainWhatsApp")->click();
  // Two addresses from one click: the chat link, which the fake launcher refuses, and then the
  // dialler.
  QTRY_COMPARE(m_launched.size(), 2);
  // The chat link needs the international form, so the spaces go and the leading 0 becomes 20: 010
  // 1234 5678 turns into 201012345678. The dialler gets the text unchanged, spaces included.
  EXPECT_TRUE(m_launched[0].startsWith(QStringLiteral("https://wa.me/201012345678?text=")));
  EXPECT_EQ(m_launched[1], QStringLiteral("tel:010 1234 5678"));
  child<QPushButton>("ridesCaptainCall")->click();
  QTRY_COMPARE(m_launched.size(), 3);
  EXPECT_EQ(m_launched[2], QStringLiteral("tel:010 1234 5678"));
}

TEST_F(CustomerRidesScreenTest, ACancellationWithoutACountLeftDisablesTheNextCancel) {
  // With the active ride check failing, the ride put in by hand is not taken away by a reply that
  // says there is none.
  m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(500, Json{{"message", "down"}}));
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  screen.controller().updateActiveRideState(Json{{"id", 3}, {"status", "arrived"}});
  QTRY_VERIFY(child<QPushButton>("ridesCancelRide") != nullptr);
  // Before the service has named a count, the full allowance of three is assumed.
  EXPECT_EQ(child<QPushButton>("ridesCancelRide")->text(), QStringLiteral("Cancel Ride (3 of 3 left today)"));
  // A null count is read as none left, not as unknown; the next ride's disabled button below
  // depends on that.
  m_service.on("POST", "/api/customer/rides/3/cancel", FakeResponse::json(200, Json{{"remaining_cancellations", nullptr}}));
  child<QPushButton>("ridesCancelRide")->click();
  // No status carries a fee here: the warning names the standard 15.
  QTRY_VERIFY(shown<QLabel>("ridesCancelWarningText") != nullptr);
  EXPECT_TRUE(shown<QLabel>("ridesCancelWarningText")->text().contains(QStringLiteral("charges a 15 EGP late cancellation fee")));
  EXPECT_EQ(shown<QLabel>("ridesCancelRemaining")->text(), QStringLiteral("Remaining cancellations today: 3 of 3."));
  shown<QPushButton>("ridesCancelYes")->click();
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rides/3/cancel").size(), 1);

  // A different ride, to show that the count belongs to the day and outlives the cancelled ride.
  screen.controller().updateActiveRideState(Json{{"id", 4}, {"status", "requested"}});
  QTRY_VERIFY(child<QPushButton>("ridesCancelRide") != nullptr);
  EXPECT_EQ(child<QPushButton>("ridesCancelRide")->text(), QStringLiteral("Daily cancel limit reached (3/3)"));
  EXPECT_FALSE(child<QPushButton>("ridesCancelRide")->isEnabled());
  // The operation itself asks nothing of the service then.
  auto limit = test::startTask(screen.cancelActiveRide());
  // The operation is called directly, past the disabled button. It tells of the limit in a dialog
  // and finishes once that is closed, which is why it was started without waiting for it.
  QTRY_VERIFY(shown<QPushButton>("ridesCancelLimitOk") != nullptr);
  shown<QPushButton>("ridesCancelLimitOk")->click();
  QTRY_VERIFY(limit->done);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/4/cancel").isEmpty());
}

TEST_F(CustomerRidesScreenTest, AFareDisputeNeedsTheAmountPaidBeforeAnyTicket) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  m_service.on("POST", "/api/customer/support", FakeResponse::json(201, Json{{"id", 5030}}));
  const Json ride{{"id", 31}, {"ride_code", "RK-31"}, {"final_fare", 45.5}, {"captain_id", 9}};
  // The task ends when the sheet closes, so it is started and left running while the test fills in
  // the form.
  auto sheet = test::startTask(screen.openRideComplaintSheet(ride));
  QTRY_VERIFY(shown<QPushButton>("rideComplaintCategory0") != nullptr);
  EXPECT_EQ(shown<QLineEdit>("rideComplaintSubject")->text(), QStringLiteral("Complaint about Ride RK-31"));
  // Choosing a category rewrites the suggested subject, and this one also brings up the field for
  // the amount paid.
  shown<QPushButton>("rideComplaintCategory0")->click();
  EXPECT_EQ(shown<QLineEdit>("rideComplaintSubject")->text(), QStringLiteral("Fare or payment issue (RK-31)"));
  ASSERT_NE(shown<QLineEdit>("rideComplaintActualPaid"), nullptr);
  // Submitting with the field empty must stop at the form: an error shows, the sheet stays open,
  // and no ticket request is sent.
  shown<QPushButton>("rideComplaintSubmit")->click();
  QTRY_COMPARE(shown<QLabel>("rideComplaintError")->text(), QStringLiteral("Please enter the amount you actually paid."));
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/support").isEmpty());

  QTest::keyClicks(shown<QLineEdit>("rideComplaintActualPaid"), QStringLiteral("50"));
  // The difference is the amount paid less the final fare, 50 - 45.5 = 4.5, and it follows the
  // typing at once. The same figure must reach the ticket's metadata as a number.
  EXPECT_EQ(shown<QLabel>("rideComplaintRefund")->text(), QStringLiteral("Refund difference: 4.5 EGP"));
  shown<QCheckBox>("rideComplaintBlock")->click();
  shown<QPushButton>("rideComplaintSubmit")->click();
  QTRY_VERIFY(sheet->done);
  const Json body = m_service.requestsTo("POST", "/api/customer/support").value(0).json().value_or(Json());
  EXPECT_EQ(body["category"], "ride_complaint");
  EXPECT_EQ(body["ride_id"], 31);
  EXPECT_EQ(body["metadata"]["actual_paid"], 50.0);
  EXPECT_EQ(body["metadata"]["difference"], 4.5);
  EXPECT_EQ(body["metadata"]["block_captain"], true);
  // The new ticket's id from the reply, 5030, makes up the route opened afterwards.
  EXPECT_EQ(m_navigator.pushed, QStringList{QStringLiteral("/customer/tickets/5030")});
}

// The complaint sheet is as tall as all it holds, up to the whole window, and scrolls only beyond
// that; its details box is four lines high, whatever the script of the ride's summary in it.
TEST_F(CustomerRidesScreenTest, TheComplaintSheetIsAsTallAsItNeedsUpToTheWholeWindowWithFourLinesOfDetails) {
  // The addresses give the details box a summary in Latin script to hold next to the Arabic page,
  // where line heights can differ.
  const Json ride{{"id", 31},        {"ride_code", "RK-31"},         {"final_fare", 45.5},
                  {"captain_id", 9}, {"pickup_address", "Tahrir Sq"}, {"dropoff_address", "Maadi"}};
  struct Case {
    const char* locale;
    int windowHeight;
    bool fits;
  };
  // At a height of 800 the whole form fits in either language; at 520 it cannot, so the sheet
  // reaches its limit and has to scroll.
  for (const Case& c : {Case{"en", 800, true}, Case{"ar", 800, true}, Case{"en", 520, false}}) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.windowHeight));
    // The theme is set for the whole application and by language, and comes before open() so that
    // the heights are measured with the right fonts.
    applyApplicationTheme(KivoTheme::light(QLocale(QString::fromLatin1(c.locale))));
    CustomerRidesScreen& screen = open(QLocale(QString::fromLatin1(c.locale)));
    screen.resize(1280, c.windowHeight);
    QTRY_COMPARE(screen.controller().face(), Face::booking);
    auto sheet = test::startTask(screen.openRideComplaintSheet(ride));
    QPushButton* submit = nullptr;
    // The assignment sits inside the macro on purpose: it is evaluated again on each try, so
    // submit ends up holding the button that was found.
    QTRY_VERIFY((submit = shown<QPushButton>("rideComplaintSubmit")) != nullptr);
    KivoBottomSheet* holder = KivoBottomSheet::of(submit);
    ASSERT_NE(holder, nullptr);
    auto* scroll = holder->findChild<QScrollArea*>("rideComplaintScrollScroll");
    ASSERT_NE(scroll, nullptr);
    QTRY_COMPARE(test::textBoxRoom(shown<QPlainTextEdit>("rideComplaintDetails")), 4);
    if (c.fits) {
      // Everything in view, the submit button whole inside the sheet, nothing to scroll.
      QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
      // Content lower than the holder means the sheet takes just the height it needs and leaves
      // part of the window free.
      EXPECT_LT(holder->contentGeometry().height(), holder->height());
      // The button's rectangle is brought into the holder's coordinates, so contains() can prove
      // that no edge of it is cut off.
      const QRect button(submit->mapTo(holder, QPoint(0, 0)), submit->size());
      EXPECT_TRUE(holder->contentGeometry().contains(button));
    } else {
      // At the limit the content is as high as the holder, and what does not fit is reached by
      // scrolling.
      QTRY_COMPARE(holder->contentGeometry().height(), holder->height());
      EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    }
    // The sheet is closed and its task finished before the screen is reset, as the running
    // operation belongs to that screen.
    shown<QToolButton>("rideComplaintClose")->click();
    QTRY_VERIFY(sheet->done);
    m_screen.reset();
  }
}

TEST_F(CustomerRidesScreenTest, TheRatingSheetSendsTheComplimentsInTheOrderChosen) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  // The first attempt is made to fail, to see what the sheet keeps; success is scripted later,
  // before the second submit.
  m_service.on("POST", "/api/customer/rides/8/rate", FakeResponse::json(500, Json{{"message", "busy"}}));
  m_service.on("GET", "/api/customer/rides/history", FakeResponse::json(200, Json{{"data", Json::array()}}));
  const Json ride{{"id", 8}, {"status", "completed"}, {"estimated_fare", 30}, {"captain", Json{{"user", Json{{"name", "Ahmed"}}}}}};
  screen.controller().updateActiveRideState(ride);
  // The completed ride asks for its rating on its own, after the frame.
  QTRY_VERIFY(shown<QPushButton>("rideRatingSubmit") != nullptr);
  // This ride has the captain's name nested under captain and user, another shape than the
  // captain_info used elsewhere.
  EXPECT_EQ(shown<QLabel>("rideRatingQuestion")->text(), QStringLiteral("How was your trip with Ahmed?"));
  QTRY_VERIFY(child("ridesRatingReminder") != nullptr);
  // The second compliment is picked before the first, so an implementation that sent them in
  // display order would fail the comment check below.
  shown<QPushButton>("rideCompliment1")->click();
  shown<QPushButton>("rideCompliment0")->click();
  shown<QToolButton>("rideRatingStar4")->click();
  QTest::keyClicks(shown<QPlainTextEdit>("rideRatingComment"), QStringLiteral("  thanks "));
  EXPECT_EQ(shown<QLabel>("rideRatingLabel")->text(), QStringLiteral("Very Good 😊"));
  shown<QPushButton>("rideRatingSubmit")->click();
  // A failure keeps the sheet and all it holds.
  QTRY_VERIFY(shown<QPushButton>("rideRatingSubmit") && shown<QPushButton>("rideRatingSubmit")->isEnabled());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rides/8/rate").size(), 1);
  EXPECT_EQ(shown<QPlainTextEdit>("rideRatingComment")->toPlainText(), QStringLiteral("  thanks "));
  m_service.on("POST", "/api/customer/rides/8/rate", FakeResponse::json(200, Json{{"message", "ok"}}));
  shown<QPushButton>("rideRatingSubmit")->click();
  // Success closes the sheet, unlike the failure before it.
  QTRY_VERIFY(shown<QWidget>("rideRatingSheet") == nullptr);
  const Json body = m_service.requestsTo("POST", "/api/customer/rides/8/rate").back().json().value_or(Json());
  EXPECT_EQ(body["rating"], 4);
  // The compliments come first, joined by the Arabic comma, then a dash and the typed text,
  // trimmed just for sending: the sheet still showed it with its spaces.
  EXPECT_EQ(body["comment"], "Clean Vehicle ✨، Safe Driving 🚗 - thanks");
  QTRY_VERIFY(child("ridesRatingReminder") == nullptr);
  // One successful rating leads to a single reload of the history; the failed attempt caused none.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/rides/history").size(), 1);
  EXPECT_FALSE(screen.controller().isRatingPromptOpen());
}

TEST_F(CustomerRidesScreenTest, HistoryCardsAndTheReceiptOfARide) {
  // The first ride is nearly empty on purpose, to bring out the fallbacks: no code, no status, no
  // time and no rating. The second has a status of its own and a rating, and the third a status
  // without a translated name.
  m_service.on("GET", "/api/customer/rides/history",
               FakeResponse::json(200, Json{{"rides", Json::array({Json{{"id", 1}, {"pickup_address", "A"}, {"dropoff_address", "B"},
                                                                          {"final_fare", 0}, {"promo_discount_amount", 5}},
                                                                     Json{{"id", 2}, {"ride_code", "RK-2"}, {"status", "cancelled"},
                                                                          {"late_cancel_fee", 15}, {"rating", 4}},
                                                                     Json{{"id", 3}, {"status", "scheduled"}}})}}));
  CustomerRidesScreen& screen = open(QLocale("en"), QStringLiteral("history"));
  QTRY_COMPARE(screen.findChildren<QFrame*>(QStringLiteral("ridesHistoryCard")).size(), 3);
  const QList<QFrame*> cards = screen.findChildren<QFrame*>(QStringLiteral("ridesHistoryCard"));
  const auto in = [](QWidget* card, const char* name) { return card->findChild<QWidget*>(QString::fromLatin1(name)); };
  // Without a ride code the card shows the bare prefix, and without a status the ride counts as
  // completed, so the lost item and rating actions are offered.
  EXPECT_EQ(textOf(in(cards[0], "ridesHistoryCode")), latinRun(QStringLiteral("#RK")));
  EXPECT_EQ(textOf(in(cards[0], "ridesHistoryStatus")), QStringLiteral("Completed"));
  EXPECT_NE(in(cards[0], "ridesHistoryLostItem"), nullptr);
  EXPECT_NE(in(cards[0], "ridesHistoryRate"), nullptr);
  EXPECT_EQ(in(cards[0], "ridesHistoryTime"), nullptr);
  EXPECT_EQ(textOf(in(cards[1], "ridesHistoryStatus")), QStringLiteral("Cancelled"));
  EXPECT_EQ(in(cards[1], "ridesHistoryLostItem"), nullptr);
  // A status the card has no wording for is shown as it came.
  EXPECT_EQ(textOf(in(cards[2], "ridesHistoryStatus")), QStringLiteral("scheduled"));
  EXPECT_EQ(in(cards[2], "ridesHistoryTrack"), nullptr);

  auto receipt = test::startTask(screen.openRideReceiptSheet(screen.controller().rideHistory()[0]));
  QTRY_VERIFY(shown<QLabel>("rideReceipt_total") != nullptr);
  // A final fare of 0 is a real amount, not a missing one, so the receipt reads 0.00. With no
  // payment method given, the badge falls back to cash.
  EXPECT_EQ(shown<QLabel>("rideReceipt_total")->text(), moneyRun(QStringLiteral("0.00 ج.م"), false));
  EXPECT_EQ(shown<QLabel>("rideReceiptBadge")->text(), QStringLiteral("Cash"));
  shown<QPushButton>("rideReceiptReturn")->click();
  QTRY_VERIFY(receipt->done);
  // The return trip starts where the old one ended: drop-off B becomes the pickup, and the screen
  // changes to the booking tab.
  EXPECT_EQ(screen.controller().pickupText(), QStringLiteral("B"));
  EXPECT_EQ(screen.controller().selectedTab(), 0);
}

TEST_F(CustomerRidesScreenTest, ScheduledRidesAreListedAndCancelledOneAtATime) {
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", false},
                                            {"scheduled_rides", Json::array({Json{{"id", 41}, {"ride_code", "RK-41"},
                                                                                  {"scheduled_at_iso", "2026-03-05T18:07:00Z"},
                                                                                  {"final_fare", 0}, {"estimated_fare", 90}},
                                                                             Json{{"id", 42}, {"scheduled_at", "soon"}}})}}));
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.findChildren<QFrame*>(QStringLiteral("ridesScheduledTile")).size(), 2);
  EXPECT_EQ(child<QLabel>("ridesScheduledTitle")->text(), QStringLiteral("Upcoming Scheduled Rides (2)"));
  const QList<QFrame*> tiles = screen.findChildren<QFrame*>(QStringLiteral("ridesScheduledTile"));
  // The time 18:07 UTC is shown two hours later, as 20:07, with the day before the month.
  EXPECT_TRUE(tiles[0]->findChild<QLabel*>(QStringLiteral("ridesScheduledWhen"))->text().endsWith(QStringLiteral(" • 5/3 at 20:07")));
  // The final fare of 0 wins over the estimate of 90, because the field is present.
  EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("ridesScheduledFare"))->text(), moneyRun(QStringLiteral("0 ج.م"), false));
  // With no ISO time the service's own text is shown unparsed.
  EXPECT_EQ(tiles[1]->findChild<QLabel*>(QStringLiteral("ridesScheduledWhen"))->text(), QStringLiteral(" • soon"));

  // The service's delay now runs on the manual clock, so the one-second reply is held until the
  // test advances it. That keeps the first cancellation under way for as long as the checks need.
  m_service.setTimeSource(&m_clock);
  m_service.on("POST", "/api/customer/rides/41/cancel", FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(1s));
  tiles[0]->findChild<QPushButton*>(QStringLiteral("ridesScheduledCancel"))->click();
  QTRY_VERIFY(shown<QPushButton>("ridesCancelScheduledYes") != nullptr);
  shown<QPushButton>("ridesCancelScheduledYes")->click();
  QTRY_COMPARE(screen.controller().scheduledRideBeingCancelled(), std::optional<std::int64_t>(41));
  // Cancel on the second ride while the first runs does nothing at all.
  auto second = test::startTask(screen.cancelScheduledRide(Json{{"id", 42}}));
  // The task ends without any answer from a dialog, which shows that it returned before asking for
  // confirmation.
  QTRY_VERIFY(second->done);
  EXPECT_EQ(shown<QPushButton>("ridesCancelScheduledYes"), nullptr);
  // The request must have reached the service before the clock moves, or its delay would begin
  // after the advance and not run out.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/customer/rides/41/cancel").size(), 1);
  m_clock.advance(2s);
  QTRY_VERIFY(!screen.controller().scheduledRideBeingCancelled().has_value());
  // The service is declared before the clock and so outlives it; this takes the pointer back while
  // the clock still exists.
  m_service.setTimeSource(nullptr);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/42/cancel").isEmpty());
}

TEST_F(CustomerRidesScreenTest, TheFullScreenPhotoZoomsFromBelowItsSizeAndTellsAFailure) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  // An address of spaces counts as none, and no viewer is created.
  screen.openFullScreenImage(QStringLiteral("   "), QStringLiteral("Nothing"));
  EXPECT_EQ(screen.findChild<RideImageViewer*>(), nullptr);
  screen.openFullScreenImage(m_service.baseUrl() + QStringLiteral("/storage/missing.png"), QStringLiteral("Captain Photo"));
  auto* viewer = screen.findChild<RideImageViewer*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->findChild<QLabel*>(QStringLiteral("rideImageViewerTitle"))->text(), QStringLiteral("Captain Photo"));
  // The lower bound is under 1, so the picture can be pinched somewhat smaller than its fitted
  // size.
  EXPECT_EQ(viewer->zoom()->minimumScale(), 0.8);
  EXPECT_EQ(viewer->zoom()->maximumScale(), 5.0);
  // No picture is scripted for this address, so loading fails; the message takes over from the
  // progress ring and is in Arabic on the English page too.
  QTRY_VERIFY(viewer->failure()->isVisible());
  EXPECT_EQ(viewer->failure()->text(), QStringLiteral("تعذر تحميل الصورة"));
  EXPECT_FALSE(viewer->ring()->isVisible());
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
}

TEST_F(CustomerRidesScreenTest, TheHistoryTabWinsOverAPausedService) {
  m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, Json{{"is_enabled", false}}));
  CustomerRidesScreen& screen = open(QLocale("en"), QStringLiteral("history"));
  // Checked without a wait: the history face depends on the tab alone and does not need the status
  // reply.
  EXPECT_EQ(screen.controller().face(), Face::history);
  // Leaving the history tab lets the disabled status decide the face.
  screen.setTabQuery(std::nullopt);
  QTRY_COMPARE(screen.controller().face(), Face::paused);
  QTRY_VERIFY(child<QPushButton>("ridesBackToStoreButton") != nullptr);
  // The status gave no title of its own, so the built-in English one is used.
  EXPECT_EQ(child<QLabel>("ridesPausedTitle")->text(), RideServiceStatus::defaultDisabledTitleEn());
  EXPECT_EQ(child<QPushButton>("ridesCaptainPortalButton"), nullptr);
}

}  // namespace
}  // namespace kivo
