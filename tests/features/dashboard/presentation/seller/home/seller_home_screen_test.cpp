/*
 * Checks the seller home page: first the rules for wallet debt, lock line, permissions and rating
 * text, then the page against a fake service. Usually serve() sets the answers and open() then
 * shows the page for a user. The page reads the dashboard and the profile, and for users who may
 * review orders it also asks for the orders to recount the figures. serve() makes that last
 * request fail, so the figures on view are the dashboard's own.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/home/seller_home_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"

#include <QPushButton>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Amounts are signed: a balance below zero is a debt, and a minimum of -500 lets the seller owe up
// to 500.
SellerMeProfilePayload walletProfile(double balance, double minimum, const char* mode = "wallet") {
  SellerMeProfilePayload profile;
  profile.walletBalance = balance;
  profile.minAllowedBalance = minimum;
  profile.billing.mode = QString::fromLatin1(mode);
  return profile;
}

// The result is the minimum minus the balance when that is above zero: -500 - (-600) = 100, while
// a balance of exactly -500 gives nothing. Under monthly_invoice the same -600 gives nothing
// either.
TEST(SellerHomeRules, TheWalletBannerShowsOnlyBelowTheMinimumOutsideMonthlyBilling) {
  struct Case {
    double balance;
    double minimum;
    const char* mode;
    std::optional<double> over;
  };
  const Case cases[] = {{-600, -500, "wallet", 100}, {-500, -500, "wallet", std::nullopt}, {-400, -500, "wallet", std::nullopt},
                        {-600, -500, "monthly_invoice", std::nullopt}, {-0.5, 0, "prepaid", 0.5}};
  for (const Case& c : cases) {
    EXPECT_EQ(seller::sellerHomeWalletOver(walletProfile(c.balance, c.minimum, c.mode)), c.over) << c.balance << " " << c.mode;
  }
  EXPECT_EQ(seller::formatSellerEgp(100, false), "EGP 100");
  EXPECT_EQ(seller::formatSellerEgp(100, true), "100 جنيه");
}

// A line appears only when the store may not operate and the mode is monthly_invoice. The unpaid
// code then decides first, next a reason that is not blank, shown trimmed, and last a general
// text.
TEST(SellerHomeRules, TheLockLineTakesTheUnpaidCodeOverAReason) {
  const auto billing = [](bool canOperate, std::optional<QString> reason, std::optional<QString> code, const char* mode = "monthly_invoice") {
    SellerBillingSettings settings;
    settings.mode = QString::fromLatin1(mode);
    settings.canOperate = canOperate;
    settings.blockedReason = std::move(reason);
    settings.blockedReasonCode = std::move(code);
    return settings;
  };
  struct Case {
    SellerBillingSettings billing;
    bool arabic;
    std::optional<QString> line;
  };
  // With the code present the fixed sentence wins in both languages; showing the reason would put
  // its English text on an Arabic page.
  const Case cases[] = {
      {billing(false, "Pay the March invoice", "monthly_invoice_unpaid"), false,
       QStringLiteral("Store is locked until the latest monthly invoice is paid.")},
      {billing(false, "Pay the March invoice", "monthly_invoice_unpaid"), true, QStringLiteral("المتجر موقوف حتى سداد آخر فاتورة شهرية.")},
      {billing(false, "  Pay the March invoice ", std::nullopt), false, QStringLiteral("Pay the March invoice")},
      {billing(false, "   ", std::nullopt), false, QStringLiteral("Store is locked until outstanding dues are settled.")},
      {billing(false, std::nullopt, std::nullopt), true, QStringLiteral("المتجر موقوف حتى سداد المستحقات.")},
      {billing(true, "Pay", "monthly_invoice_unpaid"), false, std::nullopt},
      {billing(false, "Pay", "monthly_invoice_unpaid", "wallet"), false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(seller::sellerHomeLockText(c.billing, c.arabic), c.line);
}

// An owner has all five rights, staff have what their flags say, and a missing flag counts the
// same as a false one.
TEST(SellerHomeRules, PermissionsFollowTheUserAndNoUserMayNothing) {
  using P = seller::SellerHomePermissions;
  struct Case {
    std::optional<AppUser> user;
    P can;
    bool recount;
  };
  // The last staff member lacks can_orders, which is why the third right is false. A recount is
  // expected just where orders may be reviewed, as it reads the order list.
  const Case cases[] = {
      {std::nullopt, P{}, false},
      {test::deskOwner(), P{true, true, true, true, true}, true},
      {test::deskStaff({}), P{}, false},
      {test::deskStaff({{"can_orders", true}, {"can_open_close", false}}), P{.reviewOrders = true}, true},
      {test::deskStaff({{"can_open_close", true}, {"can_products", true}, {"can_inventory", true}, {"can_finance", true}}),
       P{true, true, false, true, true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seller::sellerHomePermissions(c.user), c.can);
    EXPECT_EQ(seller::sellerHomeRecounts(c.user), c.recount);
  }
  EXPECT_EQ(seller::sellerHomeRatingText(4), "4.0");
  EXPECT_EQ(seller::sellerHomeRatingText(4.56), "4.6");
}

Json homeDashboard(bool open = true) {
  return Json{{"storeOpen", open},
              {"ordersToday", 1234},
              {"revenueToday", 980},
              {"lowStockCount", 3},
              {"rating", 4},
              {"latestOrders", Json::array({Json{{"id", 31}, {"customerName", "Mona"}, {"total", 120}, {"status", "pending"}},
                                            Json{{"id", 30}, {"customerName", "Omar"}, {"total", 90}, {"status", "delivered"}}})}};
}

class SellerHome : public test::CatalogueScreenTest {
protected:
  // Waits for the end of loading, not for success, so a test that needs one outcome has to assert
  // the phase itself.
  void open(std::optional<AppUser> user, int width = 1280) {
    m_user = std::move(user);
    SellerHomeScreenDeps deps;
    deps.http = m_http.get();
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    m_screen = new SellerHomeScreen(std::move(deps));
    showScreen(m_screen, width);
    QTRY_VERIFY(m_screen->phase() != SellerHomeScreen::Phase::loading);
  }
  // The default profile is 100 past its minimum, so the wallet banner shows unless a test passes
  // another profile. The orders request answers 500, which leaves the dashboard's figures in
  // place.
  void serve(Json dashboard, Json profile = Json{{"wallet", {{"balance", -600}, {"min_allowed_balance", -500}}}}) {
    m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(200, std::move(dashboard)));
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, std::move(profile)));
    m_service.on("GET", "/api/seller/orders", FakeResponse::json(500, Json{{"message", "down"}}));
  }
  QString label(const char* name) const {
    auto* found = shown<QLabel>(QString::fromLatin1(name));
    return found ? found->text() : QString();
  }
  std::optional<AppUser> m_user;
  SellerHomeScreen* m_screen = nullptr;
};

TEST_F(SellerHome, ShowsTheFiguresTheLatestOrdersAndTheWalletBannerAndOpensAnOrder) {
  serve(homeDashboard());
  open(test::deskOwner());
  ASSERT_EQ(m_screen->phase(), SellerHomeScreen::Phase::loaded);
  const QStringList texts = test::shownTexts(m_window.get());
  // Plain integers, money, the rating with one decimal; the owner's recount failed, so the
  // service's figures stay.
  for (const char* expected : {"1234", "3", "4.0", "Total: 2", "Mona", "Omar", "Store is open", "Top up required to reactivate"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_TRUE(label("sellerHomeWalletText").contains("EGP 100"));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/dashboard").size(), 1);
  // Shows that the recount was really tried; unchanged figures could also mean that it never ran.
  EXPECT_FALSE(m_service.requestsTo("GET", "/api/seller/orders").isEmpty());
  ASSERT_NE(shown("sellerHomeOrder_31"), nullptr);
  QTest::mouseClick(shown("sellerHomeOrder_31"), Qt::LeftButton);
  QTRY_COMPARE(m_navigator.pushed, QStringList{"/seller/orders/31"});
  shown<QPushButton>("sellerHomeTopUp")->click();
  EXPECT_EQ(m_navigator.pushed.last(), "/seller/finance");
  // Every quick action for the owner.
  for (const char* action : {"sellerHomeAction_products", "sellerHomeAction_orders", "sellerHomeAction_inventory"}) {
    EXPECT_NE(shown(QString::fromLatin1(action)), nullptr) << action;
  }
}

// can_finance brings neither the store switch nor a quick action nor the recount. The empty
// profile has no wallet figures, so the banner stays away too.
TEST_F(SellerHome, StaffWithoutRightsGetADisabledSwitchNoActionsAndNoRecount) {
  serve(homeDashboard(), Json::object());
  open(test::deskStaff({{"can_finance", true}}));
  ASSERT_EQ(m_screen->phase(), SellerHomeScreen::Phase::loaded);
  auto* toggle = shown<QPushButton>("sellerHomeStoreSwitch");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isEnabled());
  EXPECT_EQ(toggle->text(), "Close store");
  EXPECT_NE(shown("sellerHomeNoActions"), nullptr);
  EXPECT_EQ(shown("sellerHomeWalletBanner"), nullptr);
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/seller/orders").isEmpty());
}

// The switch shows the requested state before the service answers. A refusal has to undo that,
// while an acceptance must hold it even if the next read disagrees.
TEST_F(SellerHome, ARefusedCloseReturnsToOpenWithTheErrorAndASuccessKeepsTheRequestedState) {
  serve(homeDashboard(true), Json::object());
  // Ties the answer's delay to m_clock, so the PUT stays open until the test moves the clock and
  // the state in between can be checked without racing real time.
  m_service.setTimeSource(&m_clock);
  m_service.on("PUT", "/api/seller-profiles/me",
               FakeResponse::json(500, Json{{"message", "The store cannot close now."}}).withDelay(1s));
  open(test::deskStaff({{"can_open_close", true}}));
  shown<QPushButton>("sellerHomeStoreSwitch")->click();
  QTRY_VERIFY(m_screen->switching());
  EXPECT_EQ(label("sellerHomeStoreTitle"), "Store is closed");
  EXPECT_FALSE(shown<QPushButton>("sellerHomeStoreSwitch")->isEnabled());
  EXPECT_NE(shown("sellerHomeStoreSwitchSpinner"), nullptr);
  // The request has to arrive before the clock moves; a delay that began after the step would
  // never run out.
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller-profiles/me").size(), qsizetype(1));
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller-profiles/me").front().json(), Json({{"is_store_open", false}}));
  m_clock.advance(1s);
  QTRY_VERIFY(!m_screen->switching());
  EXPECT_EQ(label("sellerHomeStoreTitle"), "Store is open");
  EXPECT_EQ(snack(), "The store cannot close now.");
  EXPECT_TRUE(shown<QPushButton>("sellerHomeStoreSwitch")->isEnabled());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/dashboard").size(), 1);  // no reload after a failure

  // Accepted: the page loads again and keeps showing the requested state, whatever it reads.
  m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"message", "ok"}}));
  shown<QPushButton>("sellerHomeStoreSwitch")->click();
  // Each condition closes a gap left by the others: the phase is still loaded before the reload
  // begins, and the second read is counted before its answer is shown.
  QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/dashboard").size() == 2 && !m_screen->switching() &&
              m_screen->phase() == SellerHomeScreen::Phase::loaded);
  // The dashboard still answers storeOpen true here, so this text comes from the accepted request.
  EXPECT_EQ(label("sellerHomeStoreTitle"), "Store is closed");
  EXPECT_EQ(shown<QPushButton>("sellerHomeStoreSwitch")->text(), "Open store");
}

TEST_F(SellerHome, AFailedReadShowsTheErrorAndRetryLoadsBoth) {
  // The status is 200 but the body is an array instead of an object. The load has to end as
  // failed, not as a page of empty figures.
  m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(200, Json::array()));
  open(test::deskOwner());
  ASSERT_EQ(m_screen->phase(), SellerHomeScreen::Phase::failed);
  EXPECT_NE(shown("sellerHomeFailed"), nullptr);
  serve(homeDashboard(), Json{{"billing", {{"mode", "monthly_invoice"}, {"can_operate", false},
                                           {"blocked_reason", "Pay"}, {"blocked_reason_code", "monthly_invoice_unpaid"}}}});
  // Has to follow serve(), as the later answer for a route wins; the other way round the two
  // orders would come back.
  m_service.on("GET", "/api/seller/dashboard",
               FakeResponse::json(200, Json{{"storeOpen", true}, {"latestOrders", Json::array()}}));
  shown<QPushButton>("sellerHomeRetry")->click();
  QTRY_VERIFY(m_screen->phase() == SellerHomeScreen::Phase::loaded);
  // One profile read for each load: the retry repeats both requests.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller-profiles/me").size(), 2);
  EXPECT_EQ(label("sellerHomeLockText"), "Store is locked until the latest monthly invoice is paid.");
  EXPECT_EQ(label("sellerHomeLatestCount"), "Total: 0");
  EXPECT_TRUE(test::shownTexts(m_window.get()).contains("No results."));
}

}  // namespace
}  // namespace kivo
