/*
 * Hands callers the printing service in use, the override if one is set and otherwise the
 * platform's, and forwards PDF previews to the printing backend.
 */
#include "core/platform/direct_printing.h"

#include "core/printing/module/printing_backend.h"

namespace kivo {

namespace {
// Not owned: whoever sets it clears it with nullptr before destroying the object.
DirectPrinting* g_directPrintingOverride = nullptr;
}  // namespace

DirectPrinting& platformDirectPrinting();

DirectPrinting& DirectPrinting::system() {
  return g_directPrintingOverride ? *g_directPrintingOverride : platformDirectPrinting();
}

void DirectPrinting::setSystemOverride(DirectPrinting* printing) { g_directPrintingOverride = printing; }

void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                    std::function<void()> onPrint, PdfPreviewFrame frame, std::function<void()> onShare) {
  // Without a backend nothing is shown and neither callback runs.
  if (PrintingBackend* backend = printingBackend()) {
    backend->showPdfPreview(parent, pdf, title, arabic, std::move(onPrint), frame.area, frame.windowInset, std::move(onShare));
  }
}

}  // namespace kivo
