/*
 * Tests the storefront pages in two layers. The first group calls pure helper functions on
 * hand-built products and promotions and compares lists, texts and column counts. The second group
 * opens real widgets against a local fake HTTP service, with one manual clock for the screens and
 * another for delayed replies, so no test waits out a real delay. A fixture seeds the routes,
 * opens a screen as a child of its window and waits for the load to end; tests then scroll, type
 * or click and check both the widgets and the requests recorded. The promotion fixture inherits
 * all of this and adds its own way to open a page.
 */
#include "features/customer/presentation/store/promotion_detail_screen.h"
#include "features/customer/presentation/store/store_info_screen.h"
#include "features/customer/presentation/store/store_page_rules.h"

#include "core/platform/share_sheet.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "support/contrast_probe.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/presentation/home/home_pager.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// ---- Rules --------------------------------------------------------------------------------------

CatalogProduct storeTestProduct(std::int64_t id, QString name = {}, QStringList images = {}) {
  // An empty name becomes P plus the id, and the main picture path is built from the id, so an
  // expected path such as /p/3.png can be read straight off the product number.
  CatalogProduct product;
  product.id = id;
  product.name = name.isEmpty() ? QStringLiteral("P%1").arg(id) : name;
  product.image = QStringLiteral("/p/%1.png").arg(id);
  product.images = std::move(images);
  return product;
}

TEST(StorePageRules, TheGalleryStopsAfterSixTestedAfterEachListedPictureAndEachProduct) {
  // Five pictures from the first two products, then a main picture and two listed ones: the
  // main one makes six, and the first listed one stops the walk at seven.
  std::vector<CatalogProduct> products{storeTestProduct(1, {}, {"/a.png", " /a.png ", "/b.png"}),
                                       storeTestProduct(2, {}, {"/c.png"}),
                                       storeTestProduct(3, {}, {"/d.png", "/e.png"}), storeTestProduct(4)};
  // Product 1 gives three pictures, because its padded second entry is trimmed and then dropped as
  // a repeat of /a.png. Product 2 brings the list to five. The limit is not tested between a main
  // picture and its first listed one, which is how seven get in; /e.png and product 4 are never
  // reached.
  EXPECT_EQ(store::buildStoreGallery(products),
            (QStringList{"/p/1.png", "/a.png", "/b.png", "/p/2.png", "/c.png", "/p/3.png", "/d.png"}));
  // Logo and cover are the same path once the logo is trimmed, so they must collapse into one hero
  // picture, followed by the picture of the product.
  CatalogStore shop;
  shop.logo = QStringLiteral(" /logo.png ");
  shop.coverImage = QStringLiteral("/logo.png");
  EXPECT_EQ(store::storeHeroPictures(shop, {storeTestProduct(9)}), (QStringList{"/logo.png", "/p/9.png"}));
}

TEST(StorePageRules, ANextPageKeepsOneEntryPerIdAtItsFirstPlaceWithTheLastObject) {
  // The incoming page repeats an id of the old page (1) and also repeats an id within itself (3).
  // Both must overwrite the entry in place: the order stays 1, 2, 3 while the names come from the
  // later objects.
  const std::vector<CatalogProduct> merged = store::mergeProductPages(
      {storeTestProduct(1), storeTestProduct(2)}, {storeTestProduct(3), storeTestProduct(1, "P1 again"), storeTestProduct(3, "P3 again")});
  ASSERT_EQ(merged.size(), 3U);
  EXPECT_EQ(merged[0].name, "P1 again");
  EXPECT_EQ(merged[1].id, 2);
  EXPECT_EQ(merged[2].name, "P3 again");
}

// The query is split on white space and each word may match a different field: "soup koshary"
// finds one word in the product name and the other in the store name, and "vegan" comes from the
// store tags. Latin case is ignored, but Arabic letters are compared as written, so the last case,
// spelled with a different final letter, finds nothing. A missing query and a blank one both keep
// the whole list.
TEST(StorePageRules, SearchNeedsEveryWordWithoutFurtherNormalisation) {
  CatalogProduct soup = storeTestProduct(1, QStringLiteral("Lentil Soup"));
  soup.store.name = QStringLiteral("Koshary House");
  soup.store.tags = QStringList{"vegan"};
  CatalogProduct arabic = storeTestProduct(2, QStringLiteral("شوربة عدس"));
  const std::vector<CatalogProduct> products{soup, arabic};
  struct Case {
    std::optional<QString> query;
    std::vector<std::int64_t> ids;
  } cases[] = {{std::nullopt, {1, 2}},       {QStringLiteral("   "), {1, 2}},       {QStringLiteral("  SOUP   vegan "), {1}},
               {QStringLiteral("soup koshary"), {1}}, {QStringLiteral("soup beef"), {}}, {QStringLiteral("عدس"), {2}},
               {QStringLiteral("شوربه"), {}}};
  for (const Case& c : cases) {
    std::vector<std::int64_t> ids;
    for (const CatalogProduct& product : store::filterStoreProducts(products, c.query)) ids.push_back(product.id);
    // The fallback text keeps the failure message usable for the case that has no query at all.
    EXPECT_EQ(ids, c.ids) << c.query.value_or("<none>").toStdString();
  }
}

