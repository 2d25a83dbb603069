// A page keeps its place across its own reloads and under its dialogs: what a person pressed stays
// where it was, in the whole program over the demo data. A part of a page that is rebuilt while it
// holds the keyboard focus (the button just pressed) does not hand the focus down the page, where
// every scroll area would follow it; a page that shows its loading indicator while it reloads comes
// back where it stood; a dialog leaves its page where it was.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_dialog.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/dialog_backdrop_probe.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

class PagePlace : public ::testing::Test {
protected:
  void SetUp() override {
    // The program's own fonts, whatever an earlier test of the process registered or not: where a
    // list ends depends on them.
    ASSERT_FALSE(registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"))).isEmpty());
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
  }
  void TearDown() override { test::closeProgram(app, controller); }

  // Signs `email` in and shows the program, `height` high, at `location`.
  void openAs(const char* email, const char* location, int height = 800) {
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, height);
    app->show();
    QApplication::setActiveWindow(app.get());
    view = app->findChild<RouterView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(test::waitFor([this] { return view->currentPageWidget() != nullptr; }));
    app->router()->go(QString::fromLatin1(location));
    settleLoads();
  }

  // Until the page's requests and the rebuilds after them have run.
  void settle(int ms = 700) { QTest::qWait(test::waitLimitMs(ms)); }

  // Until the service has had no request for a while, and the page its rebuilds after the last
  // answer: a loaded machine takes longer than any fixed wait to load a page, and a part that comes
  // late moves what the test measured.
  void settleLoads() {
    QElapsedTimer waited;
    waited.start();
    int seen = service.requestCount();
    do {
      QTest::qWait(300);
      const int now = service.requestCount();
      if (now == seen) break;
      seen = now;
    } while (waited.elapsed() < test::waitLimitMs(20000));
    settle();
  }

  QWidget* page() const { return view->currentPageWidget(); }

  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : page()->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  QScrollArea* pageScroll() const { return shown<QScrollArea>(QStringLiteral("dashboardPageScroll")); }

  // `widget` stands whole in the visible part of `scroll`.
  static bool inView(QScrollArea* scroll, QWidget* widget) {
    const QRect at(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    return scroll->viewport()->rect().contains(at);
  }

  template <typename T = QWidget>
  static T* dialogPart(const QString& dialog, const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == dialog) return top->findChild<T*>(name);
    }
    return nullptr;
  }
  static KivoDialog* shownDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == name) return qobject_cast<KivoDialog*>(top);
    }
    return nullptr;
  }

  // A person's press: the button takes the focus, as a button pressed with the mouse does.
  static void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2)); }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  RouterView* view = nullptr;
};

// The delivery worker's order page: after Accept, Picked up and Deliver it reloads (showing its
// loading indicator meanwhile) and comes back to its actions at its end, the next one in view.
TEST_F(PagePlace, TheDeliveryOrderPageStaysAtItsActionsAcrossEachStep) {
  openAs(test::kDemoDeliveryEmail, "/delivery/orders/9101", 560);
  struct Step {
    const char* action;
    const char* next;  // the action the reloaded page offers ("" for none)
  };
  for (const Step& step : {Step{"deliveryDetailAccept", "deliveryDetailPickup"}, Step{"deliveryDetailPickup", "deliveryDetailDeliver"},
                           Step{"deliveryDetailDeliver", ""}}) {
    SCOPED_TRACE(step.action);
    QScrollArea* scroll = pageScroll();
    ASSERT_NE(scroll, nullptr);
    QPushButton* action = nullptr;
    ASSERT_TRUE(test::waitFor([&] { return (action = shown<QPushButton>(QString::fromLatin1(step.action))) != nullptr; }));
    // Down at the actions, where a person scrolls to press them.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle(100);
    // A reload may have built the page again meanwhile: what is pressed is what it shows now.
    scroll = pageScroll();
    action = shown<QPushButton>(QString::fromLatin1(step.action));
    ASSERT_TRUE(scroll && action);
    const int place = scroll->verticalScrollBar()->value();
    ASSERT_GT(place, 0) << "the page fits its window: nothing to keep";
    ASSERT_TRUE(inView(scroll, action));
    press(action);
    if (QLatin1String(step.action) == QLatin1String("deliveryDetailDeliver")) {
      QPushButton* proof = nullptr;
      ASSERT_TRUE(test::waitFor([&] { return (proof = dialogPart<QPushButton>("deliveryProofDialog", "deliveryProofConfirm")) != nullptr; }));
      proof->click();
    }
    QPushButton* ok = nullptr;
    ASSERT_TRUE(test::waitFor([&] { return (ok = dialogPart<QPushButton>("kivoConfirmDialog", "kivoConfirmOk")) != nullptr; }));
    ok->click();
    settle(1200);
    scroll = pageScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum()) << "from " << place;
    if (*step.next) {
      QPushButton* next = shown<QPushButton>(QString::fromLatin1(step.next));
      ASSERT_NE(next, nullptr);
      EXPECT_TRUE(inView(scroll, next));
    }
  }
}

