#include "core/printing/module/printing_backend.h"

#include "core/platform/app_paths.h"

#include <QDir>
#include <QLibrary>

namespace kivo {

PrintingBackend* printingBackend() {
  static PrintingBackend* backend = nullptr;
  static bool tried = false;
  if (tried) return backend;
  const QString folder = AppPaths::executableDir();
  if (folder.isEmpty()) return nullptr;  // no application yet: try again later
  tried = true;
  // The module stays loaded for the rest of the process (a QLibrary does not unload when destroyed).
  QLibrary module(QDir(folder).filePath(QStringLiteral("data/kivo_printing")));
  if (const auto entry = reinterpret_cast<KivoPrintingBackendFn>(module.resolve(kKivoPrintingBackendSymbol))) {
    backend = entry();
  }
  return backend;
}

}  // namespace kivo
