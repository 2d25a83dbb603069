// The paged table and card sections against the fake service on the manual clock, and their
// pager and grid rules.

#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Checks the pager, card grid and title row rules directly, then runs whole paged sections over
// HTTP. The fixture's service builds a page of rows from the page number asked for and from fields
// such as m_failing, m_slowPages and m_lastPage, which a test changes before it triggers the next
// request. Clicks, goTo(), update(), refresh() and advances of the manual clock start the loads.
// The outcome is read from the visible rows, the pager text, the number of requests and m_loaded,
// so a test can tell an answer that was dropped from one that was never asked for.
struct ThingRow {
  QString name;
};

TEST(AdminPager, VisiblePagesKeepTheEndsAndTheNeighboursOfTheCurrentPage) {
  const int gap = admin::kPagerGap;
  // With 7 pages all are listed. With 10 the list keeps both ends and the current page with its
  // neighbours, and kPagerGap stands for a run left out, even one of a single page: 4 of 10 gives
  // 1, gap, 3, 4, 5, gap, 10, where the first gap hides just page 2. A last page of 0 gives an
  // empty list.
  const struct {
    int current;
    int last;
    QList<int> pages;
  } cases[] = {
      {1, 7, {1, 2, 3, 4, 5, 6, 7}},     {5, 7, {1, 2, 3, 4, 5, 6, 7}},   {1, 10, {1, 2, gap, 10}},
      {3, 10, {1, 2, 3, 4, gap, 10}},    {4, 10, {1, gap, 3, 4, 5, gap, 10}}, {9, 10, {1, gap, 8, 9, 10}},
      {10, 10, {1, gap, 9, 10}},         {1, 1, {1}},                     {1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("page %1 of %2").arg(c.current).arg(c.last).toStdString());
    EXPECT_EQ(admin::visiblePages(c.current, c.last), c.pages);
  }
  EXPECT_EQ(admin::pagerSummary(false, 4, 10, 295), QStringLiteral("Page 4 of 10 — 295 items"));
  EXPECT_EQ(admin::pagerSummary(true, 4, 10, 295), QStringLiteral("صفحة 4 من 10 — 295 عنصر"));
  // A last page of 0 still allows page 1. Otherwise the request is held between 1 and the last
  // page, so 12 of 10 becomes 10.
  EXPECT_EQ(admin::clampedPageRequest(5, 0), 1);
  EXPECT_EQ(admin::clampedPageRequest(0, 10), 1);
  EXPECT_EQ(admin::clampedPageRequest(12, 10), 10);
}

TEST(AdminPager, APagerOfOnePageWithoutActionsIsEmpty) {
  admin::AdminPaginationBar none(1, 1, 3, {}, {}, {});
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(none.isHidden());
  bool next = false;
  // The next action alone keeps the bar, although page 1 is also the last page. The buttons follow
  // the callbacks given: there is none for the previous page, so that button is disabled.
  admin::AdminPaginationBar withNext(1, 1, 3, {}, [&] { next = true; }, {});
  EXPECT_FALSE(withNext.isEmpty());
  EXPECT_FALSE(withNext.findChild<QToolButton*>("adminPagerPrev")->isEnabled());
  withNext.findChild<QToolButton*>("adminPagerNext")->click();
  EXPECT_TRUE(next);
}

