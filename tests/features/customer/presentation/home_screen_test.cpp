/*
 * Checks the customer home page from its parts up to the whole: placeholder boxes, the loading of
 * a section's stores, the offers carousel and banner slider, the choice of grid body, and the full
 * screen with its section sheet. The carousels run on a manual clock, so their turns happen only
 * when a test advances it, while the full screen talks to a fake HTTP service with replies
 * registered beforehand. Showing a widget is what starts its timers and requests, so several tests
 * look at it both before and after that. Results that need the event loop are polled with QTRY
 * macros; those checked directly must hold as soon as the call returns.
 */
#include "features/customer/presentation/home/customer_home_screen.h"
#include "features/customer/presentation/home/home_carousels.h"
#include "features/customer/presentation/home/home_pager.h"
#include "features/customer/presentation/home/home_products_grid.h"
#include "features/customer/presentation/home/home_sections.h"

#include "core/l10n/localization_scope.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/glass_card.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "support/contrast_probe.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

// Gives each product a store of its own: product 1 belongs to store 301, product 2 to 302.
Json homeProductJson(int id, const char* name) {
  return Json{{"id", id}, {"name", name}, {"price", 20}, {"category", "Food"},
              {"store", Json{{"id", 300 + id}, {"name", "Store"}, {"is_open", true}}}};
}

// The id comes back in the route pushed by a press, so offer 2 is recognised by
// /customer/promotion/2.
CatalogPromotion carouselOffer(int id) {
  CatalogPromotion promotion;
  promotion.id = QString::number(id);
  promotion.name = QStringLiteral("Offer %1").arg(id);
  return promotion;
}

TEST(HomeSkeleton, APlaceholderBoxPulsesOnlyWhileItIsShown) {
  QWidget page;
  auto* box = new HomeSkeletonBox(110, 12, 999, &page);
  EXPECT_FALSE(box->isPulsing());  // made, not yet shown
  page.show();
  EXPECT_TRUE(box->isPulsing());
  page.hide();
  EXPECT_FALSE(box->isPulsing());
  page.show();
  // The page stays visible this time: hiding the box alone has to stop the pulse as well.
  box->hide();
  EXPECT_FALSE(box->isPulsing());
}

TEST(HomeSectionStores, ASectionWhoseOwnRequestFailsAsksTheStoreListForItsActivity) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  auto http = test::makeTestHttpClient(service);
  // The wildcard covers the section's own stores request, so each call below has to fall back on
  // something else.
  service.on("GET", "/api/catalog/home-sections/*", FakeResponse::json(500, Json{{"message", "boom"}}));
  service.on("GET", "/api/catalog/stores",
             FakeResponse::json(200, Json::parse(R"({"stores": [{"id": 4, "name": "Sweet"}], "pagination": {"current_page": 1, "last_page": 1}})")));
  CatalogHomeSection sweets;
  sweets.id = QStringLiteral("section_sweets");
  // Arabic for sweets. The section is matched to the "food" activity, which then replaces the
  // title as the filter, hence no q in the request.
  sweets.name = QStringLiteral("حلويات");
  CatalogPlace place;
  place.city = QStringLiteral("Cairo");
  const auto stores = runTask(loadSectionStores(CatalogRepository(*http), sweets, place, CancelToken()));
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0].name, "Sweet");
  const test::RecordedRequest request = service.requestsTo("GET", "/api/catalog/stores").first();
  EXPECT_EQ(request.queryValue("store_activity"), std::optional<QString>("food"));
  EXPECT_EQ(request.queryValue("page"), std::optional<QString>("1"));
  EXPECT_EQ(request.queryValue("per_page"), std::optional<QString>("24"));
  EXPECT_EQ(request.queryValue("sort"), std::optional<QString>("latest"));
  EXPECT_EQ(request.queryValue("city"), std::optional<QString>("Cairo"));
  EXPECT_FALSE(request.queryValue("q"));

  // No keyword: the title is the search text; embedded stores come before the store list;
  // every failure ends in an empty list.
  CatalogHomeSection books;
  books.id = QStringLiteral("books");
  books.name = QStringLiteral("Books");
  // Forgets the earlier requests, so first() below is the one sent for the books section.
  service.clearRequests();
  runTask(loadSectionStores(CatalogRepository(*http), books, {}, CancelToken()));
  EXPECT_EQ(service.requestsTo("GET", "/api/catalog/stores").first().queryValue("q"), std::optional<QString>("Books"));
  EXPECT_FALSE(service.requestsTo("GET", "/api/catalog/stores").first().queryValue("store_activity"));
  // One embedded store is enough to end the search: it is returned, and the store list is not
  // asked.
  books.stores = {CatalogStore{}};
  service.clearRequests();
  EXPECT_EQ(runTask(loadSectionStores(CatalogRepository(*http), books, {}, CancelToken())).size(), 1u);
  EXPECT_TRUE(service.requestsTo("GET", "/api/catalog/stores").isEmpty());
  books.stores.clear();
  service.on("GET", "/api/catalog/stores", FakeResponse::json(500, Json::object()));
  EXPECT_TRUE(runTask(loadSectionStores(CatalogRepository(*http), books, {}, CancelToken())).empty());
}

