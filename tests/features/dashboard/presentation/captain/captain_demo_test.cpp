// The captain's pages over the demo service, as a person tries them: the home, going online,
// taking a request and driving it to completion.

#include "core/theme/kivo_role.h"
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_finance_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_ride_dialogs.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/scripted_image_picker.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using View = CaptainOrdersScreen::View;

// Fixture that puts the captain's pages over a working demo service instead of fixed replies. One
// shared state is handed to the session, auth and captain routes, so a ride accepted or an invoice
// paid through one request shows in what later requests read. Each test gets a fresh fixture and
// so starts from the same data.
class CaptainDemo : public test::CaptainScreenTest {
protected:
  CaptainDemo() {
    auto state = std::make_shared<test::DemoState>();
    test::addDemoStaffAccounts(*state);
    test::installDemoSessionRoutes(m_service, state);
    test::installDemoAuthRoutes(m_service, state);
    // The routes read the fixture's clock on each call rather than a copied time, so advancing
    // m_clock in a test also moves the service's time.
    test::installDemoCaptainRoutes(m_service, state, [this] { return m_clock.now(); });
    // The client comes last because it signs in over m_service, which needs the accounts and
    // routes above.
    m_http = test::makeDemoSignedInClient(m_service, test::kDemoCaptainEmail);
  }
  // Ids of the visible request cards, taken from their object names: "captainRideRequest_" is 19
  // characters long, so "captainRideRequest_9101" gives "9101". They come in widget tree order and
  // are not sorted, so comparing the list checks the order as well as the content.
  QStringList cards() const {
    QStringList names;
    for (QWidget* card : m_window->findChildren<QWidget*>()) {
      if (card->isVisible() && card->objectName().startsWith(QLatin1String("captainRideRequest_"))) names << card->objectName().mid(19);
    }
    return names;
  }
};

TEST_F(CaptainDemo, TheHomeShowsTheApprovedCaptainsDayAndItsLicenceAlert) {
  auto* home = new CaptainHomeScreen(deps());
  showScreen(home);
  QTRY_VERIFY(!home->loading());
  EXPECT_NE(shown("captainHomeDashboard"), nullptr);
  // The whole list is compared, so a second alert would fail the test too.
  EXPECT_EQ(labels("captainHomeAlert"), QStringList{"Your driving licence expires in 12 days; renew it to keep receiving rides."});
  EXPECT_EQ(label("captainHomeStatusTitle"), "Offline");
  shown<QCheckBox>("captainHomeOnlineSwitch")->click();
  // The title follows the service's answer and not the click itself, so it is awaited.
  QTRY_COMPARE(label("captainHomeStatusTitle"), QString("Online & Ready for Rides"));
}

