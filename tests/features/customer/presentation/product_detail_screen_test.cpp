/*
 * Opens the real product page in a window and works it with mouse and keys, while a fake service
 * answers the requests and a manual clock controls the time. The tests follow an action from the
 * widget to the request sent, and then to the shared cart or favourites store, the snack bar and
 * the redrawn page. The stores and the current share sheet are shared by the whole process, so the
 * fixture resets them around each test. Replies must be registered before a page is opened,
 * because opening it starts the load.
 */
#include "features/customer/presentation/product/product_detail_screen.h"

#include "core/platform/share_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_store.h"
#include "features/customer/presentation/home/home_pager.h"
#include "features/customer/presentation/product/product_detail_panels.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Stands in for the system's share sheet and keeps what it is given. The task ends without waiting
// for anything, so the content can be read right after the click.
class RecordingShareSheet final : public ShareSheet {
public:
  QCoro::Task<void> share(QWidget*, ShareContent content) override {
    shared.push_back(std::move(content));
    co_return;
  }
  std::vector<ShareContent> shared;
};

class ProductDetailScreenTest : public ::testing::Test {
protected:
  // Clears the shared stores first, so nothing from an earlier test shows up as a cart count or a
  // favourite. The default replies give an empty related list and no reviews for whichever product
  // a test opens.
  ProductDetailScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    FavoritesStore::clear();
    GroupOrderStore::clear();
    ShareSheet::setCurrent(&m_share);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(1000, 800);
    m_window.show();
    m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({"data": [], "meta": {}})")));
    m_service.on("GET", "/api/products/*", FakeResponse::json(200, Json::parse(R"({"avg": 0, "reviews": []})")));
  }
  // The share sheet is a member of this fixture, so the shared pointer to it has to be reset
  // before the member goes.
  ~ProductDetailScreenTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    ShareSheet::setCurrent(nullptr);
    CartStore::clear();
    FavoritesStore::clear();
  }

  // The window is the parent and deletes the page at the end unless a test deletes it earlier to
  // close it.
  ProductDetailScreen* open(const QString& id) {
    ProductDetailScreenDeps deps;
    deps.storefront.http = m_http.get();
    // Read from the fixture at each call, so a test can sign the customer in or out by setting the
    // flag.
    deps.storefront.signedIn = [this] { return m_signedIn; };
    deps.storefront.time = &m_clock;
    deps.backendBaseUri = QUrl(QStringLiteral("https://api.kivo.example"));
    auto* screen = new ProductDetailScreen(id, deps, &m_window);
    screen->setGeometry(0, 0, 1000, 800);
    screen->show();
    return screen;
  }
  // Registers the product under its own id, opens its page and returns once the product is in the
  // state.
  ProductDetailScreen* openLoaded(const Json& product) {
    m_service.on("GET", QStringLiteral("/api/catalog/products/%1").arg(product["id"].get<int>()), FakeResponse::json(200, product));
    ProductDetailScreen* screen = open(QString::number(product["id"].get<int>()));
    // The macro may leave its function without a value when it fails, which a function returning a
    // pointer does not allow, so it runs in a lambda of its own.
    [&] { QTRY_VERIFY(screen->cubit()->state().product.has_value()); }();
    // Lets events already posted run, so the widgets for the loaded product can be looked up by
    // the caller.
    QCoreApplication::processEvents();
    return screen;
  }
  // Gives an empty text when the window shows no snack bar, so a test can also use it to check
  // that none appeared.
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  RecordingShareSheet m_share;
  // Declared after the client, clock, navigator and share sheet, so it is destroyed before them
  // and takes the remaining pages with it while those still exist.
  QWidget m_window;
  bool m_signedIn = true;
};

// Priced at 100 for each kilogram with a minimum of 1, so a chosen weight of 2.5 comes to 250.
const char* kWeightProduct = R"({"id": 31, "name": "Hamour", "price": 100, "stock_quantity": 5, "is_weight": true,
  "weight_unit": "kg", "min_weight": 1, "store": {"id": 2, "name": "Fish Market"}})";