// The office's deductions review: a press on a driver chip filters the orders below and leaves the
// chips where they were, and so does "All" after it.
TEST_F(PagePlace, TheDeductionsReviewKeepsItsDriverChipsInViewOnAPress) {
  openAs(test::kDemoOfficeEmail, "/delivery-office/deductions-review");
  QScrollArea* scroll = pageScroll();
  ASSERT_NE(scroll, nullptr);
  auto chipNamed = [this](const char* chip) -> QPushButton* {
    for (QPushButton* candidate : page()->findChildren<QPushButton*>()) {
      const QString name = candidate->objectName();
      if (candidate->isVisible() && (name == "officeDeductionsDriverChip" || name == "officeDeductionsDriverAll") &&
          candidate->text() == QLatin1String(chip)) {
        return candidate;
      }
    }
    return nullptr;
  };
  for (const char* chip : {"Ahmed Samir", "All", "Walid Hassan", "Walid Hassan"}) {
    SCOPED_TRACE(chip);
    // The chips come with the period's orders, however long a loaded machine takes to load them.
    ASSERT_TRUE(test::waitFor([&] { return chipNamed(chip) != nullptr; }));
    scroll->verticalScrollBar()->setValue(60);
    settle(50);
    // The chip as the page shows it now: a late reload builds the chips again.
    QPushButton* button = chipNamed(chip);
    scroll = pageScroll();
    ASSERT_TRUE(button && scroll);
    ASSERT_TRUE(inView(scroll, button));
    const int place = scroll->verticalScrollBar()->value();
    press(button);
    settle(400);
    scroll = pageScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), std::min(place, scroll->verticalScrollBar()->maximum()));
    QWidget* strip = shown(QStringLiteral("officeDeductionsDriverAll"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(inView(scroll, strip));
  }
}

