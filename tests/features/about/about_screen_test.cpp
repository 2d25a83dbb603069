/*
 * Checks the about page as a user meets it: how its grids and hero rearrange with the width, how
 * its labels follow the language, and where its buttons lead. A fixture hosts the page in a window
 * with a recording navigator, a localization scope and a clock moved by hand. Tests open the page
 * at a width, let pending events run, then read geometry and text from widgets found by object
 * name. After a resize or a change of language, events must be settled again before anything is
 * read.
 */
#include "features/about/presentation/about_screen.h"

#include "core/l10n/localization_scope.h"
#include "core/widgets/marketing_frame.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/public_scaffold.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/manual_time_source.h"
#include "support/recording_navigator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The window is declared first and so destroyed last, after the navigator and the clock. The scope
// is created with the window as its parent and is not deleted here.
class AboutScreenTest : public ::testing::Test {
protected:
  AboutScreenTest() {
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_scope = new LocalizationScope(&m_window, QLocale("en"));
    TimeSource::setSystemOverride(&m_clock);  // the navigation throttle's clock
  }
  // The override points at m_clock, so it is taken back here, before the members are destroyed;
  // otherwise later tests would read a dead clock.
  ~AboutScreenTest() override { TimeSource::setSystemOverride(nullptr); }

  // The screen is resized separately, because the fixture gives the window no layout that would
  // size it.
  AboutScreen* openPage(int width) {
    auto* screen = new AboutScreen(PublicFrameDeps{}, &m_window);
    m_window.resize(width, 900);
    screen->resize(width, 900);
    m_window.show();
    // The body is put in place after the first pass; its grids lay out in the next.
    settle();
    settle();
    return screen;
  }
  // Qt's processEvents does not carry out deleteLater when no event loop is running, so those
  // deletions are sent explicitly. Otherwise findChildren could still return replaced widgets.
  // Several rounds are run because handling one event can post others.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Neither the lookup nor the cast is checked: the name must belong to an existing widget whose
  // layout is a ResponsiveColumnsLayout, or the test crashes instead of failing.
  static ResponsiveColumnsLayout* grid(AboutScreen* screen, const char* name) {
    return static_cast<ResponsiveColumnsLayout*>(screen->findChild<QWidget*>(QString::fromLatin1(name))->layout());
  }
  // The rectangles are in layout order and relative to the grid's own widget, so compare only
  // cells of the same grid.
  static QList<QRect> cellsOf(const ResponsiveColumnsLayout* layout) {
    QList<QRect> out;
    for (int i = 0; i < layout->count(); ++i) out << layout->itemAt(i)->geometry();
    return out;
  }

  QWidget m_window;
  test::RecordingNavigator m_navigator{QStringLiteral("/about-us")};
  LocalizationScope* m_scope = nullptr;
  test::ManualTimeSource m_clock;
};

TEST(AboutGrids, ThreeColumnsOnlyForAMultipleOfThreeFrom860AndTwoFrom540) {
  const struct {
    int width;
    int count;
    int columns;
  } cases[] = {{860, 3, 3}, {860, 4, 2}, {859, 3, 2}, {540, 4, 2}, {539, 3, 1}, {1200, 6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.count);
    EXPECT_EQ(AboutScreen::threeColumnGridColumns(c.width, c.count), c.columns);
  }
}

TEST_F(AboutScreenTest, TheWidestPageCentresTheHeroAndAMiddleWidthPutsTheFiguresBesideTheText) {
  AboutScreen* screen = openPage(1280);
  // Column 980, frame inner 936: the hero takes six tenths of 922, is below 620, so centred, and
  // its figures stand in one row below the text.
  auto* heroArea = grid(screen, "aboutHeroArea");
  EXPECT_EQ(heroArea->columnsAt(heroArea->geometry().width()), 2);
  auto* hero = screen->findChild<QWidget*>("aboutHeroCard");
  // Six tenths of 922 is about 553, which is below the limit for centring.
  EXPECT_LT(hero->width(), AboutScreen::kHeroCentredBelow);
  EXPECT_TRUE(screen->findChild<QLabel*>("aboutHeroTitle")->alignment() & Qt::AlignHCenter);
  const QList<QRect> stats = cellsOf(grid(screen, "aboutHeroStats"));
  ASSERT_EQ(stats.size(), 3);
  // Equal tops of the first and the third cell mean that the row did not wrap.
  EXPECT_EQ(stats[0].top(), stats[2].top());

  // A page of 848: frame inner below 860 stacks the side cards; the hero spans 760 to 859 and puts
  // its figures in a column 260 wide beside the start-aligned text.
  m_window.resize(848, 900);
  // The open page is resized, not built anew, and heroArea and hero are read again afterwards, so
  // both widgets have to survive the rearrangement. The title and the figures are looked up
  // afresh.
  screen->resize(848, 900);
  settle();
  settle();
  EXPECT_EQ(heroArea->columnsAt(heroArea->geometry().width()), 1);
  EXPECT_GE(hero->width(), AboutScreen::kHeroStatsBesideFrom);
  EXPECT_FALSE(screen->findChild<QLabel*>("aboutHeroTitle")->alignment() & Qt::AlignHCenter);
  auto* statsBox = screen->findChild<QWidget*>("aboutHeroStats");
  EXPECT_EQ(statsBox->width(), 260);
  const QList<QRect> column = cellsOf(grid(screen, "aboutHeroStats"));
  EXPECT_GT(column[1].top(), column[0].bottom());
}

