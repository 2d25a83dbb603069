/*
 * Runs the settlements screen as manager, supervisor, customer service and driver against a fake
 * HTTP service, checking what each role sees and what each step sends. A test picks the role with
 * viewAs(), registers answers with serve() and serveMembers(), then calls open(), which builds a
 * new screen and waits for its list. Clicks lead to dialogs, POST requests and snack bar messages,
 * which are awaited by polling because they come on later event loop turns. The clock is fixed, so
 * "today" is a known date, and a recording navigator captures the routes pushed.
 */
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlements_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlement_dialogs.h"
#include "features/dashboard/presentation/widgets/office_settlement_card.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace kivo::office {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Must fall on the same day as kSettlementToday. Noon UTC leaves the widest margin: the local date
// is still the 15th in zones up to 12 hours behind and less than 12 hours ahead.
const QDateTime kSettlementNoon = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
constexpr const char* kSettlementToday = "2026-12-15";

// The figures fit together: 10 percent of 1150 is 115, and 1150 less 115 is the net 1035. The
// difference of -20 is not part of that net. The default date is the day before the fixed clock,
// so a row counts as today's only when a test passes kSettlementToday.
Json settlementRow(int id, const char* status, const char* date = "2026-12-14", const char* driver = "Karim Mostafa") {
  return Json{{"id", id},
              {"delivery_id", 3006},
              {"settlement_date", date},
              {"status", status},
              {"order_count", 6},
              {"gross_collected", 1150},
              {"difference_amount", -20},
              {"commission_rate", 10},
              {"commission_amount", 115},
              {"manual_deduction_amount", 0},
              {"manual_deduction_reason", ""},
              {"late_deduction_amount", 0},
              {"net_amount", 1035},
              {"driver_name", driver},
              {"orders", Json::array()}};
}

