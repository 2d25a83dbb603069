#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kivo {

// Lays a document out for the page a printer offers (none: the layout's own page) and gives its
// PDF bytes.
using PdfPageLayout = std::function<QCoro::Task<QByteArray>(std::optional<QPageSize>)>;

// The system print dialog for finished PDF documents. It opens without blocking the event loop;
// when the user prints, the document is laid out for the chosen printer's page and those same PDF
// bytes go to the chosen queue (or to the chosen file when printing to a file).
class PrintDialogService {
public:
  virtual ~PrintDialogService() = default;

  // Completes when the dialog is closed: true when the user printed, false when cancelled (or the
  // dialog went away unanswered). A failure to lay out or to hand the job over is raised.
  virtual QCoro::Task<bool> printWithDialog(QWidget* context, QString jobName, PdfPageLayout layout) = 0;

  // The system dialog, or the one a test set.
  static PrintDialogService& current();
  static void setCurrent(PrintDialogService* service);
};

}  // namespace kivo
