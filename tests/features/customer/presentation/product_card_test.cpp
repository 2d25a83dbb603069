/*
 * Taps product tiles and checks what reaches the service, the shared stores, the snack bar and the
 * navigator. A tap on the cart button may add to the cart or to an active group order, open the
 * weight picker, or just explain why it cannot add; the heart works on the favorites. The stores
 * are static and outlive a test, so the fixture clears them before and after. The snack bar's
 * lifetime runs on the manual clock, while replies come through the event loop and are waited for.
 */
#include "features/customer/presentation/customer_shared/product_card.h"

#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_store.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// A product that can be ordered, priced 40 with no options and not sold by weight; a test changes
// just the fields it is about.
CatalogProduct tileProduct(std::int64_t id, const char* name = "Rice") {
  CatalogProduct product;
  product.id = id;
  product.name = QString::fromLatin1(name);
  product.price = 40;
  product.store.name = QStringLiteral("Kivo Market");
  return product;
}

// Tiles inside a window with a recording navigator, over a fake service.
class ProductCardTest : public ::testing::Test {
protected:
  // Clearing the stores here as well as in the destructor means a test starts empty whatever ran
  // before it.
  ProductCardTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    FavoritesStore::clear();
    GroupOrderStore::clear();
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 700);
    m_window.show();
  }
  // This body runs before the members are destroyed, so the snack bar is dismissed while its
  // window and clock still exist.
  ~ProductCardTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    CartStore::clear();
    FavoritesStore::clear();
    GroupOrderStore::clear();
  }

  // Tiles are stacked 300 apart with a height of 290, the first at y 10 and the second at y 310,
  // so they never overlap. The window owns them, though a test may delete one early. signedIn
  // reads m_signedIn at the time of the call.
  ProductCard* tile(CatalogProduct product) {
    StorefrontDeps deps;
    deps.http = m_http.get();
    deps.signedIn = [this] { return m_signedIn; };
    deps.time = &m_clock;
    auto* card = new ProductCard(std::move(product), deps, &m_window);
    card->setGeometry(10, 10 + 300 * m_tiles++, 220, 290);
    card->show();
    return card;
  }
  // No snack bar reads as empty text, which lets a QTRY_COMPARE on the message also wait for the
  // bar to appear.
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }

  // The window is declared after what its tiles borrow, so it is destroyed first and the tiles
  // with it; m_http and m_clock must not move below it.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
  bool m_signedIn = true;
  int m_tiles = 0;
};

// The product has one required option group with a single value, which a tap can fill in by
// itself, so no choice is asked for and the group goes out in the request.
TEST_F(ProductCardTest, OneTapAddSendsTheDefaultsUpdatesEveryBadgeAndClosesItsSnackAfterThreeSeconds) {
  CatalogProduct product = tileProduct(5);
  ProductOptionGroup size;
  size.id = QStringLiteral("size");
  size.required = true;
  ProductOptionValue small;
  small.id = QStringLiteral("s");
  size.values = {small};
  product.optionGroups = {size};
  // The reply says 3 although 1 is sent, so a badge of 3 proves that the count comes from the
  // service's cart and not from adding up taps.
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 5, "qty": 3}]})")));
  ProductCard* first = tile(product);
  ProductCard* twin = tile(product);

  QTest::mouseClick(first->cartButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added to cart."));
  const Json body = *m_service.requestsTo("POST", "/api/customer/cart").first().json();
  EXPECT_EQ(body, Json::parse(R"({"product_id": 5, "quantity": 1, "selectedOptions": [{"groupId": "size", "valueIds": ["s"]}]})"));
  EXPECT_EQ(CartStore::counts().value(5), 3);
  EXPECT_EQ(twin->cartButton()->text(), "3");  // every tile of the product follows the store

  KivoSnackBar* snack = KivoSnackBar::current(&m_window);
  ASSERT_NE(snack, nullptr);
  ASSERT_NE(snack->actionButton(), nullptr);
  // The action on the confirmation leads to the cart.
  QTest::mouseClick(snack->actionButton(), Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed.last(), "/customer/cart");

  QTest::mouseClick(first->cartButton(), Qt::LeftButton);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) != nullptr);
  // The two steps straddle the limit: at 2.9 seconds the bar must still be there, at 3.1 it must
  // be gone. The clock is manual, so the test does not really wait.
  m_clock.advance(2900ms);
  EXPECT_NE(KivoSnackBar::current(&m_window), nullptr);
  m_clock.advance(200ms);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) == nullptr);
}

