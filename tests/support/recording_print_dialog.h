#pragma once

#include "core/platform/direct_printing.h"
#include "core/platform/print_dialog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kivo::test {

// The print dialog as the user answers it in a test: every opening is recorded with its job and
// the document laid out for the chosen page; when `chosenQueue` is set the user prints there and
// the bytes go to that queue as the system dialog sends them, otherwise the user cancels.
// Installs itself while it lives.
class RecordingPrintDialog final : public PrintDialogService {
public:
  struct Opening {
    QString jobName;
    QByteArray pdf;  // empty when cancelled
  };

  RecordingPrintDialog() { PrintDialogService::setCurrent(this); }
  ~RecordingPrintDialog() override { PrintDialogService::setCurrent(nullptr); }

  std::optional<QString> chosenQueue;
  std::optional<QPageSize> chosenPage;
  QList<Opening> openings;

  QCoro::Task<bool> printWithDialog(QWidget*, QString jobName, PdfPageLayout layout) override {
    openings.append({jobName, {}});
    if (!chosenQueue) co_return false;
    const QByteArray pdf = co_await layout(chosenPage);
    openings.last().pdf = pdf;
    if (!DirectPrinting::system().printPdf(pdf, jobName, *chosenQueue)) {
      throw std::runtime_error("The chosen printer did not accept the job.");
    }
    co_return true;
  }
};

}  // namespace kivo::test
