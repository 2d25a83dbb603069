// kivo_dashboard_notifier: announces a seller's or an administrator's new orders and notifications
// while Brevant Kivo is closed. "--watchdog --config <file>" keeps one notifier running while the
// configuration is enabled; "--notifier --config <file>" polls the service. Each mode runs once
// per login session (a lock in XDG_RUNTIME_DIR); of the application it reads only the configuration
// and the bundled fonts, and it opens an announced page by starting kivo_app beside it.

#include "core/notifications/dashboard_notifier_core.h"
#include "core/notifications/dashboard_notifier_files.h"
#include "core/notifications/linux/dashboard_notifier_locks.h"
#include "core/platform/protected_store.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "dashboard_notifier/desktop_notifier_effects.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

using namespace kivo;

constexpr std::chrono::seconds kWatchdogPause{30};

struct Arguments {
  bool watchdog = false;
  bool notifier = false;
  QString config;
};

Arguments parse(const QStringList& args) {
  Arguments parsed;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--watchdog")) parsed.watchdog = true;
    if (args.at(i) == QLatin1String("--notifier")) parsed.notifier = true;
    if (args.at(i) == QLatin1String("--config") && i + 1 < args.size()) parsed.config = args.at(++i);
  }
  return parsed;
}

QString logPathBeside(const QString& config) {
  return QDir(QFileInfo(config).absolutePath()).filePath(QStringLiteral("dashboard_notifier.log"));
}

void log(const QString& config, const QString& message) {
  dashboard_notifier::appendLogLine(logPathBeside(config), QDateTime::currentDateTime(), message);
}

bool configEnabled(const QString& config) {
  const std::optional<Json> json = dashboard_notifier::readJsonFile(config);
  return json && DashboardNotifierConfig::fromJson(*json).enabled;
}

int runWatchdog(int argc, char** argv, const QString& config) {
  QCoreApplication app(argc, argv);
  if (dashboard_notifier_locks::holdLock(dashboard_notifier_locks::watchdogLockPath()) < 0) return 0;
  auto round = [config] {
    if (!configEnabled(config)) {
      log(config, QStringLiteral("watchdog exiting because notifier is disabled"));
      QCoreApplication::exit(0);
      return;
    }
    if (dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::notifierLockPath())) return;
    QProcess starter;
    starter.setProgram(QCoreApplication::applicationFilePath());
    starter.setArguments({QStringLiteral("--notifier"), QStringLiteral("--config"), config});
    starter.setStandardInputFile(QProcess::nullDevice());
    starter.setStandardOutputFile(QProcess::nullDevice());
    starter.setStandardErrorFile(QProcess::nullDevice());
    if (starter.startDetached()) {
      log(config, QStringLiteral("watchdog started helper"));
    } else {
      log(config, QStringLiteral("watchdog start helper failed: ") + starter.errorString());
    }
  };
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, round);
  timer.start(kWatchdogPause);
  QTimer::singleShot(0, round);
  return app.exec();
}

int runNotifier(int argc, char** argv, const QString& config) {
  // Without a display the notifier still polls and notifies; only its windows stay unseen.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  app.setApplicationName(QStringLiteral("kivo"));
  if (dashboard_notifier_locks::holdLock(dashboard_notifier_locks::notifierLockPath()) < 0) return 0;
  // The program's fonts, from its project folder beside this program, for the order alert window.
  registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));
  DesktopNotifierEffects effects;
  DashboardNotifierCoreOptions options;
  options.configPath = config;
  options.effects = &effects;
  DashboardNotifierCore core(std::move(options));
  [](DashboardNotifierCore* core) -> QCoro::Task<void> {
    // The token's key comes from the keyring (or the user's key file) once, before the first cycle.
    co_await ProtectedStore::instance().prepare();
    core->start();
  }(&core);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const Arguments parsed = parse(args);
  if (parsed.config.isEmpty() || parsed.watchdog == parsed.notifier) return 2;
  const QString config = QFileInfo(parsed.config).absoluteFilePath();
  if (parsed.watchdog) return runWatchdog(argc, argv, config);
  return runNotifier(argc, argv, config);
}
