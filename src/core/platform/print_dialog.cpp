#include "core/platform/print_dialog.h"

#include "core/platform/direct_printing.h"
#include "core/widgets/dialog_outcome.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace kivo {

namespace {

class SystemPrintDialogService final : public PrintDialogService {
public:
  QCoro::Task<bool> printWithDialog(QWidget* context, QString jobName, PdfPageLayout layout) override {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("systemPrintDialog"));
    dialog->setWindowTitle(jobName);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (context) dialog->setLayoutDirection(context->layoutDirection());
    dialog->setModal(true);
    auto finished = dialogOutcome(dialog.data());
    dialog->open();
    const int result = co_await std::move(finished);
    if (dialog) dialog->deleteLater();
    if (result != QDialog::Accepted) co_return false;

    const std::optional<QPageSize> page = printer->pageLayout().pageSize();
    const QByteArray pdf = co_await layout(page);
    const QString file = printer->outputFileName();
    if (printer->outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
      QSaveFile out(file);
      if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
        throw std::runtime_error(("Cannot write the file " + file + ": " + out.errorString()).toStdString());
      }
      co_return true;
    }
    if (!DirectPrinting::system().printPdf(pdf, jobName, printer->printerName())) {
      throw std::runtime_error("The chosen printer did not accept the job.");
    }
    co_return true;
  }
};

PrintDialogService* g_printDialogOverride = nullptr;

}  // namespace

PrintDialogService& PrintDialogService::current() {
  static SystemPrintDialogService system;
  return g_printDialogOverride ? *g_printDialogOverride : system;
}

void PrintDialogService::setCurrent(PrintDialogService* service) { g_printDialogOverride = service; }

}  // namespace kivo