TEST(StorePageRules, TheResumeTimeIsTheInstantOnTheLocalClock) {
  // Cairo is two hours ahead of UTC in December, so this moment is 08:00 UTC. The first case,
  // 09:00 UTC, is therefore still to come and reads 11:00, while 07:00 UTC is 09:00 in Cairo,
  // already past, and gives no text.
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Africa/Cairo"));
  struct Case {
    const char* sent;
    std::optional<QString> english;
    std::optional<QString> arabic;
  } cases[] = {
      {"2026-12-15T09:00:00Z", QStringLiteral("11:00 AM"), QStringLiteral("11:00 ص")},  // an hour ahead, sent in UTC
      {"2026-12-15T13:30:00", QStringLiteral("1:30 PM"), QStringLiteral("1:30 م")},     // local already
      {"2026-12-15T07:00:00Z", std::nullopt, std::nullopt},                             // an hour ago
  };
  for (const Case& c : cases) {
    // Qt reads a trailing Z as UTC and a string with no offset as local time, so the cases reach
    // the function with different time specs.
    const QDateTime until = QDateTime::fromString(QString::fromLatin1(c.sent), Qt::ISODateWithMs);
    EXPECT_EQ(store::resumeTimeText(until, now, false), c.english) << c.sent;
    EXPECT_EQ(store::resumeTimeText(until, now, true), c.arabic) << c.sent;
  }
  EXPECT_EQ(store::resumeTimeText(std::nullopt, now, false), std::nullopt);
}

// Goes through the JSON reader instead of setting fields, so the cases also cover how keys are
// read: ids appear as numbers in some tests and as strings in others.
CatalogPromotion rulePromotion(const char* json) { return CatalogPromotion::fromJson(Json::parse(json)); }

// The cases cover two separate fallbacks. For the label, a discount without a kind counts as a
// percentage, " Amount " is accepted despite its case and spaces, and a discount of 0 counts as
// none and leads to the generic word. For the title, names made of digits or of two letters are
// rejected, and the bundle benefit, the whole-menu text or the first product name takes their
// place when there is one.
TEST(StorePageRules, PromotionPageTexts) {
  struct Case {
    const char* promotion;
    const char* label;
    const char* arabicLabel;
    const char* title;
  } cases[] = {
      {R"({"id": 1, "name": "Winter", "discount_value": 12.5})", "12.5% off", "12.5% خصم", "Winter"},
      {R"({"id": 1, "name": "Winter", "discount_value": 20, "discount_kind": "percentage"})", "20% off", "20% خصم", "Winter"},
      {R"({"id": 1, "name": "Winter", "discount_value": 50, "discount_kind": " Amount "})", "50 EGP off", "50 جنيه خصم", "Winter"},
      {R"({"id": 1, "name": "12", "value": "Plain"})", "Plain", "Plain", "Exclusive Deal"},
      {R"({"id": 1, "name": "ab", "discount_value": 0})", "Offers", "العروض", "Exclusive Deal"},
      {R"({"id": 1, "name": "123", "type": "bundle", "bundle_benefit": " Free fries "})", "Free fries", "Free fries", "Free fries"},
      {R"({"id": 1, "name": "7", "discount_value": 10, "target_type": "all"})", "10% off", "10% خصم", "10% off OFF Full Menu"},
      {R"({"id": 1, "name": "7", "products": [{"id": 4, "name": " Falafel "}]})", "Offers", "العروض", "Falafel"},
  };
  for (const Case& c : cases) {
    const CatalogPromotion promotion = rulePromotion(c.promotion);
    EXPECT_EQ(store::promotionDetailLabel(promotion, false), QString::fromUtf8(c.label)) << c.promotion;
    EXPECT_EQ(store::promotionDetailLabel(promotion, true), QString::fromUtf8(c.arabicLabel)) << c.promotion;
    EXPECT_EQ(store::cleanPromotionDetailTitle(promotion, false), QString::fromUtf8(c.title)) << c.promotion;
  }
  const CatalogPromotion allMenu = rulePromotion(R"({"id": 1, "name": "7", "discount_value": 10, "target_type": "all"})");
  EXPECT_EQ(store::cleanPromotionDetailTitle(allMenu, true), QStringLiteral("خصم 10% خصم على كامل المنيو"));
  EXPECT_EQ(store::promotionHeroPill(allMenu, false), QStringLiteral("10% off Full Menu"));
  // A known type is matched without regard to case and gets a translated label. An unknown one is
  // shown trimmed but otherwise as sent, and a missing one becomes the generic word.
  EXPECT_EQ(store::promotionTypeLabel(rulePromotion(R"({"id": 1, "type": "BUNDLE"})"), true), QStringLiteral("عرض مجمع"));
  EXPECT_EQ(store::promotionTypeLabel(rulePromotion(R"({"id": 1, "type": " flash "})"), false), QStringLiteral("flash"));
  EXPECT_EQ(store::promotionTypeLabel(rulePromotion(R"({"id": 1})"), false), QStringLiteral("Offer"));
  // A price with a fraction gets two decimals, so 45.5 becomes 45.50, while a whole price gets
  // none.
  EXPECT_EQ(store::promotionPriceText(45.5, false), QStringLiteral("45.50 EGP"));
  EXPECT_EQ(store::promotionPriceText(60, true), QStringLiteral("60 جنيه"));
}