// One carousel on a manual clock.
class HomeCarouselTest : public ::testing::Test {
protected:
  // The window is shown at once because a carousel only turns while it is visible.
  HomeCarouselTest() {
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(800, 600);
    m_window.show();
  }
  // Only the clock is set: offers and banners are handed straight to the widgets, so these tests
  // need no client.
  StorefrontDeps deps() {
    StorefrontDeps d;
    d.time = &m_clock;
    return d;
  }
  // Declared before the window, so the clock outlives the carousels that have timers on it when
  // the fixture is destroyed.
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

// The clock runs 3 + 3 + 6 + 6 seconds. With the timer kept through the change of offers at 3 s,
// the turns come at 6, 12 and 18 s and give 1, 2 and 0. Had that change restarted it, the first
// turn would come at 9 s and the second value seen would still be 0.
TEST_F(HomeCarouselTest, ThreeOffersTurnEverySixSecondsAndWrapAndTheTimerRestartsOnlyOnANewCount) {
  auto* carousel = new HomeOffersCarousel(deps(), &m_window);
  carousel->setGeometry(0, 0, 700, 220);
  carousel->show();
  carousel->setOffers({carouselOffer(1)}, false);
  EXPECT_FALSE(carousel->isTimerRunning());  // one offer: no advance
  carousel->setOffers({carouselOffer(1), carouselOffer(2), carouselOffer(3)}, false);
  ASSERT_TRUE(carousel->isTimerRunning());
  QList<int> seen{carousel->currentIndex()};
  m_clock.advance(3s);
  carousel->setOffers({carouselOffer(4), carouselOffer(5), carouselOffer(6)}, false);  // same count: keeps its timer
  m_clock.advance(3s);
  seen << carousel->currentIndex();
  for (int i = 0; i < 2; ++i) {
    m_clock.advance(6s);
    seen << carousel->currentIndex();
  }
  EXPECT_EQ(seen, (QList<int>{0, 1, 2, 0}));
  carousel->setOffers({}, false);
  EXPECT_FALSE(carousel->isTimerRunning());
  // Passes whether the carousel hides itself or only its pager; the two must not both be visible.
  EXPECT_FALSE(carousel->isVisibleTo(&m_window) && carousel->pager()->isVisibleTo(&m_window));
}

TEST_F(HomeCarouselTest, ReleasingTheCarouselLeavesNoTickBehind) {
  auto* carousel = new HomeOffersCarousel(deps(), &m_window);
  carousel->setGeometry(0, 0, 700, 220);
  carousel->show();
  EXPECT_EQ(m_clock.pendingTimerCount(), 0);  // nothing starts at creation
  carousel->setOffers({carouselOffer(1), carouselOffer(2)}, false);
  ASSERT_TRUE(carousel->isTimerRunning());
  delete carousel;  // leaving the home page
  EXPECT_EQ(m_clock.pendingTimerCount(), 0);
  // Two turns' worth of time: a callback still registered would run here on the deleted carousel.
  m_clock.advance(12s);
}

TEST_F(HomeCarouselTest, AHiddenCarouselDoesNotTurn) {
  auto* carousel = new HomeOffersCarousel(deps(), &m_window);
  carousel->setOffers({carouselOffer(1), carouselOffer(2)}, false);
  carousel->hide();
  // One full turn interval, after which a visible carousel with two offers would stand at 1.
  m_clock.advance(6s);
  EXPECT_EQ(carousel->currentIndex(), 0);
}

TEST_F(HomeCarouselTest, BannerTapsPushInAppLinksAndLaunchOnlyWebMailAndTelephone) {
  auto* slider = new HomeHeroSlider(deps(), &m_window);
  QStringList launched;
  // Records the address instead of opening it and reports success. The url is taken by value, so
  // the coroutine holds its own copy.
  slider->setLauncher([&launched](QString url) -> QCoro::Task<bool> {
    launched << url;
    co_return true;
  });
  auto tap = [&](const char* link) {
    CatalogHomeBanner banner;
    banner.linkUrl = QString::fromLatin1(link);
    // Runs the tap to its end before the next one, so the two lists keep the order of the taps.
    runTask(slider->handleTap(banner));
  };
  // A web address whose path is one of the application's own is pushed as a route: the host, the
  // openApp parameter and the fragment are dropped, and tab=2 is kept.
  tap("https://shop.example/customer/store/3?openApp=1&tab=2#top");
  // With or without the leading slash, the same route results.
  tap("product/12");
  tap("/product/12");
  // The same host as above, but the path is no route of the application, so the whole address goes
  // to the launcher with its query. It is the path that decides, not the host.
  tap("https://shop.example/about?x=1");
  tap("mailto:help@kivo.example");
  // Neither pushed nor launched: a scheme other than web, mail or telephone is dropped, and so is
  // the blank link after it.
  tap("javascript:alert(1)");
  tap("   ");
  EXPECT_EQ(m_navigator.pushed, (QStringList{"/customer/store/3?tab=2", "/product/12", "/product/12"}));
  EXPECT_EQ(launched, (QStringList{"https://shop.example/about?x=1", "mailto:help@kivo.example"}));

  slider->setBanners({});
  ASSERT_EQ(slider->banners().size(), 1u);  // the built-in banner, without dots
  EXPECT_EQ(slider->banners()[0].id, "default_banner_1");
  EXPECT_FALSE(slider->dots()->isVisibleTo(slider));
}

TEST_F(HomeCarouselTest, AShrunkBannerListGoesBackToTheFirstBanner) {
  auto* slider = new HomeHeroSlider(deps(), &m_window);
  slider->setGeometry(0, 0, 700, 220);
  slider->show();
  std::vector<CatalogHomeBanner> five(5);
  for (int i = 0; i < 5; ++i) five[std::size_t(i)].id = QString::number(i);
  slider->setBanners(five);
  // Index 2 exists among five banners but not among the two set next, so the pager cannot stay
  // there.
  slider->pager()->jumpTo(2);
  slider->setBanners({five[0], five[1]});
  QTRY_COMPARE(slider->pager()->currentIndex(), 0);
}

// Counts the paint events of the widgets it watches that draw some of `area` (in window
// coordinates; all of the window when empty).
class HomeTurnPaints final : public QObject {
public:
  // Takes only widgets, which is what makes the static_cast in eventFilter valid.
  void watch(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = static_cast<QWidget*>(watched);
      // A paint event's rectangle is in the widget's own coordinates. For a card at (16, 16), a
      // paint of its top left corner moves to (16, 16) in the window before it is compared with
      // area. The rectangle bounds everything drawn in that event, so pieces lying on both sides
      // of area count too.
      const QRect drawn = static_cast<QPaintEvent*>(event)->rect().translated(widget->mapTo(widget->window(), QPoint(0, 0)));
      if (area.isEmpty() || drawn.intersects(area)) ++paints;
    }
    // The base filter returns false, so the widget still gets its paint event; this only counts.
    return QObject::eventFilter(watched, event);
  }
  QRect area;
  int paints = 0;
};

