/*
 * Drives the cart screen inside a shown window, with a fake HTTP service for the replies, a
 * hand-moved clock for the room poll and a navigator that records pushed routes. A test registers
 * replies, opens the screen, presses its buttons and then waits on the event loop until labels,
 * recorded requests or the two stores reach the expected state. CartStore and GroupOrderStore are
 * reached through static calls and outlive a single screen, so they are cleared around each
 * fixture test. Replies for the first load, and a room that should be active for it, have to be in
 * place before the screen opens. The last test leaves the screen out and checks only how a
 * CartDialog answers when its window is deleted.
 */
#include "features/customer/presentation/cart/cart_screen.h"
#include "features/customer/presentation/cart/cart_dialog.h"

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/group_order_store.h"
#include "core/widgets/kivo_icon.h"
#include "support/isolated_text.h"
#include "support/painted_text.h"
#include "support/platform_wheel.h"
#include "support/reading_probe.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;

// Two stores; the second has no name and one line priced by the catalogue.
const char* kPersonalCart = R"({"items": [
  {"id": "l1", "product_id": 11, "seller_id": 1, "seller_name": "Bakery", "name": "Bread", "price": 75, "original_price": 100, "qty": 2},
  {"id": "l2", "product_id": 12, "seller_id": 2, "seller_name": "", "name": "Milk", "price": 0, "qty": 1}],
  "bundle_discount": 20, "applied_deals": [{"promotion_name": "Weekend", "label": "Buy 2 save 20", "discount_amount": 20}],
  "upsell_suggestions": [{"id": "u1", "product_id": 31, "product_name": "Jam", "price": 25, "deal_price": 0, "badge": "Deal"}],
  "frequently_bought_together": [{"id": "s1", "product_id": 41, "name": "Butter", "price": 40, "original_price": 40,
                                  "badge": "شائع", "badge_en": "Popular"},
                                 {"id": "s2", "product_id": 42, "name": "Cheese", "price": 60, "has_options": true}]})";

// Builds a room reply with one line, r1, and two members. guestTotal goes only into the second
// member's total_amount, while the items and the subtotal of 10 stay fixed, so two replies can
// differ in that one number. With host set, the line and the Guest entry are no longer marked as
// the viewer's own.
Json roomJson(const char* status, double guestTotal, bool host = false) {
  return Json{{"items", Json::array({Json{{"id", "r1"}, {"product_id", 11}, {"seller_id", 1}, {"seller_name", "Bakery"},
                                          {"name", "Bread"}, {"price", 10}, {"qty", 1}, {"member_id", 2},
                                          {"member_name", "Guest"}, {"is_my_item", !host}}})},
              {"subtotal", 10},
              {"group_order", Json{{"code", "GRP-1"}, {"status", status}, {"title", "طلب جماعي"}, {"is_host", host},
                                   {"host_name", "Mona"}, {"current_member_id", 2},
                                   {"members", Json::array({Json{{"id", 1}, {"display_name", "Mona"}, {"is_host", true}},
                                                            Json{{"id", 2}, {"display_name", "Guest"}, {"is_me", !host},
                                                                 {"total_amount", guestTotal}}})}}}};
}

// Holds the service, client, clock, navigator and window that one screen needs, plus short lookups
// that turn a missing widget into a readable value instead of a null access.
class CartScreenTest : public ::testing::Test {
protected:
  // The service starts before the client is made from it. The personal cart and product 12 are
  // registered here as defaults; a test that needs another reply registers the same route again,
  // and the later one answers.
  CartScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    CartStore::clear();
    GroupOrderStore::clear();
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 800);
    m_window.show();
    m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, Json::parse(kPersonalCart)));
    m_service.on("GET", "/api/catalog/products/12", FakeResponse::json(200, Json::parse(R"({"id": 12, "price": 30,
      "delivery": "Delivered cold"})")));
  }
  // The screen is deleted before the stores are cleared, so clearing them cannot reach a live
  // screen. If a test already deleted the screen, the pointer is null and the delete does nothing.
  ~CartScreenTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    delete m_screen;
    CartStore::clear();
    GroupOrderStore::clear();
  }

  // Returns at once, while the first load may still be running; callers wait for the view state
  // they expect. Each call overwrites m_screen without deleting the former screen, so a test that
  // opens a second one has to delete the first itself, or both stay under the window.
  CartScreen* open(std::optional<QString> groupCode = std::nullopt) {
    CartScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.storefront.time = &m_clock;
    deps.backendBaseUri = QUrl(QStringLiteral("https://api.kivo.example"));
    deps.customerName = [] { return QStringLiteral("Sara"); };
    m_screen = new CartScreen(deps, std::move(groupCode), &m_window);
    m_screen->setGeometry(0, 0, 900, 800);
    m_screen->show();
    return m_screen;
  }
  CartScreen* openFilled() {
    CartScreen* screen = open();
    // The wait macro may leave its function with a bare return, which a function returning a
    // pointer cannot contain, so it runs in a lambda called on the spot. After a timeout the
    // failure is recorded and openFilled still returns the screen.
    [&] { QTRY_COMPARE(screen->viewState(), CartScreen::ViewState::filled); }();
    return screen;
  }
  // Gives an empty string when no snack bar is up, so comparing with QString() is how the tests
  // check that nothing was said.
  QString snackText() const {
    KivoSnackBar* snack = KivoSnackBar::current(&m_window);
    return snack ? snack->message() : QString();
  }
  QString labelIn(QWidget* parent, const char* name) const {
    auto* label = parent ? parent->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
  }
  QString rowAmount(const char* name) const {
    QWidget* row = m_screen->findChild<QWidget*>(QString::fromLatin1(name));
    return labelIn(row, "amount");
  }
  // Finds the dialog by name whether or not it is visible, so one that has closed but is not yet
  // deleted can still be returned.
  QDialog* openDialog() const { return m_window.findChild<QDialog*>(QStringLiteral("cartDialog")); }
  // Sets both halves of an active room: the reply for its route and the code in GroupOrderStore
  // that makes the next load ask for it. The code matches the one written in roomJson.
  void startRoom(const Json& room) {
    m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, room));
    GroupOrderInfo info;
    info.code = QStringLiteral("GRP-1");
    GroupOrderStore::setActive(info);
  }

  // Members are destroyed in reverse order, so the window and any screen still inside it go before
  // the navigator, clock, client and service that the screen was given.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
  // Turns null by itself when a test or the window deletes the screen, which lets the destructor
  // and the language loop delete it without checking.
  QPointer<CartScreen> m_screen;
};