// The favourite button shows an outlined heart for a product that is no favourite and a filled one
// for a favourite: the heart's middle is empty in the first and inked in the second.
TEST_F(ProductDetailScreenTest, TheHeartIsOutlinedUnlessTheProductIsAFavourite) {
  test::useBundledFonts();
  for (const bool favourite : {false, true}) {
    SCOPED_TRACE(favourite ? "a favourite" : "no favourite");
    FavoritesStore::clear();
    if (favourite) FavoritesStore::add(31);
    ProductDetailScreen* screen = openLoaded(Json::parse(kWeightProduct));
    auto* heart = screen->findChild<QToolButton*>(QStringLiteral("productFavorite"));
    ASSERT_NE(heart, nullptr);
    // The middle is taken from the real size of the image, which may be larger than 24 on a dense
    // screen. The limits 60 and 200 of 255 leave room for soft edges.
    const QImage drawn = heart->icon().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
    const int middle = qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2));
    if (favourite) {
      EXPECT_GT(middle, 200);
    } else {
      EXPECT_LT(middle, 60);
    }
    delete screen;
  }
}

TEST_F(ProductDetailScreenTest, AWeightProductAddsItsWeightOnceAndConfirmsInBothLanguages) {
  // The delay keeps the first request open while the second press is made.
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 31, "qty": 1}]})")).withDelay(150ms));
  for (bool arabic : {false, true}) {
    // Set before the page is created, so the page takes the language from its parent window.
    m_window.setLocale(QLocale(arabic ? "ar" : "en"));
    CartStore::clear();
    // The requests of the English round would otherwise be counted in the Arabic one, where
    // exactly one post is expected.
    m_service.clearRequests();
    ProductDetailScreen* screen = openLoaded(Json::parse(kWeightProduct));
    auto* chip = [&]() -> QPushButton* {
      // Looks for the number followed by a space, since the unit after it depends on the language.
      for (auto* button : screen->findChildren<QPushButton*>(QStringLiteral("productWeightChip"))) {
        if (button->text().startsWith(QStringLiteral("2.5 "))) return button;
      }
      return nullptr;
    }();
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip, Qt::LeftButton);
    QTRY_COMPARE(screen->selection().weight().value_or(0), 2.5);
    QTRY_VERIFY(screen->addButton()->text().contains(arabic ? QStringLiteral("250 جنيه") : QStringLiteral("EGP 250")));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    // Called directly, so it gets past any disabled button and the page itself has to refuse the
    // second add.
    screen->handleAddToCart();  // a second press while the first runs
    QTRY_COMPARE(snackText(), arabic ? QStringLiteral("تمت إضافة \"Hamour\" بوزن (2.5 كجم) للسلة")
                                     : QStringLiteral("Added \"Hamour\" (2.5 kg) to cart"));
    const auto posts = m_service.requestsTo("POST", "/api/customer/cart");
    ASSERT_EQ(posts.size(), 1);
    // The weight travels beside the quantity, which stays 1: 2.5 kg is one piece in the cart. The
    // empty option list is sent as well.
    EXPECT_EQ(*posts[0].json(), Json::parse(R"({"product_id": 31, "quantity": 1, "weight": 2.5, "selectedOptions": []})"));
    EXPECT_EQ(CartStore::counts().value(31), 1);  // the badges and the bar follow the answer
    QTRY_VERIFY(screen->cartCountPill()->isVisibleTo(screen));
    EXPECT_EQ(screen->cartCountPill()->text(), "1");
    QTRY_VERIFY(screen->addButton()->text().startsWith(arabic ? QStringLiteral("إضافة قطعة أخرى (") : QStringLiteral("Add another (")));
    // The manual clock is moved just past the three seconds, so the test does not have to wait for
    // them.
    m_clock.advance(3100ms);  // the page closes its snack bar after 3 s
    QTRY_VERIFY(KivoSnackBar::current(&m_window) == nullptr);
    delete screen;
  }
}

// Going back at once leaves the confirmation behind on the page underneath, which it still leaves.
TEST_F(ProductDetailScreenTest, TheAddedSnackBarLeavesAfterThreeSecondsAlsoWhenThePageClosedFirst) {
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 32, "qty": 1}]})")));
  ProductDetailScreen* screen = openLoaded(
      Json::parse(R"({"id": 32, "name": "Bread", "price": 10, "stock_quantity": 5, "store": {"id": 2, "name": "Bakery"}})"));
  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Added to cart."));
  delete screen;
  // The bar belongs to the window and outlives the page. At 2.9 s it must still be there, and 0.2
  // s later, at 3.1 s, it must go, so its closing cannot depend on the deleted page.
  m_clock.advance(2900ms);
  EXPECT_NE(KivoSnackBar::current(&m_window), nullptr);
  m_clock.advance(200ms);
  QTRY_VERIFY(KivoSnackBar::current(&m_window) == nullptr);
}