// An offers carousel in a card with a shadow on a themed window, as on the home page, paused at
// points of a turn: the window shows at every point what a fresh drawing of it shows (the pages
// where they stand, the card and background beneath) without drawing a page or the card again, a
// press lands on the page seen under it, and at rest everything is drawn as itself once more.
TEST_F(HomeCarouselTest, ATurnShowsThePagesWhereTheyStandWithoutDrawingThemAgain) {
  // Covers both reading directions and both themes; right to left also changes the side on which a
  // resting page is aligned.
  for (const auto& [localeName, dark] : {std::pair{"en", false}, {"ar", true}}) {
    SCOPED_TRACE(localeName);
    const QLocale locale(QString::fromLatin1(localeName));
    QWidget window;
    ScreenNavigator::attach(&window, &m_navigator);
    auto* scope = new LocalizationScope(&window, locale);
    (void)scope;
    window.setLayoutDirection(locale.textDirection());
    applyTheme(&window, dark ? KivoTheme::dark(locale) : KivoTheme::light(locale), locale);
    window.setAutoFillBackground(true);
    window.resize(760, 300);
    auto* card = new GlassCard(&window);
    card->setGeometry(16, 16, 728, 268);
    auto* carousel = new HomeOffersCarousel(deps(), card->content());
    (new QVBoxLayout(card->content()))->addWidget(carousel);
    // The automatic turn waits on m_clock, which is not advanced in this test, so only the calls
    // below move the pager.
    carousel->setOffers({carouselOffer(1), carouselOffer(2), carouselOffer(3)}, false);
    window.show();
    QTest::qWait(20);
    HomePager* pager = carousel->pager();
    // The pager's own animation, fetched so that the test can stop it and place it at exact times.
    auto* turn = pager->findChild<QVariantAnimation*>();
    ASSERT_NE(turn, nullptr);
    // What the screen shows once the pending frame is drawn (not a repaint of everything).
    const auto onScreen = [&window] {
      // Lets the pending updates be painted first, so the picture holds what the widgets asked for
      // and no more.
      QCoreApplication::processEvents();
      return QGuiApplication::primaryScreen()
          ->grabWindow(window.winId())
          .toImage()
          .convertToFormat(QImage::Format_RGB32)
          .copy(QRect(QPoint(0, 0), window.size()));
    };
    // The window drawn whole as it stands, the pages as themselves (the pager draws nothing of
    // its own while it turns). At rest it is drawn again on screen, so both sides take the same
    // path; a grab draws each card through a picture of its own, whose text and edges may round a
    // level otherwise.
    const auto freshDrawing = [&window, &onScreen](QWidget* cover, HomePager* turning) {
      if (!cover && !turning) {
        window.repaint();
        return onScreen();
      }
      // The cover has to go and the pager's updates have to be on again, or the grab would show
      // the turn's pictures instead of the pages. Both are put back afterwards, since the turn is
      // still under way.
      if (cover) cover->hide();
      if (turning) turning->setUpdatesEnabled(true);
      const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (turning) turning->setUpdatesEnabled(false);
      if (cover) cover->show();
      return fresh;
    };
    // Kept as the picture at rest: later frames are compared with it to prove that the turn moves.
    const QImage before = onScreen();
    EXPECT_EQ(test::largestChannelDifference(before, freshDrawing(nullptr, nullptr)), 0);

    HomeTurnPaints pages;
    HomeTurnPaints beneath;
    for (int i = 0; i < 3; ++i) pages.watch(pager->page(i));
    beneath.watch(card);
    // The dots under the pager follow the new page at once; what lies under the pages is not drawn.
    beneath.area = QRect(pager->mapTo(&window, QPoint(0, 0)), pager->size());
    // Paused at once, so real time does not move the 480 ms turn and each frame is taken at the
    // time set below.
    pager->animateTo(1, 480);
    turn->pause();
    auto* cover = window.findChild<QWidget*>(QStringLiteral("home-pager-slide-cover"));
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->isVisible());
    int drawnDuringTurn = 0;
    // Stops at 479 because reaching 480 would finish the animation and with it the turn.
    for (const int ms : {0, 120, 240, 360, 479}) {
      SCOPED_TRACE(ms);
      turn->setCurrentTime(ms);
      // Read just before the frame is drawn. freshDrawing draws the pages and the card itself, so
      // only what is added during onScreen counts towards the turn.
      const int drawn = pages.paints + beneath.paints;
      const QImage shown = onScreen();
      drawnDuringTurn += pages.paints + beneath.paints - drawn;
      const QImage fresh = freshDrawing(cover, pager);
      // Drawn from pictures, text and edges may round a level otherwise than drawn straight, and
      // a few pixels where a page's rounded corner meets the pager's edge may differ.
      EXPECT_LE(test::pixelsDifferingBeyond(shown, fresh, 3), 64);
      // At 0 ms the pages still stand where they rested, so no difference can be asked for there.
      if (ms > 0) {
        EXPECT_GT(test::pixelsDifferingBeyond(shown, before, 3), 64);  // it moves
      }
    }
    EXPECT_EQ(drawnDuringTurn, 0);

    // A press halfway lands on the second offer, where it is seen, and stops the turn there.
    turn->setCurrentTime(240);
    // The middle of the part of the second page that is visible halfway, clipped to the pager. The
    // press goes to the window handle, so Qt finds the widget under it as for a real press, with
    // the cover in the way.
    const QPoint seen = pager->mapTo(&window, pager->page(1)->geometry().intersected(pager->rect()).center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, seen);
    ASSERT_FALSE(m_navigator.pushed.isEmpty());
    EXPECT_EQ(m_navigator.pushed.last(), "/customer/promotion/2");
    EXPECT_FALSE(pager->isAnimating());
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(test::largestChannelDifference(onScreen(), freshDrawing(nullptr, nullptr)), 0);

    // A turn run to its end leaves the pages in place, drawn as themselves.
    pager->animateTo(2, 480);
    // This turn is not paused and runs in real time to its end.
    QTRY_VERIFY(!pager->isAnimating());
    EXPECT_FALSE(cover->isVisible());
    const bool rtl = locale.textDirection() == Qt::RightToLeft;
    // A resting page keeps to the leading edge: x is 0 from left to right, and the pager's width
    // less the page's from right to left. A page of 650 in a pager of 700 would stand at 50. One
    // pixel is allowed for rounding.
    EXPECT_NEAR(pager->page(2)->x(), rtl ? pager->width() - pager->page(2)->width() : 0, 1);
    const int drawnAtRest = pages.paints;
    QCoreApplication::processEvents();
    EXPECT_GT(drawnAtRest, 0);
    EXPECT_EQ(test::largestChannelDifference(onScreen(), freshDrawing(nullptr, nullptr)), 0);
    // The navigator serves both rounds; a route left from the first would satisfy the second
    // round's check that something was pushed.
    m_navigator.pushed.clear();
  }
}