// The grid that held the tile may be rebuilt or left meanwhile: the confirmation still leaves.
TEST_F(ProductCardTest, TheAddedSnackBarLeavesAfterThreeSecondsAlsoWhenTheTileHasGone) {
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 5, "qty": 1}]})")));
  ProductCard* card = tile(tileProduct(5));
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added to cart."));
  // The tile goes while its confirmation is on screen; the bar must therefore not depend on the
  // tile for its closing.
  delete card;
  m_clock.advance(2900ms);
  EXPECT_NE(KivoSnackBar::current(&m_window), nullptr);
  m_clock.advance(200ms);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) == nullptr);
}

// With an active group order the same button posts to that room's address, and the room code
// appears both in the path and in the message.
TEST_F(ProductCardTest, AddToARoomNamesTheRoomAndASecondTapWhileBusySendsNothing) {
  GroupOrderInfo room;
  room.code = QStringLiteral("AB12");
  GroupOrderStore::setActive(room);
  // The delay keeps the first request open while the second tap is made; with an instant reply the
  // busy state might be over too soon to test.
  m_service.on("POST", "/api/customer/group-orders/AB12/items",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "r1", "product_id": 9, "qty": 100}]})")).withDelay(200ms));
  ProductCard* card = tile(tileProduct(9));
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  EXPECT_TRUE(card->cartButton()->isBusy());
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added \"Rice\" to group order (AB12)"));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/group-orders/AB12/items").size(), 1);
  // The reply holds 100 of the product, and the badge caps what it shows at "99+".
  EXPECT_EQ(card->cartButton()->text(), "99+");
}

// The check is made on the tile itself: both buttons answer with the same message, and the service
// sees no request at all.
TEST_F(ProductCardTest, SignedOutTilesAskToSignInAndSendNothing) {
  m_signedIn = false;
  ProductCard* card = tile(tileProduct(5));
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(), "Please sign in to add items to your cart.");
  KivoSnackBar* snack = KivoSnackBar::current(&m_window);
  ASSERT_NE(snack->actionButton(), nullptr);
  EXPECT_EQ(snack->actionButton()->text(), "Login");
  QTest::mouseClick(snack->actionButton(), Qt::LeftButton);
  // The whole list is compared, so one single move to the login page is allowed.
  EXPECT_EQ(m_navigator.pushed, QStringList{"/login"});
  QTest::mouseClick(card->favoriteButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(), "Please sign in to add items to your cart.");
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(ProductCardTest, BlockedButtonsExplainThemselvesAndTheTileNamesTheReason) {
  // The rows fix which reason wins. An inactive product beats a paused store, and a paused store
  // beats one that is merely not available. The pause message is trimmed for the snack, "  Back at
  // 5  " giving "Back at 5", and a blank one falls back to the standard text; the mark on the tile
  // stays "Orders paused" either way.
  struct Case {
    bool active;
    bool available;
    bool paused;
    const char* pauseMessage;
    const char* snack;
    const char* mark;
  } cases[] = {
      {false, false, true, "", "This product is currently unavailable", "Currently unavailable"},
      {true, false, true, "  ", "Orders are temporarily paused for this store", "Orders paused"},
      {true, false, true, "  Back at 5  ", "Back at 5", "Orders paused"},
      {true, false, false, "", "Store is currently closed", "Store is closed"},
  };
  for (const Case& c : cases) {
    CatalogProduct product = tileProduct(3);
    product.isActive = c.active;
    product.store.isAvailableForOrder = c.available;
    product.store.isOrdersPaused = c.paused;
    product.store.ordersPauseMessage = QString::fromLatin1(c.pauseMessage);
    ProductCard* card = tile(product);
    QTest::mouseClick(card->cartButton(), Qt::LeftButton);
    EXPECT_EQ(snackText(), QString::fromLatin1(c.snack)) << c.snack;
    auto* mark = card->findChild<QLabel*>(QStringLiteral("product-availability-text"));
    ASSERT_NE(mark, nullptr) << c.snack;
    EXPECT_EQ(mark->text(), QString::fromLatin1(c.mark));
    // Each round removes its tile, so tiles of earlier cases do not pile up in the window.
    delete card;
  }
  EXPECT_EQ(m_service.requestCount(), 0);

  // Active but not orderable itself: no mark, an enabled button, and the tile's own closed text.
  CatalogProduct product = tileProduct(4);
  product.isAvailableForOrder = false;
  ProductCard* card = tile(product);
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("product-availability-text")), nullptr);
  // The button looks active but a tap still ends in a message, so the button's state alone does
  // not tell whether an add will be sent.
  EXPECT_EQ(card->cartButton()->state(), ProductCartButtonState::active);
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(), "Store is closed");
}