TEST_F(ProductDetailScreenTest, OptionsChangeThePriceAndAnIncompleteChoiceSendsNothing) {
  ProductDetailScreen* screen = openLoaded(Json::parse(R"({"id": 40, "name": "Pizza", "price": 90, "original_price": 120,
    "stock_quantity": 3, "store": {"id": 2},
    "option_groups": [
      {"id": "size", "name": "Size", "selectionType": "single", "required": true,
       "values": [{"id": "m", "label": "Medium", "isDefault": true}, {"id": "l", "label": "Large", "price_delta": 20}]},
      {"id": "extra", "name": "Extras", "selectionType": "multiple", "maxSelect": 2, "display_style": "expandable_list",
       "values": [{"id": "cheese", "label": "Cheese", "price_delta": 10}]}]})"));
  // Finds the label again at each call, so it does not hold on to a widget that a redraw may have
  // replaced.
  auto price = [&] { return screen->hero()->findChild<QLabel*>(QStringLiteral("productHeroPrice"))->text(); };
  EXPECT_EQ(price(), "EGP 90");
  // Open the add-ons and press plus three times: two units, 110 struck 140.
  auto headers = screen->findChildren<QWidget*>(QStringLiteral("productOptionGroupHeader"));
  ASSERT_EQ(headers.size(), 2);
  QTest::mouseClick(headers[1], Qt::LeftButton);
  for (int press = 0; press < 3; ++press) {
    QPushButton* plus = nullptr;
    QTRY_VERIFY((plus = screen->findChild<QPushButton*>(QStringLiteral("productOptionPlus"))) != nullptr);
    // The expected count is one more than before but never above the group's maximum of 2, so the
    // third press expects 2 again.
    const int before = screen->selection().count("extra", "cheese");
    // The pressed button goes with the redraw. Watched, not compared by address: the new button may
    // be built where the old one was.
    const QPointer<QPushButton> pressed = plus;
    QTest::mouseClick(plus, Qt::LeftButton);
    // Waits for the count and for the old button to be gone. Otherwise the next round could find
    // and press the button that is about to be removed.
    QTRY_VERIFY(screen->selection().count("extra", "cheese") == std::min(before + 1, 2) && pressed.isNull());
  }
  EXPECT_EQ(screen->selection().count("extra", "cheese"), 2);
  QTRY_COMPARE(price(), QStringLiteral("EGP 110"));
  EXPECT_EQ(screen->hero()->findChild<QLabel*>(QStringLiteral("productHeroOriginalPrice"))->text(), "EGP 140");

  // Tapping the required group's chosen default clears it: the warning shows and add sends nothing.
  QPushButton* medium = nullptr;
  // Chips are told apart by the value id they carry, as they share one object name.
  for (auto* chip : screen->findChildren<QPushButton*>(QStringLiteral("productOptionChip"))) {
    if (chip->property("valueId") == "m") medium = chip;
  }
  ASSERT_NE(medium, nullptr);
  QTest::mouseClick(medium, Qt::LeftButton);
  QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("productOptionsWarning")) != nullptr);
  // The size group has no choice now, so the page answers with a message and no cart request may
  // go out.
  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(), "Please complete the required options before adding to cart.");
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/cart").isEmpty());
}