TEST_F(CartScreenTest, APersonalCartShowsItsStoresSumsDealsAndSuggestions) {
  CartScreen* screen = openFilled();
  EXPECT_EQ(CartStore::counts().value(11), 2);
  // The line priced 0 takes the catalogue's 30, fetched before the first display.
  EXPECT_EQ(labelIn(screen->lineRow("l2"), "cartLinePrice"), "EGP 30");
  // 75 against an original 100 is a quarter less, hence 25%.
  EXPECT_EQ(labelIn(screen->lineRow("l1"), "cartDiscountPill"), "25% OFF");
  EXPECT_EQ(labelIn(screen->lineRow("l1"), "cartLineOriginalPrice"), "EGP 100");
  EXPECT_TRUE(labelIn(screen, "cartMultiStoreText").contains("items from 2 stores"));
  // The second store came with an empty seller_name, so its title is built from the seller id. Its
  // delivery text comes from the same catalogue reply as the price of 30.
  EXPECT_EQ(labelIn(screen->storeCard(2), "cartStoreTitle"), "Store #2");
  EXPECT_EQ(labelIn(screen->storeCard(2), "cartStoreDelivery"), "Delivered cold");
  EXPECT_NE(screen->storeCard(1)->findChild<QWidget*>("cartStoreFeeRow"), nullptr);
  // Line l1 gives 75 x 2 = 150 and l2 adds the catalogue's 30, so 180. Taking off the bundle's 20
  // leaves 160; a total of 140 would mean the 20 had been counted twice.
  EXPECT_EQ(rowAmount("cartSubtotalRow"), "EGP 180");
  EXPECT_EQ(rowAmount("cartBundleRow"), "-EGP 20");
  EXPECT_EQ(rowAmount("cartTotalRow"), "EGP 160");  // the applied deal is shown, not subtracted
  EXPECT_EQ(labelIn(screen, "cartDealAmount"), "-EGP 20");
  // A deal_price of 0 means the product is given away, even though its normal price is 25.
  EXPECT_TRUE(labelIn(screen, "cartUpsellPrice").contains("FREE"));
  EXPECT_EQ(labelIn(screen, "cartTogetherBadge"), "Popular");
  EXPECT_EQ(screen->findChildren<QLabel*>("cartTogetherOriginalPrice").size(), 0);  // equal prices strike nothing
  auto* checkout = screen->findChild<QPushButton*>("cartCheckout");
  ASSERT_NE(checkout, nullptr);
  EXPECT_EQ(checkout->text(), "Checkout");
  EXPECT_TRUE(checkout->isEnabled());
  // The hint uses the same fallback name as the store's title.
  EXPECT_EQ(screen->noteEditor(2)->placeholderText(), "Write a note for Store #2");
}

