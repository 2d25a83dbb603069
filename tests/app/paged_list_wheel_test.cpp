// The customers lists of customer service and of the administration as the demo users page them
// in the program's 1280 x 720 window: on a later page the wheel turned up past the top only
// scrolls; it neither takes the list back to its first page nor sends a load.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Runs the whole program against a fake service, one program at a time. The service belongs to the
// fixture and outlives each program, so its record of requests keeps growing while programs are
// started and closed.
class PagedListWheel : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
  }
  void TearDown() override { test::closeProgram(app, controller); }

  // The address is set before the controller is created, and the login and the language are
  // finished before the window is built, so the window opens signed in and in English. The wait
  // for "Page 2 of" depends on that language.
  void start(const char* email) {
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true));
    test::runTask(controller->settings()->setLocalePreference(KivoLocalePreference::en));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, 720);
    app->show();
  }
  template <typename T>
  T* shown(const char* name) const {
    // Several widgets may carry the same object name, so hidden ones are passed over; null means
    // none is on screen at this moment.
    for (T* widget : app->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  int loads(const char* path) const { return int(service.requestsTo("GET", QString::fromLatin1(path)).size()); }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
};

TEST_F(PagedListWheel, TheWheelAtTheTopOfALaterPageOnlyScrolls) {
  const struct {
    const char* email;
    const char* path;
    const char* next;
    const char* summary;
    const char* request;
  } lists[] = {
      {test::kDemoSupportEmail, "/customer-service/customers", "csPagerNext", "csPagerSummary", "/api/customer-service/customers"},
      {test::kDemoAdminEmail, "/admin/customer", "adminPagerNext", "adminPagerSummary", "/api/admin/customers"},
  };
  // Each round starts its own program for its own user. What differs between the two lists is in
  // the table; the pull widget has the same name in both.
  for (const auto& list : lists) {
    SCOPED_TRACE(list.path);
    start(list.email);
    app->router()->go(QString::fromLatin1(list.path));
    QAbstractButton* next = nullptr;
    // The button must also be enabled, because click() on a disabled button does nothing.
    ASSERT_TRUE(test::waitFor([&] { return (next = shown<QAbstractButton>(list.next)) != nullptr && next->isEnabled(); }, 10000));
    const QString first = shown<QLabel>(list.summary)->text();
    next->click();
    ASSERT_TRUE(test::waitFor([&] {
      const QLabel* summary = shown<QLabel>(list.summary);
      return summary && summary->text().startsWith(QStringLiteral("Page 2 of"));
    }, 10000));
    const QString second = shown<QLabel>(list.summary)->text();
    // If both pages had the same summary, the last comparison of the round could not tell a return
    // to page one.
    ASSERT_NE(second, first);
    KivoPullToRefresh* pull = shown<KivoPullToRefresh>("pullToRefresh");
    ASSERT_NE(pull, nullptr);
    QScrollBar* bar = pull->list()->verticalScrollBar();
    // The list starts up to 120 pixels down, or at its end if it is shorter, so the first notches
    // scroll and the later ones press against the top.
    bar->setValue(std::min(bar->maximum(), 120));
    QApplication::processEvents();
    // Taken after page two has loaded, so only requests caused by the wheel count.
    const int before = loads(list.request);
    QSignalSpy pulls(pull, &KivoPullToRefresh::refreshStarted);
    QWidget* viewport = pull->list()->viewport();
    for (int notch = 0; notch < 18; ++notch) {
      // One notch of a plain mouse wheel: 120 units of angle, positive for up, with no pixel delta
      // and no scroll phase.
      QWheelEvent up(QPointF(200, 200), viewport->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &up);
      QApplication::processEvents();
    }
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(pulls.count(), 0) << "the wheel was taken as a pull";
    // A pass waits out the full second, which leaves time for a delayed load to show itself.
    EXPECT_FALSE(test::waitFor([&] { return loads(list.request) > before; }, 1000)) << "the wheel sent a load";
    ASSERT_NE(shown<QLabel>(list.summary), nullptr);
    EXPECT_EQ(shown<QLabel>(list.summary)->text(), second);
    // TearDown closes the program too, which covers a round left early by a failed ASSERT.
    test::closeProgram(app, controller);
  }
}

}  // namespace
