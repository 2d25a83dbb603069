/*
 * Tests the customer's wallet screen through a real HTTP client that talks to a fake service. A
 * test sets the reply first, builds the screen, runs refresh() to its end and then reads the
 * labels by object name. Opening the top-up sheet and moving to another page are replaced by
 * recorders, so the clicks can be checked without either. The cases cover a full wallet in both
 * languages, failed and broken replies, and the ways out of the screen.
 */
#include "features/customer/presentation/account/customer_wallet_screen.h"

#include "core/widgets/widget_theme.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

class CustomerWalletScreenTest : public ::testing::Test {
protected:
  CustomerWalletScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    // Attached to the holder before a screen is built under it, so the pages a screen pushes end
    // up in the recorder.
    ScreenNavigator::attach(&m_holder, &m_navigator);
    m_holder.resize(900, 1400);
  }
  CustomerWalletScreen* makeScreen(bool arabic = false) {
    // Set before the screen is created, because a child widget takes its locale from its parent
    // and the texts depend on it.
    m_holder.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    CustomerWalletScreenDeps deps;
    deps.http = m_http.get();
    // One entry for each opening: the list shows both how often the sheet was asked for and which
    // settings it was given.
    deps.openTopup = [this](QWidget*, WalletCollectionSettings settings) { m_sheets << settings.instapayAccount; };
    // The holder owns the screen, so tests never delete it.
    return new CustomerWalletScreen(std::move(deps), &m_holder);
  }
  void answer(const Json& wallet) { m_service.on("GET", "/api/customer/wallet", FakeResponse::json(200, wallet)); }
  // Gives the texts of the labels with this name, hidden ones included. With no match the list is
  // empty, so a caller that uses front() or back() needs at least one label.
  static QStringList texts(QWidget* screen, const char* name) {
    QStringList out;
    for (QLabel* label : screen->findChildren<QLabel*>(name)) out << label->text();
    return out;
  }

  // The order matters: members go in reverse, so the holder deletes its screens while the
  // navigator, the client and the service still exist.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/wallet")};
  QWidget m_holder;
  QStringList m_sheets;
};

// The entries differ on purpose: the balance is text, the statuses include one in another case,
// and the amounts are zero, negative, unreadable and positive.
const Json kWallet = {
    {"wallet", {{"balance", "1250"}, {"is_blocked", true}}},
    {"collection_settings", {{"instapay_account", "kivo@instapay"}}},
    {"topups",
     {{{"amount", 100}, {"status", "cancelled"}, {"provider", "insta"}},
      {{"amount", 50.5}, {"status", "Paid"}, {"provider", "vodafone"}},
      {{"amount", 20}, {"status", "paid"}, {"provider", "wallet"}}}},
    {"transactions",
     {{{"amount", 0}, {"transaction_type", "refund"}},
      {{"amount", -35.5}, {"description", "Ride #12"}},
      {{"amount", "n/a"}},
      {{"amount", 150}, {"description", "Top-up"}}}},
};

TEST_F(CustomerWalletScreenTest, ShowsTopupStatusesAndSignedTransactionsInTheirColours) {
  answer(kWallet);
  CustomerWalletScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  // The balance arrives as the text "1250" and is still read as a number, shown with two decimals.
  EXPECT_EQ(texts(screen, "walletBalance"), QStringList{"1250.00 EGP"});
  EXPECT_EQ(texts(screen, "walletRestricted"), QStringList{"Restricted"});
  EXPECT_EQ(texts(screen, "walletTopupLine"),
            QStringList({"100.00 EGP · INSTA", "50.50 EGP · VODAFONE", "20.00 EGP · WALLET"}));
  // Statuses compare exactly: "Paid" is not "paid".
  EXPECT_EQ(texts(screen, "walletTopupStatus"), QStringList({"Rejected", "Pending", "Paid"}));
  // The chips come in the order of the top-ups, so the first is the cancelled one, drawn in red.
  const auto chips = screen->findChildren<QLabel*>("walletTopupStatus");
  EXPECT_EQ(chips[0]->property("chipColor").value<QColor>(), QColor(0xDC, 0x26, 0x26));
  // The description is the title if there is one, then the transaction type, as for "refund"; the
  // third entry has neither and becomes "adjustment".
  EXPECT_EQ(texts(screen, "walletTransactionTitle"), QStringList({"refund", "Ride #12", "adjustment", "Top-up"}));
  EXPECT_EQ(texts(screen, "walletTransactionAmount"),
            QStringList({"+0.00 EGP", "-35.50 EGP", "+0.00 EGP", "+150.00 EGP"}));  // unreadable text reads 0
  const auto amounts = screen->findChildren<QLabel*>("walletTransactionAmount");
  // Zero counts as a credit. Comparing green with red leaves the exact shade free to change.
  const QColor zeroColour = amounts[0]->property("amountColor").value<QColor>();
  EXPECT_GT(zeroColour.green(), zeroColour.red());  // a credit: green
  EXPECT_EQ(amounts[1]->property("amountColor").value<QColor>(), QColor(0xDC, 0x26, 0x26));
  // The credits are 0, the unreadable amount read as 0, and 150; only -35.5 is a debit.
  EXPECT_EQ(screen->findChildren<QLabel*>("walletCreditIcon").size(), 3);
  // A restricted wallet still opens the sheet, with the collection settings.
  screen->headerTopupButton()->click();
  screen->findChild<QPushButton*>("walletCardTopup")->click();
  EXPECT_EQ(m_sheets, QStringList({"kivo@instapay", "kivo@instapay"}));
}

