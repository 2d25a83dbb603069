// The delivery office over the demo service, as its manager tries it: the home's figures, a driver
// given to a confirmed order from the board, a ticket answered and closed with the badge's count
// following, the settings saved into the audit log, and the refusal other users get.

#include "core/network/api_exceptions.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/home/delivery_office_home_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_orders_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_settings_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_ticket_details_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"
#include "support/isolated_text.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/qtry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

// One demo service and one DemoState serve a whole test, so an order assigned or a ticket closed
// through one route can be read back through another. GoogleTest builds a new fixture for each
// test, so changes do not carry over. The fields are destroyed in reverse order: the client goes
// before the service it talks to.
class OfficeDemo : public ::testing::Test {
protected:
  // GoogleTest's ASSERT macros cannot be used in a constructor, hence EXPECT for the start. The
  // routes share `state`, which therefore exists before them, and the client is made last, once
  // the accounts and routes are in place.
  OfficeDemo() {
    EXPECT_TRUE(service.start());
    state = std::make_shared<test::DemoState>();
    test::addDemoStaffAccounts(*state);
    test::installDemoSessionRoutes(service, state);
    test::installDemoAuthRoutes(service, state);
    test::installDemoDeliveryOfficeRoutes(service, state);
    test::installDemoOfficeMemberRoutes(service, state);
    test::installDemoOfficeSupportRoutes(service, state);
    http = test::makeDemoSignedInClient(service, test::kDemoOfficeEmail);
  }
  // The screens get a bare pointer to the fixture's client, so they must be gone before the
  // fixture is; the tests keep them as locals. The user is captured by value because the callback
  // is called after this method has returned.
  OfficeScreenDeps deps() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    const AppUser manager = managerUser();
    deps.currentUser = [manager] { return std::optional<AppUser>(manager); };
    return deps;
  }
  // The manager as GET /user describes them.
  AppUser managerUser() const {
    for (const test::DemoAccount& account : state->accounts()) {
      if (account.email == QLatin1String(test::kDemoOfficeEmail)) return AppUser::fromJson(account.user);
    }
    // Without a matching account the result is a default AppUser, which has no office role and so
    // may not assign drivers.
    return AppUser();
  }
  // The driver line of the shown card of order `number`.
  static QString driverLineOf(QWidget* root, const QString& number) {
    // The number is matched with contains(), so pass it whole: "ORD-510" would also match
    // ORD-5103. Hidden cards are passed over, and an order without a shown card gives an empty
    // string, which lets a polling check simply try again.
    for (ModernCard* card : root->findChildren<ModernCard*>("officeOrderCard")) {
      auto* label = card->findChild<QLabel*>("officeCardNumber");
      auto* driver = card->findChild<QLabel*>("officeCardDriverText");
      if (card->isVisibleTo(root) && label && driver && label->text().contains(number)) return test::withoutDirectionMarks(driver->text());
    }
    return QString();
  }
  // Collects the texts of the labels with this name that are not hidden inside `root`. U+2066 and
  // U+2069, the invisible marks that isolate left-to-right text, are cut out so that "7" compares
  // equal to a plain "7". text() returns a copy, so the label itself keeps its marks.
  QStringList visibleTexts(QWidget* root, const char* name) const {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>(QLatin1String(name))) {
      if (label->isVisibleTo(root)) texts << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    return texts;
  }

  test::FakeService service;
  std::shared_ptr<test::DemoState> state;
  std::unique_ptr<KivoHttpClient> http;
};

