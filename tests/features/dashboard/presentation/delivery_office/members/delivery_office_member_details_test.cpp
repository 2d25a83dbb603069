/*
 * Runs the delivery office's member details screen against a fake HTTP service, a clock set by
 * hand and a navigator that records what is pushed. A test calls open(), which sets the viewer,
 * registers the member's reply, builds a new screen and waits until its loading view is gone. It
 * then finds widgets by object name through shown(), presses them, and reads the result from the
 * snack bar, the navigator or the requests the service recorded. Viewer and reply are fixture
 * state the new screen works from, so both are in place before it is built.
 */
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_details_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Builds the member page's JSON. The first settlement stays "confirmed", so only the second one,
// which takes settlementStatus, can change what the buttons do.
Json detailsPayload(const char* role, const char* settlementStatus, bool preview) {
  Json details{{"member",
                {{"id", 74},
                 {"user_id", 3012},
                 {"role", role},
                 {"status", "active"},
                 {"commission_rate", 10},
                 {"shift_start", ""},
                 {"shift_end", ""},
                 {"wallet_balance", 40},
                 {"user", {{"name", "Ahmed Samir"}, {"phone", ""}}}}},
               {"summary", {{"total_orders", 12}, {"active_orders", 1}, {"completed_orders", 11}, {"gross_collected", 980}}},
               {"active_orders", Json::array()},
               {"completed_orders", Json::array()},
               {"settlements", Json::array({Json{{"id", 651}, {"delivery_id", 3012}, {"settlement_date", "2026-12-14"}, {"status", "confirmed"}},
                                            Json{{"id", 652}, {"delivery_id", 3012}, {"settlement_date", "2026-12-15"}, {"status", settlementStatus}}})}};
  // Without a preview the key is left out altogether. The 612.5 here is what the settlement dialog
  // later offers as "612.50".
  if (preview) details["current_settlement_preview"] = Json{{"settlement_date", ""}, {"invoice_amount", 612.5}, {"order_count", 4}};
  return details;
}

// Looks below every top-level window, as the dialog is expected to be a child of one. Hidden
// dialogs are passed over, so one closed in an earlier round is not taken for the new one; null
// means none is showing yet, which lets callers poll.
QDialog* detailsDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QDialog* dialog : top->findChildren<QDialog*>(QLatin1String(name))) {
      if (dialog->isVisible()) return dialog;
    }
  }
  return nullptr;
}

