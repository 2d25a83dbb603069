/*
 * Drives the cart screen's checkout from the press of its button to the final navigation, against
 * a fake HTTP service, a clock moved by hand and a navigator that records its calls. The fixture
 * scripts the cart, profile, address and preview replies; a test replaces or adds replies before
 * openFilled(), starts the checkout directly or through confirmWith(), and then reads the requests
 * sent, the routes taken and the snack bar. The cart stores and the card SDK instance are reached
 * through static calls and outlive a single test, so they are reset around each one.
 */
#include "features/customer/presentation/cart/cart_screen.h"

#include "core/platform/card_payment_sdk.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/group_order_store.h"
#include "features/customer/presentation/cart/checkout_sheet.h"
#include "features/customer/presentation/cart/customer_phone_dialog.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;

// Two sellers, so that notes and orders can differ per store: seller ids 1 and 2 are the ones
// passed to noteEditor() and used as keys in notes_by_seller. The lines come to 2 x 75 + 30 = 180.
const char* kCheckoutCart = R"({"items": [
  {"id": "l1", "product_id": 11, "seller_id": 1, "seller_name": "Bakery", "name": "Bread", "price": 75, "qty": 2},
  {"id": "l2", "product_id": 12, "seller_id": 2, "seller_name": "Market", "name": "Milk", "price": 30, "qty": 1}]})";

// A card sheet that answers as scripted: each present() takes the next outcome (none: paid).
class ScriptedCardSdk final : public CardPaymentSdk {
public:
  bool isAvailable() const override { return true; }
  void setPublishableKey(const QString& k) override { key = k; }
  QCoro::Task<void> applySettings() override {
    ++applied;
    co_return;
  }
  QString publishableKey() const override { return key; }
  QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams params) override {
    initialised.push_back(params);
    co_return;
  }
  QCoro::Task<void> presentPaymentSheet() override {
    // The count goes up before the throw, so a failed attempt is counted too. An index past the
    // end of outcomes, or an empty outer optional, returns normally, which stands for a payment
    // that went through.
    const std::size_t index = presented++;
    if (index < outcomes.size() && outcomes[index]) throw CardPaymentError(*outcomes[index]);
    co_return;
  }
  QString key;
  int applied = 0;
  std::vector<CardPaymentSheetParams> initialised;
  std::size_t presented = 0;
  // Two levels with different meanings: an empty outer optional is a payment, a filled outer one
  // is a failure, and an empty inner one is a failure that carries no message.
  std::vector<std::optional<std::optional<QString>>> outcomes;  // per present: a failure message
};