TEST(StorePageRules, TheStoreOfferSubtitleOfAnAllMenuOfferNamesNoStore) {
  CatalogPromotion promotion = rulePromotion(R"({"id": 1, "target_type": "all", "store": {"id": 3, "name": "Zad"}})");
  EXPECT_EQ(store::storePromotionSubtitle(promotion, false), QStringLiteral("Valid across the entire store menu"));
  // With no products listed the text makes no mention of a number; once there are twelve, the
  // count goes into the text. The store name Zad stays out in both cases.
  for (int i = 0; i < 12; ++i) promotion.products.push_back(storeTestProduct(i + 1));
  EXPECT_EQ(store::storePromotionSubtitle(promotion, false), QStringLiteral("Applies to all menu items (12 items)"));
  EXPECT_EQ(store::storePromotionSubtitle(promotion, true), QStringLiteral("يشمل جميع أصناف وقائمة الطعام (12 صنف)"));
}

// The pairs 1100 and 1099, and 650 and 649, pin those two breakpoints from both sides. The
// remaining change, which lies between 779 and 900 for both grids, is held less tightly. The two
// functions differ at 900, where the store grid already has four columns and the promotion grid
// has three.
TEST(StorePageRules, GridColumnsFollowTheirWidths) {
  struct Case {
    int width;
    store::StoreGridColumns store;
    store::StoreGridColumns promotion;
  } cases[] = {{1100, {4, 0.74}, {4, 0.74}}, {1099, {4, 0.74}, {3, 0.70}}, {900, {4, 0.74}, {3, 0.70}},
               {779, {3, 0.70}, {2, 0.68}}, {650, {3, 0.70}, {2, 0.68}},  {649, {2, 0.68}, {2, 0.68}},
               {200, {2, 0.68}, {2, 0.68}}};
  for (const Case& c : cases) {
    EXPECT_EQ(store::storeGridColumnsFor(c.width), c.store) << c.width;
    EXPECT_EQ(store::promotionGridColumnsFor(c.width), c.promotion) << c.width;
  }
}

// ---- Store page against the fake service ---------------------------------------------------------

class RecordingStoreShareSheet final : public ShareSheet {
public:
  // QCoro tasks start running when called, so the content is recorded before the caller gets its
  // task back, and the task is already finished by then.
  QCoro::Task<void> share(QWidget*, ShareContent content) override {
    shared.push_back(std::move(content));
    co_return;
  }
  std::vector<ShareContent> shared;
};

// The same object is embedded in the products and returned by the stores route, so both sources
// agree on the name and the rating whichever one the page reads.
Json storeTestStore(int id) {
  return {{"id", id}, {"name", "Zad Kitchen"}, {"logo", "/logo.png"}, {"rating", 4.56}, {"rating_count", 12}};
}