// The home gets a block of its own, so it is destroyed before the board opens. The count goes from
// seven to six by way of one assignment made through the board's dialog.
TEST_F(OfficeDemo, TheHomeCountsSevenWaitingOrdersAndAnAssignedDriverStaysOnTheCard) {
  {
    DeliveryOfficeDashboardHomeScreen home(deps());
    home.resize(1100, 1400);
    home.show();
    // The screen loads through the event loop, so the payload is not there right after show(). The
    // QTRY macros keep events running while they wait.
    QTRY_VERIFY(home.payload().has_value());
    EXPECT_EQ(home.payload()->unassignedOrders.size(), 7u);
    EXPECT_EQ(home.payload()->alerts.size(), 3u);
    QTRY_COMPARE(visibleTexts(&home, "officeQuickBadge"), QStringList{"7"});
  }

  DeliveryOfficeOrdersScreen board(deps());
  board.resize(1100, 900);
  board.show();
  QTRY_VERIFY(board.data().has_value());
  ModernCard* card = nullptr;
  // The lambda runs again at each poll and leaves the card it found in `card`. Searching just once
  // could come before the board has built its cards.
  QTRY_VERIFY([&] {
    for (ModernCard* candidate : board.findChildren<ModernCard*>("officeOrderCard")) {
      auto* number = candidate->findChild<QLabel*>("officeCardNumber");
      if (candidate->isVisibleTo(&board) && number && number->text().contains(QStringLiteral("ORD-5103"))) card = candidate;
    }
    return card != nullptr;
  }());
  card->findChild<QPushButton*>("officeCardAssign")->click();
  QDialog* dialog = nullptr;
  // The dialog is a window of its own, so it is looked for among the application's top-level
  // widgets. Polling allows for a dialog that appears some time after the click.
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == QLatin1String("officeAssignDialog")) dialog = qobject_cast<QDialog*>(top);
    }
    return dialog != nullptr;
  }());
  auto* driver = dialog->findChild<QComboBox*>("officeAssignDriver");
  // This has to be an ASSERT: the next line picks index 1, which means Karim Nabil only while the
  // list is the expected one.
  ASSERT_EQ(driver->count(), 4);  // the paused, pending and suspended drivers are not offered
  driver->setCurrentIndex(1);
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  // The card is found again by its number at each poll. The `card` pointer from before may be
  // stale if the board rebuilt its cards after the assignment.
  QTRY_COMPARE(driverLineOf(&board, QStringLiteral("ORD-5103")), QStringLiteral("Driver: Karim Nabil"));

  // Asking the service again shows that the assignment was stored there and not just drawn on the
  // board: 7 - 1 = 6.
  DeliveryOfficeRepository repository(*http);
  const DeliveryOfficeDashboardPayload after = test::runTask(repository.fetchDashboard());
  EXPECT_EQ(after.unassignedOrders.size(), 6u);
}

TEST_F(OfficeDemo, ATicketIsAnsweredNotedAndResolvedAndTheOpenCountFollows) {
  DeliveryOfficeRepository repository(*http);
  // Only the total from the pagination is used, so a page size of 1 is enough. Each call asks the
  // service anew.
  const auto openCount = [&] { return test::runTask(repository.fetchTickets(1, 1, QStringLiteral("open"))).pagination.total; };
  const auto all = test::runTask(repository.fetchTickets(1, 20, QString()));
  // With 20 tickets a page, 25 tickets take two pages.
  EXPECT_EQ(all.pagination.total, 25);
  EXPECT_EQ(all.pagination.lastPage, 2);
  const std::int64_t before = openCount();
  EXPECT_GT(before, 0);

  DeliveryOfficeTicketDetailsScreen screen(QStringLiteral("9101"), deps());
  screen.resize(1100, 1000);
  screen.show();
  // Widgets are looked up by name each time, as the screen may replace them after a reply. The
  // result is null when none is visible, and the callers below use it unchecked, so ready() has to
  // come first.
  const auto shown = [&screen](const char* name) -> QWidget* {
    for (QWidget* widget : screen.findChildren<QWidget*>(QLatin1String(name))) {
      if (widget->isVisibleTo(&screen)) return widget;
    }
    return nullptr;
  };
  // Waits until no action is running, the ticket is loaded and the reply box is visible. It
  // follows each action too, because the next step reads the ticket or uses widgets that the
  // action may have replaced.
  const auto ready = [&] {
    QTRY_VERIFY(!screen.isBusy() && screen.loadState() == DeliveryOfficeTicketDetailsScreen::LoadState::succeeded &&
                shown("officeTicketReply") != nullptr);
  };
  ready();
  const std::size_t messages = screen.ticket()->messages.size();
  EXPECT_EQ(messages, 4u);
  qobject_cast<QPlainTextEdit*>(shown("officeTicketReply"))->setPlainText(QStringLiteral("The driver is two minutes away."));
  qobject_cast<QPushButton*>(shown("officeTicketSend"))->click();
  ready();
  // The box is ticked between the two sends, so the first message goes out public and the second
  // as an internal note.
  qobject_cast<QCheckBox*>(shown("officeTicketInternal"))->click();
  qobject_cast<QPlainTextEdit*>(shown("officeTicketReply"))->setPlainText(QStringLiteral("Offer a coupon next time."));
  qobject_cast<QPushButton*>(shown("officeTicketSend"))->click();
  ready();
  // The ticket starts with four messages, so the two new ones are at indexes 4 and 5. ASSERT keeps
  // the reads below inside the vector.
  ASSERT_EQ(screen.ticket()->messages.size(), messages + 2);
  EXPECT_FALSE(screen.ticket()->messages[messages].isInternal);
  EXPECT_TRUE(screen.ticket()->messages[messages + 1].isInternal);

  auto* status = qobject_cast<QComboBox*>(shown("officeTicketStatus"));
  status->setCurrentIndex(2);
  // setCurrentIndex() does not emit activated(), which Qt sends only when a user picks an entry,
  // so the test emits it by hand.
  emit status->activated(2);
  ready();
  EXPECT_EQ(screen.selectedStatus(), QStringLiteral("resolved"));
  // `before` was read before the replies, so this covers the whole exchange: two messages and one
  // status change lower the open count by exactly one.
  EXPECT_EQ(openCount(), before - 1);
}

