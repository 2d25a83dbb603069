/*
 * Keeps the module entry in a function-local static, and calls the resolved symbol to get the
 * table.
 */
#include "core/platform/linux/protected_crypto_api.h"

#include "core/platform/data_module.h"

namespace kivo {

const ProtectedCryptoApi* protectedCryptoApi() {
  static DataModuleEntry entry("kivo_protected_crypto", kKivoProtectedCryptoApiSymbol);
  const auto api = reinterpret_cast<KivoProtectedCryptoApiFn>(entry.resolve());
  return api ? api() : nullptr;
}

}  // namespace kivo
