/*
 * Drives the seller's promotions page through a fake HTTP service, clock and navigator, and checks
 * what it shows and which requests it sends. Each screen test registers the service's answers
 * first, then calls open() and loaded(), because the helpers that find cards and buttons need a
 * page on screen. Counting GET requests is how the tests tell a reload from a change made on the
 * loaded data. The last test needs no screen and compares the badge colours with the blended theme
 * colours.
 */
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotions_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"

#include <QComboBox>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

// One promotion as the service sends it. The value and the target are the same for each offer, so
// tests tell offers apart by id, name, type, flag, picture and dates.
Json offer(int id, const char* name, const char* type, bool active, const char* image = "", const char* starts = "2025-03-01 10:00",
           const char* ends = "") {
  return Json{{"id", id},        {"name", name},     {"type", type},   {"value", "10%"}, {"active", active},
              {"image_url", image}, {"starts", starts}, {"ends", ends}, {"target", "All products"}};
}

// The page size of 6 and the total of 8 stay fixed whatever items are passed. With the default
// last page of 1 there is no further page, so a test that clicks "next" has to pass last = 2.
Json offersPage(Json items, int current = 1, int last = 1) {
  return Json{{"promotions", std::move(items)},
              {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 6}, {"total", 8}}}};
}

// Keeps one current screen in m_screen and looks widgets up by object name. Renaming an object or
// the promotionId property in the screen therefore breaks these helpers.
class SellerPromotionsList : public test::CatalogueScreenTest {
protected:
  // Each call builds a new screen and points m_screen at it, so a test can open again with another
  // width or language. The screen gets bare pointers to the fixture's HTTP client and clock, which
  // have to outlive it.
  void open(int width = 1280, const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
    SellerPromotionsScreenDeps deps;
    deps.http = m_http.get();
    deps.apiBase = m_service.apiBaseUrl();
    deps.time = &m_clock;
    m_screen = new SellerPromotionsScreen(std::move(deps));
    m_screen->setLocale(locale);
    showScreen(m_screen, width);
  }
  QList<QWidget*> cards() const {
    QList<QWidget*> shownCards;
    // The search goes through the whole window at any depth. A widget also counts as hidden when
    // one of its parents is, so only cards the user could see are returned.
    for (QWidget* card : m_window->findChildren<QWidget*>("sellerPromotionCard")) {
      if (card->isVisible()) shownCards << card;
    }
    return shownCards;
  }
  QWidget* card(int id) const {
    for (QWidget* each : cards()) {
      // Both sides are compared as text, so it does not matter whether the property holds a number
      // or a string.
      if (each->property("promotionId").toString() == QString::number(id)) return each;
    }
    return nullptr;
  }
  // Gives an empty list when the card is not on screen, so index into the result only when the
  // card is known to be there.
  QStringList lines(int id) const {
    QStringList texts;
    if (QWidget* each = card(id)) {
      for (QLabel* label : each->findChildren<QLabel*>("sellerPromotionLineText")) texts << label->text();
    }
    return texts;
  }
  // Null when the card is hidden or has no such button. Most tests click the result directly and
  // so rely on the card being shown.
  QPushButton* button(int id, const char* name) const {
    QWidget* each = card(id);
    return each ? each->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
  }
  // QTRY_VERIFY runs the event loop until the condition holds. It leaves the function with a plain
  // return on a timeout, so this helper has to return void.
  void loaded() {
    QTRY_VERIFY(m_screen->pageData().has_value() && !m_screen->loading());
  }
  SellerPromotionsScreen* m_screen = nullptr;
};

