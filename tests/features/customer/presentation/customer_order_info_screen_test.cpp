/*
 * Drives the customer's order page in a real window against a fake HTTP service, a hand-moved
 * clock and a recording navigator. The fixture serves one order, a test replaces that reply as
 * needed, and open() returns the screen once it has loaded. Tests then click buttons found by
 * object name or move the clock, and check the requests sent, the label texts, the snack bar and
 * the navigation. Replies have to be registered before the step that triggers their request. Time
 * for the poll moves by tick(), while the replies themselves still need the real event loop to
 * run.
 */
#include "features/customer/presentation/orders/customer_order_info_screen.h"

#include "core/navigation/navigation_throttle.h"
#include "core/platform/app_lifecycle.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/rating_input_stars.h"
#include "features/customer/data/customer_page_refresh.h"
#include "core/platform/card_payment_sdk.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

const char* kOrderPath = "/api/customer/orders/41";

// Builds the order reply, with each key of extra replacing or joining the defaults, so a test
// names just what differs. The sums agree: 60 + 15 + 60 is the subtotal 135, and 15 for delivery
// makes 150. Product 7 stands on two lines on purpose, which the review test relies on.
Json orderJson(const char* status, Json extra = Json::object()) {
  Json order{{"id", 41},        {"status", status},       {"seller", "Kivo Market"}, {"customer_total", 150},
             {"subtotal", 135}, {"delivery_fee", 15},     {"delivery_fee_base", 15}, {"payment_method", "cash"},
             {"updated_at", "2026-01-05T10:00:00Z"},
             {"items", Json::array({Json{{"product_id", 7}, {"name", "Pizza"}, {"qty", 1}, {"price", 60}},
                                    Json{{"product_id", 8}, {"name", "Juice"}, {"qty", 1}, {"price", 15}},
                                    Json{{"product_id", 7}, {"name", "Pizza"}, {"qty", 1}, {"price", 60}}})}};
  for (auto it = extra.begin(); it != extra.end(); ++it) order[it.key()] = it.value();
  return order;
}

// A card SDK a test scripts: the key it holds, and how presenting ends.
class ScriptedPaymentSheet final : public CardPaymentSdk {
public:
  bool isAvailable() const override { return true; }
  // Throws while no key is held instead of returning an empty string, so a caller that compares
  // keys has to handle the exception.
  QString publishableKey() const override {
    if (!heldKey) throw CardPaymentConfigError();
    return *heldKey;
  }
  void setPublishableKey(const QString& key) override { heldKey = key; }
  QCoro::Task<void> applySettings() override {
    ++applied;
    co_return;
  }
  QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams params) override {
    // Records what the page passed in, one entry per attempt, so a test can count attempts as well
    // as read the values.
    secrets << params.paymentIntentClientSecret;
    merchants << params.merchantDisplayName;
    co_return;
  }
  QCoro::Task<void> presentPaymentSheet() override {
    if (declineWith) throw CardPaymentError(*declineWith);
    co_return;
  }
  std::optional<QString> heldKey;
  // Two levels, three outcomes. Outer empty: presenting succeeds. Outer set with an empty inner: a
  // decline without text. Both set: a decline carrying that text. Assigning
  // std::optional<QString>() therefore still declines; only reset() brings back success.
  std::optional<std::optional<QString>> declineWith;
  // Counts applySettings() calls, which shows whether the page set the key again or found it
  // already in place.
  int applied = 0;
  QStringList secrets;
  QStringList merchants;
};