// Checks which reason the customer is told when several apply at once, and that none of them
// reaches the cart.
TEST_F(ProductDetailScreenTest, RefusalsComeBeforeAnyRequestInTheirOrder) {
  struct Case {
    bool signedIn;
    const char* product;
    const char* snack;
  };
  // The first product is also inactive and out of stock, yet the sign-in message comes first. In
  // the second the store's pause message wins over the other reasons and is shown without its
  // outer spaces. The last two have a single reason each.
  const Case cases[] = {
      {false, R"({"id": 50, "stock_quantity": 0, "is_active": false})", "Please sign in to use this feature."},
      {true, R"({"id": 51, "stock_quantity": 0, "is_available_for_order": false, "store": {"is_available_for_order": false, "is_orders_paused": true,
        "orders_pause_message": "  Back at five  "}})", "Back at five"},
      {true, R"({"id": 52, "stock_quantity": 5, "is_active": false})", "This product is currently unavailable"},
      {true, R"({"id": 53, "stock_quantity": 0})", "Out of stock"},
  };
  for (const Case& c : cases) {
    m_signedIn = c.signedIn;
    ProductDetailScreen* screen = openLoaded(Json::parse(c.product));
    // Called directly, so the refusal is checked whether or not the button could be pressed in
    // that case.
    screen->handleAddToCart();
    EXPECT_EQ(snackText(), QString::fromLatin1(c.snack));
    delete screen;
  }
  m_window.setLocale(QLocale("ar"));
  m_signedIn = false;
  ProductDetailScreen* screen = openLoaded(Json::parse(R"({"id": 54, "stock_quantity": 3})"));
  QTest::mouseClick(screen->favoriteButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(), "Please sign in to use this feature.");  // English in both languages
  // The sign-in message carries a button, and pressing it has to open the login page.
  QTest::mouseClick(KivoSnackBar::current(&m_window)->actionButton(), Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed.last(), "/login");
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/cart").isEmpty());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/favorites").isEmpty());
}

TEST_F(ProductDetailScreenTest, AnInvalidIdShowsItsOwnPageAndLoadsNothing) {
  // An id that is not a number gives the page no cubit, so there is nothing that could start a
  // load. The title still shows the id as it was given.
  ProductDetailScreen* screen = open(QStringLiteral("abc"));
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("productTitle"))->toolTip(), "Product #abc");
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("productInvalidId"))->text(), "Invalid product id");
  EXPECT_EQ(screen->cubit(), nullptr);
  // A short wait gives a request that was wrongly started the time to reach the service before the
  // count is checked.
  QTest::qWait(20);
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(ProductDetailScreenTest, TheViewerShowsSixPicturesAndLeavesTheHeroOnItsOwnPicture) {
  // The stock of 0 is needed for the out-of-stock mark compared at the end of this test.
  Json product = Json::parse(R"({"id": 60, "name": "Lamp", "stock_quantity": 0, "store": {"id": 2}})");
  product["images"] = Json::array({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg"});
  ProductDetailScreen* screen = openLoaded(product);
  ProductHeroCard* hero = screen->hero();
  EXPECT_EQ(hero->pager()->count(), 6);
  // Pages count from 0 and the counter from 1, so page 2 reads 3 / 6 in the viewer.
  hero->pager()->jumpTo(2);
  ASSERT_EQ(hero->currentIndex(), 2);
  QTest::mouseClick(hero->pager()->page(2), Qt::LeftButton, {}, QPoint(50, 50));
  ProductGalleryViewer* viewer = hero->viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->pager()->count(), 6);
  EXPECT_EQ(viewer->counter()->text(), "3 / 6");
  // Moves the viewer alone. The hero has to be on page 2 still when the viewer closes.
  viewer->pager()->jumpTo(3);
  EXPECT_EQ(viewer->counter()->text(), "4 / 6");
  auto* zoom = qobject_cast<ZoomablePictureView*>(viewer->pager()->page(3));
  ASSERT_NE(zoom, nullptr);
  QTest::keyClick(viewer, Qt::Key_Plus);
  EXPECT_GT(zoom->scale(), 1.0);
  QTest::keyClick(viewer, Qt::Key_Back);  // system back leaves the viewer
  // The viewer may go a little after the key press, so its end is waited for.
  QTRY_VERIFY(hero->viewer() == nullptr);
  EXPECT_EQ(hero->currentIndex(), 2);
  EXPECT_EQ(hero->pager()->currentIndex(), 2);
  QTest::keyClick(hero->pager(), Qt::Key_Right);  // the keyboard pages and opens the pictures too
  QTRY_COMPARE(hero->currentIndex(), 3);
  QTest::keyClick(hero->pager(), Qt::Key_Return);
  ASSERT_NE(hero->viewer(), nullptr);
  EXPECT_EQ(hero->viewer()->counter()->text(), "4 / 6");
  QTest::keyClick(hero->viewer(), Qt::Key_Escape);
  QTRY_VERIFY(hero->viewer() == nullptr);

  // The out-of-stock mark and the share button sit in opposite top corners in both directions.
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    screen->setLayoutDirection(direction);
    QCoreApplication::processEvents();
    const int share = hero->shareButton()->geometry().center().x();
    const int mark = hero->outOfStockMark()->geometry().center().x();
    // From left to right the share button lies further right than the mark, and from right to left
    // the order turns round.
    EXPECT_EQ(direction == Qt::LeftToRight, share > mark);
  }
}