TEST(HomeGridChoice, TheSevenChecksInOrder) {
  using B = HomeGridView::Body;
  // The products are default ones, as only their number matters to the choice. unfilteredEmpty
  // tells whether there was nothing even before the search, which shown alone cannot say.
  auto view = [](LoadStatus status, bool unfilteredEmpty, int shown, bool outside) {
    HomeGridView v;
    v.status = status;
    v.unfilteredEmpty = unfilteredEmpty;
    v.shown.resize(std::size_t(shown));
    v.outsideServiceArea = outside;
    return v;
  };
  // Loading comes before the service area: with nothing to show yet, the skeleton stands and the
  // notice appears beside it.
  EXPECT_EQ(view(LoadStatus::loading, true, 0, true).body(), B::skeleton);
  EXPECT_TRUE(view(LoadStatus::loading, true, 0, true).showsNotice());
  EXPECT_EQ(view(LoadStatus::failure, true, 0, false).body(), B::maintenance);
  // Here the body itself says that the area is not served, so the separate notice is left out.
  // With products to show, the grid stays and the notice comes back.
  EXPECT_EQ(view(LoadStatus::success, false, 0, true).body(), B::unserved);
  EXPECT_FALSE(view(LoadStatus::success, false, 0, true).showsNotice());
  EXPECT_EQ(view(LoadStatus::success, false, 2, true).body(), B::grid);
  EXPECT_TRUE(view(LoadStatus::success, false, 2, true).showsNotice());
  // There are products, but the search hides them all, so the answer is the empty body and not a
  // skeleton, even during a load.
  EXPECT_EQ(view(LoadStatus::loading, false, 0, false).body(), B::empty);  // searched away while reloading
}

