/*
 * Checks the wording and number rules behind the profile page's cards as plain functions, then
 * builds the cards as widgets in a shown window. The fixture ties them to a fake service, a
 * navigator that records pushes and a refresh counter, so a test can read the effects of a click.
 * An order card gets its load at construction, while a rewards card can be given a new one later.
 * Widgets are found by object name, so renaming one breaks these tests.
 */
#include "features/customer/presentation/account/profile_cards.h"

#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

CustomerOrderSummary recentOrder(const Json& json) { return CustomerOrderSummary::fromJson(json); }

// The rows fix which rule wins. With the status assigned_to_delivery, a pickup order reads "Ready
// for pickup", one with the store's own driver "Out for delivery" and one with neither "Waiting
// delivery", while the display status stays the same in all three.
TEST(RecentOrderRulesTest, TheStatusTextFollowsPickupAndTheStoresOwnDriverBeforeThePlainWording) {
  struct Case {
    Json order;
    bool arabic;
    const char* label;
    const char* display;
    bool cancellable;
  };
  // Padded and mixed-case values such as " Seller_Managed " and " CARD " must match as if trimmed
  // and lower-cased. A card order without a payment_status counts as unpaid while preparing, but
  // not once delivered. A status no rule knows shows its own cleaned code.
  const Case cases[] = {
      {{{"status", "assigned_to_delivery"}, {"fulfillment_type", "pickup"}}, false, "Ready for pickup", "assigned_to_delivery", false},
      {{{"status", "picked_up"}, {"fulfillment_type", "pickup"}}, false, "Picked up", "picked_up", false},
      {{{"status", "picked_up"}, {"delivery_management_mode", "seller_managed"}, {"driver_name", "Hany"}}, true, "خرج للتوصيل",
       "picked_up", false},
      {{{"status", "assigned_to_delivery"}, {"delivery_management_mode", " Seller_Managed "}, {"delivery_phone", "0100"}}, false,
       "Out for delivery", "assigned_to_delivery", false},
      // A blank driver is no store driver: the platform's wording.
      {{{"status", "out_for_delivery"}, {"delivery_management_mode", "seller_managed"}, {"driver_name", "  "}}, true,
       "في الطريق للتسليم", "out_for_delivery", false},
      {{{"status", "assigned_to_delivery"}}, false, "Waiting delivery", "assigned_to_delivery", false},
      {{{"status", "pending"}, {"payment_method", "card"}, {"payment_status", "paid"}}, false, "Pending", "pending", true},
      {{{"status", "pending"}, {"payment_method", "card"}, {"payment_status", "unpaid"}}, false, "Awaiting payment", "awaiting_payment",
       true},
      // An unpaid card order further on reads "Awaiting payment" but is no longer cancellable.
      {{{"status", "preparing"}, {"payment_method", " CARD "}}, false, "Awaiting payment", "awaiting_payment", false},
      {{{"status", "delivered"}, {"payment_method", "card"}}, true, "تم التسليم", "delivered", false},
      {{{"status", " Awaiting_Payment "}, {"payment_method", "cash"}}, false, "Awaiting payment", "awaiting_payment", true},
      {{{"status", " On_Hold "}}, false, "on_hold", "on_hold", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.dump());
    const CustomerOrderSummary order = recentOrder(c.order);
    EXPECT_EQ(recentOrderStatusLabel(order, c.arabic), QString::fromUtf8(c.label));
    EXPECT_EQ(recentOrderDisplayStatus(order), QString::fromUtf8(c.display));
    EXPECT_EQ(recentOrderCancellable(order), c.cancellable);
  }
  EXPECT_EQ(recentOrderStatusColor("awaiting_payment"), KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)));
  EXPECT_EQ(recentOrderStatusColor("canceled"), KivoColor::fixed(QColor(0xDC, 0x26, 0x26)));
  EXPECT_EQ(recentOrderStatusColor("on_hold"), KivoColor::primary());
}