class StoreInfoScreenTest : public ::testing::Test {
protected:
  StoreInfoScreenTest() {
    // A fatal gtest assertion cannot be used in a constructor, so a service that fails to start is
    // reported here without stopping the test.
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_serviceClock);
    m_http = test::makeTestHttpClient(m_service);
    // The cart and the current share sheet are static state shared by the whole process. Clearing
    // the cart here and again in the destructor keeps items of one test from showing up in the
    // next.
    CartStore::clear();
    ShareSheet::setCurrent(&m_share);
    // Screens are opened inside this window, and the navigator attached to it records their
    // pushes, pops and jumps instead of performing them.
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(1000, 800);
    m_window.show();
    // 120 products of store 7, 50 a page; page 2 repeats product 7001.
    m_service.on("GET", "/api/catalog/products", [this](const test::RecordedRequest& request) {
      // A request without a page parameter counts as page 1.
      const int page = request.queryValue("page").value_or("1").toInt();
      const QString q = request.queryValue("q").value_or(QString());
      Json data = Json::array();
      int last = 3;
      // A search or category request gets a single product with an id from 9001 up and says there
      // is no further page, so filtered results can't be mistaken for the plain list, whose ids
      // start at 7001.
      if (!q.isEmpty() || request.queryValue("categories[]") || request.queryValue("categories")) {
        data.push_back({{"id", 9000 + page}, {"name", ("Found " + q).toStdString()}, {"store", storeTestStore(7)}});
        last = 1;
      } else {
        // Page 1 covers dishes 1 to 50 and page 2 covers 51 to 100. Page 3 would run to 150, but
        // the loop stops at 120, which leaves 20.
        const int first = (page - 1) * 50 + 1;
        for (int i = first; i < first + 50 && i <= 120; ++i) {
          data.push_back({{"id", 7000 + i}, {"name", "Dish " + std::to_string(i)}, {"store", storeTestStore(7)}});
        }
        // Page 2 thus carries 51 entries, so a list of exactly 100 after it proves that the repeat
        // was merged and not appended.
        if (page == 2) data.push_back({{"id", 7001}, {"name", "Dish 1 again"}, {"store", storeTestStore(7)}});
      }
      FakeResponse response = FakeResponse::json(200, Json{{"data", data}, {"meta", {{"current_page", page}, {"last_page", last}, {"total", 120}}}});
      // The flag is read at request time, so a test can load the page normally and hold back just
      // the searches that follow. A held reply leaves once the service clock has moved on by a
      // second.
      if (!q.isEmpty() && m_holdSearches) response.withDelay(1000ms);
      return response;
    });
    m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, Json{{"data", Json::array({storeTestStore(7)})}}));
    // The list is read when the request arrives, so a test may fill it after the fixture is built,
    // as long as that happens before the screen loads.
    m_service.on("GET", "/api/catalog/promotions", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"data", m_promotions}});
    });
    m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(200, Json{{"data", Json::array()}}));
    m_service.on("GET", "/api/catalog/categories", FakeResponse::json(200, Json{{"data", Json::array({"Soups"})}}));
  }
  ~StoreInfoScreenTest() override {
    // The recorder is a member of this fixture and is about to be destroyed, so the static pointer
    // to it has to be dropped first.
    ShareSheet::setCurrent(nullptr);
    CartStore::clear();
  }

  // Returns before the load has finished; callers wait for the state they need. The window owns
  // the screen as its parent, so a test deletes it only when it wants it gone early.
  StoreInfoScreen* open(const QString& id) {
    StoreInfoScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.storefront.time = &m_clock;
    // The share link is derived from this address, which is why it has both an api host name and a
    // path that must not show up in the link.
    deps.backendBaseUri = QUrl(QStringLiteral("https://api.kivo.example/api"));
    auto* screen = new StoreInfoScreen(id, deps, &m_window);
    screen->setGeometry(0, 0, 1000, 800);
    screen->show();
    return screen;
  }
  StoreInfoScreen* openLoaded() {
    StoreInfoScreen* screen = open(QStringLiteral("7"));
    // The wait macro leaves its function with a bare return on failure, which a function returning
    // a pointer can't contain, hence the void lambda. After a timeout the screen is still
    // returned, and the checks of the calling test run on a page that has not loaded.
    [&] { QTRY_VERIFY(screen->loadState() == StoreInfoScreen::LoadState::done); }();
    QCoreApplication::processEvents();
    return screen;
  }
  static void scrollToEnd(StoreInfoScreen* screen) {
    QScrollBar* bar = screen->list()->verticalScrollBar();
    // Pending layout work has to run first, or the maximum would still belong to the shorter list
    // from before the last page was added.
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
  }

  test::FakeService m_service;
  test::ManualTimeSource m_serviceClock;  // holds delayed replies until a test lets them go
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  RecordingStoreShareSheet m_share;
  // Declared after the client, the clocks and the recorders, so it is destroyed before them. The
  // screens it owns go with it, while the objects they point to are still alive.
  QWidget m_window;
  Json m_promotions = Json::array();
  bool m_holdSearches = false;
};

TEST_F(StoreInfoScreenTest, OneHundredTwentyProductsArriveAsFiftyHundredAndTwentyByScrollingListingARepeatOnce) {
  StoreInfoScreen* screen = openLoaded();
  EXPECT_EQ(screen->titleText(), "Zad Kitchen");
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 1);
  EXPECT_EQ(screen->products().size(), 50U);
  ASSERT_NE(screen->findChild<QPushButton*>("store-load-more"), nullptr);
  // Each pass waits for the size and then for the loading flag, so the next scroll starts with no
  // request in flight.
  for (const std::size_t expected : {100U, 120U}) {
    scrollToEnd(screen);
    QTRY_COMPARE(screen->products().size(), expected);
    QTRY_VERIFY(!screen->isLoadingProducts());
  }
  // The repeated dish from page 2 keeps its first place in the list but takes the name of the
  // later object.
  EXPECT_EQ(screen->products().front().name, "Dish 1 again");
  EXPECT_EQ(screen->findChild<QPushButton*>("store-load-more"), nullptr);
  // The third page was the last one, so another scroll to the end must leave the count at three
  // requests.
  scrollToEnd(screen);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 3);
  const auto requests = m_service.requestsTo("GET", "/api/catalog/products");
  EXPECT_EQ(requests[1].queryValue("page"), "2");
  EXPECT_EQ(requests[1].queryValue("per_page"), "50");
  EXPECT_EQ(requests[1].queryValue("seller_id"), "7");
}

TEST_F(StoreInfoScreenTest, TheOffersAutomaticAdvanceLoadsEveryPageWithoutScrolling) {
  m_promotions = Json::array({{{"id", 1}, {"name", "Winter deal"}, {"store", {{"id", 7}, {"name", "Zad"}}}},
                              {{"id", 2}, {"name", "Summer deal"}, {"store", {{"id", 7}, {"name", "Zad"}}}},
                              {{"id", 3}, {"name", "Elsewhere"}, {"store", {{"id", 8}, {"name", "Other"}}}}});
  StoreInfoScreen* screen = openLoaded();
  ASSERT_NE(screen->offers(), nullptr);
  EXPECT_EQ(screen->payload().promotions.size(), 2U);  // the other store's offer is not shown
  std::vector<int> indices;
  // Two offers remain, so the index goes 1, 0, 1. The steps to index 1 each bring a page, 50 to
  // 100 and then 100 to 120, while the wrap back to 0 brings none.
  for (const std::size_t expected : {100U, 100U, 120U}) {
    m_clock.advance(StoreOffersSection::kAdvanceInterval);
    indices.push_back(screen->offers()->currentIndex());
    QTRY_COMPARE(screen->products().size(), expected);
    QTRY_VERIFY(!screen->isLoadingProducts());
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 0, 1}));
  // The bar never moved, so the extra pages can't have come from scrolling.
  EXPECT_EQ(screen->list()->verticalScrollBar()->value(), 0);
}

