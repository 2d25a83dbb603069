/*
 * Tests the widgets that dashboard pages are built from: the page itself with its header and back
 * handling, the row of figure tiles and the table card. The plain rules (fallback path, paddings,
 * columns) are checked without building a widget, from tables of inputs. Whatever depends on
 * layout, painting or keyboard focus needs a shown window and processed events first, so those
 * tests resize, show and let Qt run before they measure. The back test works against a recording
 * navigator and the step queue, which is one instance for the whole process and so is cleared
 * before use.
 */
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include "core/navigation/navigation_throttle.h"
#include "support/painted_text.h"
#include "support/recording_navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Blanks around a path are dropped, so " /seller/orders/55 " gives "/seller/orders"; that list in
// turn goes to the area's home, and a singular detail path such as "/admin/product/12" finds its
// plural list. Two of the delivery office paths expect themselves back, so a caller can't count on
// the fallback being a different page. For "/captain/history" and "/reports" the result is "/".
TEST(DashboardPagesTest, EveryDashboardPathFallsBackToItsParent) {
  const std::pair<QString, QString> cases[] = {
      {"/admin/rides/captains", "/admin/rides"},
      {" /seller/orders/55 ", "/seller/orders"},
      {"/seller/orders", "/seller/home"},
      {"/seller/pos/cash-desk", "/seller/pos"},
      {"/delivery-office/members/9", "/delivery-office/members"},
      {"/delivery-office/members", "/delivery-office/home"},
      {"/delivery-office/deductions-review", "/delivery-office/deductions-review"},
      {"/admin/delivery-office-settlements", "/admin/delivery-office-settlements"},
      {"/admin/product/12", "/admin/products"},
      {"/customer-service/profile", "/customer-service/home"},
      {"/customer-service/orders/3", "/customer-service/orders"},
      {"/delivery/orders/4", "/delivery/orders"},
      {"/delivery/map", "/delivery/orders"},
      {"/captain/history", "/"},
      {"/customer/cart", "/customer/home"},
      {"/reports", "/"},
  };
  for (const auto& [path, fallback] : cases) EXPECT_EQ(dashboardFallbackFor(path), fallback) << path.toStdString();
}

// The rows sit on both sides of the width steps: 719 pads by 8, 720 by 12, and 1100 by 16 and 14.
// The detail page /delivery/orders/3 keeps 12 even at 1300, while /admin/order/1 takes 16 and 14.
// An empty limit means that the page may grow freely. Some lists turn the usual 1160 into 1440,
// but a request for 900 comes back as 900.
TEST(DashboardPagesTest, WidthAndAreaSetPaddingLimitAndTheAutomaticBackButton) {
  struct Case {
    QString path;
    int width;
    double maxWidth;
    QMargins padding;
    std::optional<double> limit;
    bool back;
  };
  const Case cases[] = {
      {"/seller/orders/55", 1099, 1160, {12, 12, 12, 12}, 1160, true},
      {"/seller/orders", 1100, 1160, {16, 14, 16, 14}, 1440, false},
      {"/seller/orders", 719, 1160, {8, 8, 8, 8}, 1160, false},
      {"/seller/orders", 720, 1160, {12, 12, 12, 12}, 1160, false},
      {"/delivery-office/members", 800, 1160, {12, 12, 12, 12}, 1440, false},
      {"/delivery-office/members", 800, 900, {12, 12, 12, 12}, 900, false},
      {"/delivery/orders/3", 1300, 1160, {12, 12, 12, 12}, 1160, true},
      {"/admin/order/1", 1300, 1160, {16, 14, 16, 14}, std::nullopt, true},
      {"/captain/settings", 1200, 1160, {16, 14, 16, 14}, 1440, false},
      {"/seller/products", 1300, DashboardPage::kNoLimit, {16, 14, 16, 14}, std::nullopt, false},
      {"/customer/orders/4", 1300, 1160, {12, 12, 12, 12}, 1160, false},
  };
  for (const Case& c : cases) {
    DashboardPage::Options options;
    options.maxWidth = c.maxWidth;
    const DashboardPage::Metrics m = DashboardPage::metricsFor(c.path, c.width, options);
    EXPECT_EQ(m.padding, c.padding) << c.path.toStdString() << " " << c.width;
    EXPECT_EQ(m.widthLimit, c.limit) << c.path.toStdString() << " " << c.width;
    EXPECT_EQ(m.autoBackButton, c.back) << c.path.toStdString();
  }
  DashboardPage::Options hidden;
  hidden.hideHeader = true;
  EXPECT_EQ(DashboardPage::metricsFor("/seller/home", 1300, hidden).padding, QMargins(10, 10, 10, 10));
  DashboardPage::Options noBack;
  noBack.showBackButton = false;
  EXPECT_FALSE(DashboardPage::metricsFor("/seller/orders/55", 1300, noBack).autoBackButton);
}

