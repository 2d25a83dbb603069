// kivo_app: prepares the process, opens the window "Brevant Kivo" and runs the engine with the
// application library from the project folder "data" beside the executable.

#include "host/engine_window.h"
#include "host/host_platform.h"
#include "host/window_geometry.h"

#include <kivo/engine/startup_trace.h>

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
  kivo::engine::startupMark("main");
  kivo::host::PrepareProcess();

  // The window is sized for the monitor's DPI by the host itself; Qt's own scaling would apply
  // the factor a second time.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The entry arguments come from the untouched command line, before Qt takes its own options.
  const std::vector<std::string> arguments = kivo::host::GetCommandLineArguments(argc, argv);

  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  kivo::engine::startupMark("application object");

  const std::string folder = kivo::host::ExecutableFolder(kivo::host::ExecutablePath());
  if (!folder.empty()) QDir::setCurrent(QString::fromStdString(folder));
  const char separator = QDir::separator().toLatin1();
  kivo::engine::EngineProject project =
      kivo::engine::EngineProject::fromFolder(QString::fromStdString(kivo::host::ProjectFolder(folder, separator)));
  project.entryArguments = arguments;

  auto window = std::make_unique<kivo::host::EngineWindow>(project);
  if (!window->Create(QStringLiteral("Brevant Kivo"), {10, 10}, {1280, 720})) {
    window.reset();
    kivo::host::FinishProcess();
    return 1;
  }
  window->SetQuitOnClose(true);

  const int code = application.exec();
  kivo::host::FinishProcess();
  window.reset();
  return code;
}