// The whole home screen over a fake service.
class CustomerHomeScreenTest : public ::testing::Test {
protected:
  // The window is sized but not shown here; open() does that, which lets a test look at what
  // happens before a screen is visible.
  CustomerHomeScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    runTask(m_settings->setCustomerLocation(QStringLiteral("Cairo"), std::nullopt, 30.0, 31.0, QStringLiteral("Cairo")));
    // The device gives no position, so the Cairo place saved above is the one supplied to the
    // screen.
    m_geolocation.serviceEnabled = false;
    m_service.on("GET", "/api/catalog/check-location", FakeResponse::json(200, Json{{"is_served", true}}));
    m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json{{"data", Json::array({
        homeProductJson(1, "Rice"), homeProductJson(2, "Bread"), homeProductJson(3, "Brown rice")})},
        {"meta", {{"current_page", 1}, {"last_page", 1}}}}));
    m_service.on("GET", "/api/catalog/home-content", FakeResponse::json(200, Json::parse(R"({
        "banners": [{"id": 1, "image_url": "/b1.jpg", "link_url": "/customer/stores"}],
        "sections": [{"id": "sweets", "name": "حلويات", "stores": [{"id": 77, "name": "Cake House"}]}]})")));
    // Default for a section's stores: an empty list. Tests register an exact path on top of it for
    // the sections they need.
    m_service.on("GET", "/api/catalog/home-sections/*", FakeResponse::json(200, Json{{"stores", Json::array()}}));
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(1000, 800);
  }

  CustomerHomeScreen* open() {
    CustomerHomeScreenDeps deps;
    deps.storefront.http = m_http.get();
    deps.storefront.signedIn = [] { return true; };
    deps.settings = m_settings.get();
    deps.geolocation = &m_geolocation;
    auto* screen = new CustomerHomeScreen(std::move(deps), &m_window);
    screen->setGeometry(0, 0, 1000, 800);
    m_window.show();
    screen->show();
    return screen;
  }
  // Empty while there is no grid, so it can be polled during loading. The cards are sorted by
  // product id, which makes the result independent of the order in which cards() gives them.
  QStringList shownProducts(CustomerHomeScreen* screen) const {
    QStringList names;
    if (!screen->products()->grid()) return names;
    QList<ProductCard*> cards = screen->products()->grid()->cards().values();
    std::sort(cards.begin(), cards.end(), [](ProductCard* a, ProductCard* b) { return a->product().id < b->product().id; });
    for (ProductCard* card : cards) names << card->product().name;
    return names;
  }

  // Declared first, so it is in place before the constructor opens the preferences and goes after
  // everything else.
  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<KivoSettingsController> m_settings;
  test::ScriptedGeolocation m_geolocation;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