// Looks first among the top-level windows, then among the children of the active window, which
// covers a dialog embedded in its parent. The visibility check skips a dialog that was closed but
// not yet deleted.
QDialog* settlementDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  for (QDialog* dialog : QApplication::activeWindow() ? QApplication::activeWindow()->findChildren<QDialog*>() : QList<QDialog*>()) {
    if (dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

// Members are destroyed in reverse order, so host goes before the navigator attached to it, and
// the client, service and clock outlive both. The screen is a raw pointer that open() and the
// destructor delete.
class OfficeSettlementsTest : public ::testing::Test {
protected:
  OfficeSettlementsTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    clock.setNow(kSettlementNoon);
    ScreenNavigator::attach(&host, &navigator);
    viewAs("manager");
    // A catch-all success for the steps on a settlement. A test that needs another outcome
    // registers the exact path on top of it, as the bulk confirmation does.
    service.on("POST", "/api/delivery-office/settlements/*", FakeResponse::json(200, Json{{"message", "ok"}}));
  }
  ~OfficeSettlementsTest() override {
    // Closes dialogs left open, for example by a failed check, while the screen they belong to
    // still exists.
    for (QDialog* dialog : host.findChildren<QDialog*>()) dialog->reject();
    delete screen;
  }

  // Call this before open(), so that the screen is built for the role. Leaving out the rate also
  // clears one set earlier.
  void viewAs(const char* role, std::optional<double> rate = std::nullopt) {
    user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), rate};
  }
  void serve(const Json& settlements) {
    service.on("GET", "/api/delivery-office/settlements", FakeResponse::json(200, Json{{"settlements", settlements}}));
  }
  void serveMembers(const Json& members) {
    service.on("GET", "/api/delivery-office/members", FakeResponse::json(200, Json{{"members", members}}));
  }

  // Can be called repeatedly in one test: the previous screen is deleted and a new one is built
  // with the current role, answers and locale. Returns once the load has ended, whether it
  // succeeded or failed.
  void open(bool waitForList = true) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    // Reads the fixture's user at the time of each call and hands out a copy, so the screen sees
    // the role set last.
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    delete screen;
    screen = new DeliveryOfficeSettlementsManageScreen(std::move(deps), &host);
    host.resize(900, 1600);
    screen->resize(900, 1600);
    host.show();
    screen->show();
    if (waitForList) QTRY_VERIFY(screen->shownLoadState() != DeliveryOfficeSettlementsManageScreen::LoadState::running);
    // The load state can change before the widgets do, so the loading part must also be gone
    // before a test looks for cards.
    QTRY_VERIFY(shown("officeSettlementsLoading") == nullptr);
    QTest::qWait(30);  // the new parts show on the next turns
  }

  // Passing a card as within limits the search to that card, but visibility is still judged
  // against the whole screen. A null within means the whole screen, so check a card for null
  // before passing it.
  template <typename T = QWidget>
  T* shown(const char* name, QWidget* within = nullptr) const {
    for (T* widget : (within ? within : static_cast<QWidget*>(screen))->findChildren<T*>(QLatin1String(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }
  QList<QWidget*> cards() const {
    QList<QWidget*> found;
    for (QWidget* card : screen->findChildren<QWidget*>("officeSettlementCard")) {
      // The driver's own day card shares this object name but is not a list entry; requiring the
      // settlementId property keeps it out of the count.
      if (card->isVisibleTo(screen) && card->property("settlementId").isValid()) found << card;
    }
    return found;
  }
  QWidget* card(const char* id) const {
    for (QWidget* candidate : cards()) {
      // Compares as text, so it works whether the property holds a number or a string.
      if (candidate->property("settlementId").toString() == QLatin1String(id)) return candidate;
    }
    return nullptr;
  }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }
  QDialog* waitForDialog(const char* name) {
    QDialog* dialog = nullptr;
    // The macro leaves the enclosing function with a plain return when it fails, which a function
    // returning a pointer can't contain. The lambda gives it a void function to leave; after a
    // timeout the result is null.
    [&] { QTRY_VERIFY((dialog = settlementDialog(name)) != nullptr); }();
    return dialog;
  }
  int posts(const char* path) const { return int(service.requestsTo("POST", QString::fromLatin1(path)).size()); }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/settlements")};
  QWidget host;
  DeliveryOfficeSettlementsManageScreen* screen = nullptr;
  AppUser user;
};

TEST_F(OfficeSettlementsTest, EachViewerSeesTheSettlementsAndTheStepsOfTheirRole) {
  serve(Json::array({settlementRow(1, "submitted_to_supervisor"), settlementRow(2, "supervisor_received"), settlementRow(3, "submitted"),
                     settlementRow(4, "submitted_to_manager"), settlementRow(5, " Confirmed "),
                     settlementRow(6, "Submitted_To_Supervisor")}));
  // Whether each control is expected on the card with this id. The order of the flags matters,
  // since the table below fills them by position.
  struct Buttons {
    const char* id;
    bool tick, receive, toManager, confirm, deduct;
  };
  // The header flag stands for the button that submits today's settlement. The buttons list names
  // just the cards worth checking, so it can be shorter than the number of cards.
  struct Case {
    const char* role;
    int cards;
    bool header;
    std::vector<Buttons> buttons;
  };
  // For the manager, row 5 offers nothing: " Confirmed " counts as confirmed despite its spaces
  // and capital. Row 6 can still be ticked and deducted from, but not confirmed, the same as row
  // 1.
  const Case cases[] = {
      {"manager", 6, false,
       {{"1", true, false, false, false, true}, {"3", true, false, false, true, true}, {"4", true, false, false, true, true},
        {"5", false, false, false, false, false}, {"6", true, false, false, false, true}}},
      // The step tests compare exactly: "Submitted_To_Supervisor" offers nothing.
      {"supervisor", 5, true,
       {{"1", false, true, false, false, false}, {"2", false, false, true, false, false}, {"3", false, false, false, false, false},
        {"6", false, false, false, false, false}}},
      {"customer_service", 5, false, {{"1", false, false, false, false, false}, {"4", false, false, false, false, false}}},
      {"driver", 5, false, {{"3", false, false, false, false, false}}},
  };
  for (const Case& c : cases) {
    viewAs(c.role);
    open();
    EXPECT_EQ(cards().size(), c.cards) << c.role;
    EXPECT_EQ(shown("officeSettlementsSubmitToday") != nullptr, c.header) << c.role;
    EXPECT_EQ(shown("officeSettlementsBulkConfirm") != nullptr, QLatin1String(c.role) == QLatin1String("manager")) << c.role;
    // List cards carry the same object name, so the first half holds for the other roles too. The
    // lookup by type is what singles out the driver's day card.
    EXPECT_EQ(shown("officeSettlementCard") != nullptr && shown<OfficeSettlementCard>("officeSettlementCard") != nullptr,
              QLatin1String(c.role) == QLatin1String("driver"))
        << c.role;
    for (const Buttons& b : c.buttons) {
      QWidget* one = card(b.id);
      // Has to stop the test here: with a null card, shown() would search the whole screen and
      // could find the buttons of another card.
      ASSERT_NE(one, nullptr) << c.role << b.id;
      EXPECT_EQ(shown("officeSettlementSelect", one) != nullptr, b.tick) << c.role << b.id;
      EXPECT_EQ(shown("officeSettlementReceive", one) != nullptr, b.receive) << c.role << b.id;
      EXPECT_EQ(shown("officeSettlementSubmitToManager", one) != nullptr, b.toManager) << c.role << b.id;
      EXPECT_EQ(shown("officeSettlementConfirm", one) != nullptr, b.confirm) << c.role << b.id;
      EXPECT_EQ(shown("officeSettlementDeduct", one) != nullptr, b.deduct) << c.role << b.id;
    }
  }
}

TEST_F(OfficeSettlementsTest, TheDriverCardReadsTodaysSettlementFromTheClock) {
  viewAs("driver", 12.5);
  struct Case {
    Json settlements;
    const char* state;
    bool enabled;
    int pills;
  };
  // The pill counts add up: 2 are there without settlements, today's settlement adds 4, and a
  // listed settlement of another date adds 1. So the second case has 2 + 4 + 1 = 7, and the last,
  // whose date starts with a space and so isn't today, has 2 + 1 = 3.
  const Case cases[] = {
      {Json::array(), "Not submitted", true, 2},
      // Today's "rejected" may be handed over again; the latest (yesterday's) is listed.
      {Json::array({settlementRow(9, "confirmed", "2026-12-16"), settlementRow(8, "rejected", kSettlementToday)}), "Not submitted", true, 7},
      {Json::array({settlementRow(8, "Submitted_To_Manager", kSettlementToday)}), "Waiting manager", false, 6},
      {Json::array({settlementRow(8, "CONFIRMED", kSettlementToday)}), "Confirmed", false, 6},
      // Only a settlement dated exactly today counts.
      {Json::array({settlementRow(8, "submitted", " 2026-12-15")}), "Not submitted", true, 3},
  };
  for (const Case& c : cases) {
    serve(c.settlements);
    open();
    auto* dayCard = shown<OfficeSettlementCard>("officeSettlementCard");
    ASSERT_NE(dayCard, nullptr) << c.state;
    EXPECT_EQ(dayCard->stateText(), QLatin1String(c.state));
    EXPECT_EQ(dayCard->submitButton()->isEnabled(), c.enabled) << c.state;
    const QStringList pills = dayCard->pillTexts();
    EXPECT_EQ(pills.size(), c.pills) << pills.join(QStringLiteral(" | ")).toStdString();
    // The rate comes from the user's office context, not from the rows, which say 10. value()
    // gives an empty string for a missing pill, so a short list fails the comparison instead of
    // crashing.
    EXPECT_EQ(pills.value(0), QStringLiteral("Rate: 12.50%"));
    if (c.pills >= 6) {
      EXPECT_EQ(pills.value(3), QStringLiteral("Today delivery work: 1150.00 EGP"));
      // The net is the stored 1035.00, not a new calculation: at the driver's 12.5 percent it
      // would be 1150 - 143.75 = 1006.25.
      EXPECT_EQ(pills.value(5), QStringLiteral("Net: 1035.00 EGP"));
    }
  }
}

TEST_F(OfficeSettlementsTest, AFailedListShowsItsFailureWithRetryAndNoHandOver) {
  for (const char* role : {"manager", "driver"}) {
    viewAs(role);
    service.on("GET", "/api/delivery-office/settlements",
               FakeResponse::json(500, Json{{"errors", {{"day", Json::array({" The ledger is closed. "})}}}}));
    open();
    auto* failed = shown<DashboardEmptyState>("officeSettlementsFailed");
    ASSERT_NE(failed, nullptr) << role;
    EXPECT_EQ(failed->title(), QStringLiteral("Could not load settlements"));
    // The body has no "message", so the text comes from the first entry under "errors", with its
    // outer spaces trimmed.
    EXPECT_EQ(failed->message(), QStringLiteral("The ledger is closed."));
    EXPECT_EQ(shown("officeSettlementsEmpty"), nullptr);
    // While the list is unknown, nobody can tell whether today was already handed over, so the
    // driver gets neither the button nor the card.
    EXPECT_EQ(shown("officeSettlementSubmit"), nullptr) << role;
    EXPECT_EQ(shown<OfficeSettlementCard>("officeSettlementCard"), nullptr) << role;

    serve(Json::array({settlementRow(3, "submitted")}));
    // The clock isn't advanced, so the reload comes from this press.
    shown<QPushButton>("officeSettlementsRetry")->click();
    QTRY_VERIFY(card("3") != nullptr);
    EXPECT_EQ(shown("officeSettlementsFailed"), nullptr);
  }
  // An empty list is still "No settlements yet".
  serve(Json::array());
  open();
  EXPECT_NE(shown("officeSettlementsEmpty"), nullptr);
}

TEST_F(OfficeSettlementsTest, AnUnreadableDeductionIsRefusedAndABlankOneClearsIt) {
  Json row = settlementRow(3, "submitted");
  // The existing deduction fills the dialog, and its reason "Late" is what the accepted cases send
  // back unchanged.
  row["manual_deduction_amount"] = 25;
  row["manual_deduction_reason"] = "Late";
  serve(Json::array({row}));
  open();
  // An empty sent means the input must be refused with a message and without a request.
  struct Case {
    const char* typed;
    std::optional<Json> sent;
  };
  // A comma, letters and a negative amount are refused. A blank amount is valid and means 0, which
  // clears the deduction, and outer spaces are ignored.
  const Case cases[] = {{"12,5", std::nullopt},
                        {"abc", std::nullopt},
                        {"-3", std::nullopt},
                        {"", Json{{"amount", 0.0}, {"reason", "Late"}}},
                        {" 7.5 ", Json{{"amount", 7.5}, {"reason", "Late"}}}};
  // A running total, because the request log isn't cleared between cases; a refused case must
  // leave it unchanged.
  int sent = 0;
  for (const Case& c : cases) {
    // After an accepted deduction the button may be disabled or its card replaced for a while, so
    // the next case waits for a usable one.
    QTRY_VERIFY(card("3") != nullptr && shown<QPushButton>("officeSettlementDeduct", card("3")) != nullptr &&
                shown<QPushButton>("officeSettlementDeduct", card("3"))->isEnabled());
    shown<QPushButton>("officeSettlementDeduct", card("3"))->click();
    QDialog* dialog = waitForDialog("officeDeductionDialog");
    auto* amount = dialog->findChild<QLineEdit*>("officeDeductionAmount");
    // Each case starts from 25.0 again because the served list stays the same even after a
    // deduction was accepted.
    EXPECT_EQ(amount->text(), QStringLiteral("25.0"));
    amount->setText(QString::fromUtf8(c.typed));
    dialog->findChild<QPushButton*>("officeDeductionSave")->click();
    if (c.sent) {
      ++sent;
      QTRY_COMPARE(posts("/api/delivery-office/settlements/3/deduct"), sent);
      EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/settlements/3/deduct").back().json(), c.sent);
      QTRY_COMPARE(snackText(), QStringLiteral("Deduction applied."));
    } else {
      QTRY_COMPARE(snackText(), QStringLiteral("Enter a valid settlement amount."));
      EXPECT_EQ(posts("/api/delivery-office/settlements/3/deduct"), sent) << c.typed;
    }
    // Two cases in a row expect the same text. Without dismissing the bar, the next case could
    // pass on the message of the one before.
    KivoSnackBar::current(screen)->dismiss();
  }
}

TEST_F(OfficeSettlementsTest, BulkConfirmationSendsTheTicksInOrderAndEmptiesThemOnlyOnSuccess) {
  serve(Json::array({settlementRow(1, "submitted_to_supervisor"), settlementRow(3, "submitted"), settlementRow(7, "declared")}));
  open();
  shown<QPushButton>("officeSettlementsBulkConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Select at least one settlement."));
  // An empty selection is turned down on the screen itself, before anything is sent.
  EXPECT_EQ(posts("/api/delivery-office/settlements/confirm-bulk"), 0);

  shown<QCheckBox>("officeSettlementSelect", card("7"))->click();
  shown<QCheckBox>("officeSettlementSelect", card("1"))->click();
  shown<QCheckBox>("officeSettlementSelect", card("3"))->click();
  shown<QCheckBox>("officeSettlementSelect", card("1"))->click();  // unticked again
  // The selection keeps the order of ticking: 7, 1, 3 without 1 is 7, 3, while the list shows 3
  // before 7.
  EXPECT_EQ(screen->selection(), QStringList({QStringLiteral("7"), QStringLiteral("3")}));

  // A single confirmation and its reload keep the ticks.
  shown<QPushButton>("officeSettlementConfirm", card("3"))->click();
  shown<QPushButton>("officeSettlementConfirm", card("3"))->click();  // a second press while it runs
  QTRY_COMPARE(snackText(), QStringLiteral("Settlement confirmed."));
  EXPECT_EQ(posts("/api/delivery-office/settlements/3/confirm"), 1);
  // The cards may be rebuilt by the reload, so both the card and its box are looked up again on
  // each try.
  QTRY_VERIFY(card("3") != nullptr && shown<QCheckBox>("officeSettlementSelect", card("3")) != nullptr &&
              shown<QCheckBox>("officeSettlementSelect", card("3"))->isChecked());

  // Replaces the catch-all success for this one path, so the refusal and its own message reach the
  // screen.
  service.on("POST", "/api/delivery-office/settlements/confirm-bulk", FakeResponse::json(422, Json{{"message", "Settlement 7 is open."}}));
  QTRY_VERIFY(shown<QPushButton>("officeSettlementsBulkConfirm") != nullptr);
  shown<QPushButton>("officeSettlementsBulkConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Settlement 7 is open."));
  // The selection holds strings, but the request must carry numbers, in ticking order.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/settlements/confirm-bulk").back().json(),
            std::optional<Json>(Json{{"settlement_ids", Json::array({7, 3})}}));
  // A refusal keeps both ticks, so the manager can try again without selecting anew.
  EXPECT_EQ(screen->selection().size(), 2);

  service.on("POST", "/api/delivery-office/settlements/confirm-bulk", FakeResponse::json(200, Json{{"message", "ok"}}));
  // Counted just before the press, so that the check at the end can show that success causes
  // exactly one reload.
  const int loads = int(service.requestsTo("GET", "/api/delivery-office/settlements").size());
  QTRY_VERIFY(shown<QPushButton>("officeSettlementsBulkConfirm") != nullptr && shown<QPushButton>("officeSettlementsBulkConfirm")->isEnabled());
  shown<QPushButton>("officeSettlementsBulkConfirm")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Bulk confirmation completed."));
  EXPECT_TRUE(screen->selection().isEmpty());
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/settlements").size()), loads + 1);
}