TEST(AdminCardGrid, ColumnsFollowTheWidthAndCardsShareItExactly) {
  // Below 760 there is one column, from 760 two. From 1180 the wide count applies, held between 1
  // and 6, so 0 becomes 1 and 9 becomes 6; at 1179 a wide count of 6 still gives 2.
  const struct {
    int width;
    int wide;
    int columns;
  } cases[] = {{1179, 3, 2}, {1179, 6, 2}, {1180, 3, 3}, {1180, 0, 1}, {1180, 9, 6}, {760, 3, 2}, {759, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(admin::cardColumnsFor(c.width, c.wide), c.columns) << c.width << " " << c.wide;

  QWidget grid;
  QWidget* cards = admin::adminCardGrid(3, &grid);
  QList<QWidget*> made;
  for (int i = 0; i < 5; ++i) {
    auto* card = new QWidget;
    card->setMinimumHeight(40);
    made << card;
  }
  admin::fillAdminCardGrid(cards, made);
  cards->setGeometry(0, 0, 1180, cards->layout()->heightForWidth(1180));
  // The grid is never shown, so its layout is run by hand before the geometries are read.
  cards->layout()->activate();
  // (1180 - 2 x 12) / 3 wide, 12 apart, the fourth card on the next row 12 lower.
  EXPECT_EQ(made[0]->geometry(), QRect(0, 0, 385, 40));
  EXPECT_EQ(made[1]->geometry().x(), 397);
  EXPECT_EQ(made[3]->geometry(), QRect(0, 52, 385, 40));
}

TEST(AdminSectionTitle, TheControlsGoUnderTheTitleBelow520WithoutGaps) {
  auto* first = new QPushButton("Export");
  auto* second = new QPushButton("Refresh");
  admin::AdminSectionTitleRow row("Orders", QStringLiteral("All lanes"), {first, second});
  row.resize(519, 120);
  row.show();
  QTRY_VERIFY(!row.controlsBeside());
  row.layout()->activate();
  row.controls()->layout()->activate();
  // Under the title the buttons touch; beside it, from 520 on, they stand 8 apart. The 1 makes up
  // for QRect::right() being left plus width minus 1.
  EXPECT_EQ(second->geometry().left() - first->geometry().right() - 1, 0);
  EXPECT_GT(row.controls()->geometry().top(), row.findChild<QLabel*>("adminSectionSubtitle")->mapTo(&row, QPoint(0, 0)).y());
  row.resize(520, 120);
  QTRY_VERIFY(row.controlsBeside());
  row.controls()->layout()->activate();
  EXPECT_EQ(second->geometry().left() - first->geometry().right() - 1, 8);
}

// The window holds a stack of two pages: m_page carries the section under test, and m_cover hides
// it the way a page pushed over it would. open() makes the section, so m_section is null until
// then and rows(), shown() and pager() must not be called earlier.
class AdminPagedSection : public ::testing::Test {
protected:
  AdminPagedSection() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The fields are read when a request arrives, so changing them between requests steers the
    // later replies. A row is named by page and position: the second row of page 3 is "row 3.2".
    m_service.on("GET", QStringLiteral("/api/admin/things"), [this](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      if (m_failing) return FakeResponse::json(500, Json{{"message", "Server Error"}});
      Json items = Json::array();
      for (int i = 1; i <= m_perPage; ++i) items.push_back(Json{{"name", QStringLiteral("row %1.%2").arg(page).arg(i).toStdString()}});
      FakeResponse response = FakeResponse::json(
          200, Json{{"things", items}, {"pagination", {{"current_page", page}, {"last_page", m_lastPage}, {"per_page", 3}, {"total", m_total}}}});
      if (m_slowPages.contains(page)) response.withDelay(5s);
      return response;
    });
    m_window.resize(1280, 900);
    auto* layout = new QVBoxLayout(&m_window);
    layout->addWidget(m_stack);
    m_stack->addWidget(m_page);
    m_stack->addWidget(m_cover);
    new QVBoxLayout(m_page);
  }

  admin::PagedTableOptions<ThingRow> options(QString key = QStringLiteral("things")) {
    admin::PagedTableOptions<ThingRow> options;
    options.key = std::move(key);
    options.title = QStringLiteral("Things");
    options.columns = {QStringLiteral("Name")};
    KivoHttpClient* http = m_http.get();
    // The captured http is read before the coroutine first suspends, and after co_await the reply
    // alone is used. Captures live in the lambda, not in the coroutine frame, so later code should
    // not start to rely on them.
    options.loadPage = [http](int page) -> QCoro::Task<PagedResponse<std::vector<ThingRow>>> {
      RequestOptions request;
      request.query.add(QStringLiteral("page"), page);
      const HttpResponse reply = co_await http->get(QStringLiteral("/admin/things"), request);
      co_return readPagedList<ThingRow>(reply.data, "things", [](const Json& item) {
        return ThingRow{QString::fromStdString(item.value("name", std::string()))};
      });
    };
    options.rowBuilder = [](const ThingRow& row, admin::SectionRefresh) {
      auto* name = new QLabel(row.name);
      name->setObjectName(QStringLiteral("thingName"));
      return QList<QWidget*>{name};
    };
    // Lists the pages the section accepted; an answer it dropped leaves no entry.
    options.onLoaded = [this](const PagedResponse<std::vector<ThingRow>>& page) { m_loaded << int(page.pagination.currentPage); };
    return options;
  }
  void open(admin::PagedTableOptions<ThingRow> given) {
    m_section = new admin::PagedTableSection<ThingRow>(std::move(given), m_clock, m_page);
    m_page->layout()->addWidget(m_section);
    m_window.show();
    m_stack->setCurrentWidget(m_page);
  }
  int requests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/things")).size()); }
  QStringList rows() const {
    QStringList names;
    for (QLabel* label : m_section->findChildren<QLabel*>("thingName")) {
      if (label->isVisible()) names << label->text();
    }
    return names;
  }
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* widget : m_section->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // Gives an empty string while no pager is visible, so QTRY_COMPARE can poll it before the first
  // page is in.
  QString pager() const {
    auto* summary = shown<ClampedTextLabel>("adminPagerSummary");
    return summary ? summary->text() : QString();
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  // Declared after the clock, service and client, so the window and the section in it are
  // destroyed before them.
  QWidget m_window;
  QStackedWidget* m_stack = new QStackedWidget;
  QWidget* m_page = new QWidget;
  QWidget* m_cover = new QWidget;
  admin::PagedTableSection<ThingRow>* m_section = nullptr;
  bool m_failing = false;
  int m_lastPage = 10;
  int m_total = 295;
  int m_perPage = 3;
  QList<int> m_slowPages;
  QList<int> m_loaded;
};

TEST_F(AdminPagedSection, TheFirstPageLoadsWhenShownAndThePagerMovesThroughTheService) {
  open(options());
  QTRY_COMPARE(rows(), (QStringList{"row 1.1", "row 1.2", "row 1.3"}));
  EXPECT_EQ(pager(), QStringLiteral("Page 1 of 10 — 295 items"));
  EXPECT_FALSE(shown<QToolButton>("adminPagerPrev")->isEnabled());
  shown<QToolButton>("adminPagerNext")->click();
  QTRY_COMPARE(pager(), QStringLiteral("Page 2 of 10 — 295 items"));
  EXPECT_EQ(rows(), (QStringList{"row 2.1", "row 2.2", "row 2.3"}));
  // The chip for page 10 is already there on page 2, because the pager's list ends with the last
  // page.
  shown<QPushButton>("adminPagerPage_10")->click();
  QTRY_COMPARE(pager(), QStringLiteral("Page 10 of 10 — 295 items"));
  EXPECT_FALSE(shown<QToolButton>("adminPagerNext")->isEnabled());
  EXPECT_EQ(m_loaded, (QList<int>{1, 2, 10}));
  // The chip of the current page does nothing.
  const int before = requests();
  shown<QPushButton>("adminPagerPage_10")->click();
  // 99 is clamped to 10, the page already shown, so nothing is sent.
  m_section->goTo(99);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests(), before);
}

TEST_F(AdminPagedSection, WithoutPagesThereIsNoPagerAndAPageRequestStaysOnPageOne) {
  m_lastPage = 0;
  open(options());
  QTRY_COMPARE(rows().size(), 3);
  EXPECT_EQ(shown("adminPaginationBar"), nullptr);
  // With a last page of 0 the request for page 5 becomes one for page 1, which is already shown.
  m_section->goTo(5);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(m_section->state().currentPage(), 1);

  // A page without items shows only the empty panel, though other pages exist.
  m_lastPage = 4;
  m_perPage = 0;
  runDetached(m_section->refresh());
  QTRY_VERIFY(shown("adminEmptyState"));
  EXPECT_EQ(shown<QLabel>("adminEmptyStateTitle")->text(), "No results.");
  EXPECT_EQ(shown("adminPaginationBar"), nullptr);
}

TEST_F(AdminPagedSection, ALiveTickWhileAPageIsPushedOverItSendsNothing) {
  auto live = options();
  live.liveRefreshInterval = 20s;
  open(std::move(live));
  QTRY_COMPARE(requests(), 1);
  QTRY_COMPARE(rows().size(), 3);
  m_clock.advance(20s);
  QTRY_COMPARE(requests(), 2);
  // The refresh has to finish before the cover goes up, or the ticks below could be quiet merely
  // because it was still running.
  QTRY_COMPARE(m_loaded.size(), 2);
  m_stack->setCurrentWidget(m_cover);
  m_clock.advance(20s);
  m_clock.advance(20s);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests(), 2);
  m_stack->setCurrentWidget(m_page);
  m_clock.advance(20s);
  // The two ticks missed under the cover are not made up: the count goes from 2 to 3.
  QTRY_COMPARE(requests(), 3);
}