TEST_F(CustomerHomeScreenTest, TheSearchToggleNarrowsTheGridAtOnceKeepsFocusAndLeavesTheSliderAlone) {
  CustomerHomeScreen* screen = open();
  QTRY_COMPARE(shownProducts(screen), (QStringList{"Rice", "Bread", "Brown rice"}));
  EXPECT_FALSE(screen->isSearchVisible());
  // Kept only to be compared later: the same pointer after typing means that the search did not
  // build the slider's page again.
  QWidget* bannerPage = screen->slider()->pager()->page(0);
  ASSERT_NE(bannerPage, nullptr);

  CustomerPageRefresh::toggleHomeSearch();
  EXPECT_TRUE(screen->isSearchVisible());
  QTRY_VERIFY(screen->searchField()->hasFocus());
  // Capitals on purpose: the match ignores case and finds the word anywhere in the name, so "Brown
  // rice" stays and "Bread" goes.
  QTest::keyClicks(screen->searchField(), "RICE");
  EXPECT_EQ(shownProducts(screen), (QStringList{"Rice", "Brown rice"}));  // on the device, before any reload
  EXPECT_TRUE(screen->searchField()->hasFocus());
  EXPECT_EQ(screen->slider()->pager()->page(0), bannerPage);

  // The second toggle only hides the field and takes its focus; the text and the filter made from
  // it stay in force.
  CustomerPageRefresh::toggleHomeSearch();
  EXPECT_FALSE(screen->isSearchVisible());
  EXPECT_FALSE(screen->searchField()->hasFocus());
  EXPECT_EQ(screen->searchField()->text(), "RICE");
  EXPECT_EQ(screen->cubit()->state().filter.q, std::optional<QString>("RICE"));
  delete screen;
}