// The administration's wallet top-ups: "Confirm" on a row at the bottom of the window opens its
// dialog over the page where it stood (the button, disabled while its dialog is open, hands its
// focus to no row below it), and the dialog shows that page behind it.
TEST_F(PagePlace, TheTopupConfirmDialogLeavesTheListWhereItWas) {
  openAs(test::kDemoAdminEmail, "/admin/finance", 400);
  QScrollArea* scroll = pageScroll();
  ASSERT_NE(scroll, nullptr);
  // The first pending row's "Confirm", the last whole thing in the window; the rows under it wait
  // below the window's bottom.
  const auto firstConfirm = [this]() -> QPushButton* {
    for (QPushButton* button : page()->findChildren<QPushButton*>(QStringLiteral("adminTopupConfirm"))) {
      if (button->isVisible() && button->isEnabled()) return button;
    }
    return nullptr;
  };
  QPushButton* confirm = nullptr;
  ASSERT_TRUE(test::waitFor([&] { return (confirm = firstConfirm()) != nullptr; }));
  scroll->verticalScrollBar()->setValue(confirm->mapTo(scroll->widget(), QPoint(0, confirm->height() + 2)).y() -
                                        scroll->viewport()->height());
  settle(100);
  // The row as the list shows it now: a late reload builds the rows again.
  confirm = firstConfirm();
  scroll = pageScroll();
  ASSERT_TRUE(confirm && scroll);
  const int place = scroll->verticalScrollBar()->value();
  ASSERT_GT(place, 0);
  const int top = confirm->mapTo(scroll->viewport(), QPoint(0, 0)).y();
  ASSERT_TRUE(top >= 0 && top + confirm->height() <= scroll->viewport()->height());
  const auto belowTheWindow = [&] {
    int below = 0;
    for (QPushButton* button : page()->findChildren<QPushButton*>()) {
      if (button->isVisible() && button->isEnabled() && button->focusPolicy() != Qt::NoFocus &&
          button->mapTo(scroll->viewport(), QPoint(0, 0)).y() >= scroll->viewport()->height()) {
        ++below;
      }
    }
    return below;
  };
  ASSERT_GT(belowTheWindow(), 0) << "nothing under the row the focus could go to";
  press(confirm);
  ASSERT_FALSE(confirm->isEnabled()) << "the row waits for its dialog";
  KivoDialog* dialog = nullptr;
  ASSERT_TRUE(test::waitFor([&] { return (dialog = shownDialog(QStringLiteral("adminTopupDialog"))) != nullptr; }));
  settle(300);
  dialog = shownDialog(QStringLiteral("adminTopupDialog"));
  scroll = pageScroll();
  ASSERT_TRUE(dialog && scroll);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
  EXPECT_LT(test::dialogBackdropMismatch(dialog, app.get()), 0.01);
  dialog->reject();
}

// The administration's order pause dialog: as tall as its form while the window has room, and a
// preset ("1 hour") changes its chips and the resume time and leaves its heading and form where
// they were; in a window too low for the whole form, the form stays scrolled where it was (the
// pressed chip, built anew, hands its focus to no field further down).
TEST_F(PagePlace, TheOrderPauseDialogKeepsItsHeadingInViewOnAPreset) {
  openAs(test::kDemoAdminEmail, "/admin/store/ST-102");
  QPushButton* pause = nullptr;
  ASSERT_TRUE(test::waitFor([&] { return (pause = shown<QPushButton>(QStringLiteral("adminStoreActionPause"))) != nullptr; }));
  pause->click();
  ASSERT_TRUE(test::waitFor([&] { return shownDialog(QStringLiteral("adminStorePauseDialog")) != nullptr; }));
  settle(200);
  // The dialog and its parts as they stand after each wait: a page that reloads meanwhile may
  // close the dialog, and the form builds its parts again.
  QPointer<KivoDialog> dialog = shownDialog(QStringLiteral("adminStorePauseDialog"));
  ASSERT_NE(dialog, nullptr);
  const auto part = [&dialog](const char* name) { return dialog ? dialog->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr; };
  const auto scroll = [&part] { return qobject_cast<QScrollArea*>(part("adminStorePauseScroll")); };
  ASSERT_NE(scroll(), nullptr);
  ASSERT_NE(part("adminStorePauseSwitch"), nullptr);
  if (!part("adminStorePauseRows")->isVisible()) qobject_cast<QAbstractButton*>(part("adminStorePauseSwitch"))->click();
  for (const int height : {800, 520}) {
    SCOPED_TRACE(height);
    app->resize(1280, height);
    settle(100);
    ASSERT_NE(scroll(), nullptr);
    const bool whole = height >= 800;
    // The window has room for the whole form: the dialog shows it whole; a low one scrolls it.
    EXPECT_EQ(scroll()->verticalScrollBar()->maximum() == 0, whole) << scroll()->verticalScrollBar()->maximum();
    for (const char* chip : {"adminStorePause60", "adminStorePause120", "adminStorePauseManual"}) {
      SCOPED_TRACE(chip);
      const auto button = [&dialog, chip]() -> QPushButton* {
        QPushButton* found = nullptr;
        for (QPushButton* candidate : dialog ? dialog->findChildren<QPushButton*>(QString::fromLatin1(chip)) : QList<QPushButton*>()) {
          if (candidate->isVisible()) found = candidate;
        }
        return found;
      };
      ASSERT_TRUE(test::waitFor([&] { return button() != nullptr; }));
      scroll()->verticalScrollBar()->setValue(0);
      settle(50);
      ASSERT_TRUE(button() && scroll());
      ASSERT_TRUE(inView(scroll(), button()));
      press(button());
      settle(300);
      ASSERT_TRUE(scroll() && part("adminStorePauseSwitch"));
      EXPECT_EQ(scroll()->verticalScrollBar()->value(), 0);
      EXPECT_TRUE(inView(scroll(), part("adminStorePauseSwitch")));
      if (whole) {
        EXPECT_EQ(scroll()->verticalScrollBar()->maximum(), 0);
      }
    }
  }
  if (dialog) dialog->reject();
}