class CustomerOrderInfoScreenTest : public ::testing::Test {
protected:
  // Sets up the defaults the tests start from: a preparing order and an empty reviews reply. The
  // service shares m_clock, so a delayed reply is held on the same clock the test advances.
  CustomerOrderInfoScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 900);
    m_window.show();
    // The queue is a shared instance that outlives one test, so it is emptied before a screen is
    // opened.
    AppStepQueue::instance().clear();
    serveOrder(orderJson("preparing"));
    m_service.on("GET", QString::fromLatin1(kOrderPath) + "/reviews", FakeResponse::json(200, Json::object()));
  }
  // Puts shared state back: a snack bar still showing is dismissed while the window exists, and
  // the lifecycle returns to resumed, because one test passes through paused and could stop there
  // on a failure.
  ~CustomerOrderInfoScreenTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  }
  void serveOrder(const Json& order) { m_service.on("GET", kOrderPath, FakeResponse::json(200, order)); }

  // Opens order 41 as a child of m_window, which then owns it; a test may also delete it earlier.
  // By default there is neither a card key nor a card SDK. The sheet is passed as a raw pointer
  // and stays owned by the caller, so it must outlive the screen.
  CustomerOrderInfoScreen* open(std::optional<QString> key = std::nullopt, CardPaymentSdk* sheet = nullptr) {
    CustomerOrderInfoDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.cardPublishableKey = key;
    deps.cardSdk = sheet;
    auto* screen = new CustomerOrderInfoScreen(41, deps, &m_window);
    screen->setGeometry(0, 0, 900, 900);
    screen->show();
    // The wait macro returns from its function when it fails, which a function returning a pointer
    // can't do with a bare return. The lambda gives it a void function; after a failure open()
    // still carries on and returns the screen.
    [&] { QTRY_COMPARE(screen->view(), CustomerOrderInfoScreen::View::loaded); }();
    return screen;
  }
  // Counts the load at opening too, so a freshly opened page stands at 1.
  int detailRequests() const { return m_service.requestsTo("GET", kOrderPath).size(); }
  QString label(QWidget* screen, const char* name) const {
    auto* found = screen->findChild<QLabel*>(QString::fromLatin1(name));
    return found ? found->text() : QStringLiteral("<none>");
  }
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }
  // Advances the clock by one poll interval and lets the replies in.
  void tick() {
    m_clock.advance(CustomerOrderInfoScreen::kPollInterval);
    // Advancing the clock only makes the poll due; the request and its reply need real time in the
    // event loop. Checks that no request was sent depend on this wait too.
    QTest::qWait(40);
  }

  // Declaration order matters: members are destroyed from the bottom up, so m_window goes first
  // and takes its screens with it while the navigator, HTTP client, service and clock they point
  // to still exist.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/order/41")};
  QWidget m_window;
};

// Tells a poll that fetched from a poll that rebuilt: the request count shows the first,
// rebuildCount() the second.
TEST_F(CustomerOrderInfoScreenTest, APollRebuildsOnlyWhenAWatchedFieldChanged) {
  CustomerOrderInfoScreen* screen = open();
  EXPECT_EQ(detailRequests(), 1);
  EXPECT_EQ(label(screen, "orderInfoTotal"), "EGP 150.00");
  const int rebuilds = screen->rebuildCount();

  // The total changes but status and updated_at stay the same, so the reply is fetched and the
  // page goes on showing 150.
  serveOrder(orderJson("preparing", Json{{"customer_total", 999}}));
  tick();
  QTRY_COMPARE(detailRequests(), 2);
  // Gives a rebuild that comes after the request time to happen, so the unchanged count below
  // means something.
  QTest::qWait(40);
  EXPECT_EQ(screen->rebuildCount(), rebuilds);
  EXPECT_EQ(label(screen, "orderInfoTotal"), "EGP 150.00");

  // Adding prep_ready_at is a watched change. The page then takes the whole new order, so the 999
  // that was passed over before now appears as well.
  serveOrder(orderJson("preparing", Json{{"customer_total", 999}, {"prep_ready_at", "2026-01-05T13:04:00Z"}}));
  tick();
  QTRY_COMPARE(label(screen, "orderInfoTotal"), "EGP 999.00");
  EXPECT_GT(screen->rebuildCount(), rebuilds);
  // 13:04 UTC is shown as 3:04 PM, two hours ahead.
  EXPECT_EQ(label(screen, "orderInfoEta"), QString::fromUtf8("ETA: Jan 5, 2026 • 3:04 PM"));
  EXPECT_TRUE(screen->isPolling());

  // Coming back to the foreground refreshes at once; a finished order ends the poll for good.
  serveOrder(orderJson("delivered", Json{{"customer_total", 999}}));
  const int before = detailRequests();
  // The clock isn't moved between these lines, so the one extra request comes from resuming and
  // not from the poll.
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  QTRY_COMPARE(detailRequests(), before + 1);
  QTRY_COMPARE(label(screen, "orderInfoStatus"), "Delivered");
  EXPECT_FALSE(screen->isPolling());
  // Two more intervals would add two requests if the poll were still running.
  tick();
  tick();
  EXPECT_EQ(detailRequests(), before + 1);
}