TEST_F(AdminPagedSection, ASilentAnswerArrivingAfterTheMoveToPageTwoLeavesPageTwoShown) {
  auto live = options();
  live.liveRefreshInterval = 20s;
  open(std::move(live));
  QTRY_COMPARE(rows().size(), 3);
  // Set once the first load is in, so the delay hits the silent refresh of page 1 and not the
  // opening.
  m_slowPages = {1};
  m_clock.advance(20s);
  QTRY_COMPARE(requests(), 2);
  EXPECT_TRUE(m_section->state().silentRunning());
  shown<QToolButton>("adminPagerNext")->click();
  QTRY_COMPARE(rows(), (QStringList{"row 2.1", "row 2.2", "row 2.3"}));
  m_clock.advance(5s);  // the silent page 1 arrives now
  QTRY_VERIFY(!m_section->state().silentRunning());
  EXPECT_EQ(rows(), (QStringList{"row 2.1", "row 2.2", "row 2.3"}));
  EXPECT_EQ(pager(), QStringLiteral("Page 2 of 10 — 295 items"));
  // Page 1 appears once, for the opening: the late silent answer did not reach onLoaded.
  EXPECT_EQ(m_loaded, (QList<int>{1, 2}));
}

TEST_F(AdminPagedSection, AFailedReloadKeepsTheRowsUnderTheBannerUntilALoadSucceeds) {
  auto live = options();
  live.liveRefreshInterval = 20s;
  open(std::move(live));
  // The rows must be there first, since a failure of the very first page shows the maintenance
  // card and not the banner.
  QTRY_COMPARE(rows().size(), 3);
  // A failed silent refresh shows nothing.
  m_failing = true;
  m_clock.advance(20s);
  QTRY_COMPARE(requests(), 2);
  QTRY_VERIFY(!m_section->state().silentRunning());
  EXPECT_EQ(shown("adminSectionSyncBanner"), nullptr);
  // A failed explicit one shows the banner over the rows it keeps.
  shown<QToolButton>("adminSectionRefresh")->click();
  QTRY_VERIFY(shown("adminSectionSyncBanner"));
  EXPECT_EQ(rows(), (QStringList{"row 1.1", "row 1.2", "row 1.3"}));
  EXPECT_EQ(shown<QLabel>("adminEmptyStateTitle"), nullptr);
  // A silent refresh that succeeds takes the banner away with the fresh page.
  m_failing = false;
  m_clock.advance(20s);
  QTRY_VERIFY(!shown("adminSectionSyncBanner"));
  EXPECT_EQ(rows().size(), 3);
}