// The "Frequently Ordered Together" row is as tall as its tallest tile, in the program's fonts of
// both languages: every tile's "+ Add" shows whole above the row's sideways bar, and the wheel
// over the row scrolls the page, not the tiles under the heading.
TEST_F(CartScreenTest, TheTogetherRowShowsItsTilesWholeAndTheWheelOverItScrollsThePage) {
  // The heights checked below depend on text metrics, so the fonts must be fixed before any widget
  // is laid out.
  test::useBundledFonts();
  Json cart = Json::parse(kPersonalCart);
  Json tiles = Json::array();
  for (int i = 0; i < 9; ++i) {
    // The long name, the badge and an original price above the price give each tile its full set
    // of parts, and nine of them overflow a row 900 wide.
    tiles.push_back(Json{{"id", "t" + std::to_string(i)}, {"product_id", 60 + i}, {"name", "Fresh farm butter with sea salt, large"},
                         {"price", 40}, {"original_price", 55}, {"badge", "شائع"}, {"badge_en", "Popular"}});
  }
  cart["frequently_bought_together"] = tiles;
  m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, cart));
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    const QLocale locale{QString::fromLatin1(language)};
    applyApplicationTheme(KivoTheme::light(locale));
    m_window.setLocale(locale);
    // Qt does not derive the layout direction from a widget's locale, so it is set separately.
    // Both are set before the screen is created, which lets it be built in that language from the
    // start.
    m_window.setLayoutDirection(locale.textDirection());
    // On the second pass the English screen has to go first, or it would stay beside the Arabic
    // one in the same window. On the first pass the pointer is null.
    delete m_screen;
    CartScreen* screen = openFilled();
    // A low screen makes the page longer than its view, which the scrolling part further down
    // requires.
    screen->resize(900, 560);
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();  // the page shows its parts over a few turns
    QWidget* card = screen->findChild<QWidget*>("cartTogetherCard");
    ASSERT_NE(card, nullptr);
    QScrollArea* row = nullptr;
    // Climbs from a tile and stops at the nearest scroll area, which is the row's own and not the
    // page's.
    for (QWidget* up = screen->findChild<QWidget*>("cartTogetherTile"); up && !row; up = up->parentWidget()) {
      row = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(row, nullptr);
    QWidget* viewport = row->viewport();
    const QList<QPushButton*> adds = card->findChildren<QPushButton*>("cartTogetherAdd");
    ASSERT_EQ(adds.size(), 9);
    for (QPushButton* add : adds) {
      // The button is measured in the viewport's coordinates, so anything cut off lies outside 0
      // to height - 1. QRect::bottom() is the last row inside the rectangle: in a viewport 200
      // high, a button that just fits ends at 199.
      const QRect shown(add->mapTo(viewport, QPoint(0, 0)), add->size());
      EXPECT_GE(shown.top(), 0);
      EXPECT_LE(shown.bottom(), viewport->height() - 1) << "the button ends at " << shown.bottom() << " in a row " << viewport->height()
                                                        << " high";
    }
    EXPECT_TRUE(row->horizontalScrollBar()->isVisible()) << "nine tiles are wider than the row";

    QScrollArea* page = screen->findChild<QScrollArea*>();
    // Unlike the climb above, this one goes on to the top and keeps the last scroll area it meets,
    // the outermost. It starts at the card, which holds the row, so the row itself is not among
    // the candidates.
    for (QWidget* up = card; up; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up)) page = area;
    }
    ASSERT_NE(page, row);
    // The page scrolled to show the row, with room to go on down.
    QScrollBar* pageBar = page->verticalScrollBar();
    const int rowTop = row->mapTo(page->widget(), QPoint(0, 0)).y();
    // The clamp below needs its upper limit, maximum - 60, to be no smaller than 0; std::clamp is
    // undefined when the limits cross.
    ASSERT_GT(pageBar->maximum(), 60);
    // Puts the row about 40 px below the top of the view but stops 60 px short of the end. Without
    // that slack the page could already be at its maximum, and the wheel could not move it even
    // when handled correctly.
    pageBar->setValue(std::clamp(rowTop - 40, 0, pageBar->maximum() - 60));
    QCoreApplication::processEvents();
    // A point 20 px above the middle of the first Add button, so over the tile and not over the
    // button. The check after it makes sure this point is really on view in the page.
    const QPoint over = adds.first()->mapTo(viewport, QPoint(adds.first()->width() / 2, -20));
    ASSERT_TRUE(page->viewport()->rect().contains(viewport->mapTo(page->viewport(), over)));
    const int before = pageBar->value();
    test::turnWheelOver(viewport, -2, Qt::NoModifier, over);
    // Both halves matter: the row must not take the wheel for its own vertical bar, and the page
    // must receive it.
    EXPECT_EQ(row->verticalScrollBar()->value(), 0) << "the tiles slid under the heading";
    EXPECT_GT(pageBar->value(), before) << "the page stayed";
  }
}

