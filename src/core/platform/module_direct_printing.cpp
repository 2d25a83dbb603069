/*
 * Forwards printing requests to the backend that printingBackend() returns, asked for again on
 * every call. A null backend is an ordinary outcome, answered with false, an empty list or no page
 * size. The two printPdf versions differ only in the backend call: one hands over the PDF as a
 * job, the other has its pages printed.
 */
#include "core/platform/module_direct_printing.h"

#include "core/printing/module/printing_backend.h"

namespace kivo {

bool ModuleDirectPrinting::canListPrinters() {
  PrintingBackend* backend = printingBackend();
  return backend && backend->canReachPrintService();
}

QList<ListedPrinter> ModuleDirectPrinting::listPrinters() {
  QList<ListedPrinter> printers;
  PrintingBackend* backend = printingBackend();
  if (!backend) return printers;
  // Backend records are copied field by field, so callers see only ListedPrinter.
  for (const BackendPrinter& printer : backend->listPrinters()) {
    printers.append(ListedPrinter{printer.url, printer.name, printer.isDefault});
  }
  return printers;
}

std::optional<QPageSize> ModuleDirectPrinting::defaultPageSize(const QString& printerUrl) {
  PrintingBackend* backend = printingBackend();
  return backend ? backend->defaultPageSize(printerUrl) : std::nullopt;
}

bool PdfDocumentDirectPrinting::printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) {
  PrintingBackend* backend = printingBackend();
  return backend && backend->sendPdfJob(pdf, jobName, printerUrl);
}

bool PrintEngineDirectPrinting::printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) {
  PrintingBackend* backend = printingBackend();
  return backend && backend->printPdfPages(pdf, BackendPagesJob{printerUrl, jobName, 1});
}

}  // namespace kivo