TEST_F(CustomerWalletScreenTest, ArabicNamesTheMethodsAndTheCurrency) {
  answer(kWallet);
  CustomerWalletScreen* screen = makeScreen(true);
  test::runTask(screen->refresh());
  // Arabic has its own names for insta and wallet. A provider without one appears as received, so
  // vodafone stays in small letters here but is VODAFONE in English.
  EXPECT_EQ(texts(screen, "walletTopupLine"), QStringList({QString::fromUtf8("100.00 ج.م · إنستاباي"), QString::fromUtf8("50.50 ج.م · vodafone"),
                                                            QString::fromUtf8("20.00 ج.م · محفظة إلكترونية")}));
  EXPECT_EQ(texts(screen, "walletTopupStatus").front(), QString::fromUtf8("مرفوض"));
  // A signed figure stays one left-to-right run inside the Arabic line.
  EXPECT_EQ(texts(screen, "walletTransactionAmount").back(), latinRun("+150.00") + QString::fromUtf8(" ج.م"));
}

TEST_F(CustomerWalletScreenTest, AFailedReloadKeepsTheLastWalletAndOnlyAFailedFirstLoadShowsRetry) {
  m_service.on("GET", "/api/customer/wallet", FakeResponse::json(500, Json::object()));
  CustomerWalletScreen* screen = makeScreen();
  // Until a first wallet has loaded there are no collection settings to open the sheet with, so
  // the button is off.
  EXPECT_FALSE(screen->headerTopupButton()->isEnabled());
  test::runTask(screen->refresh());
  EXPECT_EQ(screen->bodyState(), CustomerWalletScreen::BodyState::failed);
  ASSERT_NE(screen->findChild<QPushButton*>("walletRetry"), nullptr);
  EXPECT_FALSE(texts(screen, "walletFailure").front().isEmpty());
  EXPECT_FALSE(screen->headerTopupButton()->isEnabled());

  // The new reply must be in place before the click, which starts the request. It has no lists, no
  // settings and no blocked flag, and the screen must accept that.
  answer({{"wallet", {{"balance", 80}}}});
  screen->findChild<QPushButton*>("walletRetry")->click();
  // The click does not wait for the reply, unlike runTask(), so the state is polled.
  QTRY_COMPARE(screen->bodyState(), CustomerWalletScreen::BodyState::shown);
  EXPECT_TRUE(screen->headerTopupButton()->isEnabled());
  // No top-ups: no top-up card; no transactions: the empty line.
  EXPECT_EQ(screen->findChild<QWidget*>("walletTopupsCard"), nullptr);
  EXPECT_EQ(texts(screen, "walletNoTransactions"), QStringList{"No wallet transactions recorded yet."});

  m_service.on("GET", "/api/customer/wallet", FakeResponse::json(503, Json::object()));
  test::runTask(screen->refresh());
  // Widgets given to deleteLater() can still be found until this event is delivered; without it
  // the checks below could count parts the screen has already dropped.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(texts(screen, "walletBalance"), QStringList{"80.00 EGP"});
  EXPECT_EQ(screen->findChild<QPushButton*>("walletRetry"), nullptr);
  EXPECT_TRUE(screen->headerTopupButton()->isEnabled());
}

// A reply cut short is no wallet: the failure and its Retry, never a balance of 0.00 EGP.
TEST_F(CustomerWalletScreenTest, AReplyThatIsNotValidJsonShowsTheFailureNotZeros) {
  // Half of the text leaves the outer brace open. The status is still 200, so only the parsing can
  // reveal the failure.
  const QByteArray whole = QByteArray::fromStdString(kWallet.dump());
  m_service.on("GET", "/api/customer/wallet", FakeResponse::text(200, whole.left(whole.size() / 2), "application/json"));
  CustomerWalletScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  EXPECT_EQ(screen->bodyState(), CustomerWalletScreen::BodyState::failed);
  // No balance label may exist at all, not merely one with an empty text.
  EXPECT_TRUE(texts(screen, "walletBalance").isEmpty());
  ASSERT_NE(screen->findChild<QPushButton*>("walletRetry"), nullptr);

  answer(kWallet);
  screen->findChild<QPushButton*>("walletRetry")->click();
  QTRY_COMPARE(screen->bodyState(), CustomerWalletScreen::BodyState::shown);
  EXPECT_EQ(texts(screen, "walletBalance"), QStringList{"1250.00 EGP"});
}

TEST_F(CustomerWalletScreenTest, ARideAndSupportOpenOnTop) {
  answer(kWallet);
  CustomerWalletScreen* screen = makeScreen();
  test::runTask(screen->refresh());
  screen->findChild<QPushButton*>("walletBookRide")->click();
  screen->findChild<QPushButton*>("walletSupport")->click();
  // Both pages are pushed, so the wallet stays beneath them. The wallet used here is blocked, and
  // that does not stop either button.
  EXPECT_EQ(m_navigator.pushed, QStringList({"/customer/rides", "/customer/tickets"}));
}

}  // namespace
}  // namespace kivo