// A line sold by weight shows its weight beside a scale; a deal's name stands right after its
// badge, an Arabic name on an English page too, and an English name on an Arabic one.
TEST_F(CartScreenTest, TheWeightChipCarriesItsScaleAndADealsNameFollowsItsBadge) {
  // Each page language is paired with a name in each script, since the direction of the text, and
  // not only that of the page, could move the letters to the far side of the label.
  const struct {
    const char* language;
    Qt::LayoutDirection direction;
    const char* dealName;
  } cases[] = {{"en", Qt::LeftToRight, "لبن كامل الدسم"}, {"en", Qt::LeftToRight, "Whole milk"},
               {"ar", Qt::RightToLeft, "Whole milk"}, {"ar", Qt::RightToLeft, "لبن كامل الدسم"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.dealName);
    m_window.setLocale(QLocale(QString::fromLatin1(c.language)));
    m_window.setLayoutDirection(c.direction);
    Json cart{{"items", Json::array({Json{{"id", "w1"}, {"product_id", 51}, {"seller_id", 1}, {"seller_name", "Bakery"},
                                          {"name", "Cheese"}, {"price", 90}, {"qty", 1}, {"is_weight", true}, {"weight", 1.5},
                                          {"weight_unit", "kg"}}})},
              {"upsell_suggestions", Json::array({Json{{"id", "u1"}, {"product_id", 52}, {"product_name", c.dealName}, {"price", 30},
                                                       {"deal_price", 0}, {"message", "Free with your order"}, {"badge", "هدية"}}})}};
    m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, cart));
    CartScreen* screen = openFilled();
    QCoreApplication::processEvents();

    QWidget* chip = screen->lineRow("w1")->findChild<QWidget*>("cartWeightChip");
    ASSERT_NE(chip, nullptr);
    const auto* scale = chip->findChild<KivoIconLabel*>();
    ASSERT_NE(scale, nullptr) << "no icon in the weight chip";
    EXPECT_EQ(scale->iconName(), "scale");
    // Asks whether the icon would show when the screen does, so it does not depend on the state of
    // the window around it.
    EXPECT_TRUE(scale->isVisibleTo(screen));
    QLabel* weight = chip->findChild<QLabel*>("cartWeightChipText");
    ASSERT_NE(weight, nullptr);
    // The text is the same in both page languages, and the weight is written with two decimals:
    // 1.5 becomes 1.50.
    EXPECT_EQ(weight->text(), QStringLiteral("الوزن: 1.50 kg"));
    // The scale stands at the chip's start, beside its text.
    const QRect icon(scale->mapTo(chip, QPoint(0, 0)), scale->size());
    const QRect text(weight->mapTo(chip, QPoint(0, 0)), weight->size());
    // The strict comparison also rules out an overlap. On a right-to-left page the start is the
    // right edge, so the test is mirrored.
    if (c.direction == Qt::LeftToRight) {
      EXPECT_LT(icon.right(), text.left());
    } else {
      EXPECT_GT(icon.left(), text.right());
    }

    QWidget* row = screen->findChild<QWidget*>("cartUpsellRow");
    ASSERT_NE(row, nullptr);
    QWidget* badge = row->findChild<QWidget*>("cartUpsellBadge");
    QLabel* name = row->findChild<QLabel*>("cartUpsellName");
    ASSERT_TRUE(badge && name);
    // Where the name's letters stand on the screen, against the badge's edge.
    std::optional<QRectF> drawn;
    {
      // The label can be wider than its text, and its alignment decides where the letters go, so
      // its geometry alone proves nothing. It is rendered into a recorder, which tells where each
      // run of text was drawn.
      test::PaintedTextRecorder recorder(name->size());
      QPainter painter(&recorder);
      name->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
      const QFontMetricsF metrics(name->font());
      for (const auto& run : recorder.runs()) {
        // Only the horizontal extent counts here, so each box takes the label's full height. A
        // name may be drawn in several runs, and their union covers it from first to last letter.
        const QRectF box(run.at.x(), 0, metrics.horizontalAdvance(run.text), name->height());
        drawn = drawn ? drawn->united(box) : box;
      }
    }
    ASSERT_TRUE(drawn.has_value()) << "the name draws nothing";
    const QRectF letters = drawn->translated(name->mapTo(row, QPoint(0, 0)));
    const QRect edge(badge->mapTo(row, QPoint(0, 0)), badge->size());
    // The gap is measured from the badge towards the name in reading direction. With the badge
    // ending at 60 and the letters starting at 68 it is 8, which passes; a negative gap means they
    // overlap, and one above 16 means the name has drifted away.
    const double gap = c.direction == Qt::LeftToRight ? letters.left() - edge.right() : edge.left() - letters.right();
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 16) << "the name stands " << gap << " px from its badge";
    // Clears the way for the next case, which opens its own screen in another locale.
    delete screen;
  }
}