TEST(ProfileRewardsRulesTest, ACostBelowOneAndARateOfZeroFallBackAndTheBarStaysWithinItsEnds) {
  struct Case {
    std::int64_t points, cost, rate;
    double progress;
    std::int64_t remaining;
    const char* english;
  };
  // Row one: a cost of 0 becomes 1000 and a rate of 0 becomes 100, so 250 points fill 250 / 1000 =
  // 0.25 of the bar, leave 750 and are worth 250 / 100 = 2.50. Row four: -20 points leave 1000 and
  // not 1020, while the money value keeps its sign at -0.20.
  const Case cases[] = {
      {250, 0, 0, 0.25, 750, "750 points left for a free delivery coupon. Current value is about EGP 2.50 off."},
      {0, 500, 50, 0.0, 500, "500 points left for a free delivery coupon. Current value is about EGP 0.00 off."},
      {1500, 1000, 100, 1.0, 0, "You have enough points for a free delivery coupon. Current value is about EGP 15.00 off."},
      {-20, 1000, -5, 0.0, 1000, "1000 points left for a free delivery coupon. Current value is about EGP -0.20 off."},
  };
  for (const Case& c : cases) {
    CustomerRewards rewards;
    rewards.pointsBalance = c.points;
    rewards.freeDeliveryPoints = c.cost;
    rewards.pointsPerEgp = c.rate;
    const ProfileRewardsProgress progress = ProfileRewardsProgress::of(rewards);
    EXPECT_DOUBLE_EQ(progress.progress, c.progress) << c.points;
    EXPECT_EQ(progress.remaining, c.remaining) << c.points;
    EXPECT_EQ(profileRewardsLine(rewards, false), QString::fromUtf8(c.english));
  }
  CustomerRewards arabic;
  arabic.pointsBalance = 1240;
  EXPECT_EQ(profileRewardsLine(arabic, true), QString::fromUtf8("رصيدك يكفي لاستبدال كوبون توصيل مجاني. القيمة الحالية تقريبا 12.40 جنيه خصم."));
}

class ProfileCardsTest : public ::testing::Test {
protected:
  // The service has to run before the client is built for it. The window is shown because a child
  // widget counts as visible only when its window is, which the rewards card checks rely on.
  ProfileCardsTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 900);
    m_window.show();
  }
  ~ProfileCardsTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
  }
  // Builds a finished load with a value. Two more states are used below: {} has not finished, and
  // {true, std::nullopt} finished without a value, which the orders card shows as a failure.
  static ProfileLoad<Paginated<CustomerOrderSummary>> ordersLoaded(const Json& rows) {
    Paginated<CustomerOrderSummary> page;
    for (const Json& row : rows) page.data.push_back(recentOrder(row));
    return {true, page};
  }
  // The locale is set on the window before the card exists, because the card takes its language
  // from there. Earlier cards stay alive in the same window, so a test has to search in the
  // returned card.
  RecentOrdersCard* ordersCard(const ProfileLoad<Paginated<CustomerOrderSummary>>& load, bool arabic = false) {
    m_window.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    auto* card = new RecentOrdersCard(load, m_http.get(), [this] { ++m_refreshes; }, nullptr, &m_window);
    card->show();
    return card;
  }
  static QStringList texts(QWidget* card, const char* name) {
    QStringList out;
    for (QLabel* label : card->findChildren<QLabel*>(name)) out << label->text();
    return out;
  }
  // A dialog is a top-level widget even when it has a parent, so the whole application is
  // searched. Hidden ones are skipped because a closed dialog can exist until its deletion is
  // processed.
  static QDialog* question() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  // Members are destroyed in reverse order, so the window and the cards in it go before the
  // navigator, client and service they use.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/profile")};
  QWidget m_window;
  int m_refreshes = 0;
};