// The store believes 7 is a favourite, while the service lists just 8. The tap fetches the list,
// finds no entry to delete for 7 and takes over what the list says, so the store ends as {8} and
// both hearts go out.
TEST_F(ProductCardTest, RemovingAFavouriteTheRefetchedListNoLongerHoldsSendsNoDeleteAndClearsEveryHeart) {
  FavoritesStore::add(7);
  m_service.on("GET", "/api/customer/favorites",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "f2", "product_id": 8}]})")));
  // Registered although no such call is expected: a stray DELETE would succeed and be recorded,
  // and the loop over the requests would then catch it.
  m_service.on("DELETE", "/api/customer/favorites/*", FakeResponse::json(200, Json::object()));
  ProductCard* card = tile(tileProduct(7));
  ProductCard* twin = tile(tileProduct(7));
  ASSERT_TRUE(twin->favoriteButton()->isFavorite());
  QTest::mouseClick(card->favoriteButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Removed from favorites."));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/favorites").size(), 1);
  for (const test::RecordedRequest& request : m_service.requests()) EXPECT_NE(request.method, "DELETE");
  EXPECT_FALSE(card->favoriteButton()->isFavorite());
  EXPECT_FALSE(twin->favoriteButton()->isFavorite());
  EXPECT_EQ(FavoritesStore::ids(), QList<std::int64_t>{8});
}

// The heart follows the service's answer, not the tap. After the 500 the store must not hold 11,
// some message must show, and the button must be free for another try.
TEST_F(ProductCardTest, AFavouriteIsMarkedOnlyAfterTheServiceAcceptedIt) {
  m_service.on("POST", "/api/customer/favorites", FakeResponse::json(500, Json{{"message", "down"}}));
  ProductCard* card = tile(tileProduct(11));
  QTest::mouseClick(card->favoriteButton(), Qt::LeftButton);
  EXPECT_TRUE(card->favoriteButton()->isBusy());
  // The second tap has to wait for this, because the first request must be finished before the
  // button can be used again.
  QTRY_VERIFY(!card->favoriteButton()->isBusy());
  EXPECT_FALSE(FavoritesStore::contains(11));
  EXPECT_FALSE(snackText().isEmpty());

  m_service.on("POST", "/api/customer/favorites", FakeResponse::json(201, Json::object()));
  QTest::mouseClick(card->favoriteButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added to favorites."));
  EXPECT_TRUE(card->favoriteButton()->isFavorite());
  // The last request is the accepted one, and its body carries the product id and nothing else.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/favorites").last().json(), Json::parse(R"({"product_id": 11})"));
}

TEST_F(ProductCardTest, TappingTheTileOpensTheProductAndEnterDoesTheSame) {
  ProductCard* card = tile(tileProduct(42));
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 250));
  // A key press acts on the focused widget, so the tile is given focus first; mouse and keyboard
  // must push the same address, hence two equal entries.
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Return);
  EXPECT_EQ(m_navigator.pushed, (QStringList{"/customer/product/42", "/customer/product/42"}));
}