TEST_F(ProductDetailScreenTest, SharingSendsTheNameAndTheWebLink) {
  ProductDetailScreen* screen = openLoaded(Json::parse(R"({"id": 42, "name": "Honey", "stock_quantity": 1})"));
  QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("productShare")), Qt::LeftButton);
  ASSERT_EQ(m_share.shared.size(), 1u);
  // The text holds the name and the link on separate lines, and the name alone serves as the
  // subject.
  EXPECT_EQ(m_share.shared[0], (ShareContent{"Honey\nhttps://kivo.example/p/42?openApp=1", "Honey"}));
  // This label is Arabic although the test sets no language.
  EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("productShare"))->toolTip(), "مشاركة");
  // Spaces, line breaks and the ampersand are percent-encoded. A plain ampersand in the subject
  // would end that field early and cut S&T down to S.
  EXPECT_EQ(ShareSheet::mailLink({"a b\nc", "S&T"}), "mailto:?subject=S%26T&body=a%20b%0Ac");
}

TEST_F(ProductDetailScreenTest, TheHeartFollowsTheStoreAndRemovalFindsAnUnknownFavouriteId) {
  FavoritesStore::add(70);  // known as a favourite, its favourite id not yet
  // Removal needs the favourite's own id, so the page first fetches the list and finds f9 for
  // product 70 there.
  m_service.on("GET", "/api/customer/favorites", FakeResponse::json(200, Json::parse(R"({"items": [{"id": "f9", "product_id": 70}]})")));
  // The delay keeps the removal running, so the second click falls into the busy time and one
  // delete request is expected.
  m_service.on("DELETE", "/api/customer/favorites/f9", FakeResponse::json(200, Json::object()).withDelay(100ms));
  ProductDetailScreen* screen = openLoaded(Json::parse(R"({"id": 70, "name": "Dates", "stock_quantity": 1})"));
  QTRY_VERIFY(screen->isFavorite());
  QTest::mouseClick(screen->favoriteButton(), Qt::LeftButton);
  EXPECT_TRUE(screen->isFavoriteBusy());
  QTest::mouseClick(screen->favoriteButton(), Qt::LeftButton);  // disabled while busy
  QTRY_COMPARE(snackText(), QStringLiteral("Removed from favorites."));
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/customer/favorites/f9").size(), 1);
  EXPECT_FALSE(FavoritesStore::contains(70));
  EXPECT_FALSE(screen->isFavorite());
}

// The page can close while its cart request is still under way, and the store must take the answer
// all the same.
TEST_F(ProductDetailScreenTest, TheCartTakesTheAnswerAfterThePageHasClosed) {
  m_service.on("POST", "/api/customer/cart",
               FakeResponse::json(200, Json::parse(R"({"items": [{"id": "l1", "product_id": 80, "qty": 4}]})")).withDelay(100ms));
  ProductDetailScreen* screen = openLoaded(Json::parse(R"({"id": 80, "name": "Oil", "stock_quantity": 9})"));
  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  // Loading sends three requests, for the product, the related list and the reviews, and the cart
  // post is the fourth. Waiting for it makes sure the page is deleted after the post was sent but
  // before its delayed answer.
  ASSERT_TRUE(m_service.waitForRequests(4));
  delete screen;
  // The 4 is the quantity in the answer, not the single unit that was added, so the store follows
  // the service. With the page gone, no confirmation is shown.
  QTRY_COMPARE(CartStore::counts().value(80), 4);
  EXPECT_TRUE(snackText().isEmpty());
}

}  // namespace
}  // namespace kivo
