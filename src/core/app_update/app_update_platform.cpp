#include "core/app_update/app_update_platform.h"

#include "core/app_update/windows_updater.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kivo {

namespace {
// Bounds the normal quit: the updater waits for this process, so a shutdown that hangs must not
// hold the update back.
constexpr std::chrono::seconds kHardExitAfter{5};

void quitForUpdate() {
  std::thread([] {
    std::this_thread::sleep_for(kHardExitAfter);
    std::_Exit(0);
  }).detach();
  QCoreApplication::exit(0);
}
}  // namespace

AppUpdatePlatform AppUpdatePlatform::system() {
  AppUpdatePlatform platform;
  platform.installerSupported = windows_updater::installerSupported();
  platform.processId = [] { return static_cast<qint64>(windows_updater::currentProcessId()); };
  platform.executablePath = [] { return QString::fromStdString(windows_updater::currentExecutablePath()); };
  platform.startDetached = [](const QString& program, const QStringList& arguments, const QString& workingDir) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) list.push_back(argument.toStdString());
    return windows_updater::startDetached(program.toStdString(), list, workingDir.toStdString());
  };
  platform.openWithShell = [](const QString& path) { return windows_updater::openWithShell(path.toStdString()); };
  platform.verifySignature = [](const QString& path, const QString& publisher) {
    return QString::fromStdString(windows_updater::verifyCodeSignature(path.toStdString(), publisher.toStdString()));
  };
  platform.quitApplication = quitForUpdate;
  return platform;
}

}  // namespace kivo
