#pragma once

#include "core/platform/direct_printing.h"

namespace kivo {

// Direct printing through the printing module: its printer list, default pages and print
// service. The two forms differ in how a job reaches the printer; each platform chooses one in
// its linux/ or windows/ file.
class ModuleDirectPrinting : public DirectPrinting {
public:
  bool canListPrinters() override;
  QList<ListedPrinter> listPrinters() override;
  std::optional<QPageSize> defaultPageSize(const QString& printerUrl) override;
};

// Where the print service takes finished PDF documents (the CUPS scheduler): the bytes go to the
// queue as they are, without options.
class PdfDocumentDirectPrinting final : public ModuleDirectPrinting {
public:
  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override;
};

// Where it takes none (the Windows spooler, whose printer drivers take drawn pages): the pages are
// drawn through the system's print engine, each as it is on a page of its own size, as one job on
// the chosen printer under the job name, one copy.
class PrintEngineDirectPrinting final : public ModuleDirectPrinting {
public:
  bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override;
};

}  // namespace kivo