TEST_F(AdminPagedSection, AFailingFirstPageShowsTheMaintenanceCardWhichLoadsAgainAfterTwelveSeconds) {
  m_failing = true;
  open(options());
  QTRY_VERIFY(shown("adminSectionMaintenance"));
  EXPECT_EQ(m_section->pageArea(), admin::PageAreaKind::maintenance);
  EXPECT_TRUE(m_loaded.isEmpty());
  m_failing = false;
  // Stops one second short of the twelve, so the unchanged count proves that the retry does not
  // come early; the next second completes the wait.
  m_clock.advance(11s);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests(), 1);
  m_clock.advance(1s);
  QTRY_COMPARE(rows(), (QStringList{"row 1.1", "row 1.2", "row 1.3"}));
  EXPECT_EQ(requests(), 2);
  EXPECT_EQ(shown("adminSectionSyncBanner"), nullptr);
}

TEST_F(AdminPagedSection, ANewReloadTokenReloadsThePageAndANewKeyStartsAfreshDroppingWhatIsOnItsWay) {
  open(options());
  QTRY_COMPARE(rows().size(), 3);
  shown<QToolButton>("adminPagerNext")->click();
  QTRY_COMPARE(pager(), QStringLiteral("Page 2 of 10 — 295 items"));
  auto reloaded = options();
  reloaded.reloadToken = 1;
  // Holds the reload of page 2 back, so it is still under way when the key changes.
  m_slowPages = {2};
  m_section->update(reloaded);
  QTRY_COMPARE(requests(), 3);
  EXPECT_EQ(m_service.requests().last().queryValue("page"), "2");
  // The owner's filter changed while page 2 was on its way: a fresh section at page 1.
  auto filtered = options(QStringLiteral("things|open"));
  // The token stays at 1, which leaves the key as the difference that restarts the section.
  filtered.reloadToken = 1;
  m_section->update(filtered);
  QTRY_COMPARE(pager(), QStringLiteral("Page 1 of 10 — 295 items"));
  m_clock.advance(5s);
  QTRY_COMPARE(requests(), 4);
  QCoreApplication::processEvents();
  QTest::qWait(50);
  EXPECT_EQ(rows(), (QStringList{"row 1.1", "row 1.2", "row 1.3"}));
  // The opening, the move to page 2 and the fresh start at page 1. The reload of page 2, whose
  // answer came after the key had changed, is missing.
  EXPECT_EQ(m_loaded, (QList<int>{1, 2, 1}));
}

