#include "core/platform/direct_printing.h"

#include <QPrinterInfo>

#include <cups/cups.h>

namespace kivo {

namespace {

class CupsDirectPrinting final : public DirectPrinting {
public:
  bool canListPrinters() override {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
  }

  QList<ListedPrinter> listPrinters() override {
    QList<ListedPrinter> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      printers.append(ListedPrinter{info.printerName(), info.description(), info.isDefault()});
    }
    return printers;
  }

  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
    const QByteArray printer = printerUrl.toUtf8();
    const QByteArray title = jobName.toUtf8();
    // No options: the printer prints the finished pages with its own settings.
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(), 0, nullptr);
    if (jobId <= 0) return false;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
      return false;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
      cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
      return false;
    }
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) == IPP_STATUS_OK;
  }
};

}  // namespace

DirectPrinting& platformDirectPrinting() {
  static CupsDirectPrinting printing;
  return printing;
}

}  // namespace kivo