// The order is already cancelled in the first reply. After a full interval the poll is off and the
// count is still the 1 from opening.
TEST_F(CustomerOrderInfoScreenTest, AnOrderFinishedAtOpeningStopsThePollWithoutARequest) {
  serveOrder(orderJson("cancelled", Json{{"cancel_reason", "Out of stock"}}));
  CustomerOrderInfoScreen* screen = open();
  tick();
  EXPECT_FALSE(screen->isPolling());
  EXPECT_EQ(detailRequests(), 1);
  EXPECT_EQ(label(screen, "orderInfoStatus"), "Cancelled");
  EXPECT_EQ(label(screen, "orderReviewsLater"), "Reviews are available after the order is delivered.");
}

TEST_F(CustomerOrderInfoScreenTest, ThePollWaitsWhileACancellationRunsAndTheCancelLeavesThePage) {
  serveOrder(orderJson("pending"));
  // The reply is held for 30 s on the manual clock, which keeps the cancellation in progress while
  // the poll is checked.
  m_service.on("POST", QString::fromLatin1(kOrderPath) + "/cancel", FakeResponse::json(200, Json::object()).withDelay(30s));
  CustomerOrderInfoScreen* screen = open();
  auto* cancel = screen->findChild<QPushButton*>("orderCancel");
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  QTRY_VERIFY(screen->findChild<QDialog*>("orderCancelDialog") != nullptr);
  screen->findChild<QDialog*>("orderCancelDialog")->findChild<QPushButton*>("orderDialogNo")->click();
  // Waits until the first dialog is really gone; otherwise the search after the second click could
  // find the old one.
  QTRY_COMPARE(screen->findChild<QDialog*>("orderCancelDialog"), nullptr);
  EXPECT_TRUE(m_service.requestsTo("POST", QString::fromLatin1(kOrderPath) + "/cancel").isEmpty());

  screen->findChild<QPushButton*>("orderCancel")->click();
  QTRY_VERIFY(screen->findChild<QDialog*>("orderCancelDialog") != nullptr);
  screen->findChild<QDialog*>("orderCancelDialog")->findChild<QPushButton*>("orderDialogYes")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", QString::fromLatin1(kOrderPath) + "/cancel").size(), 1);
  // While the request is out the action is marked as saving and its button is disabled, so a
  // second click can't send another cancellation.
  EXPECT_TRUE(screen->isSaving("cancel"));
  EXPECT_FALSE(screen->findChild<QPushButton*>("orderCancel")->isEnabled());
  const int before = detailRequests();
  tick();
  tick();
  EXPECT_EQ(detailRequests(), before);
  // The two ticks and these 15 s together have to pass the 30 s delay; a much shorter poll
  // interval would leave the reply held and this test waiting.
  m_clock.advance(15s);
  QTRY_COMPARE(m_navigator.gone.value(0), "/customer/order");
  EXPECT_EQ(snackText(), "Order cancelled.");
}

// The reply to the confirmation still says assigned_to_delivery, which is not a finished status,
// so the poll can only have ended because of the confirmation itself.
TEST_F(CustomerOrderInfoScreenTest, AConfirmedPickupStopsThePollEvenWhenTheOrderIsNotFinished) {
  serveOrder(orderJson("assigned_to_delivery", Json{{"fulfillment_type", "pickup"}}));
  // Only this reply carries 120; the order's GET still serves 150. Seeing EGP 120.00 therefore
  // shows that the page took the order from the POST reply.
  m_service.on("POST", QString::fromLatin1(kOrderPath) + "/confirm-pickup",
               FakeResponse::json(200, orderJson("assigned_to_delivery", Json{{"fulfillment_type", "pickup"},
                                                                             {"customer_total", 120}})));
  CustomerOrderInfoScreen* screen = open();
  EXPECT_EQ(label(screen, "orderInfoStatus"), "Ready for pickup");
  EXPECT_FALSE(screen->findChild<QToolButton*>("orderInfoTracking")->isEnabled());
  // The counter is shared by the whole process, so the test compares with its value now and not
  // with a fixed number.
  const std::int64_t ordersCounter = CustomerPageRefresh::orders();
  screen->findChild<QPushButton*>("orderConfirmPickup")->click();
  QTRY_VERIFY(screen->findChild<QDialog*>("orderPickupDialog") != nullptr);
  screen->findChild<QDialog*>("orderPickupDialog")->findChild<QPushButton*>("orderDialogYes")->click();
  QTRY_COMPARE(label(screen, "orderInfoTotal"), "EGP 120.00");
  EXPECT_EQ(snackText(), "Order pickup confirmed.");
  EXPECT_EQ(CustomerPageRefresh::orders(), ordersCounter + 1);
  EXPECT_FALSE(screen->isPolling());
  const int before = detailRequests();
  tick();
  tick();
  tick();
  EXPECT_EQ(detailRequests(), before);
}

