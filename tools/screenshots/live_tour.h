#pragma once

// What the screenshot tours of the whole program share: the four looks reached by live switches
// from English light, waiting for the screen to settle, saving the 1280 x 800 screen, the demo
// service's address in the bundled configuration and the options of a root view that starts no
// platform services.

#include "app/kivo_app.h"
#include "core/config/runtime_config.h"
#include "core/platform/engine_binding.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "support/demo_client_config.h"
#include "support/run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTest>

#include <cstdio>
#include <optional>

namespace kivo::screenshots {

// The output folder and the scenes named on the command line; no scene named means every scene.
struct TourCommandLine {
  QDir out;
  QStringList scenes;
  bool wanted(const char* scene) const { return scenes.isEmpty() || scenes.contains(QLatin1String(scene)); }
};

// Reads "<outDir> [scene...]" and makes the folder; none (after printing the usage) without a folder.
inline std::optional<TourCommandLine> readTourCommandLine(int argc, char** argv, const char* sceneUsage) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <outDir> [%s...]\n", argv[0], sceneUsage);
    return std::nullopt;
  }
  TourCommandLine line{QDir(QString::fromLocal8Bit(argv[1])), {}};
  QDir().mkpath(line.out.path());
  for (int i = 2; i < argc; ++i) line.scenes << QString::fromLocal8Bit(argv[i]);
  return line;
}

// The bundled fonts and the engine over the assets beside the program; returns the assets folder.
inline QString startTourAssets() {
  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  EngineBinding::initForTests(nullptr, assets);
  return assets;
}

struct LiveLook {
  bool arabic;
  bool dark;
  QString suffix() const { return QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light"); }
};

// The looks in the order they are reached from English light, one live switch at a time.
inline constexpr LiveLook kLiveLooks[] = {{false, false}, {false, true}, {true, true}, {true, false}};

inline void settle(int ms = 700) { QTest::qWait(ms); }

// Saves the screen as <name>.png in `out` and prints the file's path.
inline void saveWholeScreen(const QDir& out, const QString& name) {
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString path = out.filePath(name + QStringLiteral(".png"));
  shot.copy(0, 0, 1280, 800).save(path);
  std::printf("%s\n", qPrintable(path));
}

inline void switchLiveLook(KivoSettingsController& settings, const LiveLook& look) {
  test::runTask(settings.setLocalePreference(look.arabic ? KivoLocalePreference::ar : KivoLocalePreference::en));
  test::runTask(settings.setThemePreference(look.dark ? KivoThemePreference::dark : KivoThemePreference::light));
}

// Every shown data table scrolled sideways to its end, where the rows' actions stand.
inline void scrollTablesToTheirEnd() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QWidget* table : top->findChildren<QWidget*>(QStringLiteral("adminDataTable"))) {
      auto* sideways = table->findChild<QScrollArea*>(QStringLiteral("adminSidewaysScroll"), Qt::FindDirectChildrenOnly);
      if (table->isVisible() && sideways) sideways->horizontalScrollBar()->setValue(sideways->horizontalScrollBar()->maximum());
    }
  }
}

inline void closeVisibleDialogs() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
  }
  settle(200);
}

// Points the bundled configuration in `home` at the demo service, with the settings scripts/run.sh
// gives a run over the demo.
inline void useDemoService(const QString& home, const QString& apiBaseUrl) {
  const QString bundle = home + QStringLiteral("/bundle");
  QDir().mkpath(bundle + QStringLiteral("/assets"));
  QFile config(bundle + QStringLiteral("/assets/config.json"));
  if (config.open(QIODevice::WriteOnly)) config.write(test::demoClientConfig(apiBaseUrl));
  config.close();
  RuntimeConfig::setAssetFolder(bundle);
}

// A root view that registers no link scheme, plays no alert and starts neither push nor links.
inline KivoAppOptions tourAppOptions() {
  KivoAppOptions options;
  options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
  options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.startPushService = false;
  options.startLinkHandling = false;
  return options;
}

// The first shown widget of that name and kind in any shown window (dialogs included), or none.
template <typename T>
T* shownWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (T* widget : top->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
  }
  return nullptr;
}

// Clicks the first shown button of that name and lets the screen settle for `wait` ms.
inline void pressShown(const QString& name, int wait = 1500) {
  if (QAbstractButton* button = shownWidget<QAbstractButton>(name)) {
    button->click();
    settle(wait);
  }
}

// Scrolls every shown scroll area to `fraction` of its height (0 the top, 1 the end).
inline void scrollShownPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>()) {
      if (!scroll->isVisible()) continue;
      QScrollBar* bar = scroll->verticalScrollBar();
      bar->setValue(int(bar->maximum() * fraction));
    }
  }
}

}  // namespace kivo::screenshots
