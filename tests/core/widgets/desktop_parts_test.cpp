/*
 * Checks how requests to go back, a side drawer, pull-to-refresh and a bottom sheet respond to
 * real Qt events. The tests build small widget trees, send synthetic key, mouse and wheel events,
 * then read back the widgets' state, signals and geometry. Work that ends later is a coroutine:
 * the refresh action waits on a signal the test emits, and a sheet's result comes from the task
 * that opening it returned. State reached through the event loop is polled, not read at once. The
 * font test changes the application-wide theme and resets it at its end.
 */
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/system_back.h"

#include "support/qtry.h"
#include "support/run_task.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// A widget that is also a back rule, with a fixed answer. It counts how often it is asked, so a
// test can tell a rule that refused from one that was skipped.
class BackRuleWidget : public QWidget, public SystemBackRule {
public:
  explicit BackRuleWidget(bool takes, QWidget* parent = nullptr) : QWidget(parent), m_takes(takes) {}
  bool handleSystemBack() override {
    ++asked;
    return m_takes;
  }
  int asked = 0;

private:
  bool m_takes;
};

TEST(SystemBack, BackKeyAltLeftAndTheMouseBackButtonAreBackRequests) {
  // The events are held by pointer because key and mouse events share one list; the name labels a
  // failure.
  struct Case {
    const char* name;
    std::unique_ptr<QEvent> event;
    bool back;
  };
  std::vector<Case> cases;
  cases.push_back({"Back key", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier), true});
  cases.push_back({"Alt+Left", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier), true});
  cases.push_back({"Left", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier), false});
  // Control added to Alt+Left must turn the match off, so testing for the Alt bit alone would fail
  // here.
  cases.push_back({"Ctrl+Alt+Left",
                   std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier), false});
  cases.push_back({"Escape", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier), false});
  // One keystroke sends a press and a release. If both counted, a single Alt+Left would go back
  // twice.
  cases.push_back({"Alt+Left release", std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier), false});
  cases.push_back({"mouse back", std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                               Qt::BackButton, Qt::BackButton, Qt::NoModifier), true});
  cases.push_back({"mouse left", std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier), false});
  for (const Case& c : cases) EXPECT_EQ(isSystemBackEvent(c.event.get()), c.back) << c.name;
}

// The request climbs from the given widget through its parents. Here page has no rule, shell is
// asked and refuses, then root takes it, so both counters read 1. With no rule on the way up, the
// dispatch returns false and the caller knows nobody handled it.
TEST(SystemBack, TheInnermostRuleThatTakesTheRequestWins) {
  BackRuleWidget root(true);
  auto* shell = new BackRuleWidget(false, &root);
  auto* page = new QWidget(shell);
  EXPECT_TRUE(dispatchSystemBack(page));
  EXPECT_EQ(shell->asked, 1);
  EXPECT_EQ(root.asked, 1);
  QWidget lonely;
  EXPECT_FALSE(dispatchSystemBack(&lonely));
}

// The drawer covers the whole host, so it receives presses on the backdrop as well as on the
// panel, and tells them apart by position. With an 800 wide host, x 100 falls on the panel and x
// 700 outside it. The closed signal fires once per closing: one press and one Escape make 2.
TEST(KivoDrawerOverlay, EscapeOrAPressOutsideThePanelClosesIt) {
  QWidget host;
  host.resize(800, 600);
  host.show();
  auto* drawer = new KivoDrawer(&host, new QLabel("menu"));
  QSignalSpy closed(drawer, &KivoDrawer::closed);
  drawer->open();
  ASSERT_TRUE(drawer->isOpen());
  EXPECT_EQ(drawer->geometry(), host.rect());
  EXPECT_EQ(drawer->panelGeometry().left(), 0);
  QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(100, 100));  // on the panel
  EXPECT_TRUE(drawer->isOpen());
  QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(700, 300));  // on the backdrop
  EXPECT_FALSE(drawer->isOpen());
  drawer->open();
  QTest::keyClick(drawer, Qt::Key_Escape);
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_EQ(closed.count(), 2);

  // The direction changes while the drawer is closed, so the panel's side must be worked out again
  // for the next opening. QRect::right() is left + width - 1, hence 799 for a host 800 wide.
  host.setLayoutDirection(Qt::RightToLeft);
  drawer->open();
  EXPECT_EQ(drawer->panelGeometry().right(), host.width() - 1);  // the start edge under RTL
}

// Its signal is what the refresh action waits for, so the test decides when a refresh ends.
// Q_OBJECT in a .cpp file needs the .moc include at the bottom to link.
class RefreshGate : public QObject {
  Q_OBJECT
signals:
  void release();
};