// A language switch keeps the rows of a table whose cells follow the language, on the page shown
// and without asking for it again: the pager and the headings its owner gives speak the new
// language. Rows that do not follow it are built again, on the same page, from the data shown.
TEST_F(AdminPagedSection, ALanguageSwitchKeepsRowsThatFollowTheLanguageOnThePageShown) {
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "rows that follow the language" : "rows that do not");
    // Without this the second round would begin in the Arabic that the first one left behind.
    m_window.setLocale(QLocale(QLocale::English));
    admin::PagedTableOptions<ThingRow> given = options(follow ? QStringLiteral("following") : QStringLiteral("kept"));
    given.rowsFollowLanguage = follow;
    open(given);
    QTRY_COMPARE(rows().size(), 3);
    shown<QToolButton>("adminPagerNext")->click();
    QTRY_COMPARE(pager(), QStringLiteral("Page 2 of 10 — 295 items"));
    // A QPointer turns null when its label is deleted, so the comparison below holds only if the
    // very same label is still shown, not one built again with the same text.
    const QPointer<QLabel> first = shown<QLabel>("thingName");
    const int asked = requests();

    m_window.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    given.columns = {QStringLiteral("الاسم")};
    // Key and token are unchanged, so the new heading is taken over without a load.
    m_section->update(given);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(), asked);
    EXPECT_EQ(m_section->state().currentPage(), 2);
    EXPECT_EQ(rows(), (QStringList{"row 2.1", "row 2.2", "row 2.3"}));
    EXPECT_EQ(first && first == shown<QLabel>("thingName"), follow) << "the rows kept";
    QTRY_COMPARE(pager(), QStringLiteral("صفحة 2 من 10 — 295 عنصر"));
    EXPECT_EQ(shown<QToolButton>("adminPagerPrev")->toolTip(), QStringLiteral("السابق"));
    auto* table = shown<staff::AdminDataTable>("adminDataTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingAt(0)->text(), QStringLiteral("الاسم"));
    EXPECT_EQ(shown<QToolButton>("adminSectionRefresh")->toolTip(), QStringLiteral("تحديث"));
    // Removed so that the section of the next round does not share the page with this one.
    delete m_section;
    m_section = nullptr;
  }
}

TEST_F(AdminPagedSection, CardsStandInTheGridOfTheirWidth) {
  admin::PagedCardsOptions<ThingRow> cards;
  cards.key = QStringLiteral("thing-cards");
  cards.title = QStringLiteral("Things");
  cards.loadPage = options().loadPage;
  cards.framed = false;
  cards.showHeader = false;
  cards.wideColumnCount = 3;
  cards.itemBuilder = [](QWidget* parent, const ThingRow& row, admin::SectionRefresh) {
    auto* card = new QLabel(row.name, parent);
    card->setObjectName(QStringLiteral("thingCard"));
    card->setMinimumHeight(60);
    return card;
  };
  m_window.resize(1180, 900);
  // Without margins on the window and the page the section gets all 1180 pixels, the width from
  // which three columns apply.
  m_window.layout()->setContentsMargins(0, 0, 0, 0);
  // Kept in a local: m_section has the table type and stays null here, so the fixture's rows() and
  // shown() cannot be used.
  auto* section = new admin::PagedCardsSection<ThingRow>(std::move(cards), m_clock, m_page);
  m_page->layout()->setContentsMargins(0, 0, 0, 0);
  m_page->layout()->addWidget(section);
  m_window.show();
  QTRY_COMPARE(section->findChildren<QLabel*>("thingCard").size(), 3);
  QTRY_COMPARE(section->findChild<QWidget*>("adminCardGrid")->width(), 1180);
  const QList<QLabel*> shownCards = section->findChildren<QLabel*>("thingCard");
  // (1180 - 2 x 12) / 3 = 385 whole pixels. The width is polled because the cards can exist before
  // their layout has run.
  QTRY_COMPARE(shownCards[0]->width(), 385);
  // With showHeader off no title row is made, so callers have to expect a null pointer.
  EXPECT_EQ(section->titleRow(), nullptr);
}

}  // namespace
}  // namespace kivo
