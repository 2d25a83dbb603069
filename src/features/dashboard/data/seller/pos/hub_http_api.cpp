/*
 * Hands out the hub server's table of HTTP calls from a module that is resolved at run time.
 */
#include "features/dashboard/data/seller/pos/hub_http_api.h"

#include "core/platform/data_module.h"

namespace kivo {

const HubHttpApi* hubHttpApi() {
  static DataModuleEntry entry("kivo_hub_http", kKivoHubHttpApiSymbol);
  const auto api = reinterpret_cast<KivoHubHttpApiFn>(entry.resolve());
  return api ? api() : nullptr;
}

}  // namespace kivo