// A pull is a drag down from the list's top, or F5: one gesture, one refresh, none while one runs.
// The wheel only scrolls, also turned on past the top (a list does not reload under a reader who
// scrolls back up).
TEST(KivoPullToRefreshList, ADragPastTheTopOrF5RefreshesOnceUntilTheActionEndsAndTheWheelOnlyScrolls) {
  // The action captures gate and runs by reference, so both are declared before the widget that
  // holds the action.
  RefreshGate gate;
  int runs = 0;
  auto* list = new QScrollArea;
  auto* tall = new QLabel("tall");
  // Taller than the 300 high window, so there is something to scroll; the assertion on the bar's
  // maximum guards this.
  tall->setMinimumHeight(900);
  list->setWidgetResizable(true);
  list->setWidget(tall);
  KivoPullToRefresh pull(list, [&]() -> QCoro::Task<void> {
    ++runs;
    co_await qCoro(&gate, &RefreshGate::release);
  });
  pull.resize(400, 300);
  pull.show();
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Sends one event per notch straight to the viewport. Qt counts 120 units as a notch; positive
  // turns scroll up, so wheel(-3) moves down three notches.
  const auto wheel = [&](int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent turn(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list->viewport(), &turn);
    }
  };
  wheel(-3);
  EXPECT_GT(bar->value(), 0);
  wheel(20);  // back up to the top and on past it
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(pull.isRefreshing());

  QWidget* viewport = list->viewport();
  // Presses at from, moves through the listed heights and releases at the last one. The list must
  // not be empty, as its last element is read.
  const auto drag = [&](int from, std::initializer_list<int> through) {
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, from));
    for (int y : through) QTest::mouseMove(viewport, QPoint(50, y));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, *(through.end() - 1)));
  };
  // The pull is measured from the press: ending at 10 + kPullDistance - 1 is one pixel short of
  // the distance.
  drag(10, {40, 10 + KivoPullToRefresh::kPullDistance - 1});
  EXPECT_EQ(runs, 0);  // not far enough
  // Reaches the distance exactly, then drags on to 200 and 280. The further moves must not start a
  // second run.
  drag(10, {40, 10 + KivoPullToRefresh::kPullDistance, 200, 280});
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(pull.isRefreshing());
  EXPECT_TRUE(pull.findChild<QWidget*>("pullToRefreshIndicator")->isVisible());
  drag(10, {200, 280});
  EXPECT_EQ(runs, 1);  // a pull while it runs does nothing
  // Resumes the waiting action. The refreshing state is polled because it may clear on a later
  // turn of the event loop.
  emit gate.release();
  QTRY_VERIFY(!pull.isRefreshing());
  EXPECT_FALSE(pull.findChild<QWidget*>("pullToRefreshIndicator")->isVisible());
  bar->setValue(100);
  drag(10, {200, 280});
  EXPECT_EQ(runs, 1);  // a drag below the top scrolls

  // F5 is delivered as a key event to the list, so the window is made active and the list focused
  // first.
  QApplication::setActiveWindow(&pull);
  list->setFocus();
  QTRY_VERIFY(list->hasFocus());
  QTest::keyClick(list, Qt::Key_F5);
  EXPECT_EQ(runs, 2);
  emit gate.release();
  QTRY_VERIFY(!pull.isRefreshing());
}

// The content asks for 2000 pixels, but half of the 800 high window allows 400. A press outside
// ends the task with Rejected, and accept() ends it with Accepted.
TEST(KivoBottomSheetModal, APressOutsideDismissesWithoutResultAndTheHeightIsCapped) {
  QWidget window;
  window.resize(900, 800);
  window.show();
  auto* content = new QLabel("content");
  content->setMinimumHeight(2000);
  // The task is kept and run to its end only after the press. Until then the sheet is found
  // through its content widget, polled until it is visible.
  auto shown = KivoBottomSheet::present(&window, content, {.heightFraction = 0.5});
  KivoBottomSheet* sheet = nullptr;
  QTRY_VERIFY((sheet = KivoBottomSheet::of(content)) != nullptr && sheet->isVisible());
  EXPECT_TRUE(sheet->isModal());
  EXPECT_LE(sheet->contentGeometry().height(), 400);
  EXPECT_NE(sheet->findChild<QWidget*>("dragHandle"), nullptr);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));  // outside the content
  EXPECT_EQ(test::runTask(std::move(shown), 3000), int(QDialog::Rejected));

  auto* second = new QLabel("second");
  auto accepted = KivoBottomSheet::present(&window, second, {});
  QTRY_VERIFY(KivoBottomSheet::of(second) != nullptr && KivoBottomSheet::of(second)->isVisible());
  KivoBottomSheet::of(second)->accept();
  EXPECT_EQ(test::runTask(std::move(accepted), 3000), int(QDialog::Accepted));
}

// A sheet is a window of its own: opened from a part of the program drawn in one family (the
// customer area's Cairo in English), it is drawn in that family too; opened elsewhere, in the
// language's.
TEST(KivoBottomSheetModal, ASheetIsDrawnInTheFamilyOfThePartItOpensFrom) {
  // The families must be registered before the theme is applied; otherwise Qt would substitute
  // another font and the family check would fail.
  ASSERT_FALSE(registerBundledFonts(QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets")).isEmpty());
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  QWidget window;
  window.resize(900, 800);
  // Both contexts sit in the same window, so only the part passed to present() can explain a
  // difference in family.
  auto* area = new QWidget(&window);
  auto* elsewhere = new QWidget(&window);
  setTextFamily(area, QStringLiteral("Cairo"));
  window.show();
  struct Case {
    QWidget* context;
    const char* family;
  };
  for (const Case& c : {Case{area, "Cairo"}, Case{elsewhere, "Inter"}}) {
    auto* content = new QLabel(QStringLiteral("Deliver to"));
    auto shown = KivoBottomSheet::present(c.context, content, {});
    KivoBottomSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = KivoBottomSheet::of(content)) != nullptr && sheet->isVisible());
    // QFontInfo gives the family really used for drawing, where QFont would only repeat the one
    // requested.
    EXPECT_EQ(QFontInfo(content->font()).family(), QLatin1String(c.family));
    sheet->reject();
    EXPECT_EQ(test::runTask(std::move(shown), 3000), int(QDialog::Rejected));
  }
  resetApplicationThemeForTests();
}

}  // namespace
}  // namespace kivo

#include "desktop_parts_test.moc"
