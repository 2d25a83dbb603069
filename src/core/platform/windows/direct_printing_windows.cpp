#include "core/platform/module_direct_printing.h"

namespace kivo {

// Windows printer drivers take drawn pages: every direct job goes through the print engine.
DirectPrinting& platformDirectPrinting() {
  static PrintEngineDirectPrinting printing;
  return printing;
}

}  // namespace kivo
