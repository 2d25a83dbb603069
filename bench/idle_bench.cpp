// Prints what the program costs while nobody touches it: the whole program (the real root view and
// composition root) over the demo service, signed in as the demo customer on the home and as the
// demo seller on the order board, each left alone for 60 s after 8 s to settle. For each it prints
// the process's CPU time (user and system, every thread, pollers included) over the 60 s, as a share
// of one core, and the paint events per second. The demo service runs as a process of its own
// (kivo_fake_service beside this program), so its work is not counted.
// Usage: kivo_idle_bench [seconds] [home|board]   (60 s and both scenes unless given). Offscreen
// unless QT_QPA_PLATFORM says else. With KIVO_IDLE_TRACE set it also prints each painted widget's
// place (its ancestors' names) and the paints of every second, to find what still runs. Each scene
// also prints how many times Qt warned of a painter or layout fault while it was shown.
#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_data.h"
#include "support/drawing_warnings.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include "../tools/screenshots/live_tour.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kivo;

namespace {

// "Class#objectName" of one object, without the namespace.
QString idlePlace(const QObject* object) {
  return QString::fromLatin1(object->metaObject()->className()).remove(QStringLiteral("kivo::")) + u'#' +
         object->objectName();
}

// Counts the paint events of every widget, and of each kind of widget.
class IdlePaintCounter final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      ++byWidget[QString::fromLatin1(watched->metaObject()->className()) + u' ' + watched->objectName()];
      if (tracing) ++byPlace[idlePlaceOf(watched)];
    }
    return QObject::eventFilter(watched, event);
  }
  void reset() {
    paints = 0;
    byWidget.clear();
    byPlace.clear();
  }
  // The most painted kinds, "name: count" joined by commas.
  QString busiest(int count) const {
    std::vector<std::pair<long, QString>> ranked;
    for (auto it = byWidget.begin(); it != byWidget.end(); ++it) ranked.emplace_back(it.value(), it.key());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList texts;
    for (int i = 0; i < count && i < int(ranked.size()); ++i) {
      texts << QStringLiteral("%1: %2").arg(ranked[std::size_t(i)].second.trimmed()).arg(ranked[std::size_t(i)].first);
    }
    return texts.join(QStringLiteral(", "));
  }
  long paints = 0;
  QHash<QString, long> byWidget;
  bool tracing = false;
  QHash<QString, long> byPlace;

private:
  // "Class name < parent's < ...", up to the window, to tell two widgets of one kind apart.
  static QString idlePlaceOf(QObject* object) {
    QStringList names;
    for (QObject* at = object; at && names.size() < 7; at = at->parent()) {
      names << idlePlace(at);
    }
    return names.join(QStringLiteral(" < "));
  }
};

// The most painted places, one a line.
void printIdlePlaces(const QHash<QString, long>& byPlace, int count) {
  std::vector<std::pair<long, QString>> ranked;
  for (auto it = byPlace.begin(); it != byPlace.end(); ++it) ranked.emplace_back(it.value(), it.key());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int i = 0; i < count && i < int(ranked.size()); ++i) {
    std::printf("    %5ld  %s\n", ranked[std::size_t(i)].first, qPrintable(ranked[std::size_t(i)].second));
  }
}

// Runs the event loop for `ms` without waking in between (QTest::qWait polls every 10 ms).
void idleFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double idleCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct IdleFigures {
  double cpuSeconds = 0;
  double seconds = 0;
  double paintsPerSecond = 0;
  int drawingWarnings = 0;  // while shown, settling included
  QString busiest;
  QHash<QString, long> places;
  struct Step {
    double cpuSeconds;
    long paints;
  };
  std::vector<Step> steps;  // each second's, when tracing
  QStringList running;      // the animations still running, when tracing
  QStringList shadows;      // the panels whose shadow picture was made again while idle, when tracing
  QStringList nested;       // shown widgets drawn through an effect inside another one, when tracing
};

// Every shown widget drawn through an enabled effect with an ancestor drawn through one too, with
// that ancestor and both effects' kinds.
QStringList idleNestedEffects() {
  QStringList nested;
  for (QWidget* widget : QApplication::allWidgets()) {
    const QGraphicsEffect* effect = widget->graphicsEffect();
    if (!effect || !effect->isEnabled() || !widget->isVisible()) continue;
    for (const QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
      const QGraphicsEffect* outerEffect = outer->graphicsEffect();
      if (outerEffect && outerEffect->isEnabled()) {
        nested << QStringLiteral("%1 (%2) inside %3 (%4)")
                      .arg(idlePlace(widget), QString::fromLatin1(effect->metaObject()->className()), idlePlace(outer),
                           QString::fromLatin1(outerEffect->metaObject()->className()));
        break;
      }
    }
  }
  return nested;
}

// How many shadow pictures each panel's shadow has made so far, by its place.
QHash<QString, int> idleShadowsMade() {
  QHash<QString, int> made;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* effect = qobject_cast<KivoShadowEffect*>(widget->graphicsEffect())) {
      made[idlePlace(widget) + u'@' + QString::number(quintptr(widget), 16)] = effect->shadowsMade();
    }
  }
  return made;
}