class CheckoutFlowTest : public ::testing::Test {
protected:
  CheckoutFlowTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    GroupOrderStore::clear();
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 800);
    m_window.show();
    m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, Json::parse(kCheckoutCart)));
    m_service.on("GET", "/api/customer/profile", FakeResponse::json(200, Json{{"user", {{"id", 1}, {"phone", "01012345678"}}}}));
    m_service.on("GET", "/api/addresses", FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 901}, {"label", "Home"},
                                                                                                   {"line1", "12 Nile St"}}})}}));
    // confirmWith() waits for a preview before it presses confirm, so every order test depends on
    // this reply.
    m_service.on("POST", "/api/customer/orders/preview", FakeResponse::json(200, Json{{"summary", {{"total", 185}}}}));
  }
  ~CheckoutFlowTest() override {
    // Whatever a test left open is closed while the screen, the client and the clock still exist.
    // The screen goes next, because its deps hold raw pointers to the client and the clock.
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    for (QDialog* dialog : m_window.findChildren<QDialog*>()) dialog->reject();
    delete m_screen;
    // The installed sheet is a local of a test body, so the pointer to it must not be left for the
    // next test.
    CardPaymentSdk::setInstance(nullptr);
    CartStore::clear();
    GroupOrderStore::clear();
    // Members are destroyed in reverse order, so the clock goes before the service; the service
    // has to let go of it here.
    m_service.setTimeSource(nullptr);
  }

  // Shows a cart screen and returns once the cart has loaded. Without arguments, payments keeps
  // its defaults and no publishable key is configured; the card tests pass both.
  CartScreen* openFilled(RuntimePayments payments = {}, std::optional<QString> key = std::nullopt) {
    CartScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.storefront.time = &m_clock;
    deps.customerName = [] { return QStringLiteral("Sara"); };
    deps.payments = payments;
    deps.stripePublishableKey = std::move(key);
    deps.refreshMe = [this]() -> QCoro::Task<void> {
      ++m_userReloads;
      co_return;
    };
    m_screen = new CartScreen(deps, std::nullopt, &m_window);
    m_screen->setGeometry(0, 0, 900, 800);
    m_screen->show();
    // A void lambda gives the macro a place to leave with a bare return, which a function
    // returning a pointer does not allow. After a timeout the failure is recorded and the screen
    // is still returned.
    [&] { QTRY_COMPARE(m_screen->viewState(), CartScreen::ViewState::filled); }();
    return m_screen;
  }
  QPushButton* checkoutButton() const { return m_screen->findChild<QPushButton*>("cartCheckout"); }
  // Null until a checkout has opened a sheet. It searches again on every call, so a test never
  // holds on to a sheet that has closed.
  AddressPickerSheet* sheet() const { return m_window.findChild<AddressPickerSheet*>(); }
  QList<AddressPickerSheet*> sheets() const { return m_window.findChildren<AddressPickerSheet*>(); }
  // Opens the sheet, chooses `method` and confirms once the preview is in.
  void confirmWith(const char* methodButton) {
    checkoutButton()->click();
    QTRY_VERIFY(sheet() != nullptr && sheet()->isVisible());
    // A null name leaves the preselected method, which the cash test shows to be cash.
    if (methodButton) sheet()->findChild<QRadioButton*>(QString::fromLatin1(methodButton))->click();
    // Both conditions are needed: a stored preview may answer an earlier choice while a newer
    // request is still running.
    QTRY_VERIFY(sheet()->preview().has_value() && !sheet()->previewLoading());
    sheet()->findChild<QPushButton*>("checkoutConfirm")->click();
  }
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }
  // Tests compare this count before and after an order, so they need not know how many loads
  // opening the screen takes.
  int cartLoads() const { return m_service.requestsTo("GET", "/api/customer/cart").size(); }
  QList<RecordedRequest> orders() const { return m_service.requestsTo("POST", "/api/customer/orders"); }

  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/cart")};
  QWidget m_window;
  // Turns null when the screen is deleted, so a test may delete it early and the destructor's
  // delete then does nothing.
  QPointer<CartScreen> m_screen;
  int m_userReloads = 0;
};

TEST_F(CheckoutFlowTest, TwoPressesWhileTheProfileWaitsAskOnceAndOpenOneSheet) {
  // The delay runs on m_clock, so the profile answer stays out until the test advances the clock
  // by one second.
  m_service.on("GET", "/api/customer/profile",
               FakeResponse::json(200, Json{{"user", {{"id", 1}, {"phone", "01012345678"}}}}).withDelay(1s));
  openFilled();
  checkoutButton()->click();
  // Waits for the request to arrive, so that the second press really falls inside the wait for the
  // profile.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/profile").size(), 1);
  checkoutButton()->click();
  // A request that must not happen cannot be waited for; a short stretch of real time gives a
  // wrong one the chance to show up.
  QTest::qWait(30);
  m_clock.advance(1s);
  QTRY_VERIFY(sheet() != nullptr && sheet()->isVisible());
  checkoutButton()->click();  // the sheet is open: still the same checkout
  QTest::qWait(30);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/profile").size(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/addresses").size(), 1);
  EXPECT_EQ(sheets().size(), 1);
  // Closing the sheet is what ends this checkout; until then checkoutRunning() stays true.
  KivoBottomSheet::of(sheet())->reject();
  QTRY_VERIFY(!m_screen->checkoutRunning());
  EXPECT_TRUE(orders().isEmpty());
}