TEST_F(StoreInfoScreenTest, ALateSearchReplyChangesNothingAfterTheFieldWasCleared) {
  StoreInfoScreen* screen = openLoaded();
  // Set after the first load, so that just the search below is held back.
  m_holdSearches = true;
  QSignalSpy settled(screen, &StoreInfoScreen::productRequestSettled);
  screen->searchField()->setText(QStringLiteral("  dish   12 "));
  EXPECT_EQ(screen->shownProducts().size(), 1U);  // at once, over what is loaded: "Dish 12"
  // The typing delay is 350 milliseconds. One millisecond short of it there is still just the
  // request of the first load, and the last millisecond sends the search.
  m_clock.advance(349ms);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 1);
  m_clock.advance(1ms);
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/products").size(), 2);
  // The outer spaces are trimmed before sending, while the run of spaces between the words goes
  // out as typed.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products")[1].queryValue("q"), "dish   12");
  QTest::mouseClick(screen->findChild<QToolButton*>("store-search-clear"), Qt::LeftButton);
  EXPECT_TRUE(screen->searchField()->text().isEmpty());
  // A cleared field also starts from a changed text, so the full delay is let pass to show that no
  // search follows it.
  m_clock.advance(StoreInfoScreen::kSearchDelay);
  EXPECT_EQ(screen->products().size(), 50U);  // the payload's page, without a request
  EXPECT_FALSE(screen->isLoadingProducts());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 2);
  m_serviceClock.advance(1000ms);  // the held reply for "dish 12" lands late
  // Waiting for the signal makes sure the late reply has really been handled; without it the
  // checks below could pass before it arrived. The argument false marks a reply that was not
  // applied.
  QTRY_COMPARE(settled.size(), 1);
  EXPECT_EQ(settled.at(0).at(0).toBool(), false);
  EXPECT_EQ(screen->products().size(), 50U);
  EXPECT_EQ(screen->products().front().id, 7001);
  EXPECT_FALSE(screen->isLoadingProducts());
}

TEST_F(StoreInfoScreenTest, ACategoryTapIsIgnoredWhileLoadingAndAllRestoresThePayloadWithoutARequest) {
  StoreInfoScreen* screen = openLoaded();
  screen->selectCategory(QStringLiteral("Soups"));
  EXPECT_TRUE(screen->isLoadingProducts());
  screen->selectCategory(std::nullopt);  // ignored: a request is in flight
  QTRY_VERIFY(!screen->isLoadingProducts());
  EXPECT_EQ(screen->selectedCategory(), QStringLiteral("Soups"));
  ASSERT_EQ(screen->products().size(), 1U);
  // Entry 0 is the first load and entry 1 the category request, so a count of two also shows that
  // the ignored tap sent nothing.
  const auto requests = m_service.requestsTo("GET", "/api/catalog/products");
  ASSERT_EQ(requests.size(), 2);
  EXPECT_FALSE(requests[1].queryValue("city").has_value());
  screen->selectCategory(QStringLiteral("Soups"));  // the selected one: nothing
  EXPECT_FALSE(screen->isLoadingProducts());
  screen->selectCategory(std::nullopt);
  EXPECT_EQ(screen->products().size(), 50U);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 2);
}

TEST_F(StoreInfoScreenTest, APausedStoreShowsTheResumeInstantInCairoTime) {
  // The manual clock stands at 10:00 in Cairo, so an hour later is sent as 09:00 UTC and has to
  // come out as 11:00 in both languages.
  const QDateTime inAnHour = m_clock.now().addSecs(3600).toUTC();
  Json paused = storeTestStore(7);
  paused["is_orders_paused"] = true;
  paused["orders_pause_until"] = inAnHour.toString(Qt::ISODate).toStdString();  // "…Z"
  ASSERT_TRUE(QString::fromStdString(paused["orders_pause_until"].get<std::string>()).endsWith('Z'));
  // Replaces the paged route of the fixture, so the paused store arrives inside the one product
  // returned.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json{{"data", Json::array({{{"id", 1}, {"store", paused}}})}}));
  for (bool arabic : {false, true}) {
    // The locale is set before the screen is opened, and the screen is deleted at the end of the
    // pass so that each language gets a freshly built page.
    m_window.setLocale(QLocale(arabic ? "ar" : "en"));
    StoreInfoScreen* screen = openLoaded();
    auto* resume = screen->findChild<QWidget*>("store-paused-resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->findChild<QLabel*>("chip-text")->text(),
              arabic ? QStringLiteral("موعد استئناف الطلبات المتوقع: 11:00 ص") : QStringLiteral("Expected resume time: 11:00 AM"));
    EXPECT_NE(screen->findChild<QWidget*>("store-chip-paused"), nullptr);
    delete screen;
  }
}

