#include "core/platform/direct_printing.h"

#include <QPrinterInfo>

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
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      printers.append(ListedPrinter{info.printerName(), info.description(), info.isDefault()});
    }
    return printers;
  }

  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
    PrintingBackend* backend = printingBackend();
    return backend && backend->sendPdfJob(pdf, jobName, printerUrl);
  }

  std::optional<QPageSize> defaultPageSize(const QString& printerUrl) override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerUrl);
    if (info.isNull()) return std::nullopt;
    const QPageSize page = info.defaultPageSize();
    if (!page.isValid()) return std::nullopt;
    return page;
  }
};

}  // namespace

DirectPrinting& platformDirectPrinting() {
  static CupsDirectPrinting printing;
  return printing;
}

}  // namespace kivo