TEST_F(CaptainDemo, GoOnlineTakeARequestAndDriveItToCompletionWithChange) {
  auto* centre = new CaptainOrdersScreen(deps());
  showScreen(centre);
  QTRY_VERIFY(!centre->loading());
  ASSERT_EQ(centre->view(), View::offline);
  shown<QPushButton>("captainGoOnline")->click();
  QTRY_COMPARE(cards(), (QStringList{"9101", "9102"}));
  // One alert for each request on the radar: 9101 and 9102.
  EXPECT_EQ(m_alerts.systemAlerts, 2);
  // A minute later a third request comes in and is announced.
  m_clock.advance(60s);
  QTRY_COMPARE(cards(), (QStringList{"9103", "9101", "9102"}));
  // 2 + 1 = 3: the newcomer is announced, and the two requests already listed are not announced
  // again.
  EXPECT_EQ(m_alerts.systemAlerts, 3);

  shown<QPushButton>("captainAccept_9102")->click();
  QTRY_COMPARE(centre->view(), View::activeRide);
  EXPECT_EQ(label("captainRideCustomer"), "Karim Hassan");
  shown<QPushButton>("captainStepArrive")->click();
  QTRY_VERIFY(shown("captainWaitingPanel") != nullptr);
  m_clock.advance(7s);
  // The waiting time counts from the arrival. The 60 seconds that passed on the radar are not in
  // it, so 7 seconds give 0:07.
  QTRY_COMPARE(label("captainWaitingTime"), QString("Waiting Time: 0:07"));
  shown<QPushButton>("captainStepStart")->click();
  QTRY_VERIFY(shown("captainStepComplete") != nullptr);
  EXPECT_EQ(label("captainRideAmount"), "32.50 EGP");  // 37.50 less the 5 of reward points

  shown<QPushButton>("captainStepComplete")->click();
  // The cast gives null for a dialog of another class, and the assertion stops the test before the
  // pointer is used.
  auto* dialog = qobject_cast<CaptainCompletionDialog*>(openDialog("captainCompletionDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->amountField()->text(), "32.50");
  dialog->findChild<QPushButton*>("captainChip_50")->click();
  // The field starts with the exact cash due. Choosing 50 makes the change 50 - 32.50 = 17.50,
  // which the closing message repeats as the sum put in the customer's wallet.
  EXPECT_EQ(dialog->noticeText(), "Customer change: +17.50 EGP\nWill be deposited directly into customer's wallet.");
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  QTRY_COMPARE(centre->view(), View::radar);
  EXPECT_EQ(snack(), "تم إنهاء المشوار بنجاح وإيداع 17.50 EGP في محفظة العميل 💳");
  EXPECT_EQ(cards(), (QStringList{"9103", "9101"}));
  // Back on the radar the two remaining requests are shown again but not announced again, so the
  // count stays at 3.
  EXPECT_EQ(m_alerts.systemAlerts, 3);
  // The ticker belongs to the wait at the pickup and must not go on running once the ride is over.
  EXPECT_FALSE(centre->waitingTickerRunning());
}

TEST_F(CaptainDemo, TooLittleCashIsRefusedByTheServiceAndACancelledRideLeavesTheRadar) {
  auto* centre = new CaptainOrdersScreen(deps());
  showScreen(centre);
  QTRY_VERIFY(!centre->loading());
  shown<QPushButton>("captainGoOnline")->click();
  QTRY_COMPARE(cards(), (QStringList{"9101", "9102"}));
  shown<QPushButton>("captainAccept_9101")->click();
  QTRY_COMPARE(centre->view(), View::activeRide);
  shown<QPushButton>("captainStepArrive")->click();
  QTRY_VERIFY(shown("captainStepStart") != nullptr);
  shown<QPushButton>("captainStepStart")->click();
  QTRY_VERIFY(shown("captainStepComplete") != nullptr);
  shown<QPushButton>("captainStepComplete")->click();
  auto* dialog = qobject_cast<CaptainCompletionDialog*>(openDialog("captainCompletionDialog"));
  ASSERT_NE(dialog, nullptr);
  dialog->amountField()->setText(QStringLiteral("30"));
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  // The dialog lets 30 through; the refusal comes from the service, whose text follows the colon.
  // The ride stays active, so the captain can try again.
  QTRY_COMPARE(snack(), QString("تعذر إنهاء المشوار: The collected amount is less than the cash due."));
  EXPECT_EQ(centre->view(), View::activeRide);
  EXPECT_EQ(shown("captainCancelRide"), nullptr);  // not during the ride
  shown<QPushButton>("captainStepComplete")->click();
  // Completing again opens the dialog anew, so the pointer is fetched again. This time the amount
  // is left as the dialog offers it.
  dialog = qobject_cast<CaptainCompletionDialog*>(openDialog("captainCompletionDialog"));
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  QTRY_COMPARE(centre->view(), View::radar);
  // With no change due, the message names no wallet deposit, unlike the one in the test above.
  EXPECT_EQ(snack(), "تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️");

  // The next request is cancelled before its start, with a reason.
  QTRY_COMPARE(cards(), QStringList{"9102"});
  shown<QPushButton>("captainAccept_9102")->click();
  QTRY_VERIFY(shown("captainCancelRide") != nullptr);
  shown<QPushButton>("captainCancelRide")->click();
  QDialog* cancel = openDialog("captainCancelDialog");
  ASSERT_NE(cancel, nullptr);
  // The reason is left as the dialog presents it, and confirming is enough.
  cancel->findChild<QPushButton*>("captainCancelConfirm")->click();
  QTRY_COMPARE(centre->view(), View::radar);
  EXPECT_EQ(snack(), "تم إلغاء المشوار");
  // 9101 was completed and 9102 cancelled. The clock has not moved in this test, so the request
  // that comes a minute later is not there either.
  EXPECT_TRUE(cards().isEmpty());
  EXPECT_NE(shown("captainRadarEmpty"), nullptr);
}

// A visible widget of that name anywhere, the finance sheets included.
template <typename T = QWidget>
T* onScreen(const QString& name) {
  // The search covers the whole application because a sheet may be a window of its own, outside
  // m_window. A widget with the right name but another type is passed over, and null means none is
  // visible.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) {
      if (auto* typed = qobject_cast<T*>(widget)) return typed;
    }
  }
  return nullptr;
}