TEST_F(AboutScreenTest, BadgesAreInCapitalsAndTheGridsKeepTheirShapes) {
  AboutScreen* screen = openPage(820);
  QStringList badges;
  for (QLabel* badge : screen->findChildren<QLabel*>("aboutStatBadge")) badges << withoutDirectionMarks(badge->text());
  EXPECT_EQ(badges, (QStringList{"UPDATED DAILY", "ALWAYS SUPPORTED"}));
  // Between 540 and 860 the three commitments stand two and one, beside an empty cell; the four
  // leaders two by two.
  const QList<QRect> commitments = cellsOf(grid(screen, "aboutCommitments"));
  ASSERT_EQ(commitments.size(), 3);
  EXPECT_EQ(commitments[0].top(), commitments[1].top());
  // The third card keeps the place and width of the first column and does not stretch over the
  // empty cell.
  EXPECT_EQ(commitments[2].left(), commitments[0].left());
  EXPECT_EQ(commitments[2].width(), commitments[0].width());
  const QList<QRect> leaders = cellsOf(grid(screen, "aboutLeaders"));
  EXPECT_EQ(leaders[0].top(), leaders[1].top());
  EXPECT_EQ(leaders[2].top(), leaders[3].top());
  EXPECT_GT(leaders[2].top(), leaders[0].bottom());

  // Changes the language under the open page, so the labels must follow without a new screen.
  // Arabic has no capitals, so the badges show their plain text here, while "Kivo" in the eyebrow
  // would reveal capitalising.
  m_scope->setLocale(QLocale("ar"));
  settle();
  badges.clear();
  for (QLabel* badge : screen->findChildren<QLabel*>("aboutStatBadge")) badges << withoutDirectionMarks(badge->text());
  EXPECT_EQ(badges, (QStringList{"بحث وفلاتر تسهل الاختيار", "كل طلب يضيف قيمة للحي"}));
  QStringList eyebrows;
  for (QLabel* eyebrow : screen->findChildren<QLabel*>("aboutHeroEyebrow")) eyebrows << withoutDirectionMarks(eyebrow->text());
  EXPECT_EQ(eyebrows, QStringList{"عن Kivo"});  // the hero's eyebrow keeps its own letter case
}

TEST_F(AboutScreenTest, CallsToActionPushOnceForTwoQuickTapsAndBackClosesOnlyWhenAPageLiesBelow) {
  AboutScreen* screen = openPage(1280);
  auto* partner = screen->findChild<QPushButton*>("aboutPartner");
  partner->click();
  partner->click();
  // The clock stands still between the first two clicks, so the second is swallowed. After 650 ms
  // the same button pushes again. Browse and company are then clicked without any further advance
  // and still push, so one button's wait does not hold up another: five clicks, four pushes.
  m_clock.advance(std::chrono::milliseconds(650));
  partner->click();
  screen->findChild<QPushButton*>("aboutBrowse")->click();
  screen->findChild<QPushButton*>("aboutViewCompany")->click();
  EXPECT_EQ(m_navigator.pushed, (QStringList{"/contact-us", "/contact-us", "/register", "/company"}));

  auto* back = screen->findChild<QPushButton*>("aboutBack");
  back->click();  // reached by the bar's go: nothing lies below
  EXPECT_EQ(m_navigator.pops, 0);
  EXPECT_TRUE(m_navigator.gone.isEmpty());
  m_navigator.poppable = true;
  // The clock has not moved since the ignored click, so a click that led nowhere must not delay
  // this one.
  back->click();
  EXPECT_EQ(m_navigator.pops, 1);
}

}  // namespace
}  // namespace kivo
