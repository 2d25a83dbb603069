// Prints what a live theme or language switch costs on the staff dashboards and the customer home:
// the whole program (the real root view and composition root) over the demo service, signed in as
// each demo user on a page of theirs, switched from English light to dark, to Arabic, to light and
// back to English, twice. For each switch it prints the time of the settings call (the new look
// applied to every widget), the time to the next frame (the posted layouts and the window painted
// once), the widgets shown, and the style, font and palette changes the widgets received.
// Usage: kivo_theme_switch_bench [scene...]   (every scene unless named: a part of its name).
// Offscreen unless QT_QPA_PLATFORM says else. Under `valgrind --tool=callgrind --collect-atstart=no`
// only the switches (from the settings call to the frame) are counted, so the instruction counts of
// two builds compare without the noise of the machine; each switch is dumped on its own (named after
// the step), so a theme and a language switch read apart.
#include "app/kivo_app.h"
#include "core/settings/kivo_settings_controller.h"
#include "support/demo_dashboard.h"

#include "../tools/screenshots/demo_user_tour.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KIVO_SWITCH_COUNTED() CALLGRIND_TOGGLE_COLLECT
#define KIVO_SWITCH_DUMPED(name) CALLGRIND_DUMP_STATS_AT(name)
#define KIVO_UNDER_VALGRIND() (RUNNING_ON_VALGRIND != 0)
#else
#define KIVO_SWITCH_COUNTED()
#define KIVO_SWITCH_DUMPED(name)
#define KIVO_UNDER_VALGRIND() false
#endif

using namespace kivo;

namespace {

// Counts the events a switch sends to widgets.
class SwitchEventCounter final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) {
      switch (event->type()) {
        case QEvent::StyleChange: ++styleChanges; break;
        case QEvent::FontChange: ++fontChanges; break;
        case QEvent::PaletteChange: ++paletteChanges; break;
        case QEvent::Polish: ++polishes; break;
        default: break;
      }
    }
    return QObject::eventFilter(watched, event);
  }
  void reset() { styleChanges = fontChanges = paletteChanges = polishes = 0; }
  long styleChanges = 0;
  long fontChanges = 0;
  long paletteChanges = 0;
  long polishes = 0;
};

struct SwitchFigures {
  const char* name;
  double callMs;
  double frameMs;
  int widgetsBefore;
  int widgetsDuring;
  long styleChanges;
  long fontChanges;
  long paletteChanges;
};

// One switch to `look`, timed, counted and let settle.
SwitchFigures switchOnce(KivoApp& app, KivoSettingsController& settings, const screenshots::LiveLook& look,
                         const char* name, SwitchEventCounter& counter) {
  SwitchFigures figures{name, 0, 0, int(QApplication::allWidgets().size()), 0, 0, 0, 0};
  counter.reset();
  KIVO_SWITCH_COUNTED();
  QElapsedTimer clock;
  clock.start();
  screenshots::switchLiveLook(settings, look);
  figures.callMs = double(clock.nsecsElapsed()) / 1e6;
  figures.widgetsDuring = int(QApplication::allWidgets().size());
  // The next frame: what the switch posted (layouts, deletions) and the window painted once.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app.repaint();
  figures.frameMs = double(clock.nsecsElapsed()) / 1e6;
  KIVO_SWITCH_COUNTED();
  KIVO_SWITCH_DUMPED(name);
  figures.styleChanges = counter.styleChanges;
  figures.fontChanges = counter.fontChanges;
  figures.paletteChanges = counter.paletteChanges;
  screenshots::settle(1500);
  return figures;
}

void printFigures(const char* scene, const std::vector<SwitchFigures>& all) {
  std::printf("%s\n", scene);
  for (const SwitchFigures& f : all) {
    std::printf("  %-22s call %8.1f ms  frame %8.1f ms  widgets %5d (%5d during)  style %6ld font %6ld palette %6ld\n",
                f.name, f.callMs, f.frameMs, f.widgetsBefore, f.widgetsDuring, f.styleChanges, f.fontChanges,
                f.paletteChanges);
  }
  const auto median = [&all](auto part) {
    std::vector<double> values;
    for (const SwitchFigures& f : all) values.push_back(part(f));
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
  };
  std::printf("  median: call %.1f ms, frame %.1f ms\n", median([](const SwitchFigures& f) { return f.callMs; }),
              median([](const SwitchFigures& f) { return f.frameMs; }));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  QStringList wanted;
  for (int i = 1; i < argc; ++i) wanted << QString::fromLocal8Bit(argv[i]);
  screenshots::startTourAssets();
  SwitchEventCounter counter;
  qtApp.installEventFilter(&counter);

  struct Scene {
    const char* name;
    const char* email;
    const char* location;
  };
  const Scene scenes[] = {{"admin rides console", test::kDemoAdminEmail, "/admin/rides"},
                          {"admin sellers", test::kDemoAdminEmail, "/admin/sellers"},
                          {"admin home", test::kDemoAdminEmail, "/admin/home"},
                          {"office home", test::kDemoOfficeEmail, "/delivery-office"},
                          {"seller order board", test::kDemoSellerEmail, "/seller/orders"},
                          {"customer home", test::kDemoCustomerEmail, "/customer/home"}};
  struct Step {
    screenshots::LiveLook look;
    const char* name;
  };
  const Step steps[] = {{{false, true}, "theme: to dark"},
                        {{true, true}, "language: to Arabic"},
                        {{true, false}, "theme: to light"},
                        {{false, false}, "language: to English"}};
  for (const Scene& scene : scenes) {
    const QString sceneName = QString::fromLatin1(scene.name);
    if (!wanted.isEmpty() && std::none_of(wanted.begin(), wanted.end(), [&](const QString& w) { return sceneName.contains(w); })) {
      continue;
    }
    QTemporaryDir shots;
    screenshots::DemoUserTour tour(QDir(shots.path()), scene.email);
    std::vector<SwitchFigures> figures;
    tour.run(QString::fromLatin1(scene.location), [&](KivoApp& app, KivoSettingsController& settings) {
      // Many times slower under valgrind: the page's loads end before the first switch.
      if (KIVO_UNDER_VALGRIND()) screenshots::settle(30000);
      for (int round = 0; round < 2; ++round) {
        for (const Step& step : steps) figures.push_back(switchOnce(app, settings, step.look, step.name, counter));
      }
    });
    printFigures(scene.name, figures);
  }
  return 0;
}