TEST_F(OfficeSettlementsTest, TheDriversHandOverNamesAReceiverOnlyWhenThereIsOne) {
  viewAs("driver");
  serve(Json::array());
  struct Case {
    Json members;
    const char* typed;
    std::optional<Json> body;  // none: refused, the dialog kept
    // Null means no member can receive the money, so the dialog must not have a receiver box at
    // all.
    const char* firstEntry;
  };
  const Json manager{{"user_id", 3003}, {"role", "manager"}, {"status", "active"}, {"user", {{"name", "Hany Said"}}}};
  // Has a text id and an empty name: the entry falls back to "#S-9", and the id is sent as the
  // string it is.
  const Json supervisor{{"user_id", "S-9"}, {"role", "supervisor"}, {"status", "active"}, {"user", {{"name", ""}}}};
  const Json away{{"user_id", 3004}, {"role", "supervisor"}, {"status", "suspended"}, {"user", {{"name", "Mai"}}}};
  // In the first case the suspended member isn't offered, so the body has no receiver key, and the
  // amount in Arabic digits with the Arabic decimal sign is read as 12.5. In the second, the entry
  // listed first is sent although the test never picks one.
  const Case cases[] = {
      {Json::array({away}), "١٢٫٥", Json{{"settlement_date", kSettlementToday}, {"actual_amount", 12.5}}, nullptr},
      {Json::array({supervisor, manager}), " 1150 ",
       Json{{"settlement_date", kSettlementToday}, {"receiver_user_id", "S-9"}, {"actual_amount", 1150.0}}, "#S-9 (supervisor)"},
      {Json::array({manager}), "12,5", std::nullopt, "Hany Said (manager)"},
  };
  int sent = 0;
  for (const Case& c : cases) {
    serveMembers(c.members);
    open();
    QTRY_VERIFY(shown<QPushButton>("officeSettlementSubmit") != nullptr);
    QPushButton* handOver = shown<QPushButton>("officeSettlementSubmit");
    handOver->click();
    handOver->click();  // a second press while the members load
    QDialog* dialog = waitForDialog("officeDeclarationDialog");
    auto* receiver = dialog->findChild<QComboBox*>("officeDeclarationReceiver");
    EXPECT_EQ(receiver != nullptr, c.firstEntry != nullptr);
    if (receiver) {
      EXPECT_EQ(receiver->itemText(0), QString::fromUtf8(c.firstEntry));
    }
    dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QString::fromUtf8(c.typed));
    dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
    if (!c.body) {
      // Leaves time for a wrong close or request to happen before checking that the dialog stayed
      // open.
      QTest::qWait(20);
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_FALSE(static_cast<OfficeDeclarationDialog*>(dialog)->amountError().isEmpty());
      dialog->reject();
      // The hand-over ends only after the rejected dialog has returned, so wait for that before
      // counting requests.
      QTRY_VERIFY(!screen->isDeclaring());
      EXPECT_EQ(posts("/api/delivery-office/settlements/submit"), sent);
      continue;
    }
    ++sent;
    QTRY_COMPARE(posts("/api/delivery-office/settlements/submit"), sent);
    QTRY_COMPARE(snackText(), QStringLiteral("Daily settlement submitted."));
    KivoSnackBar::current(screen)->dismiss();
    EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/settlements/submit").back().json(), c.body);
    // Here sent is 1, as it starts from 0 in each pass, so this shows that the double press loaded
    // the members just once.
    EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery-office/members").size()), sent);
    // Log and counter must be reset together; otherwise the next pass would compare its count with
    // requests from this one.
    service.clearRequests();
    sent = 0;
  }
}

