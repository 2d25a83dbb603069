// The delivery worker's money and account pages over the demo service, as a person tries them:
// the wallet, remitting one order's cash, replying to a feedback, the performance figures and a
// profile save; and the office driver's finance page with today's settlement.

#include "core/utils/detached_task.h"
#include "features/dashboard/data/office_settlement_requests.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_cash_remittances_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_feedbacks_screen.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_performance_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_profile_screen.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kivo {
namespace {

// The route groups share one demo state, so a write made through one page shows up in what is
// loaded afterwards. The screens borrow the fixture's client by raw pointer; they are locals of
// the test body and are therefore gone before the fixture's members are destroyed.
class DeliveryFinanceDemo : public ::testing::Test {
protected:
  DeliveryFinanceDemo() {
    EXPECT_TRUE(service.start());
    test::addDemoStaffAccounts(*state);
    test::installDemoSessionRoutes(service, state);
    test::installDemoAuthRoutes(service, state);
    test::installDemoDeliveryRoutes(service, state);
    test::installDemoDeliveryFinanceRoutes(service, state);
    test::installDemoDeliveryOfficeRoutes(service, state);
    test::installDemoOfficeMemberRoutes(service, state);
  }
  // Has to run before deps() or finance(), which use the client it creates. It also reads the
  // matching account into user, because the finance screen asks for the signed-in user separately
  // from the client.
  void signIn(const char* email) {
    http = test::makeDemoSignedInClient(service, email);
    for (const test::DemoAccount& account : state->accounts()) {
      if (account.email == QLatin1String(email)) user = AppUser::fromJson(account.user);
    }
  }
  DeliveryScreenDeps deps() {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    // Navigation is replaced by a callback that does nothing, so a page can ask for another route
    // without a router behind it.
    deps.push = [](const QString&) {};
    return deps;
  }
  std::unique_ptr<DeliveryFinanceScreen> finance() {
    DeliveryFinanceScreenDeps financeDeps;
    financeDeps.screen = deps();
    // The user is copied into the callback, so the screen keeps the account it was created with
    // even if the fixture signs in as someone else.
    const std::optional<AppUser> signedIn = user;
    financeDeps.currentUser = [signedIn] { return signedIn; };
    // The settlement requests are supplied for every account. Whether the settlement card appears
    // therefore depends on the signed-in user and not on this wiring.
    financeDeps.office = officeSettlementRequests(http.get());
    auto screen = std::make_unique<DeliveryFinanceScreen>(std::move(financeDeps));
    screen->resize(1100, 1600);
    screen->show();
    return screen;
  }
  // Returns the first visible match or null, which lets QTRY_VERIFY repeat the search until a page
  // or dialog has appeared.
  template <typename T = QWidget>
  static T* shownIn(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  test::FakeService service;
  std::shared_ptr<test::DemoState> state = std::make_shared<test::DemoState>();
  std::unique_ptr<KivoHttpClient> http;
  std::optional<AppUser> user;
};

TEST_F(DeliveryFinanceDemo, TheWorkerSeesTheWalletRemitsAnOrderRepliesAndSavesTheProfile) {
  signIn(test::kDemoDeliveryEmail);
  auto wallet = finance();
  QTRY_VERIFY(wallet->payload().has_value() && shownIn(wallet.get(), "deliveryFinanceBody") != nullptr);
  EXPECT_EQ(wallet->payload()->transactions.size(), 12u);
  // An independent worker gets no settlement card, the counterpart of the office driver's test
  // below.
  EXPECT_EQ(shownIn(wallet.get(), "officeSettlementCard"), nullptr);

  DeliveryCashRemittancesScreen cash(deps());
  cash.resize(1000, 1600);
  cash.show();
  QTRY_VERIFY(cash.phase() == DeliveryCashRemittancesScreen::Phase::loaded && cash.payload()->stores.size() == 2);
  const double before = cash.payload()->cashOnHand;
  // The order is copied rather than referenced, because the reload replaces the payload and its
  // status and amount are still needed afterwards.
  DeliveryCashRemittanceOrder due = cash.payload()->stores.front().orders.front();
  ASSERT_EQ(due.status, "due");
  // remitOrder waits for the confirmation, so it is started detached. Running it to its end here
  // would block the test before it could press the button.
  runDetached(cash.remitOrder(due, std::nullopt, std::nullopt, QStringLiteral("Fresh Bakery")));
  QDialog* confirm = nullptr;
  // The assignment inside the condition is repeated on each try, so confirm holds the dialog once
  // the wait succeeds.
  QTRY_VERIFY((confirm = shownIn<QDialog>(&cash, "kivoConfirmDialog")) != nullptr);
  confirm->findChild<QPushButton*>("kivoConfirmOk")->click();
  // The loaded phase alone would pass at once, since it is left over from the first load. The
  // second GET shows that the reload has been asked for.
  QTRY_VERIFY(service.requestsTo("GET", "/api/delivery/cash/remittances").size() == 2 &&
              cash.phase() == DeliveryCashRemittancesScreen::Phase::loaded);
  EXPECT_EQ(cash.payload()->stores.front().orders.front().status, "remitted");
  // Cash on hand falls by exactly the order's remitted amount, so the figure is compared with the
  // one noted before and not with a fixed number.
  EXPECT_EQ(cash.payload()->cashOnHand, before - due.amount);

  DeliveryFeedbacksScreen feedbacks(deps());
  feedbacks.resize(1000, 900);
  feedbacks.show();
  QTRY_VERIFY(feedbacks.phase() == DeliveryFeedbacksScreen::Phase::loaded);
  ASSERT_EQ(feedbacks.payload()->feedbacks.size(), 4u);
  // Works like the remittance: the reply waits for its prompt, so it runs detached while the test
  // fills in the text and saves.
  runDetached(feedbacks.reply(feedbacks.payload()->feedbacks[1]));
  QDialog* prompt = nullptr;
  QTRY_VERIFY((prompt = shownIn<QDialog>(&feedbacks, "kivoPromptDialog")) != nullptr);
  prompt->findChild<QPlainTextEdit*>("kivoPromptField")->setPlainText(QStringLiteral("Thanks, see you next time"));
  prompt->findChild<QPushButton*>("kivoPromptSave")->click();
  // The request count again tells the reload from the first load, and the reply is then read from
  // the reloaded payload.
  QTRY_VERIFY(feedbacks.phase() == DeliveryFeedbacksScreen::Phase::loaded &&
              service.requestsTo("GET", "/api/delivery/feedbacks").size() == 2);
  EXPECT_EQ(feedbacks.payload()->feedbacks[1].reply, std::optional<QString>("Thanks, see you next time"));

  DeliveryPerformanceScreen performance(deps());
  performance.show();
  QTRY_VERIFY(performance.performance().has_value());
  EXPECT_EQ(performance.performance()->acceptedCount, 9);  // the home's dashboard figures: the orders the lists hold

  DeliveryProfileScreen profile(deps());
  profile.resize(1000, 1600);
  profile.show();
  // Waits for the load to finish as well as for the profile, so the field is not edited while it
  // could still be filled in.
  QTRY_VERIFY(profile.profile().has_value() && !profile.isLoading());
  EXPECT_EQ(profile.profile()->documents.size(), 2u);
  EXPECT_TRUE(profile.profile()->payoutConfigured);
  QLineEdit* vehicle = nullptr;
  QTRY_VERIFY((vehicle = shownIn<QLineEdit>(&profile, "deliveryProfileVehicle")) != nullptr);
  // The field is emptied first because typed keys are inserted into the existing text rather than
  // replacing it.
  vehicle->clear();
  QTest::keyClicks(vehicle, QStringLiteral("Scooter"));
  // No dialog interrupts the save, so it can run to its end and the profile can be read straight
  // after.
  test::runTask(profile.save());
  EXPECT_EQ(profile.profile()->vehicleType, "Scooter");
}

// Follows one declaration from the enabled button through the dialog to the submitted state, where
// the button is disabled so the same day cannot be declared again from the card.
TEST_F(DeliveryFinanceDemo, TheOfficeDriverSeesTodaysSettlementAndDeclaresIt) {
  signIn(test::kDemoDriverEmail);
  // Stops here if the demo account is not an office driver, since the settlement card depends on
  // that role.
  ASSERT_TRUE(user && user->deliveryOfficeContext && user->deliveryOfficeContext->isDriver());
  auto wallet = finance();
  OfficeSettlementCard* card = nullptr;
  QTRY_VERIFY((card = shownIn<OfficeSettlementCard>(wallet.get(), "officeSettlementCard")) != nullptr);
  EXPECT_EQ(wallet->settlements().size(), 5u);  // a driver reads only their own
  EXPECT_TRUE(card->pillTexts().contains("Today orders: 6"));
  EXPECT_TRUE(card->submitButton()->isEnabled());
  card->submitButton()->click();
  OfficeDeclarationDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = shownIn<OfficeDeclarationDialog>(wallet.get(), "officeDeclarationDialog")) != nullptr);
  dialog->findChild<QLineEdit*>("officeDeclarationAmount")->setText(QStringLiteral("1150"));
  dialog->findChild<QPushButton*>("officeDeclarationDeclare")->click();
  // Both the end of the submission and the new status are awaited. The submitting flag alone could
  // be false before the request has even begun.
  QTRY_VERIFY(!wallet->settlementSubmitting() && wallet->settlements().front().status == QLatin1String("submitted"));
  // The card is looked up again instead of reusing the earlier pointer, so the check reads the
  // card on view after the update.
  QTRY_VERIFY((card = shownIn<OfficeSettlementCard>(wallet.get(), "officeSettlementCard")) != nullptr &&
              card->stateText() == QLatin1String("Submitted"));
  EXPECT_FALSE(card->submitButton()->isEnabled());
}

}  // namespace
}  // namespace kivo