TEST_F(OfficeDemo, SavedSettingsStayAndTheAuditLogRecordsThem) {
  DeliveryOfficeSettingsScreen screen(deps());
  screen.resize(1000, 800);
  screen.show();
  QTRY_VERIFY(screen.payload().has_value());
  EXPECT_EQ(screen.payload()->office.name, QStringLiteral("Cairo Express"));
  // The edit runs as a detached task so that the test can go on and fill in the dialog that it
  // opens.
  runDetached(screen.editSettings());
  QDialog* dialog = nullptr;
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == QLatin1String("officeSettingsDialog")) dialog = qobject_cast<QDialog*>(top);
    }
    return dialog != nullptr;
  }());
  dialog->findChild<QLineEdit*>("officeSettingsCommission")->setText(QStringLiteral("15"));
  // An emptied field must be saved as no limit at all, which reads back as nullopt and not as 0.
  dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->setText(QString());
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  // The payload already has a value from the first load, so has_value() alone would pass at once
  // with the old settings. Waiting for the new rate proves the reload; 15.0 is exact in a double,
  // so == works.
  QTRY_VERIFY(screen.payload().has_value() && screen.payload()->office.defaultCommissionRate == 15.0);
  EXPECT_EQ(screen.payload()->office.defaultMaxActiveOrders, std::nullopt);

  DeliveryOfficeRepository repository(*http);
  const std::vector<DeliveryOfficeAuditLogRow> log = test::runTask(repository.fetchAuditLogs());
  // ASSERT guards front() against an empty log. The entry just written is expected first, so the
  // log reads newest first.
  ASSERT_GE(log.size(), 13u);
  EXPECT_EQ(log.front().action, QStringLiteral("office.settings_updated"));
  EXPECT_EQ(test::runTask(repository.fetchReviews()).size(), 8u);
}

TEST_F(OfficeDemo, AnotherUserIsRefusedWithTheServicesWords) {
  // The seller signs in to the same service and state, so the account is the one thing that
  // differs from the manager's requests.
  auto seller = test::makeDemoSignedInClient(service, test::kDemoSellerEmail);
  DeliveryOfficeRepository repository(*seller);
  try {
    test::runTask(repository.fetchOrders(QStringLiteral("active")));
    // Reached only when the request succeeds. An exception of another type would not be caught
    // below, and GoogleTest would report it as a failure.
    FAIL() << "the seller read the office's orders";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_EQ(officeDioMessage(error, false), QStringLiteral("This account is not a member of a delivery office."));
  }
}

}  // namespace
}  // namespace kivo::office