TEST_F(CartScreenTest, QuantityChangesUpdateTheLineAndTheBadgeButAFailureKeepsBoth) {
  // Answers with the quantity the screen asked for, so the value shown later proves what was sent.
  // The 80 ms delay keeps the change running long enough to press the button a second time.
  m_service.on("PUT", "/api/customer/cart/l1", [](const RecordedRequest& request) {
    Json cart = Json::parse(kPersonalCart);
    cart["items"][0]["qty"] = request.json()->at("quantity");
    return FakeResponse::json(200, cart).withDelay(80ms);
  });
  CartScreen* screen = openFilled();
  screen->noteEditor(1)->setPlainText("Ring twice");
  auto* increase = screen->lineRow("l1")->findChild<QToolButton*>("cartQtyIncrease");
  QTest::mouseClick(increase, Qt::LeftButton);
  // The running change disables the stepper: a second press sends nothing.
  auto* busy = screen->lineRow("l1")->findChild<QToolButton*>("cartQtyIncrease");
  // The button is looked up again above because the press may have rebuilt the row, leaving the
  // earlier pointer stale.
  EXPECT_FALSE(busy->isEnabled());
  QTest::mouseClick(busy, Qt::LeftButton);
  QTRY_COMPARE(labelIn(screen->lineRow("l1"), "cartQtyValue"), "3");
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/customer/cart/l1").size(), 1);
  EXPECT_EQ(CartStore::counts().value(11), 3);
  // 75 x 3 + 30 = 255. The reply to the change still prices l2 at 0, so the catalogue's 30 must be
  // applied to it as well.
  EXPECT_EQ(rowAmount("cartSubtotalRow"), "EGP 255");
  // The note was typed but not sent, so it has to survive the row's change from 2 to 3.
  EXPECT_EQ(screen->noteEditor(1)->toPlainText(), "Ring twice");

  m_service.on("DELETE", "/api/customer/cart/l2", FakeResponse::json(422, Json{{"message", "Line is locked"}}));
  // Line l2 has a quantity of 1, so decreasing it is sent as a DELETE and not as a PUT with 0.
  QTest::mouseClick(screen->lineRow("l2")->findChild<QToolButton*>("cartQtyDecrease"), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Line is locked"));
  EXPECT_EQ(CartStore::counts().value(11), 3);
  EXPECT_EQ(CartStore::counts().value(12), 1);
  // The line may be absent for a moment during a rebuild, so it is checked before its button is
  // used. The stepper must come back after a failure, or the line could not be changed again.
  QTRY_VERIFY(screen->lineRow("l2") && screen->lineRow("l2")->findChild<QToolButton*>("cartQtyDecrease")->isEnabled());

  // A reload without the second store drops its note and keeps the first one's.
  Json oneStore = Json::parse(kPersonalCart);
  // Index 1 is l2, the second store's only line, so removing it removes the store.
  oneStore["items"].erase(1);
  m_service.on("GET", "/api/customer/cart", FakeResponse::json(200, oneStore));
  CustomerPageRefresh::bumpCart();
  QTRY_VERIFY(screen->noteEditor(2) == nullptr);
  EXPECT_EQ(screen->noteEditor(1)->toPlainText(), "Ring twice");
  EXPECT_EQ(screen->findChild<QWidget*>("cartMultiStoreBanner"), nullptr);
}

TEST_F(CartScreenTest, AFailedFirstLoadOffersRetryAndAnEmptyRoomSaysSo) {
  m_service.on("GET", "/api/customer/cart", FakeResponse::json(500, Json::object()));
  // openFilled would wait in vain here, as this load ends in the failed state.
  CartScreen* screen = open();
  QTRY_COMPARE(screen->viewState(), CartScreen::ViewState::failed);
  EXPECT_EQ(screen->findChild<DashboardEmptyState*>("cartFailed")->message(), "Failed to load cart.");
  // A language change retries the load; the refresh subscription stays one.
  m_window.setLocale(QLocale("ar"));
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/cart").size(), 2);
  QTRY_COMPARE(screen->viewState(), CartScreen::ViewState::failed);
  // The title follows the new language even though the load behind it failed again.
  EXPECT_EQ(screen->findChild<QLabel*>("customerPageTitle")->text(), QStringLiteral("السلة"));
  CustomerPageRefresh::bumpCart();
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/cart").size(), 3);
  // The count has already reached 3, so this pause gives a surplus request time to arrive. A
  // second subscription left by the language change would make it 4.
  QTest::qWait(30);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/cart").size(), 3);
  m_window.setLocale(QLocale("en"));
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/cart").size(), 4);
  QTRY_COMPARE(screen->viewState(), CartScreen::ViewState::failed);
  Json room = roomJson("open", 0, true);
  room["items"] = Json::array();
  // The room is made active without telling the screen, which learns of it when Retry starts the
  // next load.
  startRoom(room);
  QTest::mouseClick(screen->findChild<QPushButton*>("cartRetry"), Qt::LeftButton);
  QTRY_COMPARE(screen->viewState(), CartScreen::ViewState::empty);
  EXPECT_EQ(screen->findChild<DashboardEmptyState*>("cartEmpty")->message(),
            "No items added to the room yet. Browse stores and add items!");
  // An empty room is still polled, so lines added by other members can appear.
  EXPECT_TRUE(screen->roomPollRunning());
}

TEST_F(CartScreenTest, TheRoomPollRebuildsOnlyOnAChangedSignatureAndLeavesACancelledRoomSilently) {
  startRoom(roomJson("open", 10));
  CartScreen* screen = openFilled();
  EXPECT_EQ(test::withoutDirectionMarks(labelIn(screen, "groupOrderHostLine")), "Host: Mona");
  EXPECT_NE(screen->findChild<QWidget*>("cartWaitingForHost"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("cartCheckout"), nullptr);
  int rebuilds = 0;
  // Connected after the first fill, so the counter sees only later rebuilds.
  QObject::connect(screen, &CartScreen::rebuilt, screen, [&rebuilds] { ++rebuilds; });
  const auto fetches = [this] { return m_service.requestsTo("GET", "/api/customer/group-orders/GRP-1").size(); };
  const qsizetype before = fetches();

  m_clock.advance(3s);  // the same room
  QTRY_COMPARE(fetches(), before + 1);
  // The request is counted when it reaches the service, before the screen has handled the reply.
  // Checking the rebuild count without waiting for the tick to end would prove nothing.
  QTRY_VERIFY(!screen->roomPollTickRunning());
  EXPECT_EQ(rebuilds, 0);

  m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, roomJson("open", 25)));
  m_clock.advance(3s);  // one member's total changed
  QTRY_COMPARE(rebuilds, 1);
  // The page adds its parts over several turns of the event loop, so the member labels can appear
  // later than the rebuilt signal.
  QTRY_VERIFY(screen->findChild<QLabel*>("groupOrderMemberText") != nullptr);
  QStringList members;
  for (QLabel* label : screen->findChildren<QLabel*>("groupOrderMemberText")) members << label->text();
  EXPECT_TRUE(members.contains(QStringLiteral("Guest (You) • 25 ج.م"))) << members.join('|').toStdString();

  // A tick during a quantity change is skipped.
  m_service.on("PUT", "/api/customer/group-orders/GRP-1/items/r1", FakeResponse::json(200, roomJson("open", 25)).withDelay(150ms));
  QTest::mouseClick(screen->lineRow("r1")->findChild<QToolButton*>("cartQtyIncrease"), Qt::LeftButton);
  // The change must have reached the service before the fetches are counted, so that the tick
  // really falls inside it.
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/customer/group-orders/GRP-1/items/r1").size(), 1);
  const qsizetype during = fetches();
  m_clock.advance(3s);
  QTest::qWait(30);
  EXPECT_EQ(fetches(), during);
  // The next steps need working ticks, so the change has to be finished first.
  QTRY_VERIFY(screen->lineRow("r1") && screen->lineRow("r1")->findChild<QToolButton*>("cartQtyIncrease")->isEnabled());

  QTRY_VERIFY(!screen->roomPollTickRunning());
  // The host locks the room: every line turns read only and the badge says so.
  m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, roomJson("locked", 25)));
  m_clock.advance(3s);
  QTRY_COMPARE(labelIn(screen, "groupOrderStatus"), QStringLiteral("🔒 Locked"));
  // In a locked room the line shows its quantity as plain text where the stepper was.
  EXPECT_EQ(labelIn(screen->lineRow("r1"), "cartLineQuantityText"), "x1");

  QTRY_VERIFY(!screen->roomPollTickRunning());
  // The host cancels: one tick brings back the personal cart, without a message.
  m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, roomJson("cancelled", 25)));
  m_clock.advance(3s);
  // The cart pointer is tested first because it may be null while the personal cart loads. The
  // room must be gone from the cart and line l1 back, which only the personal cart has.
  QTRY_VERIFY(screen->cart() && !screen->cart()->groupOrder && screen->lineRow("l1") != nullptr);
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
  // With the room left, a poll still running would go on asking for a cancelled code.
  EXPECT_FALSE(screen->roomPollRunning());
  EXPECT_EQ(snackText(), QString());
  EXPECT_NE(screen->findChild<QPushButton*>("groupOrderStart"), nullptr);
}