TEST_F(CustomerHomeScreenTest, ASectionTapListsItsStoresAndAStoreTapClosesTheSheetAndOpensTheStore) {
  CustomerHomeScreen* screen = open();
  QWidget* card = nullptr;
  // The assignment inside the condition runs at each poll, so card holds the widget found by the
  // last one.
  QTRY_VERIFY((card = screen->sections()->findChild<QWidget*>(QStringLiteral("home-section-sweets"))) != nullptr);
  QTest::mouseClick(card, Qt::LeftButton);
  SectionStoresSheet* sheet = nullptr;
  // The sheet need not be below m_window, so all top-level windows are searched. It counts as
  // found only when its window is visible and its loading is over.
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = top->findChild<SectionStoresSheet*>(); found && top->isVisible()) sheet = found;
    }
    return sheet && !sheet->isLoading();
  }());
  QWidget* tile = nullptr;
  // The section's own request answers with an empty list here, so this tile can only come from the
  // stores in the home content.
  QTRY_VERIFY((tile = sheet->findChild<QWidget*>(QStringLiteral("section-store-77"))) != nullptr);  // the embedded store
  QTest::mouseClick(tile, Qt::LeftButton);
  // Polled, since the route is pushed some time after the press, once the sheet is closed.
  QTRY_COMPARE(m_navigator.pushed, QStringList{"/customer/store/77"});
  delete screen;
}

// A section's stores stand in tiles of a width-to-height ratio of 0.78, whatever the sheet's width.
TEST_F(CustomerHomeScreenTest, ASectionsStoreTilesKeepTheirRatio) {
  Json stores = Json::array();
  // Store 502 has no products and the others have four; its tile must keep the same ratio all the
  // same.
  for (int id = 1; id <= 5; ++id) stores.push_back(Json{{"id", 500 + id}, {"name", "Store " + std::to_string(id)}, {"products_count", id == 2 ? 0 : 4}});
  // This exact path has to win over the fixture's wildcard, or the sheet would have no tiles to
  // measure.
  m_service.on("GET", "/api/catalog/home-sections/five/stores", FakeResponse::json(200, Json{{"stores", stores}}));
  CatalogHomeSection section;
  section.id = QStringLiteral("five");
  section.name = QStringLiteral("Five");
  StorefrontDeps storefront;
  storefront.http = m_http.get();
  m_window.show();
  for (const int width : {420, 760}) {
    SCOPED_TRACE(width);
    auto* sheet = new SectionStoresSheet(section, {}, storefront, &m_window);
    sheet->setGeometry(0, 0, width, 700);
    sheet->show();
    // Waits for the last of the five, so that the loop below finds them all.
    QTRY_VERIFY(!sheet->isLoading() && sheet->findChild<QWidget*>(QStringLiteral("section-store-505")) != nullptr);
    QApplication::processEvents();
    for (int id = 501; id <= 505; ++id) {
      QWidget* tile = sheet->findChild<QWidget*>(QStringLiteral("section-store-") + QString::number(id));
      ASSERT_NE(tile, nullptr);
      // A tile 156 wide, for example, has to be 200 high: 156 / 200 = 0.78. The tolerance takes up
      // the rounding to whole pixels.
      EXPECT_NEAR(double(tile->width()) / tile->height(), 0.78, 0.01) << id << ": " << tile->width() << " x " << tile->height();
    }
    delete sheet;
  }
}

