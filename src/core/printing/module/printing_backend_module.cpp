// The printing module: data/kivo_printing, loaded by the application on the first printed document.

#include "core/printing/module/printing_backend.h"

#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

// The modern smart-pointer interface of qpdf, without its transition warning.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "core/printing/module/print_service.h"

#include <QPainter>

#include <algorithm>
#include <string>

namespace kivo {
namespace {

// The dialog writes the user's choices straight into m_printer, which is why the getters read the
// printer and not the dialog. It holds a bare pointer to that printer, so this object must outlive
// any use of the dialog. The QPointer turns null once the dialog's owner has deleted it, while the
// other getters keep working.
class ModuleSystemPrintDialog final : public SystemPrintDialog {
public:
  ModuleSystemPrintDialog(QWidget* parent, const QString& jobName)
      : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setDocName(jobName);
    m_dialog = new QPrintDialog(m_printer.get(), parent);
  }
  QDialog* dialog() const override { return m_dialog.data(); }
  std::optional<QPageSize> pageSize() const override { return m_printer->pageLayout().pageSize(); }
  QString printerName() const override { return m_printer->printerName(); }
  QString pdfOutputFile() const override {
    return m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : QString();
  }

private:
  std::unique_ptr<QPrinter> m_printer;
  QPointer<QPrintDialog> m_dialog;
};

// The resolution pages are drawn at: the printer's, up to what a receipt's fine print needs (a
// page at 1200 dpi would take hundreds of megabytes).
int renderDpi(const QPrinter& printer) { return std::min(printer.resolution(), 300); }

// Holds no state between calls: each method opens the PDF or looks up the printer it needs, so one
// shared instance is enough.
class ModulePrintingBackend final : public PrintingBackend {
public:
  QByteArray fixUpPdf(const QByteArray& written, double widthPt, double heightPt, const QString& author) override {
    QPDF document;
    // qpdf reads from these bytes without copying them, so `written` has to stay alive until the
    // writer is done; the first argument is just a label for error messages.
    document.processMemoryFile("receipt", written.constData(), size_t(written.size()));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
      QPDFObjectHandle object = page.getObjectHandle();
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      // The y axis of a PDF points up, so a changed height opens or closes space at the top. With
      // a box from 0 to 301 and a wanted height of 300.6 the shift is -0.4, which brings the
      // drawing's top from 301 down to 300.6. The old box must be read before it is replaced
      // below.
      const double shift = heightPt - (box.ury - box.lly);
      object.replaceKey("/MediaBox",
                        QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(0, 0, widthPt, heightPt)));
      // A crop box kept from the old size would still decide what viewers show, whatever the new
      // media box says.
      if (object.hasKey("/CropBox")) object.removeKey("/CropBox");
      if (shift != 0.0) {
        // Fixed decimals in the C locale, as PDF operators are written.
        const std::string move = "1 0 0 1 0 " + QByteArray::number(shift, 'f', 4).toStdString() + " cm\n";
        // `true` puts the stream before the page's existing contents, so the matrix applies to
        // everything drawn after it.
        page.addPageContents(QPDFObjectHandle::newStream(&document, move), true);
      }
    }
    if (!author.isEmpty()) {
      QPDFObjectHandle trailer = document.getTrailer();
      QPDFObjectHandle info = trailer.getKey("/Info");
      // A file without an information dictionary gets a new one, made indirect because the trailer
      // has to refer to it by reference.
      if (!info.isDictionary()) {
        info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
      }
      info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
    }
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // This constructor copies the bytes, so the result outlives the writer's buffer.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
  }

  bool canReachPrintService() override { return print_service::answers(); }

  bool sendPdfJob(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
    return print_service::sendPdfDocument(pdf.constData(), size_t(pdf.size()), jobName.toStdString(),
                                          printerUrl.toStdString());
  }

  // Renders the pages to images one at a time and paints them into a single print job. An
  // unreadable or empty PDF and an unknown printer return false before a job is started.
  bool printPdfPages(const QByteArray& pdf, const BackendPagesJob& job) override {
    QBuffer buffer;
    buffer.setData(pdf);
    // The document reads from this buffer while pages are rendered, so the buffer is declared
    // first and destroyed after it.
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(job.printer);
    if (!printer.isValid()) return false;
    printer.setDocName(job.documentName);
    printer.setCopyCount(job.copies);
    // Puts the origin at the corner of the paper instead of the corner of the printable area.
    printer.setFullPage(true);
    const auto usePageOf = [&](int page) {
      printer.setPageLayout(QPageLayout(
          QPageSize(document.pagePointSize(page), QPageSize::Point, QString(), QPageSize::ExactMatch),
          QPageLayout::Portrait, QMarginsF()));
    };
    // The first page opens with painter.begin(), so its size must be set before that; later pages
    // get theirs before newPage().
    usePageOf(0);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool drawn = true;
    for (int page = 0; drawn && page < document.pageCount(); ++page) {
      if (page > 0) {
        usePageOf(page);
        drawn = printer.newPage();
        if (!drawn) break;
      }
      const QSizeF points = document.pagePointSize(page);
      // The image is made at the capped resolution and stretched to device units. A page of 72 x
      // 144 points on a 600 dpi printer is rendered at 300 x 600 pixels and drawn over 600 x 1200
      // units, so its printed size stays exact.
      const QImage image = document.render(page, (points * renderDpi(printer) / 72.0).toSize());
      drawn = !image.isNull();
      if (drawn) painter.drawImage(QRectF(QPointF(0, 0), points * printer.resolution() / 72.0), image);
    }
    // A job cut short is withdrawn rather than printed in part.
    if (!drawn) printer.abort();
    const bool ended = painter.end();
    // Closing the painter can fail too, and the printer may report an error after the last page,
    // so all three are checked.
    return drawn && ended && printer.printerState() != QPrinter::Error;
  }

  // Runs modally and returns once the dialog has closed, which keeps the local dialog, buffer and
  // document alive while the view and the buttons use them.
  void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                      std::function<void()> onPrint, QSize area, int windowInset,
                      std::function<void()> onShare) override {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pdfPreviewDialog"));
    dialog.setWindowTitle(title);
    dialog.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (area.isValid()) {
      const QWidget* window = parent ? parent->window() : nullptr;
      QSize size = area;
      if (window) {
        // The window's frame limits the wanted size: a 1000 x 800 window with an inset of 20
        // leaves 960 x 760, so an area of 1200 x 600 becomes 960 x 600. In a very small window the
        // floor of 200 x 200 wins over the inset.
        const QRect frame = window->geometry().adjusted(windowInset, windowInset, -windowInset, -windowInset);
        size = area.boundedTo(frame.size()).expandedTo(QSize(200, 200));
        dialog.resize(size);
        dialog.move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
      } else {
        dialog.resize(size);
      }
    } else {
      dialog.resize(520, 760);
    }
    auto* layout = new QVBoxLayout(&dialog);
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    auto* view = new QPdfView(&dialog);
    view->setObjectName(QStringLiteral("pdfPreviewView"));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setDocument(&document);
    layout->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    if (onPrint) {
      QPushButton* print = buttons->addButton(arabic ? QStringLiteral("طباعة") : QStringLiteral("Print"),
                                              QDialogButtonBox::AcceptRole);
      print->setObjectName(QStringLiteral("pdfPreviewPrint"));
      // accept() hides the preview first, so whatever the callback opens does not stand behind it.
      // The callback still runs inside this click handler, before exec() returns.
      QObject::connect(print, &QPushButton::clicked, &dialog, [&dialog, onPrint] {
        dialog.accept();
        onPrint();
      });
    }
    if (onShare) {
      QPushButton* share = buttons->addButton(arabic ? QStringLiteral("مشاركة") : QStringLiteral("Share"),
                                              QDialogButtonBox::ActionRole);
      share->setObjectName(QStringLiteral("pdfPreviewShare"));
      QObject::connect(share, &QPushButton::clicked, &dialog, [&dialog, onShare] {
        dialog.accept();
        onShare();
      });
    }
    QPushButton* close = buttons->addButton(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("pdfPreviewClose"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
  }

  QList<BackendPrinter> listPrinters() override {
    QList<BackendPrinter> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      // The first field is the name defaultPageSize looks up and printPdfPages selects the printer
      // by.
      printers.append(BackendPrinter{info.printerName(), info.description(), info.isDefault()});
    }
    return printers;
  }

  std::optional<QPageSize> defaultPageSize(const QString& printerUrl) override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerUrl);
    if (info.isNull()) return std::nullopt;
    const QPageSize page = info.defaultPageSize();
    if (!page.isValid()) return std::nullopt;
    return page;
  }

  std::unique_ptr<SystemPrintDialog> createPrintDialog(QWidget* parent, const QString& jobName) override {
    return std::make_unique<ModuleSystemPrintDialog>(parent, jobName);
  }
};

}  // namespace
}  // namespace kivo

// C linkage keeps the symbol name unmangled, so the loader finds it by its plain string, and the
// visibility attribute exports it. The instance belongs to the module; callers must not delete it.
extern "C" __attribute__((visibility("default"))) kivo::PrintingBackend* kivo_printing_backend() {
  static kivo::ModulePrintingBackend backend;
  return &backend;
}

// The loader casts the looked-up address without any check, so a changed signature has to stop the
// build here.
static_assert(std::is_same_v<decltype(&kivo_printing_backend), kivo::KivoPrintingBackendFn>);