TEST_F(CartScreenTest, ARoomThatFailsToLoadIsLeftForThePersonalCart) {
  GroupOrderInfo info;
  info.code = QStringLiteral("GONE");
  // The code is set directly because startRoom would also register a successful reply.
  GroupOrderStore::setActive(info);
  m_service.on("GET", "/api/customer/group-orders/GONE", FakeResponse::json(404, Json{{"message", "Not found"}}));
  CartScreen* screen = openFilled();
  // The store must forget the code too, or the next load would ask for the missing room again.
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
  EXPECT_FALSE(screen->cart()->groupOrder.has_value());
  EXPECT_EQ(snackText(), QString());
}

TEST_F(CartScreenTest, PastedRoomLinksJoinTheRoomOfTheirLastPathSegment) {
  // Any join path gets the same success, so a wrongly read code does not fail here but in the
  // check of the recorded path.
  m_service.on("POST", "/api/customer/group-orders/*", [](const RecordedRequest&) {
    return FakeResponse::json(200, roomJson("open", 0));
  });
  m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, roomJson("open", 0)));
  CartScreen* screen = openFilled();
  // The first link must lose its query and have its code put in capitals, grp-1 to GRP-1. The
  // second has a slash after the code, which must not count as an empty last segment. The third
  // has no path segment at all, so there is no code to join.
  struct Case {
    const char* pasted;
    const char* path;  // nullptr: nothing is sent
  } cases[] = {
      {"https://kivo.example/group-order/grp-1?openApp=1", "/api/customer/group-orders/GRP-1/join"},
      {"https://kivo.example/group-order/GRP-9/", "/api/customer/group-orders/GRP-9/join"},
      {"https://kivo.example/?x=1", nullptr},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    // Leaves the room joined in the previous case, and the cleared requests let each case count
    // from zero.
    GroupOrderStore::clear();
    QTRY_VERIFY(screen->findChild<QPushButton*>("groupOrderJoin") != nullptr || screen->groupActionBusy() == false);
    screen->handleJoinGroupOrder(std::nullopt);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The name is filled in from the customerName callback given in open, and the same name is
    // sent with the join request.
    EXPECT_EQ(dialog->findChild<QLineEdit*>("joinName")->text(), "Sara");
    dialog->findChild<QLineEdit*>("joinCode")->setText(QString::fromUtf8(c.pasted));
    QTest::mouseClick(dialog->findChild<QPushButton*>("cartDialogYes"), Qt::LeftButton);
    // A closed dialog may exist a little longer until it is deleted, so being hidden is enough
    // here.
    QTRY_VERIFY(openDialog() == nullptr || !openDialog()->isVisible());
    QTest::qWait(30);
    const auto posts = m_service.requestsTo("POST", c.path ? QString::fromLatin1(c.path) : QStringLiteral("/api/customer/group-orders/*"));
    if (c.path) {
      QTRY_COMPARE(m_service.requestsTo("POST", QString::fromLatin1(c.path)).size(), 1);
      EXPECT_EQ(m_service.requestsTo("POST", QString::fromLatin1(c.path)).first().json()->value("display_name", ""), "Sara");
      QTRY_COMPARE(snackText(), QStringLiteral("Joined group order successfully!"));
    } else {
      QStringList sent;
      // Gathers POSTs to any path, so a request sent by mistake is named in the failure.
      for (const RecordedRequest& request : m_service.requests()) {
        if (request.method == "POST") sent << request.path;
      }
      EXPECT_EQ(sent, QStringList()) << c.pasted;
    }
    // A join still running would get in the way of the next case's dialog.
    QTRY_VERIFY(!screen->groupActionBusy());
  }
  // A blank code leaves the dialog open; Esc answers no.
  screen->handleJoinGroupOrder(std::nullopt);
  QDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit*>("joinCode")->setText("   ");
  QTest::mouseClick(dialog->findChild<QPushButton*>("cartDialogYes"), Qt::LeftButton);
  // Three spaces count as no code, so Yes must not close the dialog.
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(openDialog() == nullptr);
}

