/*
 * Lists the platform packages and runs their registration steps one after another. A step reports
 * failure by throwing; the runner turns that into a log line and a name in the returned list, so
 * the caller learns of it without handling exceptions itself.
 */
#include "app/platform_packages.h"

#include "core/platform/app_paths.h"
#include "core/settings/preferences.h"

#include <QDebug>
#include <QDir>

#include <exception>
#include <stdexcept>

namespace kivo {

std::vector<PlatformPackage> defaultPlatformPackages() {
  // Packages served through host channels need nothing installed here; their services find the
  // host's plugin when they first call it. The others are prepared now.
  const auto nothingToInstall = [] {};
  return {
      {QStringLiteral("file picking"), nothingToInstall},
      {QStringLiteral("file selection"), nothingToInstall},
      {QStringLiteral("local notifications"), nothingToInstall},
      {QStringLiteral("image picking"), nothingToInstall},
      {QStringLiteral("package information"), nothingToInstall},
      {QStringLiteral("platform folders"),
       [] {
         // An empty path throws nothing by itself, so it is turned into an exception to be counted
         // as a failure.
         if (AppPaths::applicationSupportDir().isEmpty()) throw std::runtime_error("no application-support folder");
       }},
      {QStringLiteral("sharing"), nothingToInstall},
      {QStringLiteral("key-value preferences"), [] { Preferences::instance(); }},
      {QStringLiteral("URL launching"), nothingToInstall},
      {QStringLiteral("keeping the display awake"), nothingToInstall},
  };
}

QStringList registerPlatformPackages(const std::vector<PlatformPackage>& packages) {
  QStringList failed;
  for (const PlatformPackage& package : packages) {
    try {
      // An empty function is skipped and not counted as failed; calling it would throw
      // std::bad_function_call and put the package on the list.
      if (package.registerImplementation) package.registerImplementation();
    } catch (const std::exception& error) {
      qDebug().noquote() << "Plugin" << package.name << "threw while registering:" << error.what();
      failed << package.name;
    } catch (...) {
      // A thrown value that is not a std::exception has no what() to log.
      qDebug().noquote() << "Plugin" << package.name << "threw while registering: unknown error";
      failed << package.name;
    }
  }
  return failed;
}

}  // namespace kivo