TEST_F(OfficeSettlementsTest, ASupervisorRecordsADriversSettlementWithoutAReceiver) {
  viewAs("supervisor");
  serve(Json::array({settlementRow(1, "submitted_to_supervisor")}));
  // Only 3012 may be offered: 3010 is still pending, and the role of 3006 is written "Driver",
  // which the exact comparison doesn't accept.
  serveMembers(Json::array({Json{{"user_id", 3010}, {"role", "driver"}, {"status", "pending"}, {"user", {{"name", "New"}}}},
                            Json{{"user_id", 3012}, {"role", "driver"}, {"status", "active"}, {"user", {{"name", ""}}}},
                            Json{{"user_id", 3006}, {"role", "Driver"}, {"status", "active"}, {"user", {{"name", "Karim"}}}}}));
  open();
  shown<QPushButton>("officeSettlementsSubmitToday")->click();
  QDialog* dialog = waitForDialog("officeDriverSettlementDialog");
  auto* driver = dialog->findChild<QComboBox*>("officeDriverSettlementDriver");
  ASSERT_EQ(driver->count(), 1);  // "Driver" is no driver
  EXPECT_EQ(driver->itemText(0), QStringLiteral("#3012"));
  auto* amount = dialog->findChild<QLineEdit*>("officeDriverSettlementAmount");
  amount->setText(QStringLiteral("abc"));
  dialog->findChild<QPushButton*>("officeDriverSettlementSubmit")->click();
  QTest::qWait(20);
  // A refused amount keeps the dialog open, and the same dialog is then corrected and submitted.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(posts("/api/delivery-office/settlements/submit"), 0);
  amount->setText(QStringLiteral("980"));
  dialog->findChild<QLineEdit*>("officeDriverSettlementNotes")->setText(QStringLiteral(" cash "));
  dialog->findChild<QPushButton*>("officeDriverSettlementSubmit")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Settlement submitted for manager confirmation."));
  // The whole body is compared, so an added receiver key would fail the test. The id stays a
  // number, and the notes are sent trimmed.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/settlements/submit").back().json(),
            std::optional<Json>(Json{{"settlement_date", kSettlementToday}, {"delivery_id", 3012}, {"actual_amount", 980.0}, {"notes", "cash"}}));

  // The receive step, pressed twice, sends once.
  QTRY_VERIFY(card("1") != nullptr && shown<QPushButton>("officeSettlementReceive", card("1")) != nullptr);
  // The button is looked up for each press instead of being kept, since the card may be replaced
  // after a reload.
  shown<QPushButton>("officeSettlementReceive", card("1"))->click();
  shown<QPushButton>("officeSettlementReceive", card("1"))->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Settlement received."));
  EXPECT_EQ(posts("/api/delivery-office/settlements/1/supervisor-confirm"), 1);
}