TEST_F(CartScreenTest, ARouteCodeOpensTheJoinDialogOncePerCode) {
  CartScreen* screen = open(QStringLiteral("GRP-5"));
  QTRY_VERIFY(openDialog() != nullptr);
  EXPECT_EQ(openDialog()->findChild<QLineEdit*>("joinCode")->text(), "GRP-5");
  // The first dialog has to be gone before the next step, since openDialog could otherwise still
  // find it.
  openDialog()->reject();
  QTRY_VERIFY(openDialog() == nullptr);
  screen->setGroupCode(QStringLiteral("GRP-5"));
  // The dialog opens through the event loop, so a moment is needed before its absence means
  // anything.
  QTest::qWait(20);
  EXPECT_EQ(openDialog(), nullptr);
  screen->setGroupCode(QStringLiteral("GRP-6"));
  QTRY_VERIFY(openDialog() != nullptr);
  EXPECT_EQ(openDialog()->findChild<QLineEdit*>("joinCode")->text(), "GRP-6");
  // Answers the last question, so that it is not still open when the fixture is torn down.
  openDialog()->reject();
}

TEST_F(CartScreenTest, ASuggestionAddedInARoomGoesToTheRoomAndItsLinesStay) {
  startRoom(roomJson("open", 10, true));
  // The reply holds the whole room: r1 as before and the new line r2. It also keeps the
  // suggestion, as the service would.
  m_service.on("POST", "/api/customer/group-orders/GRP-1/items", [](const RecordedRequest&) {
    Json room = roomJson("open", 10, true);
    room["items"].push_back(Json{{"id", "r2"}, {"product_id", 41}, {"seller_id", 1}, {"name", "Butter"}, {"price", 40}, {"qty", 1}});
    room["frequently_bought_together"] = Json::array({Json{{"id", "s1"}, {"product_id", 41}, {"name", "Butter"}, {"price", 40}}});
    return FakeResponse::json(200, room);
  });
  Json withSuggestion = roomJson("open", 10, true);
  withSuggestion["frequently_bought_together"] = Json::array({Json{{"id", "s1"}, {"product_id", 41}, {"name", "Butter"}, {"price", 40}}});
  // Replaces the reply set by startRoom before the screen opens, so the first load already offers
  // the suggestion.
  m_service.on("GET", "/api/customer/group-orders/GRP-1", FakeResponse::json(200, withSuggestion));
  CartScreen* screen = openFilled();
  EXPECT_EQ(labelIn(screen, "groupOrderHostLine"), "You are the Host");
  // The host gets the order button, which a guest does not see, and it counts the room's two
  // members.
  EXPECT_EQ(screen->findChild<QPushButton*>("cartCheckout")->text(), "Place Order for Group (2 members)");
  QTest::mouseClick(screen->findChild<QPushButton*>("cartTogetherAdd"), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Butter added to cart successfully!"));
  ASSERT_EQ(m_service.requestsTo("POST", "/api/customer/group-orders/GRP-1/items").size(), 1);
  // While a room is active, an added product must not also land in the personal cart.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/cart").size(), 0);
  EXPECT_TRUE(screen->cart()->groupOrder.has_value());
  EXPECT_NE(screen->lineRow("r1"), nullptr);
  EXPECT_NE(screen->lineRow("r2"), nullptr);
  EXPECT_EQ(CartStore::counts().value(41), 1);
  // The stored signature is the reply's: the next equal tick does not rebuild.
  m_service.on("GET", "/api/customer/group-orders/GRP-1", [](const RecordedRequest&) {
    Json room = roomJson("open", 10, true);
    // This reply has the same lines as the one to the POST but leaves out the suggestions, and it
    // must still count as the same room. If the screen had kept the signature from before the
    // POST, the new line r2 would cause a rebuild.
    room["items"].push_back(Json{{"id", "r2"}, {"product_id", 41}, {"seller_id", 1}, {"name", "Butter"}, {"price", 40}, {"qty", 1}});
    return FakeResponse::json(200, room);
  });
  int rebuilds = 0;
  QObject::connect(screen, &CartScreen::rebuilt, screen, [&rebuilds] { ++rebuilds; });
  const qsizetype before = m_service.requestsTo("GET", "/api/customer/group-orders/GRP-1").size();
  m_clock.advance(3s);
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/group-orders/GRP-1").size(), before + 1);
  QTRY_VERIFY(!screen->roomPollTickRunning());
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(CartScreenTest, SuggestionsNeedingAChoiceOpenTheProductPageAndReload) {
  CartScreen* screen = openFilled();
  // Loads are compared with this count, because the first fill has already made one or more.
  const qsizetype loads = m_service.requestsTo("GET", "/api/customer/cart").size();
  QList<QPushButton*> adds = screen->findChildren<QPushButton*>("cartTogetherAdd");
  ASSERT_EQ(adds.size(), 2);
  QTest::mouseClick(adds[1], Qt::LeftButton);  // has options
  // value(0) gives an empty string while nothing has been pushed, so it can be polled without
  // going out of range.
  QTRY_COMPARE(m_navigator.pushed.value(0), "/customer/product/42");
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/cart").size(), loads + 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/cart").size(), 0);

  m_service.on("POST", "/api/customer/cart", FakeResponse::json(422, Json{{"message", "Choose a weight first"}}));
  // The reload may have replaced the tiles, so the buttons are looked up again. Butter is not
  // marked as having options; here it is the 422 reply that sends the customer to its product
  // page, without showing the message.
  QTest::mouseClick(screen->findChildren<QPushButton*>("cartTogetherAdd")[0], Qt::LeftButton);
  QTRY_COMPARE(m_navigator.pushed.value(1), "/customer/product/41");
  EXPECT_EQ(snackText(), QString());

  m_service.on("POST", "/api/customer/cart", FakeResponse::json(200, Json::parse(kPersonalCart)));
  QTest::mouseClick(screen->findChild<QPushButton*>("cartUpsellAdd"), Qt::LeftButton);
  QTRY_COMPARE(snackText(), QStringLiteral("Jam added and deal activated!"));
  // The refused POST for Butter is also on record, so the last one is read. It must carry the
  // product id 31 and not the suggestion's own id, u1.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/cart").last().json()->value("product_id", 0), 31);
}

}  // namespace
}  // namespace kivo