// The actions given to a page are split in two: titleRowMembers() stand beside the title,
// headerActions() are the ones left over. The split depends on the back button, on how many
// labelled and icon buttons there are and on the subtitle, so the blocks below vary these.
TEST(DashboardPagesTest, TheHeaderMovesABackButtonOrASingleActionIntoTheTitleRow) {
  // The buttons are made without a parent and not deleted here; the page has to take them in, as
  // the search for a back button among its children shows below.
  const auto build = [](const QString& path, QList<QWidget*> actions, std::optional<QString> subtitle = {}) {
    DashboardPage::Options options;
    options.title = "Orders";
    options.subtitle = subtitle;
    options.actions = std::move(actions);
    options.path = path;
    return std::make_unique<DashboardPage>(std::move(options));
  };
  {
    // The automatic back button, then the only labelled button of a page without a subtitle.
    auto* print = new QPushButton("Print");
    auto page = build("/seller/orders/55", {print, new QToolButton});
    ASSERT_EQ(page->titleRowMembers().size(), 2);
    EXPECT_NE(qobject_cast<DashboardBackButton*>(page->titleRowMembers().first()), nullptr);
    EXPECT_EQ(page->titleRowMembers().at(1), print);
    EXPECT_EQ(page->headerActions().size(), 1);  // the icon button stays: a back button was added
  }
  {
    // A back button among the actions takes the place of the automatic one.
    auto* own = new DashboardBackButton;
    auto page = build("/seller/orders/55", {own, new QToolButton});
    EXPECT_EQ(page->titleRowMembers(), QList<QWidget*>{own});  // no second one
    EXPECT_EQ(page->findChildren<DashboardBackButton*>().size(), 1);
  }
  {
    auto* refresh = new QToolButton;
    auto* exportButton = new QPushButton("Export");
    auto* import = new QPushButton("Import");
    // This path brings no back button, so one icon button and one labelled button both move up, in
    // the order given. With a subtitle the icon button still moves, but the labelled one stays
    // among the actions.
    auto page = build("/seller/orders", {refresh, exportButton});
    EXPECT_EQ(page->titleRowMembers(), (QList<QWidget*>{refresh, exportButton}));
    auto subtitled = build("/seller/orders", {new QToolButton, import}, QString("Today"));
    EXPECT_EQ(subtitled->headerActions(), QList<QWidget*>{import});
  }
  {
    auto* add = new QPushButton("Add");
    auto page = build("/seller/products", {add});
    EXPECT_EQ(page->titleRowMembers(), QList<QWidget*>{add});
    // With two labelled buttons neither moves, and a single one stays put too once there is a
    // subtitle.
    auto two = build("/seller/products", {new QPushButton("Add"), new QPushButton("Import")});
    EXPECT_TRUE(two->titleRowMembers().isEmpty());
    auto subtitled = build("/seller/products", {new QPushButton("Add")}, QString("All products"));
    EXPECT_TRUE(subtitled->titleRowMembers().isEmpty());
  }
}