// The open weight picker sheet, once it is shown.
ProductWeightPickerSheet* openPicker() {
  // Polls the top-level windows, since the sheet may sit in a window of its own, and accepts the
  // picker once that window is visible. On a timeout it stays null, so callers must check the
  // result before use.
  ProductWeightPickerSheet* picker = nullptr;
  (void)kivo::test::waitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = top->findChild<ProductWeightPickerSheet*>(); found && top->isVisible()) picker = found;
    }
    return picker != nullptr;
  });
  return picker;
}

// Sold at 18 per kilogram between 0.2 and 1.5 in steps of 0.1. The picker opens at the minimum, so
// minus starts disabled.
TEST_F(ProductCardTest, WeightPickerStepsOnTheSentTwoDecimalWeightAndAddsTheChosenWeight) {
  CatalogProduct product = tileProduct(6, "Tomatoes");
  product.isWeight = true;
  product.price = 18;
  product.minWeight = 0.2;
  product.maxWeight = 1.5;
  product.weightStep = 0.1;
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 6, "qty": 1}]})")));
  ProductCard* card = tile(product);
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  ProductWeightPickerSheet* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  auto* minus = picker->findChild<QPushButton*>(QStringLiteral("weight-minus"));
  auto* plus = picker->findChild<QPushButton*>(QStringLiteral("weight-plus"));
  auto* value = picker->findChild<QLabel*>(QStringLiteral("weight-value"));
  EXPECT_EQ(value->text(), "0.20 kg");
  EXPECT_FALSE(minus->isEnabled());
  // One step up gives 0.3, from which minus must be allowed again. In doubles 0.3 - 0.1 is
  // slightly under 0.2, so a comparison without rounding would refuse it.
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(value->text(), "0.30 kg");
  EXPECT_TRUE(minus->isEnabled());  // 0.3 - 0.1 sends 0.20, which the minimum allows
  QTest::mouseClick(minus, Qt::LeftButton);
  EXPECT_EQ(value->text(), "0.20 kg");

  const QList<QPushButton*> presets = picker->findChildren<QPushButton*>(QStringLiteral("weight-preset"));
  ASSERT_EQ(presets.size(), 2);  // 1 and 1.5 fit
  EXPECT_EQ(presets[1]->text(), "1.5 kg");
  // This preset equals the maximum, so there is no further step and plus is disabled.
  QTest::mouseClick(presets[1], Qt::LeftButton);
  EXPECT_TRUE(presets[1]->isChecked());
  EXPECT_FALSE(plus->isEnabled());
  // 18 * 1.5 = 27. The total line shows two decimals, while the button drops them for a whole
  // amount.
  EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("weight-total"))->text(), "EGP 27.00");
  auto* add = picker->findChild<QPushButton*>(QStringLiteral("weight-add"));
  EXPECT_EQ(add->text(), "Add to Cart (EGP 27)");
  QTest::mouseClick(add, Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added \"Tomatoes\" (1.5 kg) to cart"));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/cart").first().json()->at("weight"), 1.5);
}

// No limits are set on this product, so the picker falls back to 0.5 as minimum, 50 as maximum and
// 0.25 as step.
TEST_F(ProductCardTest, ClosingTheWeightPickerAnotherWayAddsNothing) {
  CatalogProduct product = tileProduct(6);
  product.isWeight = true;
  ProductCard* card = tile(product);
  QTest::mouseClick(card->cartButton(), Qt::LeftButton);
  ProductWeightPickerSheet* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->minimum(), 0.5);
  EXPECT_EQ(picker->maximum(), 50);
  EXPECT_EQ(picker->step(), 0.25);
  KivoBottomSheet::of(picker)->reject();
  // Lets the event loop run for a moment, so that a request sent by mistake on closing would reach
  // the service and be counted.
  QTest::qWait(50);
  EXPECT_EQ(m_service.requestCount(), 0);
  // Closing must also release the cart button, or the tile could not be used again.
  EXPECT_FALSE(card->cartButton()->isBusy());
}

}  // namespace
}  // namespace kivo