// A question still open when its window goes away answers no, so whoever waits on it goes on
// (and its waiting frame is freed) instead of waiting for good.
TEST(CartDialogTest, AQuestionWhoseWindowIsDestroyedAnswersNo) {
  // Created with new because the test deletes it halfway through.
  auto* window = new QWidget;
  window->show();
  std::optional<bool> answer;
  // The lambda captures nothing and takes the window and the result as parameters. Parameters are
  // copied into the coroutine's frame, while captures would live in the lambda object and could be
  // gone when the coroutine resumes.
  auto askOnce = [](QWidget* context, std::optional<bool>* out) -> QCoro::Task<void> {
    kivo::CartDialog dialog(QStringLiteral("Question"), context);
    dialog.setButtons(QStringLiteral("No"), QStringLiteral("Yes"));
    *out = co_await dialog.ask();
  };
  // A QCoro task starts running at once and returns here when ask() suspends it, so the question
  // is already open. The answer is still empty at this point, which shows that it comes from the
  // deletion.
  QCoro::Task<void> asked = askOnce(window, &answer);
  EXPECT_FALSE(answer.has_value());
  delete window;
  // The coroutine may resume only on a later turn of the event loop, so the answer is waited for.
  [&] { QTRY_VERIFY(answer.has_value()); }();
  EXPECT_FALSE(*answer);
}