// A title takes the room its row has before it wraps, with or without members beside it (the
// captain's finance title broke beside its refresh icon with 600 pixels free); only a title
// longer than the row wraps, and the members still follow it.
TEST(DashboardPagesTest, ATitleWrapsOnlyWhenItsRowHasNoRoomLeft) {
  const struct {
    const char* title;
    const char* path;
    // Adds an icon button as the action; the order page goes without it but gets a back button
    // from its path.
    bool refreshBeside;
    int width;
    bool oneLine;
  } cases[] = {
      {"Captain Finance & Settlements", "/captain/finance", true, 960, true},
      {"Captain Finance & Settlements", "/captain/finance", false, 960, true},
      {"Order #7108 of Demo Customer", "/seller/orders/7108", false, 960, true},
      {"Captain Finance & Settlements, Payout Requests and the Commission Invoices of the Week", "/captain/finance",
       true, 520, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " at " << c.width);
    DashboardPage::Options options;
    options.title = QString::fromLatin1(c.title);
    options.path = QString::fromLatin1(c.path);
    if (c.refreshBeside) options.actions = {new QToolButton};
    DashboardPage page(std::move(options));
    page.resize(c.width, 400);
    page.show();
    QApplication::processEvents();
    auto* title = page.findChild<QLabel*>(QStringLiteral("dashboardPageTitle"));
    ASSERT_NE(title, nullptr);
    // The limit comes from the label's own font, so it holds for other font sizes too: with a line
    // spacing of 20, a height of up to 39 counts as one line and 40 or more as a wrap.
    const int lineHeight = QFontMetrics(title->font()).lineSpacing();
    EXPECT_EQ(title->height() < 2 * lineHeight, c.oneLine) << "the title " << title->width() << " x " << title->height();
    for (QWidget* member : page.titleRowMembers()) {
      if (qobject_cast<DashboardBackButton*>(member)) continue;  // it stands before the title
      const QRect titleBox(title->mapTo(&page, QPoint()), title->size());
      const QRect memberBox(member->mapTo(&page, QPoint()), member->size());
      // QRect::right() is the last column inside the box, so a title 100 wide at x 0 ends at 99,
      // and a member may begin at 111 at the latest.
      EXPECT_LE(memberBox.left() - titleBox.right(), 12) << "a member follows the title";
      EXPECT_GE(memberBox.left(), titleBox.right());
    }
  }
}