// Product 7 is on two lines of the order but must give one set of stars and one request. Product 8
// stays unrated and sends nothing.
TEST_F(CustomerOrderInfoScreenTest, TwoLinesOfOneProductSendOneProductReview) {
  serveOrder(orderJson("delivered"));
  // Has to be registered before open(), because the saved seller review is what fills the inputs
  // when the page loads.
  m_service.on("GET", QString::fromLatin1(kOrderPath) + "/reviews",
               FakeResponse::json(200, Json::parse(R"({"seller": {"rating": 3, "comment": "fine"}, "products": []})")));
  // The wildcard answers both the product and the seller path, and the checks below tell them
  // apart by full path.
  m_service.on("POST", QString::fromLatin1(kOrderPath) + "/reviews/*",
               FakeResponse::json(200, Json{{"review", Json::object()}}));
  CustomerOrderInfoScreen* screen = open();
  EXPECT_EQ(screen->reviewInputs().sellerRating, 3);
  EXPECT_EQ(screen->commentField("seller")->toPlainText(), "fine");
  EXPECT_EQ(screen->findChild<RatingInputStars*>("orderReviewStars_delivery"), nullptr);  // no platform courier
  auto* stars = screen->findChild<RatingInputStars*>("orderReviewStars_7");
  ASSERT_NE(stars, nullptr);
  stars->star(4)->click();
  QTRY_COMPARE(screen->reviewInputs().productRatings.value(7), 4);
  screen->commentField("7")->setPlainText("  hot and fresh ");
  auto* save = screen->findChild<QPushButton*>("orderReviewsSave");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isEnabled());
  save->click();
  QTRY_COMPARE(snackText(), "Saved.");
  const auto products = m_service.requestsTo("POST", QString::fromLatin1(kOrderPath) + "/reviews/product");
  ASSERT_EQ(products.size(), 1);
  // Compares the body as text, so the field order counts as well as the values. The spaces typed
  // around the comment have been trimmed.
  EXPECT_EQ(products[0].json()->dump(), R"({"product_id":7,"rating":4,"comment":"hot and fresh"})");
  // The seller review was not touched in this test, yet its loaded rating of 3 is sent again on
  // saving.
  EXPECT_EQ(m_service.requestsTo("POST", QString::fromLatin1(kOrderPath) + "/reviews/seller").size(), 1);
}