TEST_F(SellerPromotionsList, CardsShowTheOfferAndTheFiltersActOnTheLoadedPageOnly) {
  // Offer 1 has spaces and capitals in its type, offer 2 has blank type, picture and dates, and
  // the last page is 2 so that "next" can be clicked further down.
  m_service.on("GET", "/api/seller/promotions",
               FakeResponse::json(200, offersPage(Json::array({offer(1, "Lunch", " Happy Hour ", true, "/storage/p/1.png", "2025-03-01 10:00",
                                                                    "2025-03-01 11:00"),
                                                              offer(2, "Plain", "", false, "  ", " "),
                                                              offer(3, "Seasonal", "Seasonal", true)}),
                                                  1, 2)));
  open();
  loaded();
  const auto requests = m_service.requestsTo("GET", "/api/seller/promotions");
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].queryValue("page"), "1");
  EXPECT_EQ(requests[0].queryValue("per_page"), "6");
  EXPECT_EQ(cards().size(), 3);
  EXPECT_EQ(lines(1), (QStringList{"Code: 1", "Type: Happy hour", "Value: 10%", "2025-03-01 10:00", "2025-03-01 11:00"}));
  // The blank start and the empty end give no line at all, which leaves three lines instead of
  // five, while a blank type still gets its line with N/A.
  EXPECT_EQ(lines(2), (QStringList{"Code: 2", "Type: N/A", "Value: 10%"}));
  EXPECT_EQ(lines(3)[1], "Type: Seasonal");
  // A picture only where there is an address.
  EXPECT_NE(card(1)->findChild<QWidget*>("sellerPromotionImage"), nullptr);
  // An address of two spaces counts as no picture.
  EXPECT_EQ(card(2)->findChild<QWidget*>("sellerPromotionImage"), nullptr);
  EXPECT_EQ(card(1)->findChild<PromotionStatusBadge*>()->text(), "Active");
  EXPECT_EQ(card(2)->findChild<PromotionStatusBadge*>()->text(), "Inactive");
  EXPECT_EQ(button(1, "sellerPromotionToggle")->text(), "Disable");
  EXPECT_EQ(button(2, "sellerPromotionToggle")->text(), "Enable");

  auto* type = shown<QComboBox>("sellerPromotionsType");
  // The entry's data is the trimmed, lower-case form of the type. Setting the index from code does
  // not emit activated, which Qt keeps for user choices, so the test emits it by hand.
  type->setCurrentIndex(type->findData("happy hour"));
  emit type->activated(type->currentIndex());
  EXPECT_EQ(cards().size(), 1);
  EXPECT_NE(card(1), nullptr);
  // Both filters must pass: offer 1 has the type but is active, and offer 2 is inactive but has no
  // type, so no card is left.
  m_screen->setStatusFilter(seller::PromoStatusFilter::inactive);
  // Nothing passes: the message stands in the cards' place, the filters and the page bar stay.
  EXPECT_TRUE(cards().isEmpty());
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No results.");
  EXPECT_NE(shown("sellerPromotionsFilters"), nullptr);
  EXPECT_NE(shown("sellerPaginationBar"), nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/promotions").size(), 1);  // no request for a filter
  // Paging keeps the filters.
  shown<QToolButton>("sellerPaginationNext")->click();
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/promotions").size(), 2);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/promotions")[1].queryValue("page"), "2");
  EXPECT_EQ(m_screen->typeFilter(), "happy hour");
  EXPECT_EQ(m_screen->statusFilter(), seller::PromoStatusFilter::inactive);
}

TEST_F(SellerPromotionsList, APageWithoutOffersShowsOnlyTheNoResultsCard) {
  // Three answers in order: an empty page, a server error, then one offer. They are used up by the
  // first load, the refresh and the retry.
  m_service.onSequence("GET", "/api/seller/promotions",
                       {FakeResponse::json(200, offersPage(Json::array(), 2, 1)), FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, offersPage(Json::array({offer(1, "A", "Discount", true)})))});
  open();
  loaded();
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No results.");
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyTitle")->text(), "Offers");
  // With no offers on the page at all, the filters and the page bar go too, unlike when filters
  // hide offers that were loaded.
  EXPECT_EQ(shown("sellerPromotionsFilters"), nullptr);
  EXPECT_EQ(shown("sellerPaginationBar"), nullptr);
  runDetached(m_screen->refresh());
  QTRY_VERIFY(shown("sellerPromotionsFailed") != nullptr);
  shown<QPushButton>("sellerPromotionsRetry")->click();
  QTRY_VERIFY(card(1) != nullptr);
}

