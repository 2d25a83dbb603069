/*
 * Drives a FavoriteScreen against a fake HTTP service and checks both what it shows and which
 * requests it sends. The fixture registers default replies, and a test may register another for
 * the same path before the screen asks. Loading begins when the screen is shown, so the helpers
 * create and show it, and the tests then poll with QTRY macros until the replies have come through
 * the event loop. CartStore and FavoritesStore are reached through static calls and outlive a
 * screen, so the fixture clears both before and after a test.
 */
#include "features/customer/presentation/favorites/favorite_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/favorites_signal.h"
#include "features/customer/data/favorites_store.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Only Honey carries its own original price: 90 of 120 is 25 % off. Cheese gets its discount from
// the product details, so the two items reach their labels by different ways.
const char* kFavorites = R"({"items": [
  {"id": "f1", "product_id": 11, "name": "Cheese", "price": 80, "tag": "Fresh"},
  {"id": "f2", "product_id": 12, "name": "Honey", "price": 90, "original_price": 120}]})";

// The member order matters: m_window is declared last and so destroyed first, taking its child
// screens with it while the clock, the client and the service they use still exist.
class FavoriteScreenTest : public ::testing::Test {
protected:
  FavoriteScreenTest() {
    // EXPECT rather than ASSERT, because googletest's fatal assertions cannot be used in a
    // constructor.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    FavoritesStore::clear();
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 700);
    m_window.show();
    m_service.on("GET", "/api/customer/favorites", FakeResponse::json(200, Json::parse(kFavorites)));
    // Product 11 has a 20 % offer and options; product 12's details answer 404.
    m_service.on("GET", "/api/catalog/products/11", FakeResponse::json(200, Json::parse(R"({"id": 11, "name": "Cheese", "price": 80,
      "offers": [{"discount_type": "percentage", "discount_value": 20, "is_active": true}],
      "option_groups": [{"id": "size", "name": "Size", "values": [{"id": "a", "label": "A", "isDefault": true},
                                                                  {"id": "b", "label": "B", "isDefault": true}]}]})")));
    m_service.on("GET", "/api/catalog/products/12", FakeResponse::json(404, Json::parse(R"({"message": "Not Found"})")));
  }
  // Runs before the members are destroyed, so m_window can still be asked for its snack bar here.
  ~FavoriteScreenTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    CartStore::clear();
    FavoritesStore::clear();
  }

  // The window owns the returned screen; a test may delete it earlier, which takes it off the
  // window's children.
  FavoriteScreen* open() {
    StorefrontDeps deps;
    deps.http = m_http.get();
    deps.signedIn = [] { return true; };
    deps.time = &m_clock;
    auto* screen = new FavoriteScreen(deps, &m_window);
    screen->setGeometry(0, 0, 900, 700);
    screen->show();
    return screen;
  }
  FavoriteScreen* openLoaded() {
    FavoriteScreen* screen = open();
    // QTRY_COMPARE leaves its function with a plain return on a timeout. The lambda takes that
    // return, so this function can still hand back the screen.
    [&] { QTRY_COMPARE(screen->bodyState(), FavoriteScreen::BodyState::list); }();
    return screen;
  }
  // Gives an empty string while no bar is up, so a test can poll it before the message appears.
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

TEST_F(FavoriteScreenTest, ALoadSetsTheHeartsAndFetchesDetailsOnceForTheScreensLife) {
  FavoriteScreen* screen = openLoaded();
  EXPECT_EQ(FavoritesStore::ids(), (QList<std::int64_t>{11, 12}));
  // The store holds the favorite's own id beside the product id; the DELETE path is built with f2,
  // not 12.
  EXPECT_EQ(FavoritesStore::favoriteIdFor(12), "f2");
  QTRY_VERIFY(screen->productDetails().contains(11));
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/products/12").size(), 1);
  // The offer's label and the price inferred from it; the 404 keeps the item's own prices.
  QTRY_VERIFY(screen->tileFor(11) && screen->tileFor(11)->findChild<QLabel*>(QStringLiteral("favoriteDiscount")));
  EXPECT_EQ(screen->tileFor(11)->findChild<QLabel*>(QStringLiteral("favoriteDiscount"))->text(), "20% OFF");
  // The item has no original price, so it is worked back from the offer: 80 / (1 - 0.20) = 100.
  EXPECT_TRUE(screen->tileFor(11)->findChild<QLabel*>(QStringLiteral("favoritePrice"))->text().contains("EGP 100"));
  EXPECT_EQ(screen->tileFor(12)->findChild<QLabel*>(QStringLiteral("favoriteDiscount"))->text(), "25% OFF");
  EXPECT_EQ(screen->tileFor(11)->findChild<QLabel*>(QStringLiteral("favoriteTag"))->text(), "Fresh");

  CustomerPageRefresh::bumpFavorite();  // the shell shows the tab again
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/favorites").size(), 2);
  QTRY_COMPARE(screen->bodyState(), FavoriteScreen::BodyState::list);
  // Leaves the event loop time to send a second details request, if the reload had caused one,
  // before the count is read.
  QTest::qWait(20);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products/11").size(), 1);
  // The point has to stay clear of the tile's add and remove buttons, which act on the cart and
  // the favorites instead of opening the product.
  QTest::mouseClick(screen->tileFor(12), Qt::LeftButton, {}, QPoint(150, 20));
  EXPECT_EQ(m_navigator.pushed.last(), "/customer/product/12");
}

