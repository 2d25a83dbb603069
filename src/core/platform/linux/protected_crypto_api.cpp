#include "core/platform/linux/protected_crypto_api.h"

#include "core/platform/app_paths.h"

#include <QDir>
#include <QLibrary>

namespace kivo {

const ProtectedCryptoApi* protectedCryptoApi() {
  static const ProtectedCryptoApi* api = nullptr;
  static bool tried = false;
  if (tried) return api;
  const QString folder = AppPaths::executableDir();
  if (folder.isEmpty()) return nullptr;  // no application yet: try again later
  tried = true;
  // The module stays loaded for the rest of the process (a QLibrary does not unload when destroyed).
  QLibrary module(QDir(folder).filePath(QStringLiteral("data/kivo_protected_crypto")));
  if (const auto entry = reinterpret_cast<KivoProtectedCryptoApiFn>(module.resolve(kKivoProtectedCryptoApiSymbol))) {
    api = entry();
  }
  return api;
}

}  // namespace kivo