IdleFigures measureIdle(const char* email, const QString& location, int seconds, IdlePaintCounter& counter) {
  AppInstance::resetForTests();
  AuthTokenStore::resetMemoryForTests();
  auto controller = test::runTask(KivoAppController::create());
  test::runTask(controller->auth()->login(QString::fromLatin1(email), QStringLiteral("demo1234"), true));
  IdleFigures figures;
  test::DrawingWarnings warnings;
  {
    KivoApp app(controller, nullptr, screenshots::tourAppOptions());
    app.setGeometry(0, 0, 1280, 800);
    app.show();
    screenshots::settle(1500);
    app.router()->go(location);
    screenshots::settle(8000);
    counter.reset();
    const QHash<QString, int> shadowsBefore = counter.tracing ? idleShadowsMade() : QHash<QString, int>();
    const double cpuBefore = idleCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    if (counter.tracing) {
      // Second by second, so a lone burst of work shows apart from what runs all the time.
      for (int second = 0; second < seconds; ++second) {
        const double cpuAt = idleCpuSeconds();
        const long paintsAt = counter.paints;
        idleFor(1000);
        figures.steps.push_back({idleCpuSeconds() - cpuAt, counter.paints - paintsAt});
      }
    } else {
      idleFor(seconds * 1000);
    }
    figures.seconds = double(clock.elapsed()) / 1000.0;
    figures.cpuSeconds = idleCpuSeconds() - cpuBefore;
    figures.paintsPerSecond = double(counter.paints) / figures.seconds;
    figures.busiest = counter.busiest(4);
    if (counter.tracing) {
      // What still runs after the wait: every running animation under the window.
      QList<QAbstractAnimation*> animations = qApp->findChildren<QAbstractAnimation*>();
      for (QWidget* widget : QApplication::allWidgets()) {
        animations << widget->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
      }
      for (QAbstractAnimation* animation : animations) {
        if (animation->state() != QAbstractAnimation::Running) continue;
        QStringList place;
        for (QObject* at = animation->parent(); at && place.size() < 6; at = at->parent()) {
          const auto* widget = qobject_cast<QWidget*>(at);
          place << idlePlace(at) + (widget && !widget->isVisible() ? QStringLiteral("(hidden)") : QString());
        }
        figures.running << place.join(QStringLiteral(" < "));
      }
    }
    if (counter.tracing) {
      const QHash<QString, int> shadowsAfter = idleShadowsMade();
      for (auto it = shadowsAfter.begin(); it != shadowsAfter.end(); ++it) {
        const int before = shadowsBefore.value(it.key(), 0);
        if (it.value() != before) figures.shadows << QStringLiteral("%1 +%2").arg(it.key()).arg(it.value() - before);
      }
    }
    if (counter.tracing) figures.nested = idleNestedEffects();
    figures.places = counter.byPlace;
    figures.drawingWarnings = warnings.count();
  }
  test::runTask(controller->auth()->logout());
  screenshots::settle(300);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const QString wantedScene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  test::TempHome home;
  screenshots::startTourAssets();

  QProcess service;
  service.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kivo_fake_service")));
  service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--print-address")});
  service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  service.start();
  if (!service.waitForStarted(10000) || !service.waitForReadyRead(10000)) {
    std::fprintf(stderr, "kivo_idle_bench: the demo service did not start\n");
    return 1;
  }
  const QString apiBaseUrl = QString::fromUtf8(service.readLine()).trimmed();
  screenshots::useDemoService(home.path(), apiBaseUrl);

  IdlePaintCounter counter;
  counter.tracing = !qEnvironmentVariableIsEmpty("KIVO_IDLE_TRACE");
  qtApp.installEventFilter(&counter);
  struct Scene {
    const char* name;
    const char* email;
    const char* location;
  };
  const Scene scenes[] = {{"customer home", test::kDemoCustomerEmail, "/customer/home"},
                          {"seller order board", test::kDemoSellerEmail, "/seller/orders"}};
  for (const Scene& scene : scenes) {
    if (!wantedScene.isEmpty() && !QString::fromLatin1(scene.name).contains(wantedScene)) continue;
    const IdleFigures figures = measureIdle(scene.email, QString::fromLatin1(scene.location), seconds, counter);
    std::printf("%-20s CPU %.3f s over %.1f s = %.2f %% of one core, %.1f paint events/s\n", scene.name,
                figures.cpuSeconds, figures.seconds, 100.0 * figures.cpuSeconds / figures.seconds,
                figures.paintsPerSecond);
    std::printf("  Qt painter and layout warnings: %d\n", figures.drawingWarnings);
    if (!figures.busiest.isEmpty()) std::printf("  most painted: %s\n", qPrintable(figures.busiest));
    if (counter.tracing) {
      printIdlePlaces(figures.places, 25);
      std::printf("  each second (CPU ms/paints):");
      for (const IdleFigures::Step& step : figures.steps) std::printf(" %.0f/%ld", step.cpuSeconds * 1000, step.paints);
      std::printf("\n");
      for (const QString& animation : figures.running) std::printf("  running: %s\n", qPrintable(animation));
      for (const QString& shadow : figures.shadows) std::printf("  shadow made again: %s\n", qPrintable(shadow));
      for (const QString& nested : figures.nested) std::printf("  effect inside an effect: %s\n", qPrintable(nested));
    }
    std::fflush(stdout);
  }
  service.terminate();
  service.waitForFinished(5000);
  return 0;
}