TEST_F(OfficeSettlementsTest, DetailsOpenAnOrderAndTheGapReadsGapInArabic) {
  // With an empty driver name, the card falls back to the delivery id, shown as "#3006".
  Json row = settlementRow(3, "submitted", "2026-12-14", "");
  // The first order has a usable id that differs from its display id, so the route shows which one
  // is used. The second has an id of just a space.
  row["orders"] = Json::array({Json{{"order_id", "ORD-9"}, {"display_id", "#9"}, {"status", "delivered"}, {"total_amount", 80}},
                               Json{{"order_id", " "}, {"display_id", "#10"}, {"status", "delivered"}}});
  serve(Json::array({row}));
  open();
  EXPECT_EQ(shown<QLabel>("officeSettlementDriver", card("3"))->text(), QStringLiteral("#3006"));
  QTest::mouseClick(shown("officeSettlementTitle", card("3")), Qt::LeftButton);
  QDialog* dialog = waitForDialog("officeSettlementDetailsDialog");
  QList<QWidget*> rows = dialog->findChildren<QWidget*>("officeSettlementOrderRow");
  ASSERT_EQ(rows.size(), 2);
  QTest::mouseClick(rows[1], Qt::LeftButton);  // a blank order id opens nothing
  // Pressing a row closes the dialog even when there is no order to open.
  QTRY_VERIFY(settlementDialog("officeSettlementDetailsDialog") == nullptr);
  // A push could still follow the closing, so wait briefly before checking that there was none.
  QTest::qWait(20);
  EXPECT_TRUE(navigator.pushed.isEmpty());
  QTest::mouseClick(shown("officeSettlementTitle", card("3")), Qt::LeftButton);
  dialog = waitForDialog("officeSettlementDetailsDialog");
  QWidget* first = nullptr;
  for (QWidget* row : dialog->findChildren<QWidget*>("officeSettlementOrderRow")) {
    // "#10" doesn't contain "#9", so this can match only the row with a usable id, whatever the
    // order of the rows.
    if (row->findChild<QLabel*>("officeSettlementOrderNumber")->text().contains(QStringLiteral("#9"))) first = row;
  }
  ASSERT_NE(first, nullptr);
  QTest::keyClick(first, Qt::Key_Return);  // by keyboard
  // The route is built from the order id "ORD-9", not from the display id "#9". Comparing the
  // whole list also shows that nothing else was pushed.
  QTRY_COMPARE(navigator.pushed, QStringList({QStringLiteral("/delivery-office/orders/ORD-9")}));

  host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  // Builds a new screen with the Arabic locale already set on its host, so this checks a fresh
  // build and not a live switch.
  open();
  const auto plain = [](QString text) { return text.remove(QChar(0x2066)).remove(QChar(0x2069)); };
  // The short gap line keeps the English word "Gap" in Arabic too, while the label of the fact
  // block checked below is translated. The direction marks around the amount are removed first.
  EXPECT_EQ(plain(shown<QLabel>("officeSettlementGap", card("3"))->text()), QStringLiteral("Gap -20.00 EGP"));
  QWidget* gapBlock = shown("officeSettlementFactGap", card("3"));
  ASSERT_NE(gapBlock, nullptr);
  EXPECT_EQ(gapBlock->findChild<QLabel*>("officeKvLabel")->text(), QStringLiteral("الفرق"));
}

}  // namespace
}  // namespace kivo::office
