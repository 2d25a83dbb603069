#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kivo {

// A printer as the print service lists it (the module is built as C++17: plain members only).
struct BackendPrinter {
  QString url;   // the queue name
  QString name;  // its display name
  bool isDefault = false;
};

// A job for the print engine: the printer, the name the print queue shows and the copies.
struct BackendPagesJob {
  QString printer;
  QString documentName;
  int copies = 1;
};

// The system print dialog of one job with the printer it sets up.
class SystemPrintDialog {
public:
  virtual ~SystemPrintDialog() = default;
  // The dialog itself, not yet shown; its owner deletes it.
  virtual QDialog* dialog() const = 0;
  // What the user chose, read once the dialog was accepted.
  virtual std::optional<QPageSize> pageSize() const = 0;
  virtual QString printerName() const = 0;
  // The chosen file when printing to a PDF file, else empty.
  virtual QString pdfOutputFile() const = 0;
};

// What printing needs of the PDF and print libraries, in a module of its own beside app.so
// (data/kivo_printing), loaded on the first printed document or printer list: the PDF viewer,
// qpdf, Qt's print support and the print service's client are not loaded at start.
class PrintingBackend {
public:
  virtual ~PrintingBackend() = default;

  // Sets every page of a written PDF to exactly `widthPt` x `heightPt` points, keeps the drawing
  // against the top edge, and fills the author field when `author` is given.
  virtual QByteArray fixUpPdf(const QByteArray& written, double widthPt, double heightPt, const QString& author) = 0;
  // Whether the print service answers (the CUPS scheduler, the Windows spooler).
  virtual bool canReachPrintService() = 0;
  // One job of PDF bytes handed to the print service as a finished document, without options;
  // true when the printer accepted it. Where the service takes no PDF documents (Windows) always
  // false: printPdfPages prints there.
  virtual bool sendPdfJob(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) = 0;
  // One job through the system's print engine: each page of the PDF is drawn as it is, on a page
  // of its own size from its top left corner, neither scaled nor given margins, at up to the
  // printer's resolution. True when the printer accepted every page.
  virtual bool printPdfPages(const QByteArray& pdf, const BackendPagesJob& job) = 0;
  // A modal view of PDF bytes, pages only; with `onPrint` it also offers a print action, with
  // `onShare` a share action. A valid `area` sizes the dialog, kept `windowInset` pixels inside
  // the parent's window.
  virtual void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                              std::function<void()> onPrint, QSize area, int windowInset,
                              std::function<void()> onShare) = 0;
  // The printers the system lists, the default one marked.
  virtual QList<BackendPrinter> listPrinters() = 0;
  // A printer's default page; none when the printer or its page is unknown.
  virtual std::optional<QPageSize> defaultPageSize(const QString& printerUrl) = 0;
  // The system print dialog for `jobName` over `parent`, at high resolution.
  virtual std::unique_ptr<SystemPrintDialog> createPrintDialog(QWidget* parent, const QString& jobName) = 0;
};

using KivoPrintingBackendFn = PrintingBackend* (*)();
inline constexpr char kKivoPrintingBackendSymbol[] = "kivo_printing_backend";

// The module's backend, loaded once from beside the executable; null when it cannot be loaded.
PrintingBackend* printingBackend();

}  // namespace kivo