// The administration's pending applications: "Reject" on a card down the page opens its question
// over the page where it stood (the card's buttons, disabled meanwhile, hand the focus on to the
// side menu, and the page does not scroll to show the button that had it).
TEST_F(PagePlace, RejectOnALowerPendingCardLeavesThePageWhereItWas) {
  openAs(test::kDemoAdminEmail, "/admin/pending", 560);
  QScrollArea* scroll = pageScroll();
  ASSERT_NE(scroll, nullptr);
  const auto lowestReject = [this]() -> QPushButton* {
    QPushButton* lowest = nullptr;
    for (QPushButton* button : page()->findChildren<QPushButton*>(QStringLiteral("pendingReject"))) {
      if (button->isVisible() && button->isEnabled()) lowest = button;
    }
    return lowest;
  };
  QPushButton* reject = nullptr;
  ASSERT_TRUE(test::waitFor([&] { return (reject = lowestReject()) != nullptr; }));
  scroll->verticalScrollBar()->setValue(reject->mapTo(scroll->widget(), QPoint(0, reject->height() + 40)).y() - scroll->viewport()->height());
  settle(100);
  // The card as the page shows it now: a late reload builds the cards again.
  reject = lowestReject();
  scroll = pageScroll();
  ASSERT_TRUE(reject && scroll);
  const int place = scroll->verticalScrollBar()->value();
  ASSERT_GT(place, 0);
  press(reject);
  ASSERT_TRUE(test::waitFor([&] { return shownDialog(QStringLiteral("kivoConfirmDialog")) != nullptr; }));
  settle(300);
  KivoDialog* dialog = shownDialog(QStringLiteral("kivoConfirmDialog"));
  scroll = pageScroll();
  ASSERT_TRUE(dialog && scroll);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
  dialog->reject();
  settle(300);
  scroll = pageScroll();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
}

