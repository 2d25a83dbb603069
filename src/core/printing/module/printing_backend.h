#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace kivo {

// What printing needs of the PDF and print libraries, in a module of its own beside app.so
// (data/kivo_printing), loaded on the first printed document: the PDF viewer, qpdf and the print
// service's client are not loaded at start.
class PrintingBackend {
public:
  virtual ~PrintingBackend() = default;

  // Sets every page of a written PDF to exactly `widthPt` x `heightPt` points, keeps the drawing
  // against the top edge, and fills the author field when `author` is given.
  virtual QByteArray fixUpPdf(const QByteArray& written, double widthPt, double heightPt, const QString& author) = 0;
  // Whether the print scheduler answers.
  virtual bool canReachPrintService() = 0;
  // One job of PDF bytes, without options; true when the printer accepted it.
  virtual bool sendPdfJob(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) = 0;
  // A modal view of PDF bytes, pages only; with `onPrint` it also offers a print action. A valid
  // `area` sizes the dialog, kept `windowInset` pixels inside the parent's window.
  virtual void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                              std::function<void()> onPrint, QSize area, int windowInset) = 0;
};

using KivoPrintingBackendFn = PrintingBackend* (*)();
inline constexpr char kKivoPrintingBackendSymbol[] = "kivo_printing_backend";

// The module's backend, loaded once from beside the executable; null when it cannot be loaded.
PrintingBackend* printingBackend();

}  // namespace kivo