// No stores: the "Soon" stamp stands tilted by -0.08 radians (its right end up), above the text.
TEST_F(CustomerHomeScreenTest, ASectionWithoutStoresShowsTheSoonStampTilted) {
  CatalogHomeSection section;
  section.id = QStringLiteral("none");
  section.name = QStringLiteral("None");
  m_window.show();
  auto* sheet = new SectionStoresSheet(section, {}, StorefrontDeps{}, &m_window);  // nothing to ask: no stores
  sheet->setGeometry(0, 0, 600, 500);
  sheet->show();
  QWidget* stamp = nullptr;
  QTRY_VERIFY((stamp = sheet->findChild<QWidget*>(QStringLiteral("section-soon"))) != nullptr && stamp->isVisible());
  QApplication::processEvents();
  QImage drawn(stamp->size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  // Without the flag for the window background only the stamp's own drawing reaches the
  // transparent image, so alpha alone tells where the stamp is.
  stamp->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  // The box's top edge (its border, drawn stronger than its fill): the first row drawn from the top
  // at a quarter and three quarters across.
  const auto topAt = [&](int x) {
    for (int y = 0; y < drawn.height(); ++y) {
      if (qAlpha(drawn.pixel(x, y)) > 40) return y;
    }
    // Reported as -1 for a column in which nothing is drawn strongly enough; the checks below
    // reject it before the slope is taken.
    return -1;
  };
  // The box's left and right ends, on its middle row.
  int left = -1, right = -1;
  for (int x = 0; x < drawn.width(); ++x) {
    if (qAlpha(drawn.pixel(x, drawn.height() / 2)) > 40) {
      if (left < 0) left = x;
      right = x;
    }
  }
  // Also stops the test when nothing was found, as both ends are then -1. More than 40 pixels
  // leaves at least 20 between the two columns measured.
  ASSERT_GT(right - left, 40);
  const int x1 = left + (right - left) / 4, x2 = left + 3 * (right - left) / 4;
  const int y1 = topAt(x1), y2 = topAt(x2);
  ASSERT_GE(y1, 0);
  ASSERT_GE(y2, 0);
  // Rows count downwards, so a right end that is higher gives a positive slope. With the ends at
  // 10 and 110 the columns are 35 and 85; a top edge at rows 14 and 10 gives 4 / 50 = 0.08, an
  // angle of about 0.08 radians.
  const double slope = double(y1 - y2) / (x2 - x1);
  EXPECT_NEAR(std::atan(slope), 0.08, 0.02) << "top edge from " << y1 << " to " << y2 << " over " << (x2 - x1) << " px";
  QWidget* text = sheet->findChild<QWidget*>(QStringLiteral("section-empty"));
  ASSERT_NE(text, nullptr);
  // In whole pixels this means that the text begins at the stamp's bottom edge or lower: they may
  // touch but not overlap.
  EXPECT_GT(text->mapTo(sheet, QPoint(0, 0)).y(), stamp->mapTo(sheet, QPoint(0, stamp->height())).y() - 1);
  delete sheet;
}

TEST_F(CustomerHomeScreenTest, NothingStartsBeforeThePageIsShownAndClosingTheSheetAbortsItsLoad) {
  CustomerHomeScreenDeps deps;
  deps.storefront.http = m_http.get();
  deps.settings = m_settings.get();
  deps.geolocation = &m_geolocation;
  auto* unshown = new CustomerHomeScreen(std::move(deps));
  QTest::qWait(30);
  // A failure names the first path requested, which points to the part that started too early.
  EXPECT_EQ(m_service.requestCount(), 0) << (m_service.requestCount() ? m_service.requests().first().path.toStdString() : "");
  EXPECT_FALSE(unshown->isStarted());
  CustomerPageRefresh::toggleHomeSearch();  // no listener yet
  EXPECT_FALSE(unshown->isSearchVisible());
  delete unshown;

  // The section sheet asks for its stores once shown; closing it while they load aborts the
  // request and shows nothing for it.
  CatalogHomeSection section;
  section.id = QStringLiteral("slow");
  section.name = QStringLiteral("Slow");
  FakeResponse stall;
  // The request stays open until the client drops it, so a connection that closes below can only
  // do so from the sheet's side.
  stall.neverAnswer = true;
  m_service.on("GET", "/api/catalog/home-sections/slow/stores", stall);
  StorefrontDeps storefront;
  storefront.http = m_http.get();
  auto* sheet = new SectionStoresSheet(section, {}, storefront, &m_window);
  QTest::qWait(20);
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/catalog/home-sections/slow/stores").isEmpty());
  m_window.show();
  sheet->show();
  QTRY_VERIFY(!m_service.requestsTo("GET", "/api/catalog/home-sections/slow/stores").isEmpty());
  // Taken as a base while the load hangs, because connections from other requests may be open as
  // well; only the fall after the delete matters.
  const int open = m_service.openConnections();
  delete sheet;
  QTRY_VERIFY(m_service.openConnections() < open);
  QTest::qWait(20);
  // An aborted load is not a failed one, so no message may appear for a sheet the user has closed.
  EXPECT_EQ(KivoSnackBar::current(&m_window), nullptr);
}

}  // namespace
}  // namespace kivo