TEST_F(CheckoutFlowTest, ACashOrderSendsTheKeptNotesAndOpensTheNewOrder) {
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json::parse(R"({"order": {"id": "57"}})")));
  openFilled();
  // Notes are trimmed and blank ones dropped: "  Ring twice " is sent as "Ring twice" under "1",
  // and seller 2 gets no key at all. Comparing the whole body below proves that nothing else was
  // sent.
  m_screen->noteEditor(1)->setPlainText(QStringLiteral("  Ring twice "));
  m_screen->noteEditor(2)->setPlainText(QStringLiteral("   "));
  // The counter is static and may already have been raised by other tests, so only its growth by
  // one is checked.
  const std::int64_t ordersCounter = CustomerPageRefresh::orders();
  const int loads = cartLoads();
  confirmWith(nullptr);
  QTRY_COMPARE(orders().size(), 1);
  const Json body = *orders().front().json();
  EXPECT_EQ(body, Json::parse(R"({"payment_method": "cash", "fulfillment_type": "delivery", "delivery_address_id": 901,
                                  "notes_by_seller": {"1": "Ring twice"}})"));
  QTRY_COMPARE(m_navigator.calls, QStringList({"go /customer/order", "push /customer/order/57"}));
  EXPECT_EQ(snackText(), "Order placed.");
  EXPECT_EQ(CustomerPageRefresh::orders(), ordersCounter + 1);
  QTRY_VERIFY(cartLoads() > loads);
  EXPECT_FALSE(m_screen->checkoutRunning());
  EXPECT_FALSE(m_screen->checkingOut());
}

TEST_F(CheckoutFlowTest, ACancelledFirstCardPaymentStopsThereAndStillOpensTheOrder) {
  ScriptedCardSdk sdk;
  sdk.key = QStringLiteral("pk_old");
  // Only the first attempt is scripted to fail. A second one would succeed and raise the counts,
  // so one initialised and one presented sheet prove that "sec_2" was never tried. Both orders
  // already exist by then, and the first, 61, is opened.
  sdk.outcomes = {std::optional<QString>(QStringLiteral("The payment was cancelled."))};
  CardPaymentSdk::setInstance(&sdk);
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json::parse(R"({"orders": [{"id": 61}, {"id": 62}],
    "stripe": [{"client_secret": "sec_1"}, {"client_secret": "sec_2"}]})")));
  RuntimePayments payments;
  payments.card = true;
  openFilled(payments, QStringLiteral(" pk_live "));
  const int loads = cartLoads();
  confirmWith("checkoutPayCard");
  QTRY_COMPARE(m_navigator.calls, QStringList({"go /customer/order", "push /customer/order/61"}));
  EXPECT_EQ(sdk.key, "pk_live");  // the configured key, trimmed, before anything was sent
  EXPECT_EQ(sdk.applied, 1);
  ASSERT_EQ(sdk.initialised.size(), 1u);
  EXPECT_EQ(sdk.initialised[0], (CardPaymentSheetParams{"sec_1", "Brevant Kivo", false, false}));
  EXPECT_EQ(sdk.presented, 1u);
  EXPECT_EQ(snackText(), "The payment was cancelled.");
  EXPECT_EQ(orders().front().json()->at("payment_method"), "card");
  QTRY_VERIFY(cartLoads() > loads);
  EXPECT_FALSE(m_screen->checkingOut());
}

// The line between the cases is whether the order was sent. A failure before it leaves the
// customer on the cart; a failure after it still opens the order, since the service has already
// created it.
TEST_F(CheckoutFlowTest, CardFailuresBeforeAndAfterTheOrder) {
  struct Case {
    const char* name;
    bool installSdk;
    const char* reply;
    // Empty means the sheet is not told to fail; an empty text means it fails without a message.
    std::optional<QString> failure;
    QString message;
    int ordersSent;
    bool opensOrder;
  };
  const Case cases[] = {
      // No card sheet on this host: it holds no key, so nothing is sent.
      {"absent sheet", false, "{}", std::nullopt, "Unexpected error", 0, false},
      // The service created the order but gave no client secret: the customer goes on to it.
      {"no secret", true, R"({"order": {"id": 70}, "stripe": [{"client_secret": ""}]})", std::nullopt,
       "Card payment is not configured for this environment.", 1, true},
      {"declined without message", true, R"({"order": {"id": 71}, "stripe": {"client_secret": "s"}})", QString(),
       "Payment failed", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCardSdk sdk;
    sdk.key = QStringLiteral("pk");
    // The inner optional is built explicitly: for an empty text it holds nothing, yet the outcome
    // itself is filled, so the sheet throws an error without a message and the screen falls back
    // to "Payment failed".
    if (c.failure) sdk.outcomes = {std::optional<QString>(c.failure->isEmpty() ? std::nullopt : c.failure)};
    CardPaymentSdk::setInstance(c.installSdk ? &sdk : nullptr);
    m_service.clearRequests();
    m_navigator.calls.clear();
    m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json::parse(c.reply)));
    RuntimePayments payments;
    payments.card = true;
    openFilled(payments, QStringLiteral("pk"));
    confirmWith("checkoutPayCard");
    QTRY_VERIFY(!m_screen->checkoutRunning());
    EXPECT_EQ(snackText(), c.message);
    EXPECT_EQ(orders().size(), c.ordersSent);
    if (c.opensOrder) {
      QTRY_COMPARE(m_navigator.pushed.size(), 1);
    } else {
      QTest::qWait(20);
      EXPECT_TRUE(m_navigator.calls.isEmpty());
    }
    // The screen goes before the scripted sheet leaves scope at the end of the pass, and the next
    // case opens its own.
    delete m_screen;
    CardPaymentSdk::setInstance(nullptr);
  }
}

