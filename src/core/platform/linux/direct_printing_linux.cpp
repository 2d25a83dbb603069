#include "core/platform/direct_printing.h"

#include "core/printing/module/printing_backend.h"

namespace kivo {

namespace {

class CupsDirectPrinting final : public DirectPrinting {
public:
  bool canListPrinters() override {
    PrintingBackend* backend = printingBackend();
    return backend && backend->canReachPrintService();
  }

  QList<ListedPrinter> listPrinters() override {
    QList<ListedPrinter> printers;
    PrintingBackend* backend = printingBackend();
    if (!backend) return printers;
    for (const BackendPrinter& printer : backend->listPrinters()) {
      printers.append(ListedPrinter{printer.url, printer.name, printer.isDefault});
    }
    return printers;
  }

  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
    PrintingBackend* backend = printingBackend();
    return backend && backend->sendPdfJob(pdf, jobName, printerUrl);
  }

  std::optional<QPageSize> defaultPageSize(const QString& printerUrl) override {
    PrintingBackend* backend = printingBackend();
    return backend ? backend->defaultPageSize(printerUrl) : std::nullopt;
  }
};

}  // namespace

DirectPrinting& platformDirectPrinting() {
  static CupsDirectPrinting printing;
  return printing;
}

}  // namespace kivo
