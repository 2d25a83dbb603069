#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kivo {

// The operating-system steps the self-update needs, replaceable so the decisions above them can
// be tested on any platform. system() binds the real ones of this platform.
struct AppUpdatePlatform {
  // Whether the downloaded Windows installer can run here at all.
  bool installerSupported = false;
  std::function<qint64()> processId;
  std::function<QString()> executablePath;
  // Starts a program with an argument vector, detached (never through a shell).
  std::function<bool(const QString& program, const QStringList& arguments, const QString& workingDir)> startDetached;
  // Hands a file to the Windows shell to run interactively.
  std::function<bool(const QString& path)> openWithShell;
  // Empty when the file's code signature names `publisher` and is trusted; else the failed check.
  std::function<QString(const QString& path, const QString& publisher)> verifySignature;
  // Ends the application with exit code 0.
  std::function<void()> quitApplication;

  static AppUpdatePlatform system();
};

}  // namespace kivo