TEST_F(CheckoutFlowTest, AnInstaOrderShowsTheTransferDetailsThenOpensTheOrder) {
  m_service.on("POST", "/api/customer/orders", FakeResponse::json(201, Json::parse(R"({"order": {"id": 81, "customer_total": 150.0,
    "transfer_to": {"insta_email": "pay@insta"}}})")));
  RuntimePayments payments;
  payments.insta = true;
  openFilled(payments);
  confirmWith("checkoutPayInsta");
  QDialog* transfer = nullptr;
  // The assignment sits inside the condition so that each retry searches again and transfer ends
  // up holding the dialog found.
  QTRY_VERIFY((transfer = m_window.findChild<QDialog*>("instaTransferDialog")) != nullptr && transfer->isVisible());
  EXPECT_EQ(transfer->findChild<QPlainTextEdit*>("instaTransferText")->toPlainText(),
            "Order #81\nAmount: EGP 150.0\nInsta email: pay@insta");
  // The transfer details hold the navigation back: the order opens only after the dialog is
  // closed.
  EXPECT_TRUE(m_navigator.calls.isEmpty());
  transfer->findChild<QPushButton*>("instaTransferClose")->click();
  QTRY_COMPARE(m_navigator.calls, QStringList({"go /customer/order", "push /customer/order/81"}));
}

TEST_F(CheckoutFlowTest, ABlankPhoneIsAskedForSavedAndTheSheetFollows) {
  // A phone of blanks counts as missing, so the dialog comes before the address sheet.
  m_service.on("GET", "/api/customer/profile", FakeResponse::json(200, Json{{"user", {{"id", 1}, {"phone", "  "}}}}));
  m_service.on("POST", "/api/profile/me", FakeResponse::json(200, Json::object()));
  openFilled();
  checkoutButton()->click();
  CustomerPhoneVerificationDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window.findChild<CustomerPhoneVerificationDialog*>()) != nullptr && dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>("customerPhoneField");
  // The spaces and +20 are dropped and the leading 0 is put back: +20 100 111 2222 is saved as
  // 01001112222.
  QTest::keyClicks(field, QStringLiteral("+20 100 111 2222"));
  QTest::keyClick(field, Qt::Key_Return);
  QTRY_VERIFY(sheet() != nullptr && sheet()->isVisible());
  const QList<RecordedRequest> saves = m_service.requestsTo("POST", "/api/profile/me");
  ASSERT_EQ(saves.size(), 1);
  QStringList fields;
  // The update travels as a multipart POST with _method=PUT. The comparison also fixes the order
  // of the parts.
  for (const test::MultipartPart& part : saves.front().parts) fields << QString::fromUtf8(part.name + "=" + part.body);
  EXPECT_EQ(fields, QStringList({"_method=PUT", "phone=01001112222"}));
  EXPECT_EQ(m_userReloads, 1);
}

TEST_F(CheckoutFlowTest, ACancelledPhoneDialogEndsTheCheckoutQuietly) {
  // Here the profile has no phone key at all, which leads to the same dialog as a blank one.
  m_service.on("GET", "/api/customer/profile", FakeResponse::json(200, Json{{"user", {{"id", 1}}}}));
  openFilled();
  checkoutButton()->click();
  CustomerPhoneVerificationDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window.findChild<CustomerPhoneVerificationDialog*>()) != nullptr && dialog->isVisible());
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!m_screen->checkoutRunning());
  // Addresses are asked for only after the phone step, so cancelling there sends no such request
  // and shows no message.
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/addresses").isEmpty());
  EXPECT_EQ(snackText(), QString());
}

}  // namespace
}  // namespace kivo