// The title and its subtitle are one column at the page's reading start, whatever their script:
// an Arabic title and subtitle on an English page both start at the left, Latin ones on an Arabic
// page both at the right (the subtitle stood at the other end, aligned by its own script).
TEST(DashboardPagesTest, TheTitleAndSubtitleStartTogetherAtThePagesStart) {
  const struct {
    Qt::LayoutDirection direction;
    const char* title;
    const char* subtitle;
  } cases[] = {
      {Qt::LeftToRight, "نظرة عامة لإدارة القاهرة", "إحصائيات ورؤى خاصة بنطاق محافظتك"},
      {Qt::RightToLeft, "Cairo Express", "Orders, drivers and settlements of the office"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    QWidget window;
    window.setLayoutDirection(c.direction);
    auto* layout = new QVBoxLayout(&window);
    DashboardPage::Options options;
    options.title = QString::fromUtf8(c.title);
    options.subtitle = QString::fromUtf8(c.subtitle);
    options.path = QStringLiteral("/admin/home");
    auto* page = new DashboardPage(std::move(options));
    layout->addWidget(page);
    window.resize(1000, 400);
    window.show();
    QApplication::processEvents();
    // Where the drawn text of each begins in the reading direction, on the page.
    const bool fromLeft = c.direction == Qt::LeftToRight;
    // Measures the drawn text rather than the label's box, since a label as wide as the page
    // begins at the same place whatever its alignment. A missing label or one with nothing drawn
    // gives no value, and the assertion below stops before it is read.
    const auto startOf = [page, fromLeft](const char* name) -> std::optional<int> {
      auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
      const auto span = label ? test::drawnColumns(label) : std::nullopt;
      if (!span) return std::nullopt;
      return label->mapTo(page, QPoint(fromLeft ? span->first : span->second, 0)).x();
    };
    const std::optional<int> title = startOf("dashboardPageTitle");
    const std::optional<int> subtitle = startOf("dashboardPageSubtitle");
    ASSERT_TRUE(title && subtitle);
    EXPECT_LE(std::abs(*title - *subtitle), 3) << "the title starts at x " << *title << ", its subtitle at x " << *subtitle;
    // Two texts that agree could still both stand at the wrong end; this pins the title to the
    // first quarter of the page, counted from the right when reading runs that way.
    EXPECT_LT(fromLeft ? *title : page->width() - *title, page->width() / 4) << "at the page's start";
  }
}

// Three ways back are tried in turn: a pop, the step remembered in AppStepQueue, then the fallback
// of the current path. The page gets no path in its options, so it has to ask the navigator
// attached to its host where it is.
TEST(DashboardPagesTest, BackPopsElseTakesTheRememberedStepElseTheFallback) {
  test::RecordingNavigator navigator("/seller/orders/55");
  QWidget host;
  ScreenNavigator::attach(&host, &navigator);
  DashboardPage::Options options;
  options.title = "Order";
  auto* page = new DashboardPage(std::move(options), &host);
  AppStepQueue::instance().clear();

  navigator.poppable = true;
  EXPECT_TRUE(page->handleSystemBack());
  EXPECT_EQ(navigator.pops, 1);
  navigator.poppable = false;
  // With nothing to pop the remembered step wins, although the fallback here would be
  // /seller/orders. The next call already gets the fallback, so a step is used up once taken.
  AppStepQueue::instance().pushStep("/seller/finance");
  EXPECT_TRUE(page->handleSystemBack());
  EXPECT_EQ(navigator.gone, QStringList{"/seller/finance"});
  navigator.current = "/seller/orders/55";
  EXPECT_TRUE(page->handleSystemBack());
  EXPECT_EQ(navigator.gone.last(), "/seller/orders");
  navigator.current = "/customer/cart";
  EXPECT_FALSE(page->handleSystemBack());  // not a dashboard path: not intercepted

  navigator.current = "/seller/orders/55";
  page->resize(900, 600);
  page->show();
  auto* back = page->findChild<DashboardBackButton*>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->size(), QSize(32, 32));
  EXPECT_EQ(back->toolTip(), "Back");
  back->click();
  EXPECT_EQ(navigator.gone.last(), "/seller/orders");
}

TEST(DashboardPagesTest, PullToRefreshOnlyOnScrollingPages) {
  DashboardPage::Options options;
  options.onRefresh = []() -> QCoro::Task<void> { co_return; };
  options.path = "/seller/home";
  EXPECT_TRUE(DashboardPage(options).hasPullToRefresh());
  options.scrollable = false;
  EXPECT_FALSE(DashboardPage(options).hasPullToRefresh());
}

TEST(DashboardPagesTest, StatsGridColumnsAndRatiosByWidth) {
  // Width, columns, ratio. The columns go from 2 to 3 between 819 and 820 and are 4 at 1100; from
  // there to 1260 only the ratio changes, from 2.6 to 2.9.
  const std::tuple<int, int, double> cases[] = {{819, 2, 2.25}, {820, 3, 2.6}, {1100, 4, 2.6}, {1260, 4, 2.9}};
  for (const auto& [width, columns, ratio] : cases) {
    EXPECT_EQ(DashboardStatsRow::columnsFor(width), columns) << width;
    EXPECT_DOUBLE_EQ(DashboardStatsRow::aspectRatioFor(width), ratio) << width;
  }
  int taps = 0;
  DashboardStatCard plain({"Orders", "12", "receipt_long"});
  DashboardStatCard tappable({"Sales", "EGP 10", "payments", [&taps] { ++taps; }});
  EXPECT_FALSE(plain.hasChevron());
  EXPECT_TRUE(tappable.hasChevron());
}

