/*
 * Checks the delivery office's order board on three levels: the texts and look of a single card,
 * the choice of drivers who can take an order, and the whole screen with its timer, filters, tabs
 * and dialogs. The screen tests share a fixture whose fake service builds order lists from fields
 * a test may change while the screen is open. Both screen and service run on one manual clock, so
 * a test holds answers back, starts another action and then advances the clock to let the old
 * answers in. Results are read from visible widgets, from the requests the service recorded and
 * from the snack bar.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_orders_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_card.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_dialogs.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"
#include "support/isolated_text.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// An empty `driver` means nobody is assigned. The row carries a driver's name but no driver id,
// and a fee of 20, which the assign dialog later offers as its starting value.
Json boardRow(const char* id, const char* status, const char* driver = "", const char* source = "app") {
  return Json{{"order_id", id},       {"display_id", std::string("ORD-") + id},
              {"status", status},     {"fulfillment_type", "delivery"},
              {"order_source", source}, {"driver", driver},
              {"customer", "Mona Adel"}, {"customer_address", "22 Nile Corniche"},
              {"seller", "Fresh Bakery"}, {"total_amount", 120},
              {"delivery_fee", 20},   {"placed_at", "2025-03-09T12:05:00Z"}};
}

// Members 3 and 6 are eligible. The others each fail on one point: role, status, the pause, and a
// role written "Driver" with a capital. `id` and `user_id` differ throughout, so a test can tell
// which of them ends up in a request.
Json boardMembers() {
  const auto member = [](int id, int userId, const char* name, const char* role, const char* status, bool paused) {
    return Json{{"id", id}, {"user_id", userId}, {"role", role}, {"status", status}, {"accepting_orders_paused", paused},
                {"max_active_orders", 1}, {"user", {{"name", name}}}};
  };
  return Json{{"members", Json::array({member(1, 40, "Manager", "manager", "active", false),
                                       member(2, 41, "Pending Driver", "driver", "pending", false),
                                       member(3, 42, "Ahmed Samir", "driver", "active", false),
                                       member(4, 43, "Paused Driver", "driver", "active", true),
                                       member(5, 44, "Capital Driver", "Driver", "active", false),
                                       member(6, 45, "", "driver", "active", false)})}};
}

// Despite its name it builds a user with whatever role is passed; manager is just the default.
AppUser officeManager(const char* role = "manager") {
  AppUser user;
  user.id = QStringLiteral("3003");
  user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), std::nullopt};
  return user;
}

// Searches the top-level widgets of the whole application, so a dialog left open by one step would
// be found by the next.
QDialog* shownDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

// Goes through the real JSON parsing, so the card tests also cover how spaces, capitals and empty
// fields are read.
DeliveryOfficeOrderRow cardRow(const Json& json) { return DeliveryOfficeOrderRow::fromJson(json); }

TEST(OfficeOrderCardFacts, TheDropOffAndTheDriverLineReadAsTheOrderSays) {
  struct Case {
    Json row;
    QString dropoff;
    QString note;
    QString driver;
  };
  // The base for the next two rows: `addressed` adds an address, `nothing` takes the notes away.
  // Together they walk the drop-off through its order of choice: address, then notes, then a fixed
  // text.
  Json request = boardRow("1", "confirmed", "", "seller_delivery_request");
  request["customer"] = "Store delivery request";
  request["customer_address"] = "";
  request["notes"] = " Leave it with the doorman ";
  Json addressed = request;
  addressed["customer_address"] = "5 Mossadak St";
  Json nothing = request;
  nothing["notes"] = "";
  Json paid = boardRow("4", "out_for_delivery", "Ahmed Samir", "store");
  paid["driver_paid_store"] = true;
  // Spaces and capitals in the source must not matter. The row has no paid flag, which reads as
  // not paid yet.
  Json unpaid = boardRow("5", "out_for_delivery", "Ahmed Samir", " Seller_Delivery_Request ");
  const QList<Case> cases = {
      // A store's request with notes and no address: the notes are the drop-off, and no note line.
      {request, "Leave it with the doorman", "", "Driver not assigned yet!"},
      {addressed, "5 Mossadak St", "Note: Leave it with the doorman", "Driver not assigned yet!"},
      {nothing, "Store specified address", "", "Driver not assigned yet!"},
      {boardRow("3", "confirmed", "-"), "Mona Adel", "22 Nile Corniche", "Driver not assigned yet!"},
      {paid, "22 Nile Corniche", "", "Driver: Ahmed Samir (Paid Store)"},
      {unpaid, "22 Nile Corniche", "", "Driver: Ahmed Samir (Not paid to store yet)"},
      {boardRow("6", "picked_up", "Karim"), "Mona Adel", "22 Nile Corniche", "Driver: Karim"},
  };
  for (const Case& c : cases) {
    const OfficeOrderCardFacts facts = officeOrderCardFacts(cardRow(c.row), false);
    EXPECT_EQ(facts.dropoff, c.dropoff) << c.row.dump();
    EXPECT_EQ(test::withoutDirectionMarks(facts.dropoffNote), c.note) << c.row.dump();
    EXPECT_EQ(test::withoutDirectionMarks(facts.driverText), c.driver) << c.row.dump();
  }
  // Empty or blank fields fall back: the order number to the id, the seller to a general name. The
  // placed time of 12:05 UTC is shown as 14:05, two hours ahead.
  Json unnumbered = boardRow("77", "pending");
  unnumbered["display_id"] = "";
  unnumbered["seller"] = " ";
  const OfficeOrderCardFacts facts = officeOrderCardFacts(cardRow(unnumbered), false);
  EXPECT_EQ(facts.orderNumber, QStringLiteral("#77"));
  EXPECT_EQ(facts.pickup, QStringLiteral("Local Store"));
  EXPECT_EQ(facts.timeText, QStringLiteral("2025-03-09 14:05"));  // no status time: the placed time
}

TEST(OfficeOrderCardLook, TheFeePillIsGreenFromFifteenAndADeliveryWithoutDriverIsFramedAmber) {
  // Declared before `host`, so the clock outlives the cards that `host` owns and destroys.
  test::ManualTimeSource time;
  QWidget host;
  struct Case {
    double fee;
    std::optional<KivoColor> pill;
  };
  // 15 itself is already green and 14.5 is red, so the limit belongs to the green side. A fee of 0
  // has no pill at all.
  for (const Case& c : {Case{15, KivoColor::fixed(kOfficeGreen)}, Case{14.5, KivoColor::fixed(kOfficeRed)}, Case{0, std::nullopt}}) {
    Json row = boardRow("1", "confirmed", "-");
    row["delivery_fee"] = c.fee;
    ModernCard* card = officeAssignmentOrderCard(cardRow(row), false, OfficeOrderCardState{}, OfficeOrderCardActions{}, time, &host);
    auto* pill = card->findChild<QLabel*>("officeCardFee");
    EXPECT_EQ(pill != nullptr, c.pill.has_value()) << c.fee;
    if (pill) {
      EXPECT_EQ(lookOf(pill).tint, c.pill) << c.fee;
    }
    EXPECT_EQ(card->borderColor(), withAlpha(kOfficeAmber, 0.7)) << c.fee;  // "-" is no driver
  }
  Json pickup = boardRow("2", "confirmed");
  pickup["fulfillment_type"] = "pickup";
  // The permission to assign is given here so that the absent driver line and frame can be put
  // down to the pickup type and not to the role.
  OfficeOrderCardState may;
  may.mayAssign = true;
  ModernCard* card = officeAssignmentOrderCard(cardRow(pickup), false, may, OfficeOrderCardActions{}, time, &host);
  EXPECT_EQ(card->findChild<QWidget*>("officeCardDriverLine"), nullptr);
  EXPECT_EQ(card->borderColor(), std::nullopt);
}

// Assigning a driver changes the card's driver line and buttons, not its height: the cards below
// stay where they were, as do they for a confirmation.
TEST(OfficeOrderCardLook, AssigningADriverLeavesTheCardAsTallAsItWas) {
  // Heights depend on font, style and language, so these are fixed before anything is measured.
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  test::ManualTimeSource time;
  QWidget host;
  host.resize(1000, 1000);
  host.show();
  OfficeOrderCardState may;
  may.mayAssign = true;
  may.offerUnassign = true;
  // Builds a card at a fixed width of 460, shows it and lets pending layout events run before
  // measuring. The card is deleted again, so the heights compared come from cards built under the
  // same conditions.
  const auto heightOf = [&](const Json& row, const OfficeOrderCardState& state) {
    ModernCard* card = officeAssignmentOrderCard(cardRow(row), false, state, OfficeOrderCardActions{}, time, &host);
    card->setGeometry(0, 0, 460, card->heightForWidth(460));
    card->show();
    QApplication::processEvents();
    const int height = card->hasHeightForWidth() ? card->heightForWidth(460) : card->sizeHint().height();
    delete card;
    return height;
  };
  const int waiting = heightOf(boardRow("1", "confirmed"), may);
  EXPECT_EQ(heightOf(boardRow("1", "confirmed", "Karim"), may), waiting) << "after the assignment";
  // Differs from `may` in the running dispatch alone, so a change in height could come from
  // nothing else.
  OfficeOrderCardState busy = may;
  busy.dispatching = true;
  EXPECT_EQ(heightOf(boardRow("1", "confirmed"), busy), waiting) << "while it is sent";
}

TEST(OfficeEligibleDrivers, OnlyActiveDriversTakingOrdersAsTheServiceWroteThem) {
  std::vector<DeliveryOfficeMember> members;
  // Kept in a variable because the loop below refers into it; looping over a part of a temporary
  // would leave that reference dangling.
  const Json all = boardMembers();
  for (const Json& json : all["members"]) members.push_back(DeliveryOfficeMember::fromJson(json));
  const std::vector<OfficeDriverChoice> drivers = eligibleOfficeDrivers(members);
  ASSERT_EQ(drivers.size(), 2u);
  EXPECT_EQ(officeDriverEntryText(drivers[0]), QStringLiteral("Ahmed Samir (#42)"));
  // The driver without a name is shown by user id 45, not by member id 6.
  EXPECT_EQ(officeDriverEntryText(drivers[1]), QStringLiteral("#45"));
}

class OfficeBoardTest : public ::testing::Test {
protected:
  OfficeBoardTest() {
    EXPECT_TRUE(service.start());
    // The service's delays now run on the test's clock: a held answer arrives when the test
    // advances it, not after real time.
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/members", FakeResponse::json(200, boardMembers()));
    // The answer is worked out when a request comes in, so a change to `activeRows`, `hold` or
    // `failOrders` applies from the next request on.
    service.on("GET", "/api/delivery-office/orders", [this](const test::RecordedRequest& request) { return orders(request); });
  }
  ~OfficeBoardTest() override {
    // The screen goes first, since its callbacks read fixture members that would be destroyed
    // before `host`.
    delete screen;
    service.setTimeSource(nullptr);
  }

  // The lists by group and source; the answers for every order are held `hold` long on the clock.
  FakeResponse orders(const test::RecordedRequest& request) {
    const QString group = request.queryValue("status_group").value_or(QString());
    const bool stores = request.queryValue("source") == std::optional<QString>("delivery_request");
    // A group or source without rows of its own, such as the third group or the completed store
    // requests, gets an empty list and not an error.
    Json rows = Json::array();
    if (group == "active") {
      if (stores) {
        rows.push_back(boardRow("90", "confirmed", "", "seller_delivery_request"));
      } else {
        rows = activeRows;
      }
    }
    if (group == "completed" && !stores) rows.push_back(boardRow("50", "delivered", "Karim"));
    FakeResponse answer = failOrders ? FakeResponse::json(503, Json{{"message", "Maintenance"}})
                                     : FakeResponse::json(200, Json{{"orders", rows}});
    // Store requests are answered without delay even while `hold` is set. That lets a newer,
    // filtered answer overtake an older one. A failure for the unfiltered lists is held like a
    // success.
    if (!stores) answer.withDelay(hold);
    return answer;
  }

  // Unlike a plain reload, this replaces the `screen` pointer without deleting what it held, so a
  // test that opens twice has to delete the old screen itself. Pass false when the first load is
  // meant to fail, as the lists would not come.
  void open(bool waitForLists = true) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    deps.currentPath = [this] { return path; };
    screen = new DeliveryOfficeOrdersScreen(std::move(deps), &host);
    host.resize(1100, 900);
    screen->resize(1100, 900);
    host.show();
    if (waitForLists) {
      QTRY_VERIFY(screen->data().has_value());
      QTRY_VERIFY(shownPage() != nullptr);
    }
  }

  // Pages of other tabs may exist as hidden widgets, so existence alone doesn't count.
  QWidget* shownPage() const {
    for (QWidget* page : screen->findChildren<QWidget*>("officeTabPage")) {
      if (page->isVisibleTo(screen)) return page;
    }
    return nullptr;
  }

  QStringList cardNumbers() const {
    QStringList numbers;
    for (QLabel* label : screen->findChildren<QLabel*>("officeCardNumber")) {
      if (label->isVisibleTo(screen)) numbers << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    return numbers;
  }

  // Matches a part of the number, so "ORD-1" would also find "ORD-10"; rows in a test need numbers
  // that don't contain one another. The card is looked up afresh after each step because a rebuild
  // may have replaced it.
  ModernCard* cardOf(const QString& number) const {
    for (ModernCard* card : screen->findChildren<ModernCard*>("officeOrderCard")) {
      auto* label = card->findChild<QLabel*>("officeCardNumber");
      if (card->isVisibleTo(screen) && label && label->text().contains(number)) return card;
    }
    return nullptr;
  }

  // Counts requests and not reloads: one reload of the board asks for three groups and so adds 3.
  int ordersRequests() const { return int(service.requestsTo("GET", "/api/delivery-office/orders").size()); }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/orders")};
  QWidget host;
  DeliveryOfficeOrdersScreen* screen = nullptr;
  AppUser user = officeManager();
  QString path = QStringLiteral("/delivery-office/orders");
  // The last two rows are already finished, one with spaces and one in capitals. They are there to
  // be left out of the active tab, which shows orders 1 to 3.
  Json activeRows = Json::array({boardRow("1", "pending"), boardRow("2", "confirmed"),
                                 boardRow("3", "out_for_delivery", "Karim", "seller_delivery_request"),
                                 boardRow("4", " Delivered "), boardRow("5", "CANCELED")});
  std::chrono::milliseconds hold{0};
  bool failOrders = false;
};

// A pickup card, shorter than the delivery cards beside it, keeps its chips as tall as their text:
// the room its row leaves it stays below its parts.
TEST_F(OfficeBoardTest, APickupCardBesideDeliveryCardsKeepsItsChipsAsTallAsTheirText) {
  Json pickup = boardRow("6", "confirmed");
  pickup["fulfillment_type"] = "pickup";
  activeRows = Json::array({boardRow("1", "pending"), pickup, boardRow("3", "out_for_delivery", "Karim", "seller_delivery_request")});
  open();
  ModernCard* card = nullptr;
  QTRY_VERIFY((card = cardOf("6")) != nullptr);
  // Lets the layout settle, as heights and positions are not final before that.
  QApplication::processEvents();
  ModernCard* beside = cardOf("3");
  ASSERT_NE(beside, nullptr);
  // A condition for the test itself: the pickup card can be stretched just when it shares a row
  // with a taller one.
  ASSERT_EQ(card->y(), beside->y()) << "not in one row";
  auto* chip = card->findChild<QLabel*>("officeStatusChip");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->height(), chip->sizeHint().height()) << "the chip " << chip->text().toStdString() << " is stretched";
  auto* route = card->findChild<QWidget*>("officeCardRoute");
  EXPECT_EQ(route->height(), route->sizeHint().height()) << "the route box is stretched";
}

TEST_F(OfficeBoardTest, ASilentReloadAnsweredAfterAFilterChangeLeavesTheNewFiltersLists) {
  open();
  QTRY_COMPARE(cardNumbers(), (QStringList{"ORD-1", "ORD-2", "ORD-3"}));  // delivered and cancelled left out
  // Set after the first load, so it holds back the silent reload and not the opening of the board.
  hold = 5s;
  const int before = ordersRequests();
  clock.advance(DeliveryOfficeOrdersScreen::kSilentReloadEvery);
  // The requests must have reached the service before the filter changes; otherwise there would be
  // no older answers to arrive late.
  QTRY_COMPARE(ordersRequests(), before + 3);  // the silent reload's three groups, held
  EXPECT_TRUE(screen->isSilentReloadRunning());
  // This reload asks for store requests, which are not held, so its list is on screen while the
  // older answers still wait.
  screen->findChild<QPushButton*>("officeFilterStoreRequests")->click();
  QTRY_COMPARE(cardNumbers(), QStringList{"ORD-90"});
  clock.advance(5s);  // the older answers arrive now
  QTRY_VERIFY(!screen->isSilentReloadRunning());
  // Gives the late answers time to change the page, if they were going to, before the list is
  // checked once more.
  QTest::qWait(30);
  EXPECT_EQ(cardNumbers(), QStringList{"ORD-90"});
  EXPECT_EQ(screen->shownLoadState(), DeliveryOfficeOrdersScreen::LoadState::succeeded);
  // The filter loads the groups again, not the members; the same segment again loads nothing.
  const int afterFilter = ordersRequests();
  screen->findChild<QPushButton*>("officeFilterStoreRequests")->click();
  QTest::qWait(30);
  EXPECT_EQ(ordersRequests(), afterFilter);
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/members").size(), 1);
}

TEST_F(OfficeBoardTest, AFailedFirstLoadShowsTheMaintenanceCardUntilATickSucceeds) {
  failOrders = true;
  // No lists will come from a failing service, so waiting for them here would fail the test.
  open(false);
  QTRY_VERIFY(screen->findChild<QWidget*>("officeOrdersMaintenance") != nullptr);
  clock.advance(12s);  // the card's own retry, still failing
  QTRY_VERIFY(screen->findChild<QWidget*>("officeOrdersMaintenance") != nullptr &&
              screen->shownLoadState() == DeliveryOfficeOrdersScreen::LoadState::failed);
  failOrders = false;
  // Together with the 12 seconds before, the clock stands 20 seconds after opening. A success must
  // clear the maintenance card and leave no hint behind.
  clock.advance(8s);  // the silent reload
  QTRY_COMPARE(cardNumbers(), (QStringList{"ORD-1", "ORD-2", "ORD-3"}));
  EXPECT_EQ(screen->findChild<QWidget*>("officeOrdersMaintenance"), nullptr);
  EXPECT_EQ(screen->findChild<QWidget*>("officeOrdersSyncHint"), nullptr);
}

TEST_F(OfficeBoardTest, TheTimerAsksNothingWhileAnotherPageIsTheCurrentOne) {
  open();
  const int before = ordersRequests();
  // The screen asks `currentPath` for the page on top, so changing this field is enough to put the
  // order's page in front of the board.
  path = QStringLiteral("/delivery-office/orders/1");
  clock.advance(DeliveryOfficeOrdersScreen::kSilentReloadEvery);
  QTest::qWait(50);
  EXPECT_EQ(ordersRequests(), before);
  // The query is no part of the comparison: the board with a tab in its address is still the
  // board. Exactly three more requests show that the skipped tick isn't made up for.
  path = QStringLiteral("/delivery-office/orders?tab=1");
  clock.advance(DeliveryOfficeOrdersScreen::kSilentReloadEvery);
  QTRY_COMPARE(ordersRequests(), before + 3);
}

TEST_F(OfficeBoardTest, EachTabKeepsItsPageAndShowsItWithinTheListsPages) {
  activeRows = Json::array();
  for (int i = 1; i <= 45; ++i) activeRows.push_back(boardRow(std::to_string(i).c_str(), "confirmed"));
  open();
  // 45 orders at 20 a page make three pages, the last with orders 41 to 45.
  screen->setPage(DeliveryOfficeOrdersScreen::Tab::active, 3);
  QTRY_COMPARE(cardNumbers().size(), 5);
  EXPECT_EQ(screen->findChild<QLabel*>("officePagerRange")->text(), QStringLiteral("Showing 41-45 of 45"));
  // Now 25 orders make two pages. Page 3 no longer exists, so the board shows page 2 with orders
  // 21 to 25 but keeps 3 as the stored page.
  activeRows = Json::array();
  for (int i = 1; i <= 25; ++i) activeRows.push_back(boardRow(std::to_string(i).c_str(), "confirmed"));
  clock.advance(DeliveryOfficeOrdersScreen::kSilentReloadEvery);
  // `value(0)` gives an empty string for an empty list, so polling is fine while the cards are
  // being rebuilt.
  QTRY_COMPARE(cardNumbers().value(0), QStringLiteral("ORD-21"));  // page 2 of 2 shows
  EXPECT_EQ(cardNumbers().size(), 5);
  EXPECT_EQ(screen->storedPage(DeliveryOfficeOrdersScreen::Tab::active), 3);
  screen->findChild<QPushButton*>("officeTabCompleted")->click();
  QTRY_COMPARE(cardNumbers(), QStringList{"ORD-50"});
  // One completed order fits on one page, so no pagination bar may be visible.
  for (QWidget* bar : screen->findChildren<QWidget*>("officePaginationBar")) EXPECT_FALSE(bar->isVisibleTo(screen));
}

TEST_F(OfficeBoardTest, RolesDecideTheButtonsOfTheActiveTab) {
  struct Case {
    const char* role;
    bool confirmOnPending;
    bool assignOnConfirmed;
  };
  for (const Case& c : {Case{"manager", true, true}, Case{"supervisor", false, true}, Case{"driver", false, false}}) {
    // The role is set before the screen is built. The old screen is deleted here because `open()`
    // doesn't do it.
    user = officeManager(c.role);
    delete screen;
    open();
    EXPECT_EQ(cardOf("ORD-1")->findChild<QPushButton*>("officeCardConfirm") != nullptr, c.confirmOnPending) << c.role;
    EXPECT_EQ(cardOf("ORD-1")->findChild<QPushButton*>("officeCardAssign"), nullptr) << c.role;  // pending: confirm first
    EXPECT_EQ(cardOf("ORD-2")->findChild<QPushButton*>("officeCardAssign") != nullptr, c.assignOnConfirmed) << c.role;
    // Order 3 has a driver, so whoever may assign may also unassign there.
    EXPECT_EQ(cardOf("ORD-3")->findChild<QWidget*>("officeCardUnassign") != nullptr, c.assignOnConfirmed) << c.role;
  }
}

TEST_F(OfficeBoardTest, AssignWaitsForTheMembersThenSendsTheChosenDriverAndReloads) {
  service.on("POST", "/api/delivery-office/orders/3/assign", FakeResponse::json(200, Json::object()));
  open();
  // Order 3 is a store's request, which is why its dialog has a fee field.
  cardOf("ORD-3")->findChild<QPushButton*>("officeCardAssign")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownDialog("officeAssignDialog")) != nullptr);
  auto* driver = dialog->findChild<QComboBox*>("officeAssignDriver");
  EXPECT_EQ(driver->count(), 2);
  // The row names Karim, who is not among the two eligible drivers, and the box starts on the
  // first of them.
  EXPECT_EQ(driver->currentText(), QStringLiteral("Ahmed Samir (#42)"));
  auto* fee = dialog->findChild<QLineEdit*>("officeAssignFee");
  ASSERT_NE(fee, nullptr);
  EXPECT_EQ(fee->text(), QStringLiteral("20"));
  auto* help = dialog->findChild<QLabel*>("officeAssignFeeHelp");
  // The warning follows the text as it is typed. 14.99 is below the limit and 15 is not, the same
  // limit as for the color of the card's fee pill.
  fee->setText(QStringLiteral("14.99"));
  EXPECT_EQ(help->text(), QStringLiteral("⚠️ Warning: Delivery fee is less than 15 EGP"));
  fee->setText(QStringLiteral("15"));
  EXPECT_EQ(help->text(), QStringLiteral("Specify delivery fee for this store order"));
  dialog->findChild<QLineEdit*>("officeAssignNotes")->setText(QStringLiteral("  Ring twice "));
  const int reloadsBefore = int(service.requestsTo("GET", "/api/delivery-office/members").size());
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/3/assign").size(), 1);
  // The request carries the user id 42, the edited fee instead of the offered 20, and the notes
  // without their outer spaces.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/3/assign").front().json(),
            std::optional<Json>(Json{{"delivery_id", 42}, {"delivery_fee", 15.0}, {"notes", "Ring twice"}}));
  QTRY_COMPARE(snackText(), QStringLiteral("Order assigned successfully."));
  // Read without polling, so the members must already have been asked for again when the message
  // appears.
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/members").size()), reloadsBefore + 1);  // the full reload
}

TEST_F(OfficeBoardTest, AfterAFailedMembersLoadAssignSaysWhyAndAsksForTheMembersAgain) {
  service.on("GET", "/api/delivery-office/members",
             FakeResponse::json(500, Json{{"message", "Members are unavailable right now."}}));
  open();
  // Lets the failed members answer arrive, so that the click meets a finished failure and not a
  // load still running.
  QTest::qWait(30);
  // Must be in place before the click, because the click itself asks for the members again.
  service.on("GET", "/api/delivery-office/members", FakeResponse::json(200, boardMembers()));
  cardOf("ORD-2")->findChild<QPushButton*>("officeCardAssign")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Members are unavailable right now."));
  EXPECT_EQ(shownDialog("officeAssignDialog"), nullptr);
  // The failed request from opening and the one caused by the click. The first click just explains
  // the failure; a second one is needed to open the dialog.
  QTRY_COMPARE(service.requestsTo("GET", "/api/delivery-office/members").size(), 2);
  QTest::qWait(30);
  cardOf("ORD-2")->findChild<QPushButton*>("officeCardAssign")->click();
  QTRY_VERIFY(shownDialog("officeAssignDialog") != nullptr);
  EXPECT_EQ(shownDialog("officeAssignDialog")->findChild<QComboBox*>("officeAssignDriver")->count(), 2);
  // Not a store's request: no fee field.
  EXPECT_EQ(shownDialog("officeAssignDialog")->findChild<QLineEdit*>("officeAssignFee"), nullptr);
  // Closes the dialog, so it isn't left among the top-level windows that `shownDialog()` searches.
  shownDialog("officeAssignDialog")->reject();
}

TEST_F(OfficeBoardTest, ANegativeFeeIsRefusedInTheDialogAndNothingIsSent) {
  activeRows = Json::array({boardRow("9", "confirmed", "", "seller_delivery_request")});
  open();
  cardOf("ORD-9")->findChild<QPushButton*>("officeCardAssign")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownDialog("officeAssignDialog")) != nullptr);
  // A negative fee can be read as a number but isn't valid, so the dialog stays open with an error
  // under the field.
  dialog->findChild<QLineEdit*>("officeAssignFee")->setText(QStringLiteral("-5"));
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  QTest::qWait(30);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->findChild<QLabel*>("officeAssignFeeError")->isVisibleTo(dialog));
  EXPECT_EQ(dialog->findChild<QLabel*>("officeAssignFeeError")->text(), QStringLiteral("Enter a valid delivery fee."));
  EXPECT_TRUE(service.requestsTo("POST", "/api/delivery-office/orders/9/assign").isEmpty());
  // An unreadable fee sends the assignment without one.
  service.on("POST", "/api/delivery-office/orders/9/assign", FakeResponse::json(200, Json::object()));
  // The comma makes this no readable number. The body then has no `delivery_fee` at all: neither
  // 12.5 nor the 20 offered at first.
  dialog->findChild<QLineEdit*>("officeAssignFee")->setText(QStringLiteral("12,5"));
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/9/assign").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/9/assign").front().json(),
            std::optional<Json>(Json{{"delivery_id", 42}}));
}

TEST_F(OfficeBoardTest, ConfirmAsksThePreparationTimeAndStaysBusyUntilTheReloadEnds) {
  service.on("POST", "/api/delivery-office/orders/1/confirm", FakeResponse::json(200, Json::object()));
  open();
  cardOf("ORD-1")->findChild<QPushButton*>("officeCardConfirm")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownDialog("officePrepDialog")) != nullptr);
  EXPECT_TRUE(dialog->findChild<QPushButton*>("officePrepChip15")->isChecked());
  // Cancelling must send nothing and leave the button usable, so the same card can be confirmed
  // right after.
  dialog->findChild<QPushButton*>("officePrepCancel")->click();
  QTest::qWait(30);
  EXPECT_TRUE(service.requestsTo("POST", "/api/delivery-office/orders/1/confirm").isEmpty());
  EXPECT_TRUE(cardOf("ORD-1")->findChild<QPushButton*>("officeCardConfirm")->isEnabled());

  // Set after the lists are loaded: the confirmation itself is answered at once, while the reload
  // that follows hangs for 3 seconds on the clock.
  hold = 3s;  // the reload after the confirmation
  const int before = ordersRequests();
  cardOf("ORD-1")->findChild<QPushButton*>("officeCardConfirm")->click();
  QTRY_VERIFY((dialog = shownDialog("officePrepDialog")) != nullptr);
  dialog->findChild<QPushButton*>("officePrepChip45")->click();
  dialog->findChild<QPushButton*>("officePrepConfirm")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/1/confirm").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/1/confirm").front().json(),
            std::optional<Json>(Json{{"prep_minutes", 45}}));
  QTRY_VERIFY(screen->isConfirming("1"));
  QTRY_VERIFY(cardOf("ORD-1") && !cardOf("ORD-1")->findChild<QPushButton*>("officeCardConfirm")->isEnabled());
  // Called directly because the button is disabled by now. The row is a new object with the same
  // id, so the refusal has to go by the id and not by the object or the button.
  runDetached(screen->confirmOrder(cardRow(boardRow("1", "pending"))));  // a second tap meanwhile
  QTest::qWait(30);
  EXPECT_EQ(shownDialog("officePrepDialog"), nullptr);
  QTRY_COMPARE(ordersRequests(), before + 3);  // the reload's groups, held
  // The service has accepted the confirmation, yet the order stays busy: the state ends with the
  // reload, and so does the wait for the message.
  EXPECT_TRUE(screen->isConfirming("1"));
  clock.advance(3s);
  QTRY_COMPARE(snackText(), QStringLiteral("Order confirmed."));
  EXPECT_FALSE(screen->isConfirming("1"));
}

// While an assignment and an unassignment run and the board reloads, it keeps showing the lists it
// has: every rebuild shows the source filter, the tabs and the cards at once, never a board
// without them until a later turn of the event loop (which is drawn, and pictured under a dialog,
// as an empty page).
TEST_F(OfficeBoardTest, EveryRebuildAroundAnAssignmentAndAnUnassignmentShowsTheWholeBoardAtOnce) {
  service.on("POST", "/api/delivery-office/orders/3/assign", FakeResponse::json(200, Json::object()));
  service.on("POST", "/api/delivery-office/orders/3/unassign", FakeResponse::json(200, Json::object()));
  open();
  QStringList missing;
  int rebuilds = 0;
  // Runs inside the signal, before the event loop gets another turn, so it sees the board exactly
  // as the rebuild left it.
  QObject::connect(screen, &DeliveryOfficeOrdersScreen::rebuilt, screen, [&] {
    ++rebuilds;
    for (const char* part : {"officeSourceFilter", "officeTabs", "officeTabPage", "officeOrderCard"}) {
      bool visible = false;
      // Asks for real visibility, not visibility relative to the screen. One visible widget of a
      // name is enough, since hidden tabs have parts of the same name.
      for (QWidget* widget : screen->findChildren<QWidget*>(QString::fromLatin1(part))) visible = visible || widget->isVisible();
      // Collected instead of failing on the spot, so the message lists each rebuild and the part
      // it lacked.
      if (!visible) missing << QStringLiteral("rebuild %1: no %2").arg(rebuilds).arg(QString::fromLatin1(part));
    }
  });
  cardOf("ORD-3")->findChild<QPushButton*>("officeCardAssign")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownDialog("officeAssignDialog")) != nullptr);
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Order assigned successfully."));
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
  // The assignment has been judged; what is collected from here on belongs to the unassignment.
  missing.clear();
  // The button must be enabled again, as a click on a disabled one would do nothing and no dialog
  // would come.
  QTRY_VERIFY(cardOf("ORD-3") && cardOf("ORD-3")->findChild<QWidget*>("officeCardUnassign") &&
              cardOf("ORD-3")->findChild<QWidget*>("officeCardUnassign")->isEnabled());
  // Pressed by its own click: the snack bar of the assignment stands over the card's corner.
  cardOf("ORD-3")->findChild<QToolButton*>("officeCardUnassign")->click();
  QTRY_VERIFY((dialog = shownDialog("officeUnassignDialog")) != nullptr);
  dialog->findChild<QPushButton*>("officeUnassignConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Driver unassigned and order re-dispatched successfully."));
  // Guards against an empty proof: with no rebuilds counted, the list of absent parts would be
  // empty too.
  EXPECT_GE(rebuilds, 4);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OfficeBoardTest, AFailedReloadAfterAnActionTellsItsOwnTextAndTheListsStayUnderTheNotice) {
  service.on("POST", "/api/delivery-office/orders/3/driver-paid", FakeResponse::json(200, Json::object()));
  open();
  // From here the lists fail while the payment change still succeeds, so the error can come from
  // the reload alone.
  failOrders = true;
  // Focus and the space key show that the driver line can be used without a mouse. The order isn't
  // marked as paid, so the change sends true.
  cardOf("ORD-3")->findChild<QWidget*>("officeCardDriverLine")->setFocus();
  QTest::keyClick(cardOf("ORD-3")->findChild<QWidget*>("officeCardDriverLine"), Qt::Key_Space);
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/3/driver-paid").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/3/driver-paid").front().json(),
            std::optional<Json>(Json{{"driver_paid_store", true}}));
  // The text comes from the failed reload's answer and takes the place of the success message. The
  // cards loaded before stay, with a hint.
  QTRY_COMPARE(snackText(), QStringLiteral("Maintenance"));
  QTRY_VERIFY(screen->findChild<QWidget*>("officeOrdersSyncHint") != nullptr);
  QTRY_COMPARE(cardNumbers(), (QStringList{"ORD-1", "ORD-2", "ORD-3"}));
}

// The driver line of a store's request changes whether the driver paid the store; only a click
// elsewhere on the card opens the order, so its page never shows the state from before the change.
TEST_F(OfficeBoardTest, AClickOnThePaidLineChangesThePaymentWithoutOpeningTheOrder) {
  service.on("POST", "/api/delivery-office/orders/3/driver-paid", FakeResponse::json(200, Json::object()));
  open();
  struct Case {
    const char* target;
    int payments;
    std::string pushed;
  };
  // The counts are running totals, so the order of the cases matters: two clicks on the driver
  // line make two payments, and the third click adds none but opens the order. The service's rows
  // don't change, so order 3 looks unpaid again after each reload.
  const Case cases[] = {
      {"officeCardPaidPill", 1, ""},
      {"officeCardDriverText", 2, ""},
      {"officeCardFigures", 2, "/delivery-office/orders/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // The card as built once the last change ended (while a change runs the line takes no taps).
    QTRY_VERIFY(cardOf("ORD-3") && cardOf("ORD-3")->findChild<QWidget*>("officeCardPaidPill") &&
                !cardOf("ORD-3")->findChild<QWidget*>("officeCardDriverBusy"));
    auto* target = cardOf("ORD-3")->findChild<QWidget*>(QString::fromLatin1(c.target));
    ASSERT_NE(target, nullptr);
    // Clicks near the left edge at half height, inside the named part itself.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    QTRY_COMPARE(int(service.requestsTo("POST", "/api/delivery-office/orders/3/driver-paid").size()), c.payments);
    // Waits for the change to end before the navigation is checked, so a late push would not slip
    // into the next case.
    QTRY_VERIFY(!screen->isChangingPaid("3"));
    QTRY_COMPARE(snackText(), QStringLiteral("Payment status updated successfully."));
    EXPECT_EQ(navigator.pushed.join(QLatin1Char(' ')).toStdString(), c.pushed);
  }
}

TEST_F(OfficeBoardTest, UnassignWithABlankReasonSendsAnEmptyObject) {
  service.on("POST", "/api/delivery-office/orders/3/unassign", FakeResponse::json(200, Json::object()));
  open();
  QTest::mouseClick(cardOf("ORD-3")->findChild<QWidget*>("officeCardUnassign"), Qt::LeftButton);
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownDialog("officeUnassignDialog")) != nullptr);
  dialog->findChild<QLineEdit*>("officeUnassignReason")->setText(QStringLiteral("   "));
  dialog->findChild<QPushButton*>("officeUnassignConfirm")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/3/unassign").size(), 1);
  // A reason of spaces counts as none: the body is an empty object, not one with an empty reason
  // in it.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/3/unassign").front().json(), std::optional<Json>(Json::object()));
  QTRY_COMPARE(snackText(), QStringLiteral("Driver unassigned and order re-dispatched successfully."));
}

}  // namespace
}  // namespace kivo::office