// The administration's captains: approving an application down the list reloads the list and
// leaves it where it stood, also when the list comes back shorter than that place for a while (the
// window made taller as it reloads) and only then grows to it again.
TEST_F(PagePlace, ApprovingACaptainLeavesTheListWhereItWas) {
  openAs(test::kDemoAdminEmail, "/admin/rides/captains", 560);
  const struct {
    const char* round;
    bool atTheEnd;               // scrolled to the list's end, else to the lowest application's buttons
    int tallerWhileReloading;  // the window's height while the list reloads, 0 for unchanged
  } rounds[] = {{"in the same window", false, 0}, {"at the end, in a window made taller while the list reloads", true, 960}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.round);
    QScrollArea* scroll = nullptr;
    ASSERT_TRUE(test::waitFor([&] { return (scroll = shown<QScrollArea>(QStringLiteral("adminCaptainsScroll"))) != nullptr; }));
    const auto applications = [this] {
      std::vector<QPushButton*> shownButtons;
      for (QPushButton* button : page()->findChildren<QPushButton*>(QStringLiteral("adminCaptainApprove"))) {
        if (button->isVisible() && button->isEnabled()) shownButtons.push_back(button);
      }
      return shownButtons;
    };
    const std::size_t waiting = applications().size();
    ASSERT_GT(waiting, 0u);
    QPushButton* approve = applications().back();
    scroll->verticalScrollBar()->setValue(round.atTheEnd ? scroll->verticalScrollBar()->maximum()
                                                         : approve->mapTo(scroll->widget(), QPoint(0, approve->height() + 20)).y() -
                                                               scroll->viewport()->height());
    settle(100);
    // The list as it stands now: a late reload builds its cards again.
    scroll = shown<QScrollArea>(QStringLiteral("adminCaptainsScroll"));
    ASSERT_TRUE(scroll && !applications().empty());
    approve = applications().back();
    const int place = scroll->verticalScrollBar()->value();
    ASSERT_GT(place, 0);
    press(approve);
    if (KivoDialog* dialog = nullptr; test::waitFor([&] { return (dialog = shownDialog(QStringLiteral("kivoConfirmDialog"))) != nullptr; }, 1500)) {
      dialog->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))->click();
    }
    if (round.tallerWhileReloading) app->resize(1280, round.tallerWhileReloading);
    settle(1500);
    scroll = shown<QScrollArea>(QStringLiteral("adminCaptainsScroll"));
    ASSERT_NE(scroll, nullptr);
    if (round.tallerWhileReloading) {
      // Held through a guard: the list is the same one throughout, which the end checks.
      const QPointer<QScrollArea> held(scroll);
      const auto maximum = [&held] { return held ? held->verticalScrollBar()->maximum() : -1; };
      // The reloaded list, without the approved application, in the taller window: its end stands
      // above the place. The list before the reload, in the taller window, does too.
      ASSERT_TRUE(test::waitFor([&] { return applications().size() < waiting && held && maximum() < place; }))
          << "the list in the taller window does not end above the place";
      settle(100);
      ASSERT_NE(held, nullptr);
      const int tall = maximum();
      app->resize(1280, 560);
      ASSERT_TRUE(test::waitFor([&] { return maximum() > tall; })) << "the list did not grow again";
      settle(100);
      ASSERT_NE(held, nullptr);
      ASSERT_EQ(shown<QScrollArea>(QStringLiteral("adminCaptainsScroll")), held.data());
    }
    EXPECT_EQ(scroll->verticalScrollBar()->value(), std::min(place, scroll->verticalScrollBar()->maximum()));
  }
  // Another filter's list is another list: it opens at its top.
  QPushButton* approved = shown<QPushButton>(QStringLiteral("adminCaptainFilter_approved"));
  ASSERT_NE(approved, nullptr);
  press(approved);
  settle(700);
  QScrollArea* filtered = shown<QScrollArea>(QStringLiteral("adminCaptainsScroll"));
  ASSERT_NE(filtered, nullptr);
  ASSERT_GT(filtered->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(filtered->verticalScrollBar()->value(), 0);
}

// A store's page scrolled to its end: its "Orders" tab opens with the tabs where they were, not
// at the end of the orders it loads.
TEST_F(PagePlace, AStoresOrdersTabOpensWithItsTabsInView) {
  openAs(test::kDemoAdminEmail, "/admin/store/ST-102", 560);
  QScrollArea* scroll = pageScroll();
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(test::waitFor([&] { return shown<QPushButton>(QStringLiteral("adminStoreTab1")) != nullptr; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settle(100);
  // The tab as the page shows it now: a late reload builds the page again.
  QPushButton* tab = shown<QPushButton>(QStringLiteral("adminStoreTab1"));
  scroll = pageScroll();
  ASSERT_TRUE(tab && scroll);
  ASSERT_TRUE(inView(scroll, tab));
  press(tab);
  settle(1500);
  tab = shown<QPushButton>(QStringLiteral("adminStoreTab1"));
  scroll = pageScroll();
  ASSERT_TRUE(tab && scroll);
  EXPECT_TRUE(inView(scroll, tab));
}

}  // namespace