// Covers the checks before payment starts and then three attempts on one sheet: declined with
// text, declined without text, and completed.
TEST_F(CustomerOrderInfoScreenTest, PayRemainingChecksTheKeyBeforeAnythingIsSent) {
  serveOrder(orderJson("delivered", Json{{"payment_method", "card"}, {"payment_status", "unpaid"}}));
  const QString payPath = QString::fromLatin1(kOrderPath) + "/pay-remaining";
  struct Case {
    const char* name;
    std::optional<QString> configuredKey;
    bool scriptedSheet;
    Json reply;
    const char* message;
    // How many POSTs the case may cause. Zero means the page stopped before contacting the
    // service; the last case needs one, since the missing secret only shows in the reply.
    int requests;
  } cases[] = {
      {"no key configured", std::nullopt, true, Json::object(), "Card payment is not configured for this environment.", 0},
      {"blank key", QStringLiteral("  "), true, Json::object(), "Card payment is not configured for this environment.", 0},
      {"the desktop has no sheet", QStringLiteral("pk_test"), false, Json::object(), "Unexpected error", 0},
      {"no client secret", QStringLiteral("pk_test"), true, Json{{"stripe", "nope"}}, "Failed to start payment.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the log so each case counts from zero. After the loop it still holds the one request
    // of the last case.
    m_service.clearRequests();
    m_service.on("POST", payPath, FakeResponse::json(200, c.reply));
    ScriptedPaymentSheet sheet;
    sheet.heldKey = QStringLiteral("pk_test");
    CustomerOrderInfoScreen* screen = open(c.configuredKey, c.scriptedSheet ? &sheet : nullptr);
    screen->findChild<QPushButton*>("orderPayRemaining")->click();
    QTRY_COMPARE(snackText(), QString::fromLatin1(c.message));
    EXPECT_EQ(m_service.requestsTo("POST", payPath).size(), c.requests);
    // The sheet is local to this pass of the loop, so the screen that points to it has to go
    // first.
    delete screen;
  }

  // A declined payment shows the sheet's text; a completed one reloads the page.
  m_service.on("POST", payPath, FakeResponse::json(200, Json{{"stripe", {{"client_secret", "pi_1"}}}}));
  ScriptedPaymentSheet sheet;
  // Differs from the configured key, which forces the page to set the new one and apply the
  // settings.
  sheet.heldKey = QStringLiteral("pk_old");
  sheet.declineWith = std::optional<QString>(QStringLiteral("Card declined"));
  // The spaces around the key are trimmed before use, so the sheet ends up holding pk_new.
  CustomerOrderInfoScreen* screen = open(QStringLiteral(" pk_new "), &sheet);
  screen->findChild<QPushButton*>("orderPayRemaining")->click();
  QTRY_COMPARE(snackText(), "Card declined");
  EXPECT_EQ(sheet.heldKey, "pk_new");
  EXPECT_EQ(sheet.applied, 1);
  EXPECT_EQ(sheet.secrets, QStringList{"pi_1"});
  EXPECT_EQ(sheet.merchants, QStringList{"Brevant Kivo"});
  // Still a decline, but without a text, so the page falls back to its own message.
  sheet.declineWith = std::optional<QString>();
  screen->findChild<QPushButton*>("orderPayRemaining")->click();
  QTRY_COMPARE(snackText(), "Payment failed");
  EXPECT_EQ(sheet.applied, 1);
  sheet.declineWith.reset();
  const int before = detailRequests();
  screen->findChild<QPushButton*>("orderPayRemaining")->click();
  QTRY_COMPARE(snackText(), "Payment completed.");
  QTRY_COMPARE(detailRequests(), before + 1);
  // Three attempts here plus the one left in the log by the "no client secret" case.
  EXPECT_EQ(m_service.requestsTo("POST", payPath).size(), 3 + 1);
  EXPECT_EQ(sheet.secrets.size(), 3);
  EXPECT_EQ(sheet.applied, 1);  // the key was already the configured one
}

// The length is checked after trimming: "  late " has seven characters but counts as four and is
// refused, while " later " counts as exactly five and is sent.
TEST_F(CustomerOrderInfoScreenTest, ATicketNeedsFiveCharactersAndOpensTheNewTicket) {
  m_service.on("POST", "/api/customer/support", FakeResponse::json(201, Json{{"id", 9001}}));
  CustomerOrderInfoScreen* screen = open();
  screen->findChild<QToolButton*>("orderInfoTicket")->click();
  QTRY_VERIFY(screen->findChild<QDialog*>("orderTicketDialog") != nullptr);
  auto* dialog = screen->findChild<QDialog*>("orderTicketDialog");
  dialog->findChild<QPlainTextEdit*>("orderTicketText")->setPlainText("  late ");
  dialog->findChild<QPushButton*>("orderTicketSend")->click();
  // Asks for visibility relative to the dialog, so the result doesn't depend on whether the dialog
  // itself is on screen.
  EXPECT_TRUE(dialog->findChild<QLabel*>("orderTicketError")->isVisibleTo(dialog));
  EXPECT_EQ(dialog->findChild<QLabel*>("orderTicketError")->text(), "Please enter at least 5 characters describing the issue.");
  dialog->findChild<QPlainTextEdit*>("orderTicketText")->setPlainText(" later ");
  // Editing the text hides the error at once, without another press of Send.
  EXPECT_FALSE(dialog->findChild<QLabel*>("orderTicketError")->isVisibleTo(dialog));
  dialog->findChild<QPushButton*>("orderTicketSend")->click();
  // The 9001 comes from the id in the service's reply, so the page opens the ticket just created.
  QTRY_COMPARE(m_navigator.pushed.value(0), "/customer/tickets/9001");
  const auto sent = m_service.requestsTo("POST", "/api/customer/support");
  ASSERT_EQ(sent.size(), 1);
  const Json body = *sent[0].json();
  EXPECT_EQ(body["subject"], "Order #41");
  EXPECT_EQ(body["message"], "later");
  EXPECT_EQ(body["priority"], "normal");
  EXPECT_EQ(body["order_id"], 41);
  // The description repeats the trimmed message, then a divider and the order summary. Only its
  // start is compared, so the rest of the summary can change without touching this test.
  EXPECT_TRUE(QString::fromStdString(body["description"].get<std::string>()).startsWith("later\n\n---\nOrder: #41\nStatus: Preparing"));
  EXPECT_EQ(snackText(), "Ticket created.");
}

}  // namespace
}  // namespace kivo