// Order 41 has a customer_total of 0, so its total of 120.50 is shown, and its quantities 2 + 1
// make 3 items. Order 40 names no seller and has no items, which gives "Store" and "0 items".
// Order 39 is there to be left out by the limit of two rows.
const Json kThreeOrders = Json::array({
    Json{{"id", 41}, {"status", "pending"}, {"seller", "Nile Bakery"}, {"customer_total", 0}, {"total", 120.5},
         {"items", Json::array({Json{{"qty", 2}}, Json{{"qty", 1}}})}},
    Json{{"id", 40}, {"status", "assigned_to_delivery"}, {"fulfillment_type", "pickup"}, {"total", 60}},
    Json{{"id", 39}, {"status", "delivered"}, {"total", 10}},
});

TEST_F(ProfileCardsTest, RecentOrdersShowTheFirstTwoRowsOrWhatTheLoadSays) {
  RecentOrdersCard* card = ordersCard(ordersLoaded(kThreeOrders));
  EXPECT_EQ(card->findChildren<QWidget*>("recentOrderRow").size(), 2);
  EXPECT_EQ(texts(card, "recentOrderStore"), QStringList({"Nile Bakery", "Store"}));
  EXPECT_EQ(texts(card, "recentOrderSummary"),
            QStringList({"Order #41 • 3 items • 120.50 EGP", "Order #40 • 0 items • 60.00 EGP"}));
  EXPECT_EQ(texts(card, "recentOrderStatus"), QStringList({"Pending", "Ready for pickup"}));
  EXPECT_EQ(texts(card, "recentOrderFulfillment"), QStringList({"Delivery", "Store pickup"}));
  EXPECT_EQ(card->findChildren<QPushButton*>("recentOrderCancel").size(), 1);  // only the pending one
  QTest::mouseClick(card->findChildren<QWidget*>("recentOrderRow")[1], Qt::LeftButton);
  card->findChild<QPushButton*>("recentOrdersViewAll")->click();
  EXPECT_EQ(m_navigator.pushed, QStringList({"/customer/order/40", "/customer/order"}));

  RecentOrdersCard* arabic = ordersCard(ordersLoaded(kThreeOrders), true);
  EXPECT_EQ(texts(arabic, "recentOrderSummary").front(),
            QString::fromUtf8("طلب ") + latinRun("#41") + QString::fromUtf8(" • 3 عناصر • 120.50 جنيه"));

  const struct {
    ProfileLoad<Paginated<CustomerOrderSummary>> load;
    const char* shown;
    const char* line;
  } states[] = {
      {{}, "recentOrdersSpinner", nullptr},
      {{true, std::nullopt}, "recentOrdersFailure", "Failed to load orders."},
      {ordersLoaded(Json::array()), "recentOrdersEmpty", "No orders yet."},
  };
  for (const auto& state : states) {
    RecentOrdersCard* other = ordersCard(state.load);
    EXPECT_NE(other->findChild<QWidget*>(state.shown), nullptr) << state.shown;
    if (state.line) { EXPECT_EQ(texts(other, state.shown), QStringList{state.line}); }
    EXPECT_TRUE(other->findChildren<QWidget*>("recentOrderRow").isEmpty());
  }
  // The counter covers the whole test, so 1 also shows that none of the cards above asked for a
  // refresh by itself.
  ordersCard({true, std::nullopt})->findChild<QPushButton*>("recentOrdersRetry")->click();
  EXPECT_EQ(m_refreshes, 1);
}

TEST_F(ProfileCardsTest, CancellingAsksFirstRunsOncePerOrderAndThenReloads) {
  m_service.on("POST", "/api/customer/orders/41/cancel", FakeResponse::json(200, Json{{"message", "ok"}}));
  RecentOrdersCard* card = ordersCard(ordersLoaded(kThreeOrders));
  // "Cancel" in the question changes nothing.
  card->findChild<QPushButton*>("recentOrderCancel")->click();
  QTRY_VERIFY(question() != nullptr);
  question()->findChild<QPushButton*>("orderDialogNo")->click();
  QTRY_VERIFY(question() == nullptr);
  EXPECT_TRUE(card->cancelling().isEmpty());

  card->findChild<QPushButton*>("recentOrderCancel")->click();
  QTRY_VERIFY(question() != nullptr);
  question()->findChild<QPushButton*>("orderDialogYes")->click();
  // The order is in this set while its request runs. The lines up to runTask do not return to the
  // event loop, so the reply cannot end that state before the button is checked.
  QTRY_VERIFY(card->cancelling().contains(41));
  QPushButton* busy = card->findChild<QPushButton*>("recentOrderCancel");
  EXPECT_FALSE(busy->isEnabled());
  // Calling cancelOrder directly skips the question and the disabled button, which leaves its own
  // check of the running orders to keep the request count at 1.
  test::runTask(card->cancelOrder(recentOrder(kThreeOrders[0])));  // a second try while it runs does nothing
  QTRY_VERIFY(card->cancelling().isEmpty());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/orders/41/cancel").size(), 1);
  ASSERT_NE(KivoSnackBar::current(&m_window), nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "Order cancelled.");
  EXPECT_EQ(m_refreshes, 1);
}