TEST_F(FavoriteScreenTest, FailedAndEmptyStatesUseTheEmptyStateCard) {
  m_service.on("GET", "/api/customer/favorites", FakeResponse::json(500, Json::object()));
  FavoriteScreen* screen = open();
  QTRY_COMPARE(screen->bodyState(), FavoriteScreen::BodyState::failed);
  auto* failed = screen->findChild<DashboardEmptyState*>(QStringLiteral("favoritesFailed"));
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->message(), "Failed to load favorites.");
  // The new reply has to be registered before the press, since the retry sends its request from
  // there.
  m_service.on("GET", "/api/customer/favorites", FakeResponse::json(200, Json::parse(R"({"items": []})")));
  QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("favoritesRetry")), Qt::LeftButton);
  QTRY_COMPARE(screen->bodyState(), FavoriteScreen::BodyState::empty);
  QTRY_VERIFY(screen->findChild<DashboardEmptyState*>(QStringLiteral("favoritesEmpty")) != nullptr);
  EXPECT_EQ(screen->findChild<DashboardEmptyState*>(QStringLiteral("favoritesEmpty"))->message(), "No favorites yet.");

  m_window.setLocale(QLocale("ar"));  // the language the router's page gets after creation
  QTRY_COMPARE(screen->findChild<QLabel*>(QStringLiteral("customerPageTitle"))->text(), QStringLiteral("المفضلة"));
  // Looks the card up again at each poll and accepts that there is none, so no pointer is held
  // across the language change.
  auto emptyMessage = [screen] {
    auto* empty = screen->findChild<DashboardEmptyState*>(QStringLiteral("favoritesEmpty"));
    return empty ? empty->message() : QString();
  };
  QTRY_COMPARE(emptyMessage(), QStringLiteral("لا توجد مفضلات بعد."));
  m_window.setLocale(QLocale("en"));
}

TEST_F(FavoriteScreenTest, ADoublePressAddsOneUnitWithTheDefaultsAndRemovesOnce) {
  // The delay keeps the first request open while the second press arrives, which is the case under
  // test. The quantity of 120 in the reply is there to pass the badge's limit, shown as 99+.
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l", "product_id": 11, "qty": 120}]})")).withDelay(120ms));
  m_service.on("DELETE", "/api/customer/favorites/f2", FakeResponse::json(200, Json::object()).withDelay(120ms));
  FavoriteScreen* screen = openLoaded();
  QTRY_VERIFY(screen->productDetails().contains(11));
  QTRY_VERIFY(screen->addButtonFor(11) != nullptr);
  QToolButton* add = screen->addButtonFor(11);
  QTest::mouseClick(add, Qt::LeftButton);
  QTest::mouseClick(add, Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added to cart."));
  const auto posts = m_service.requestsTo("POST", "/api/customer/cart");
  ASSERT_EQ(posts.size(), 1);
  // A single group with two defaults sends only the first.
  EXPECT_EQ(*posts[0].json(), Json::parse(R"({"product_id": 11, "quantity": 1, "selectedOptions": [{"groupId": "size", "valueIds": ["a"]}]})"));
  // The button is fetched anew, because the tile may have been built again once the cart changed.
  EXPECT_FALSE(screen->addButtonFor(11)->isEnabled());  // in the cart: a check with its count
  EXPECT_EQ(screen->addButtonFor(11)->findChild<QLabel*>(QStringLiteral("favoriteMiniBadge"))->text(), "99+");
  // The bar's time runs on m_clock, so it stays up until the clock is moved. It is gone before the
  // removal starts, and the next text read belongs to the removal.
  m_clock.advance(2100ms);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) == nullptr);

  QToolButton* remove = screen->removeButtonFor(12);
  QTest::mouseClick(remove, Qt::LeftButton);
  QTest::mouseClick(remove, Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Removed from favorites."));
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/customer/favorites/f2").size(), 1);
}

TEST_F(FavoriteScreenTest, NothingStartsAtCreationAndNoListenerOutlivesTheScreen) {
  StorefrontDeps deps;
  deps.http = m_http.get();
  auto* hidden = new FavoriteScreen(deps);
  QTest::qWait(20);
  EXPECT_EQ(m_service.requestCount(), 0);  // not yet shown
  // Made without a parent, so nothing else deletes it.
  delete hidden;
  FavoriteScreen* screen = openLoaded();
  // Taken as a base for the later counts, which then hold however many loads the opening needed.
  const int loads = m_service.requestsTo("GET", "/api/customer/favorites").size();
  FavoritesSignal::notifyChanged();  // a heart elsewhere in the application
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/favorites").size(), loads + 1);
  QTRY_COMPARE(screen->bodyState(), FavoriteScreen::BodyState::list);
  delete screen;
  // Both notifications are static and still fire with the screen gone. A listener left behind
  // would send one more load or touch the deleted screen.
  CustomerPageRefresh::bumpFavorite();
  FavoritesSignal::notifyChanged();
  QTest::qWait(30);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/favorites").size(), loads + 1);
}

}  // namespace
}  // namespace kivo