TEST_F(SellerPromotionsList, TheSwitchAsksSendsTheOppositeFlagAndKeepsEverythingBusyUntilItsAnswer) {
  m_service.on("GET", "/api/seller/promotions", FakeResponse::json(200, offersPage(Json::array({offer(7, "Weekend", "Discount", true),
                                                                                              offer(8, "Night", "Discount", false)}))));
  // The delay of 300 ms holds the answer back long enough to look at the busy state.
  m_service.on("PATCH", "/api/seller/promotions/7",
               FakeResponse::json(200, Json{{"promotion", offer(7, "Weekend", "Discount", false)}}).withDelay(std::chrono::milliseconds(300)));
  open();
  loaded();
  button(7, "sellerPromotionToggle")->click();
  EXPECT_EQ(confirmMessage(), "Offer status | Disable \"Weekend\"?");
  answerConfirm(false);
  // Gives a wrongly sent request time to reach the service before the test checks that none did.
  QTest::qWait(50);
  EXPECT_FALSE(m_screen->busy());
  EXPECT_TRUE(m_service.requestsTo("PATCH", "/api/seller/promotions/7").isEmpty());

  button(7, "sellerPromotionToggle")->click();
  answerConfirm(true);
  QTRY_VERIFY(m_screen->busy());
  EXPECT_FALSE(shown<QPushButton>("sellerPromotionsNew")->isEnabled());
  EXPECT_FALSE(shown<QComboBox>("sellerPromotionsStatus")->isEnabled());
  // These are the buttons of offer 8, not of the one being switched: one running change locks the
  // other cards as well.
  for (const char* name : {"sellerPromotionEdit", "sellerPromotionDelete", "sellerPromotionToggle"}) {
    EXPECT_FALSE(button(8, name)->isEnabled()) << name;
  }
  // Disabled buttons cannot be clicked, so the methods are called directly. data[1] is offer 8,
  // and the missing requests for it below show that the methods themselves turn the call away.
  runDetached(m_screen->toggle(m_screen->pageData()->data[1]));  // a second call while busy
  runDetached(m_screen->deletePromotion(m_screen->pageData()->data[1]));
  QTRY_COMPARE(snack(), QStringLiteral("Updated."));
  EXPECT_FALSE(m_screen->busy());
  const auto patches = m_service.requestsTo("PATCH", "/api/seller/promotions/7");
  ASSERT_EQ(patches.size(), 1);
  // The body carries the flag alone, and it is false because offer 7 was active.
  EXPECT_EQ(patches[0].json(), (Json{{"active", false}}));
  EXPECT_TRUE(m_service.requestsTo("PATCH", "/api/seller/promotions/8").isEmpty());
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/seller/promotions/8").isEmpty());
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/promotions").size(), 2);
}

TEST_F(SellerPromotionsList, DeleteAsksAndAFailureKeepsTheCardsWithoutReloading) {
  m_service.on("GET", "/api/seller/promotions", FakeResponse::json(200, offersPage(Json::array({offer(7, "Weekend", "Discount", true)}))));
  m_service.onSequence("DELETE", "/api/seller/promotions/7",
                       {FakeResponse::json(422, Json{{"message", "The offer is in use."}}), FakeResponse::json(200, Json{{"message", "ok"}})});
  open();
  loaded();
  button(7, "sellerPromotionDelete")->click();
  EXPECT_EQ(confirmMessage(), "Delete | Delete \"Weekend\"?");
  answerConfirm(true);
  QTRY_COMPARE(snack(), QStringLiteral("The offer is in use."));
  EXPECT_FALSE(m_screen->busy());
  EXPECT_NE(card(7), nullptr);
  // Still only the first load: a refused delete does not ask for the list again, while the
  // accepted one below does.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/promotions").size(), 1);
  button(7, "sellerPromotionDelete")->click();
  answerConfirm(true);
  QTRY_COMPARE(snack(), QStringLiteral("Done"));
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/promotions").size(), 2);
}