TEST_F(ProfileCardsTest, AFailedCancelShowsTheServiceMessageOrTheFixedText) {
  const struct {
    FakeResponse reply;
    const char* shown;
  } cases[] = {
      {FakeResponse::json(422, Json{{"message", "This order can no longer be cancelled."}}), "This order can no longer be cancelled."},
      {FakeResponse::json(500, Json::array()), "Failed to cancel order."},
  };
  for (const auto& c : cases) {
    m_service.on("POST", "/api/customer/orders/41/cancel", c.reply);
    RecentOrdersCard* card = ordersCard(ordersLoaded(kThreeOrders));
    card->findChild<QPushButton*>("recentOrderCancel")->click();
    QTRY_VERIFY(question() != nullptr);
    question()->findChild<QPushButton*>("orderDialogYes")->click();
    QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr && KivoSnackBar::current(&m_window)->message() == c.shown);
    // A failure has to take the order out of the set again, or its button would stay disabled and
    // the customer could not retry.
    EXPECT_TRUE(card->cancelling().isEmpty());
    EXPECT_TRUE(card->findChild<QPushButton*>("recentOrderCancel")->isEnabled());
    EXPECT_EQ(m_refreshes, 0);
    KivoSnackBar::current(&m_window)->dismiss();
    // Delivers pending deleteLater calls now, so widgets released in this round are gone before
    // the next one starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ProfileCardsTest, TheWalletAndRewardsCardsShowTheirFiguresAndOpenTheirPages) {
  int opened = 0;
  auto* wallet = new ProfileWalletCard(0, true, [&opened] { ++opened; }, &m_window);
  wallet->show();
  EXPECT_EQ(texts(wallet, "profileWalletBalance"), QStringList{"0.00 EGP"});
  EXPECT_EQ(texts(wallet, "profileWalletLine"), QStringList{"Wallet temporarily restricted"});
  EXPECT_EQ(wallet->findChild<QLabel*>("profileWalletLine")->property("lineColor").value<QColor>(), QColor(0xDC, 0x26, 0x26));
  QTest::mouseClick(wallet, Qt::LeftButton);
  EXPECT_EQ(opened, 1);

  auto* rewards = new ProfileRewardsCard({}, &m_window);
  rewards->show();
  EXPECT_NE(rewards->findChild<QWidget*>("profileRewardsSpinner"), nullptr);
  // Unlike the orders card, this one hides itself when the load failed. A later load with a value
  // must bring it back.
  rewards->setLoad({true, std::nullopt});
  EXPECT_FALSE(rewards->isVisible());  // no rewards: no card
  CustomerRewards loaded;
  loaded.pointsBalance = 400;
  rewards->setLoad({true, loaded});
  EXPECT_TRUE(rewards->isVisible());
  EXPECT_EQ(texts(rewards, "profileRewardsPoints"), QStringList{"400"});
  // 400 points against a cost of 1000 fill 0.4 of the bar, which it holds as 400 of 1000 steps.
  EXPECT_EQ(rewards->findChild<QProgressBar*>("profileRewardsProgress")->value(), 400);
  QTest::mouseClick(rewards, Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/customer/rewards"});
}

}  // namespace
}  // namespace kivo