class OfficeMemberDetailsTest : public ::testing::Test {
protected:
  OfficeMemberDetailsTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    // The day matches the settlement_date that the settling test expects in its posted bodies.
    clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    // The navigator is attached to the host before any screen is made, because each screen is
    // created as the host's child and its pushes have to end up in navigator.
    ScreenNavigator::attach(&host, &navigator);
    // One wildcard reply serves both the submit and the declare route, so a test tells them apart
    // by the recorded path and not by the answer.
    service.on("POST", "/api/delivery-office/settlements/*", FakeResponse::json(200, Json{{"message", "ok"}}));
  }
  ~OfficeMemberDetailsTest() override {
    // Dialogs still open after a test, also after one that failed midway, are closed before the
    // screen goes away.
    for (QDialog* dialog : host.findChildren<QDialog*>()) dialog->reject();
    delete screen;
  }
  // With std::nullopt the reply registered earlier is kept, which is how a test serves an error
  // page of its own.
  void open(const char* viewer, const std::optional<Json>& details) {
    user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(viewer), QStringLiteral("active"), std::nullopt};
    if (details) service.on("GET", "/api/delivery-office/members/74", FakeResponse::json(200, *details));
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    // The lambda reads the fixture's user each time it is called, so it returns the role set
    // above.
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    // Removing the previous screen first keeps a single screen under the host when a test opens
    // several in a loop. On the first call the pointer is null and delete does nothing.
    delete screen;
    screen = new DeliveryOfficeMemberDetailsScreen(QStringLiteral("74"), std::move(deps), &host);
    host.resize(1100, 1600);
    screen->resize(1100, 1600);
    host.show();
    screen->show();
    // Both conditions are needed: the load state may leave running while the loading widget is
    // still there, and a lookup made then would miss the finished page.
    QTRY_VERIFY(screen->shownLoadState() != DeliveryOfficeMemberDetailsScreen::LoadState::running &&
                shown("officeMemberDetailsLoading") == nullptr);
    QTest::qWait(30);  // the new parts show on the next turns
  }
  template <typename T = QWidget>
  T* shown(const char* name) const {
    // Several widgets may share a name, so the first one not hidden relative to the screen wins.
    // The result is null when there is none, and the tests use that to check for absence.
    for (T* widget : screen->findChildren<T*>(QLatin1String(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }

  // Members are destroyed in reverse order, so the clock, the service and the client declared here
  // outlive the host widget and whatever it still owns.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/members/74")};
  QWidget host;
  DeliveryOfficeMemberDetailsScreen* screen = nullptr;
  AppUser user;
};

TEST_F(OfficeMemberDetailsTest, TheButtonsFollowTheViewerAndTheSettlementWaitingForTheManager) {
  struct Case {
    const char* viewer;
    const char* role;
    const char* status;
    bool settle, confirm, topup;
  };
  // A waiting settlement swaps the manager's settle button for confirm, while a supervisor keeps
  // settle even with one submitted. Customer service gets none of the three, and neither does a
  // manager looking at a member who is not a driver.
  const Case cases[] = {
      {"manager", "driver", "submitted_to_manager", false, true, true},
      {"manager", "driver", "Submitted", true, false, true},  // compared exactly: nothing waits
      {"supervisor", "driver", "submitted", true, false, false},
      {"customer_service", "driver", "submitted", false, false, false},
      {"manager", "supervisor", "submitted", false, false, false},
  };
  for (const Case& c : cases) {
    open(c.viewer, detailsPayload(c.role, c.status, true));
    EXPECT_EQ(shown("officeMemberSettle") != nullptr, c.settle) << c.viewer << c.status;
    EXPECT_EQ(shown("officeMemberConfirmSettlement") != nullptr, c.confirm) << c.viewer << c.status;
    EXPECT_EQ(shown("officeMemberTopup") != nullptr, c.topup) << c.viewer << c.status;
    // Every case carries a preview in its payload, so the member's role alone decides whether it
    // shows.
    EXPECT_EQ(shown("officeMemberPreview") != nullptr, QLatin1String(c.role) == QLatin1String("driver"));
    EXPECT_NE(shown("officeMemberSettlements"), nullptr);
  }
}

// Tab goes through the member's page, its order tables included, without opening an order; an
// order opens on a click or Enter on its row.
TEST_F(OfficeMemberDetailsTest, TabbingThroughTheDetailsOpensNoOrderAndARowOpensOnAClickOrEnter) {
  Json details = detailsPayload("driver", "confirmed", true);
  const auto order = [](const char* id) { return Json{{"order_id", id}, {"display_id", std::string("ORD-") + id}, {"status", "delivered"}}; };
  // The payload's preview has no orders of its own; with one added, all three sections have a row
  // and so a table to reach.
  details["current_settlement_preview"]["orders"] = Json::array({order("6520")});
  details["active_orders"] = Json::array({order("6530"), order("6531")});
  details["completed_orders"] = Json::array({order("6400")});
  open("manager", details);
  QApplication::setActiveWindow(&host);
  // Key focus needs an active window. Without one focusWidget() could stay null and Tab would
  // prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  QList<QTableWidget*> tables;
  for (QWidget* card : screen->findChildren<QWidget*>("officeOrderSectionTable")) {
    if (auto* table = card->findChild<QTableWidget*>(); table && card->isVisibleTo(screen)) tables << table;
  }
  ASSERT_EQ(tables.size(), 3);  // the day's settlement orders, the active and the completed ones
  screen->setFocus();
  QSet<QTableWidget*> reached;
  // The cap of 100 presses ends the loop if Tab never reaches a table. The target is looked up
  // again for every press because the press before it moved the focus.
  for (int press = 0; press < 100 && reached.size() < tables.size(); ++press) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Tab);
    if (auto* table = qobject_cast<QTableWidget*>(QApplication::focusWidget())) reached.insert(table);
  }
  EXPECT_EQ(reached.size(), tables.size()) << "Tab reaches every order table";
  EXPECT_EQ(navigator.pushed, QStringList{});

  QTableWidget* active = tables.at(1);
  // Item views take mouse events on their viewport, and visualRect() is in the viewport's
  // coordinates. Row 1 is used because it holds 6531, so opening the first row by mistake would
  // show.
  QTest::mouseClick(active->viewport(), Qt::LeftButton, {}, active->visualRect(active->model()->index(1, 0)).center());
  EXPECT_EQ(navigator.pushed, QStringList{QStringLiteral("/delivery-office/orders/6531")});
  tables.back()->setFocus();
  tables.back()->setCurrentCell(0, 0);
  // The keypad's Enter acts on the current cell set just above. Comparing the whole list also
  // shows that the click and the key pushed one route each.
  QTest::keyClick(tables.back(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(navigator.pushed, (QStringList{QStringLiteral("/delivery-office/orders/6531"), QStringLiteral("/delivery-office/orders/6400")}));
}

TEST_F(OfficeMemberDetailsTest, SettlingADriverReadsCommasRefusesBadAmountsAndSendsByRole) {
  struct Case {
    const char* viewer;
    const char* typed;
    const char* path;  // none: refused
    std::optional<Json> body;
    const char* snack;
  };
  // " 12,50 " is trimmed and its comma read as a decimal point, giving 12.5. A supervisor's amount
  // goes to submit and a manager's to declare; negative, empty and non-numeric text is refused
  // with the same message.
  const Case cases[] = {
      {"supervisor", " 12,50 ", "/api/delivery-office/settlements/submit",
       Json{{"settlement_date", "2026-12-15"}, {"delivery_id", 3012}, {"actual_amount", 12.5}}, "Driver settlement submitted to the manager."},
      {"manager", "612.5", "/api/delivery-office/settlements/declare",
       Json{{"settlement_date", "2026-12-15"}, {"delivery_id", 3012}, {"actual_amount", 612.5}}, "Driver settlement recorded."},
      {"manager", "-1", nullptr, std::nullopt, "Enter a valid settlement amount."},
      {"manager", "", nullptr, std::nullopt, "Enter a valid settlement amount."},
      {"manager", "abc", nullptr, std::nullopt, "Enter a valid settlement amount."},
  };
  for (const Case& c : cases) {
    // Each case counts its own posts and reads the first one, so requests of the case before must
    // be gone.
    service.clearRequests();
    open(c.viewer, detailsPayload("driver", "confirmed", true));
    shown<QPushButton>("officeMemberSettle")->click();
    shown<QPushButton>("officeMemberSettle")->click();  // a second press while the dialog is open
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = detailsDialog("officeMemberSettlementDialog")) != nullptr);
    auto* amount = dialog->findChild<QLineEdit*>("officeMemberSettlementAmount");
    EXPECT_EQ(amount->text(), QStringLiteral("612.50"));  // the preview's invoice amount
    amount->setText(QString::fromUtf8(c.typed));
    dialog->findChild<QPushButton*>("officeMemberSettlementSubmit")->click();
    QTRY_COMPARE(snackText(), QString::fromUtf8(c.snack));
    // POSTs to any path are counted, so two presses on settle must still lead to one request and a
    // refused amount to none.
    int posted = 0;
    for (const test::RecordedRequest& request : service.requests()) posted += request.method == "POST" ? 1 : 0;
    EXPECT_EQ(posted, c.path ? 1 : 0) << c.typed;
    if (c.path) {
      EXPECT_EQ(service.requestsTo("POST", QString::fromLatin1(c.path)).front().json(), c.body) << c.typed;
    }
  }

  // A failed page is a failure, not an empty member.
  service.on("GET", "/api/delivery-office/members/74", FakeResponse::json(404, Json{{"message", "Member not found."}}));
  // No payload is passed, as open() would otherwise register a 200 over the 404 above.
  open("manager", std::nullopt);
  auto* failed = shown<DashboardEmptyState>("officeMemberDetailsFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load member details"));
  EXPECT_EQ(failed->message(), QStringLiteral("Member not found."));
  EXPECT_EQ(shown("officeMemberProfile"), nullptr);
}

}  // namespace
}  // namespace kivo::office
