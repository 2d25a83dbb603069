/*
 * Looks up the printing module's factory through one static entry and calls it; an unresolved
 * symbol gives null.
 */
#include "core/printing/module/printing_backend.h"

#include "core/platform/data_module.h"

namespace kivo {

PrintingBackend* printingBackend() {
  static DataModuleEntry entry("kivo_printing", kKivoPrintingBackendSymbol);
  const auto backend = reinterpret_cast<KivoPrintingBackendFn>(entry.resolve());
  return backend ? backend() : nullptr;
}

}  // namespace kivo