TEST_F(CaptainDemo, PayingAnInvoiceMovesItUnderReviewAndAPayoutRequestJoinsTheList) {
  test::ScriptedImagePicker picker;
  ImagePicker::setCurrent(&picker);
  QTemporaryDir folder;
  const QString receipt = folder.filePath(QStringLiteral("receipt.jpg"));
  {
    // The inner block closes the file, so its bytes are on disk before the page reads the receipt.
    QFile file(receipt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("JPEG");
  }
  auto* finance = new CaptainFinanceScreen(deps());
  showScreen(finance);
  QTRY_VERIFY(!finance->loading());
  EXPECT_EQ(onScreen<QPushButton>(QStringLiteral("captainInvoiceFilter_pending_review"))->text(), "Review (1)");
  onScreen<QPushButton>(QStringLiteral("captainFinancePayCommission"))->click();
  QTRY_VERIFY(onScreen(QStringLiteral("captainPaymentAmount")) != nullptr);
  picker.next = PickedImage{receipt, QStringLiteral("receipt.jpg")};
  onScreen<QPushButton>(QStringLiteral("captainPaymentAttach"))->click();
  // The pick stays pending until the gate opens. What it returns must therefore be set in
  // picker.next beforehand.
  picker.gate.open();
  QTRY_COMPARE(onScreen<QPushButton>(QStringLiteral("captainPaymentAttach"))->text(), QStringLiteral("Receipt Selected ✅"));
  onScreen<QPushButton>(QStringLiteral("captainPaymentSubmit"))->click();
  // The first read is the page's opening load, the second the reload after the payment.
  QTRY_COMPARE(requests("GET", QStringLiteral("/api/captain/rides/invoices")), 2);
  QTRY_VERIFY(!finance->loading());
  // The paid invoice joins the one already under review, 1 + 1 = 2, and leaves nothing pending.
  EXPECT_EQ(onScreen<QPushButton>(QStringLiteral("captainInvoiceFilter_pending_review"))->text(), "Review (2)");
  EXPECT_EQ(onScreen<QPushButton>(QStringLiteral("captainInvoiceFilter_pending"))->text(), "Pending (0)");

  onScreen<QPushButton>(QStringLiteral("captainFinanceRequestPayout"))->click();
  QTRY_VERIFY(onScreen(QStringLiteral("captainPayoutAmountField")) != nullptr);
  onScreen<QPushButton>(QStringLiteral("captainPayoutQuick_50"))->click();
  onScreen<QLineEdit>(QStringLiteral("captainPayoutDestinationField"))->setText(QStringLiteral("youssef.ali@instapay"));
  onScreen<QPushButton>(QStringLiteral("captainPayoutSubmit"))->click();
  // Each reload reads the payouts too: the opening, the one after the payment and the one after
  // this request make 3.
  QTRY_COMPARE(requests("GET", QStringLiteral("/api/captain/rides/payouts")), 3);
  QTRY_VERIFY(!finance->loading());
  EXPECT_EQ(finance->activeTab(), "payouts");
  EXPECT_EQ(onScreen<QPushButton>(QStringLiteral("captainPayoutFilter_all"))->text(), "All (4)");
  EXPECT_EQ(onScreen<QPushButton>(QStringLiteral("captainPayoutFilter_pending"))->text(), "Pending (2)");
  // The picker is a local object, so the shared pointer to it is cleared before it goes out of
  // scope.
  ImagePicker::setCurrent(nullptr);
}

}  // namespace
}  // namespace kivo
