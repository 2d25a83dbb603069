#include "core/platform/module_direct_printing.h"

namespace kivo {

// The CUPS scheduler prints PDF documents itself.
DirectPrinting& platformDirectPrinting() {
  static PdfDocumentDirectPrinting printing;
  return printing;
}

}  // namespace kivo