TEST_F(StoreInfoScreenTest, ARouteIdThatIsNoNumberMakesNoRequestAndShowsTheEmptyStore) {
  m_window.setLocale(QLocale("ar"));
  StoreInfoScreen* screen = open(QStringLiteral("abc"));
  // The state reaches done even though nothing is fetched. The title then falls back to the raw
  // route id, while the name in the page falls back to the generic word for a store.
  QTRY_VERIFY(screen->loadState() == StoreInfoScreen::LoadState::done);
  EXPECT_EQ(m_service.requestCount(), 0);
  EXPECT_EQ(screen->titleText(), QStringLiteral("متجر رقم abc"));
  EXPECT_NE(screen->findChild<QWidget*>("store-coming-soon"), nullptr);
  EXPECT_EQ(screen->findChild<QLabel*>("store-name")->text(), QStringLiteral("المتجر"));
  // Visibility is asked relative to the screen, so the answer depends on whether the label itself
  // was hidden and not on the state of the outer window.
  EXPECT_TRUE(screen->findChild<QLabel*>("store-empty")->isVisibleTo(screen));
  EXPECT_EQ(screen->findChild<QWidget*>("store-share"), nullptr);
}

// A store without pictures fills its 16:9 picture area with the diagonal brand gradient and the
// storefront in its middle, in both looks.
TEST_F(StoreInfoScreenTest, AStoreWithoutPicturesFillsItsPictureAreaWithTheGradient) {
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : "light");
    // The theme is applied before the screen is opened, so the page is built in the look being
    // tested.
    applyApplicationTheme(theme);
    StoreInfoScreen* screen = open(QStringLiteral("abc"));  // no store: nothing to show
    QTRY_VERIFY(screen->loadState() == StoreInfoScreen::LoadState::done);
    QCoreApplication::processEvents();
    QWidget* area = screen->findChild<QWidget*>(QStringLiteral("store-hero-pictures"));
    ASSERT_NE(area, nullptr);
    // Width and height are whole pixels, so the ratio can miss 16:9 slightly; the tolerance allows
    // for that rounding.
    ASSERT_NEAR(double(area->width()) / area->height(), 16.0 / 9.0, 0.02);
    // The card as drawn around the area, and the area within it.
    QWidget* hero = screen->findChild<QWidget*>(QStringLiteral("store-hero"));
    ASSERT_NE(hero, nullptr);
    const QImage drawn = hero->grab().toImage();
    const QRect box(area->mapTo(hero, QPoint(0, 0)), area->size());
    // The card colour is sampled six pixels above the picture area, so there has to be at least
    // that much card over it.
    ASSERT_GT(box.top(), 6);
    const QColor card(drawn.pixel(box.center().x(), box.top() - 6));
    // Takes fractions of the area, with 0 as the first pixel and 1 as the last, hence the size
    // minus one. Widget coordinates are used as image coordinates, which holds at a device pixel
    // ratio of 1.
    const auto at = [&](double x, double y) {
      return QColor(drawn.pixel(box.left() + int(x * (box.width() - 1)), box.top() + int(y * (box.height() - 1))));
    };
    // Every corner (inside the rounding) is painted, and the top start and the bottom end differ.
    for (const QPointF corner : {QPointF(0.06, 0.1), QPointF(0.94, 0.1), QPointF(0.06, 0.9), QPointF(0.94, 0.9)}) {
      EXPECT_GT(test::colorDistance(at(corner.x(), corner.y()), card), 6) << "unpainted at " << corner.x() << "," << corner.y();
    }
    // Compares opposite corners, since a flat fill would pass the corner checks above as well.
    EXPECT_GT(test::colorDistance(at(0.06, 0.1), at(0.94, 0.9)), 6) << "no gradient";
    // The storefront stands in the middle.
    KivoIconLabel* icon = nullptr;
    for (KivoIconLabel* found : area->findChildren<KivoIconLabel*>()) {
      if (found->iconName() == QStringLiteral("storefront") && found->isVisibleTo(area)) icon = found;
    }
    ASSERT_NE(icon, nullptr);
    // The centre is mapped into the area before comparing, because the icon may sit inside nested
    // widgets with their own origins. Three pixels in total are allowed for rounding.
    const QPoint centre = icon->mapTo(area, icon->rect().center());
    EXPECT_LE((centre - area->rect().center()).manhattanLength(), 3);
    delete screen;
  }
}

TEST_F(StoreInfoScreenTest, ThePageTakesTheLanguageOfTheWindowItIsPlacedIn) {
  StoreInfoScreenDeps deps;
  deps.storefront.http = m_http.get();
  deps.storefront.time = &m_clock;
  // Built without a parent, so its texts are first made without the window's language. Being
  // declared in the test, it is destroyed before the window and removes itself from the parent's
  // children, so it is not deleted twice.
  auto screen = std::make_unique<StoreInfoScreen>(QStringLiteral("x1"), deps);
  // The id is not a number, so the screen is done on construction and the language change below
  // meets finished content, which must be translated anew.
  ASSERT_EQ(screen->loadState(), StoreInfoScreen::LoadState::done);
  m_window.setLocale(QLocale("ar"));
  m_window.setLayoutDirection(Qt::RightToLeft);
  screen->setParent(&m_window);
  screen->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->findChild<QLabel*>("storeTitle")->text(), QStringLiteral("متجر رقم x1"));
  EXPECT_EQ(screen->findChild<QLabel*>("store-empty")->text(), QStringLiteral("لا توجد منتجات"));
  EXPECT_EQ(screen->searchField()->placeholderText(), QStringLiteral("ابحث عن منتجات أو متاجر"));
}

