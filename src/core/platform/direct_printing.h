#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kivo {

// A printer as the system lists it.
struct ListedPrinter {
  QString url;   // the system's address of the printer (the queue name)
  QString name;  // its display name
  bool isDefault = false;
  bool operator==(const ListedPrinter&) const = default;
};

// The system's printing service: finished PDF documents go to a printer as they are, without a
// dialog and without being laid out again. The calls block until the service answers.
class DirectPrinting {
public:
  virtual ~DirectPrinting() = default;

  // Whether the print scheduler answers, so printers can be listed at all.
  virtual bool canListPrinters() = 0;
  virtual QList<ListedPrinter> listPrinters() = 0;
  // Sends one job of PDF bytes under `jobName`; true when the printer accepted it.
  virtual bool printPdf(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) = 0;
  // The page the printer is set up for; none when the service does not say.
  virtual std::optional<QPageSize> defaultPageSize(const QString& printerUrl) {
    Q_UNUSED(printerUrl);
    return std::nullopt;
  }

  // The platform's service, or the one a test set.
  static DirectPrinting& system();
  static void setSystemOverride(DirectPrinting* printing);
};

// Where a preview stands: a fixed area for the pages, kept `windowInset` pixels inside the edges
// of the parent's window (smaller when the window is). An invalid area keeps the default size.
struct PdfPreviewFrame {
  QSize area;
  int windowInset = 0;
};

// A modal view of PDF bytes, pages only; with `onPrint` it also offers a print action, with
// `onShare` a share action ("Share" / "مشاركة"). Either action closes the view, then runs.
void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                    std::function<void()> onPrint = {}, PdfPreviewFrame frame = {}, std::function<void()> onShare = {});

}  // namespace kivo