// The figures row tells its layout the height its tiles take at a width before it is given that
// width: found out only once laid out, a page scrolling near its window's height swapped its
// scroll bar on and off for ever (the administration's home).
TEST(DashboardPagesTest, TheFiguresRowGivesItsHeightAtAWidthBeforeItIsLaidOut) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(0, 0, 0, 0);
  QList<DashboardStatItem> items;
  // Six tiles make three lines in two columns and two lines in three or four, so the height has to
  // follow the column count.
  for (int i = 0; i < 6; ++i) items.append({"Orders", QString::number(i), "receipt_long"});
  auto* row = new DashboardStatsRow(items);
  column->addWidget(row);
  // The stretch takes the rest of the 1200 pixels; otherwise the layout could make the row taller
  // than it asked for.
  column->addStretch(1);
  page.show();
  for (const int width : {700, 819, 820, 1099, 1100, 1259, 1260, 1400}) {
    // Asked while the row still has its previous width, so the answer must come from the argument
    // and not from width().
    const int promised = row->heightForWidth(width);
    page.resize(width, 1200);
    QApplication::processEvents();
    ASSERT_EQ(row->width(), width);
    EXPECT_EQ(promised, row->height()) << width;
  }
}

TEST(DashboardPagesTest, TableCardCountsItsRowsOrShowsNoResults) {
  // An empty card builds no table at all: table() is null, so callers have to check it before use,
  // and the block with the text is there instead.
  DashboardTableCard empty("Orders", {"Id", "Total"}, {});
  EXPECT_EQ(empty.countLabel()->text(), "Total: 0");
  ASSERT_NE(empty.emptyBlock(), nullptr);
  EXPECT_EQ(empty.findChild<QLabel*>("dashboardTableEmptyText")->text(), "No results.");
  EXPECT_EQ(empty.table(), nullptr);

  QList<int> tapped;
  DashboardTableCard filled("Orders", {"Id", "Total"}, {{"1", "10"}, {"2", "20"}}, [&tapped](int row) { tapped << row; });
  EXPECT_EQ(filled.countLabel()->text(), "Total: 2");
  ASSERT_NE(filled.table(), nullptr);
  EXPECT_EQ(filled.table()->item(1, 1)->text(), "20");
}

// A table opens a row on a click or Enter on that row; the keyboard's focus coming in, the arrow
// keys and a selection moved by the code open nothing.
TEST(DashboardPagesTest, ATableRowOpensOnAClickOrEnterNeverOnFocusOrAMovedSelection) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* before = new QPushButton("Before", &window);
  column->addWidget(before);
  QList<int> tapped;
  auto* card = new DashboardTableCard("Orders", {"Id", "Total"}, {{"1", "10"}, {"2", "20"}, {"3", "30"}},
                                      [&tapped](int row) { tapped << row; }, &window);
  column->addWidget(card);
  window.resize(500, 400);
  window.show();
  // A widget has keyboard focus only in the active window, so the key checks wait for that.
  QApplication::setActiveWindow(&window);
  before->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTableWidget* table = card->table();
  ASSERT_NE(table, nullptr);

  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(table->hasFocus());
  EXPECT_EQ(table->currentRow(), 0);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(table->currentRow(), 1);
  table->setCurrentCell(2, 0);
  table->selectRow(0);
  EXPECT_EQ(tapped, QList<int>{}) << "focus and moved selections open nothing";

  ASSERT_EQ(table->currentRow(), 0);
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(tapped, QList<int>{1});
  // The keypad's Enter is a key of its own in Qt, apart from Return; row 1 is still current, so it
  // opens again.
  QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(tapped, (QList<int>{1, 1}));
  // visualRect() is in the viewport's coordinates, so the click goes to the viewport. It lands in
  // the Total column and still reports the row.
  const QRect third = table->visualRect(table->model()->index(2, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(tapped, (QList<int>{1, 1, 2}));
  const QRect first = table->visualRect(table->model()->index(0, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(tapped, (QList<int>{1, 1, 2, 0}));
}

}  // namespace
}  // namespace kivo