TEST_F(StoreInfoScreenTest, AFailedLoadOffersRetryAndTheShareLinkIsOnTheWebOrigin) {
  // One failing route is enough to fail the whole load, even though the products and the store
  // itself arrive.
  m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(500, Json::object()));
  StoreInfoScreen* screen = open(QStringLiteral("7"));
  QTRY_VERIFY(screen->loadState() == StoreInfoScreen::LoadState::failed);
  EXPECT_EQ(screen->findChild<QLabel*>("store-failed-text")->text(), "Failed to load store.");
  // The route must answer properly before the click, since retry asks it again.
  m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(200, Json{{"data", Json::array()}}));
  QTest::mouseClick(screen->findChild<QPushButton*>("store-retry"), Qt::LeftButton);
  QTRY_VERIFY(screen->loadState() == StoreInfoScreen::LoadState::done);
  QCoreApplication::processEvents();
  QTest::mouseClick(screen->findChild<QToolButton*>("store-share"), Qt::LeftButton);
  QTRY_COMPARE(m_share.shared.size(), 1U);
  // The link keeps the domain but drops the api host label and the path of the backend address,
  // then adds the store id.
  EXPECT_EQ(m_share.shared[0].text, "Zad Kitchen\nhttps://kivo.example/s/7?openApp=1");
  EXPECT_EQ(m_share.shared[0].subject, "Zad Kitchen");
}

// The cart's count stands in a badge over the bag, drawn in both languages under the theme, and
// the button keeps its size when the count appears.
TEST_F(StoreInfoScreenTest, TheCartButtonShowsTheCartsCountAndBackGoesHomeWithNothingBelow) {
  // The badge adds up quantities and does not count lines: 60 and 40 make 100 and show as 99+,
  // while 60 and 39 make 99, the largest number shown in full.
  auto cartOf = [](std::int64_t first, std::int64_t second) {
    CustomerCartItem a, b;
    a.productId = 1;
    a.qty = first;
    b.productId = 2;
    b.qty = second;
    return std::vector<CustomerCartItem>{a, b};
  };
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "ar" : "en");
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    applyTheme(&m_window, KivoTheme::light(locale), locale);
    m_window.setLocale(locale);
    CartStore::clear();
    StoreInfoScreen* screen = openLoaded();
    auto* cart = screen->findChild<QToolButton*>("storeCartButton");
    const QColor badgeColour = themeFor(cart).scheme.error;
    // Counts pixels that match the badge colour exactly. Blended edge pixels don't match, so the
    // checks ask for more than 20 and not for an exact area.
    const auto badgePixels = [cart, badgeColour] {
      const QImage image = cart->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == badgeColour;
      }
      return count;
    };
    EXPECT_EQ(cart->property("badgeText").toString(), QString());
    EXPECT_EQ(badgePixels(), 0);
    // Taken while the cart is empty, to show later that the badge is drawn within the button and
    // does not widen it.
    const QSize empty = cart->size();
    CartStore::setAllFromItems(cartOf(60, 40));
    EXPECT_EQ(cart->property("badgeText").toString(), "99+");
    EXPECT_GT(badgePixels(), 20);
    EXPECT_EQ(cart->size(), empty);
    CartStore::setAllFromItems(cartOf(60, 39));
    EXPECT_EQ(cart->property("badgeText").toString(), "99");
    EXPECT_GT(badgePixels(), 20);
    delete screen;
  }
  StoreInfoScreen* screen = openLoaded();
  // With nothing to pop, back still reports the event as handled and goes to the home route. Once
  // a page lies below, the header button pops instead.
  m_navigator.poppable = false;
  EXPECT_TRUE(screen->handleSystemBack());
  EXPECT_EQ(m_navigator.gone, QStringList{"/customer/home"});
  m_navigator.poppable = true;
  QTest::mouseClick(screen->findChild<QToolButton*>("storeBack"), Qt::LeftButton);
  EXPECT_EQ(m_navigator.pops, 1);
}

// ---- Promotion page -------------------------------------------------------------------------------

class PromotionDetailScreenTest : public StoreInfoScreenTest {
protected:
  // The two optional arguments are the two ways into the page: a promotion handed over by the
  // caller, an id from the route, or both. The tests also cover having neither.
  PromotionDetailScreen* openPromotion(std::optional<CatalogPromotion> handed, std::optional<QString> id) {
    StorefrontDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new PromotionDetailScreen(std::move(handed), std::move(id), deps, &m_window);
    screen->setGeometry(0, 0, 1000, 800);
    screen->show();
    return screen;
  }
};

