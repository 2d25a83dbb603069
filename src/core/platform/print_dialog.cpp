/*
 * Runs a print job from dialog to printer or file as one coroutine. The layout callback runs after
 * the user accepts, since only then is the page size known, and its bytes go either into the
 * chosen PDF file or to the direct printing service.
 */
#include "core/platform/print_dialog.h"

#include "core/platform/direct_printing.h"
#include "core/printing/module/printing_backend.h"
#include "core/widgets/dialog_outcome.h"

#include <QDialog>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace kivo {

namespace {

class SystemPrintDialogService final : public PrintDialogService {
public:
  QCoro::Task<bool> printWithDialog(QWidget* context, QString jobName, PdfPageLayout layout) override {
    PrintingBackend* backend = printingBackend();
    if (!backend) throw std::runtime_error("The system print dialog is not available.");
    // Holds the printer the dialog sets up until the job is handed over.
    const std::unique_ptr<SystemPrintDialog> session = backend->createPrintDialog(
        context ? context->window() : nullptr, jobName);
    // Guarded, because the dialog can be destroyed from elsewhere while the coroutine waits.
    QPointer<QDialog> dialog = session->dialog();
    dialog->setObjectName(QStringLiteral("systemPrintDialog"));
    dialog->setWindowTitle(jobName);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (context) dialog->setLayoutDirection(context->layoutDirection());
    dialog->setModal(true);
    // The outcome is watched before open(), so that no close can slip by unseen.
    auto finished = dialogOutcome(dialog.data());
    dialog->open();
    const int result = co_await std::move(finished);
    if (dialog) dialog->deleteLater();
    if (result != QDialog::Accepted) co_return false;

    // The choices are read from the session, which outlives the closed dialog.
    const std::optional<QPageSize> page = session->pageSize();
    const QByteArray pdf = co_await layout(page);
    const QString file = session->pdfOutputFile();
    if (!file.isEmpty()) {
      // QSaveFile writes to a temporary file and renames it in commit(), so a short write or a
      // failure leaves an existing file of that name as it was.
      QSaveFile out(file);
      if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
        throw std::runtime_error(("Cannot write the file " + file + ": " + out.errorString()).toStdString());
      }
      co_return true;
    }
    if (!DirectPrinting::system().printPdf(pdf, jobName, session->printerName())) {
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

// The service is not owned: it must stay alive until another one or nullptr (the system dialog
// again) is set.
void PrintDialogService::setCurrent(PrintDialogService* service) { g_printDialogOverride = service; }

}  // namespace kivo