TEST_F(SellerPromotionsList, TheEditorOpensWithTheOfferAndItsClosingReloadsThePageWithTheFilters) {
  m_service.on("GET", "/api/seller/promotions", FakeResponse::json(200, offersPage(Json::array({offer(7, "Weekend", "Discount", true)}))));
  open();
  loaded();
  m_screen->setTypeFilter("discount");
  // A started but unfinished promise stands for an editor that is still open. The screen waits on
  // it, so the test decides when the editor closes.
  m_navigator.pushCompletion = std::make_shared<QPromise<QVariant>>();
  m_navigator.pushCompletion->start();
  button(7, "sellerPromotionEdit")->click();
  ASSERT_EQ(m_navigator.pushed, QStringList{"/seller/promotions/new"});
  // The pointer form of any_cast gives null unless the value is exactly a SellerPromotionItem, so
  // the editor's argument type is checked too.
  const auto* handed = std::any_cast<SellerPromotionItem>(&m_navigator.pushExtras[0]);
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->id, "7");
  EXPECT_EQ(handed->name, "Weekend");
  QTest::qWait(50);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/promotions").size(), 1);  // not before it closes
  m_navigator.pushCompletion->addResult(QVariant());
  m_navigator.pushCompletion->finish();
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/promotions").size(), 2);
  EXPECT_EQ(m_screen->typeFilter(), "discount");

  // Without a promise the test has nothing to finish for the second push, yet the list is still
  // loaded a third time.
  m_navigator.pushCompletion.reset();
  shown<QPushButton>("sellerPromotionsNew")->click();
  ASSERT_EQ(m_navigator.pushed.size(), 2);
  // A new offer is opened with no extra value, which is what sets it apart from editing.
  EXPECT_FALSE(m_navigator.pushExtras[1].has_value());
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/promotions").size(), 3);
}

TEST_F(SellerPromotionsList, CardsStandTwoToARowFromNineHundredEightyAndTheArabicTextsRead) {
  m_service.on("GET", "/api/seller/promotions",
               FakeResponse::json(200, offersPage(Json::array({offer(1, "A", "", true), offer(2, "B", "bundle", false)}))));
  open(1280);
  loaded();
  // Waits until the layout has given the cards their real width; before that the positions
  // compared below mean nothing.
  QTRY_VERIFY(card(1)->width() > 300);
  EXPECT_EQ(card(1)->y(), card(2)->y());
  // One pixel of difference is allowed, since an odd width cannot be halved evenly.
  EXPECT_NEAR(card(1)->width(), card(2)->width(), 1);
  open(900, QLocale(QLocale::Arabic, QLocale::Egypt));
  loaded();
  QTRY_VERIFY(card(2) != nullptr && card(2)->y() > card(1)->y());
  EXPECT_EQ(lines(1)[1], "النوع: غير متاح");
  EXPECT_EQ(lines(2)[1], "النوع: باقة");
  EXPECT_EQ(card(2)->findChild<PromotionStatusBadge*>()->text(), "غير نشط");
  EXPECT_EQ(shown<QPushButton>("sellerPromotionsNew")->text(), "جديد");
  button(2, "sellerPromotionToggle")->click();
  EXPECT_EQ(confirmMessage(), "حالة العرض | هل تريد تفعيل \"B\"؟");
  answerConfirm(false);
}

TEST(PromotionBadges, TheStatusColoursAreTheThemesBlendedTowardsGreenAndRed) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  for (const bool dark : {false, true}) {
    const KivoTheme theme = dark ? KivoTheme::dark(english) : KivoTheme::light(english);
    const PromotionBadgeColors active = promotionBadgeColors(theme, true);
    const PromotionBadgeColors paused = promotionBadgeColors(theme, false);
    // The last argument is the share of the second colour. Dark themes use 0.10 for all four
    // colours; light ones use 0.22 for the active background and 0.18 for the rest.
    EXPECT_EQ(active.background, blendedColor(theme.scheme.secondary, QColor(0xB7, 0xF5, 0xC7), dark ? 0.10 : 0.22));
    EXPECT_EQ(active.text, blendedColor(theme.scheme.onSecondary, QColor(0x0B, 0x5D, 0x1E), dark ? 0.10 : 0.18));
    EXPECT_EQ(paused.background, blendedColor(theme.scheme.error, QColor(0xFF, 0xC3, 0xC3), dark ? 0.10 : 0.18));
    EXPECT_EQ(paused.text, blendedColor(theme.scheme.onError, QColor(0x8A, 0x14, 0x14), dark ? 0.10 : 0.18));
  }
  // Each channel moves by the share of the distance: from 0 to 200 at 0.5 gives 100, and likewise
  // 50 and 25. A share of 0 returns the first colour unchanged.
  EXPECT_EQ(blendedColor(QColor(0, 0, 0), QColor(200, 100, 50), 0.5), QColor(100, 50, 25));
  EXPECT_EQ(blendedColor(QColor(10, 20, 30), QColor(200, 100, 50), 0), QColor(10, 20, 30));
}

}  // namespace
}  // namespace kivo