TEST_F(PromotionDetailScreenTest, APromotionTheDetailRequestDoesNotKnowButTheListHoldsIsShown) {
  m_promotions = Json::array({{{"id", 44}, {"name", "Family box"}, {"discount_value", 20}, {"store", {{"id", 7}, {"name", "Zad"}}},
                               {"products", Json::array({{{"id", 1}, {"name", "Box"}, {"price", 45.5}, {"original_price", 60}}})}}});
  // The wildcard covers the detail paths, while the list path keeps the fixture's handler, so the
  // promotion can be found there after the 404.
  m_service.on("GET", "/api/catalog/promotions/*", FakeResponse::json(404, Json{{"message", "Not found"}}));
  PromotionDetailScreen* screen = openPromotion(std::nullopt, QStringLiteral(" 44 "));
  // Opening the page sends nothing by itself; the request waits for the event loop, which has not
  // run yet.
  EXPECT_TRUE(m_service.requests().isEmpty());  // after the first frame
  QTRY_VERIFY(screen->promotion().has_value());
  // The id was given with spaces around it and must be trimmed before it becomes part of the path.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/promotions/44").size(), 1);
  EXPECT_EQ(screen->titleText(), "Family box");
  // The product cards may be built later than the promotion is set, so the label is waited for as
  // well.
  QTRY_VERIFY(screen->findChild<QLabel*>("promotion-price") != nullptr);
  EXPECT_EQ(screen->findChild<QLabel*>("promotion-price")->text(), "45.50 EGP");
  EXPECT_EQ(screen->findChild<QLabel*>("promotion-original-price")->text(), "60 EGP");
  EXPECT_EQ(screen->grid()->cards().size(), 1);
}

TEST_F(PromotionDetailScreenTest, AHeldPromotionStaysWhenTheReloadFindsNothingAndErrorsShowOnlyWithoutOne) {
  m_service.on("GET", "/api/catalog/promotions/*", FakeResponse::json(404, Json::object()));
  // The promotion has no products, so it is shown at once but still looked up. Its name is just
  // digits, which is why the generic title is expected below.
  const CatalogPromotion handed = rulePromotion(R"({"id": "12", "name": "12", "store": {"id": 0, "name": "Corner"}})");
  PromotionDetailScreen* held = openPromotion(handed, QStringLiteral("12"));
  // The list is asked after the detail request fails. Seeing that request and then the end of
  // loading means both lookups have run before the error text is checked.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/promotions").size(), 1);
  QTRY_VERIFY(!held->isLoading());
  EXPECT_EQ(held->errorText(), std::nullopt);
  EXPECT_EQ(held->titleText(), "Exclusive Deal");
  EXPECT_EQ(held->findChild<QLabel*>("promotion-count")->text(), "0 products");
  EXPECT_NE(held->findChild<QLabel*>("promotion-products-note"), nullptr);
  EXPECT_EQ(held->findChild<QPushButton*>("promotion-browse-store"), nullptr);  // store id 0
  // The two links to the store behave differently without a valid store id: this button exists but
  // is hidden, while the browse button is not created.
  EXPECT_FALSE(held->findChild<QToolButton*>("promotionVisitStore")->isVisibleTo(held));

  PromotionDetailScreen* missing = openPromotion(std::nullopt, QStringLiteral("99"));
  QTRY_VERIFY(missing->errorText().has_value());
  EXPECT_EQ(*missing->errorText(), "Offer details could not be found at this time.");
  EXPECT_NE(missing->findChild<QPushButton*>("promotion-retry"), nullptr);

  // The earlier screens have sent requests of their own, so the record is emptied to make the
  // count below speak for the last screen alone.
  m_service.clearRequests();
  PromotionDetailScreen* none = openPromotion(std::nullopt, std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_service.requestCount(), 0);
  EXPECT_EQ(none->titleText(), "Offers");
  EXPECT_EQ(none->errorText(), std::nullopt);
  EXPECT_NE(none->findChild<QWidget*>("promotion-gradient"), nullptr);
}

TEST_F(PromotionDetailScreenTest, ACompleteHandedPromotionShowsWithoutARequestAndItsGridFollowsItsWidth) {
  CatalogPromotion handed = rulePromotion(R"({"id": "5", "name": "Lunch", "store": {"id": 7, "name": "Zad"}})");
  // Having products is what makes this promotion complete; the handed one without products in the
  // test above did cause requests.
  for (int i = 0; i < 5; ++i) handed.products.push_back(storeTestProduct(i + 1));
  PromotionDetailScreen* screen = openPromotion(handed, QStringLiteral("5"));
  QCoreApplication::processEvents();
  EXPECT_EQ(m_service.requestCount(), 0);
  PromotionProductsGrid* grid = screen->grid();
  for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{1100, 4}, {1099, 3}, {779, 2}}) {
    // The columns are read right after the resize, with no event processing in between, so the
    // page layout gets no chance to set the width back.
    grid->resize(width, 400);
    EXPECT_EQ(grid->columns(), columns) << width;
  }
  QTest::mouseClick(screen->findChild<QToolButton*>("promotionVisitStore"), Qt::LeftButton);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/customer/store/7"});
}

}  // namespace
}  // namespace kivo
