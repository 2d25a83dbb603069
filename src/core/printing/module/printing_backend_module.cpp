// The printing module: data/kivo_printing, loaded by app.so on the first printed document.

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

#ifndef _WIN32
#include <cups/cups.h>
#endif

#include <string>

namespace kivo {
namespace {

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

class ModulePrintingBackend final : public PrintingBackend {
public:
  QByteArray fixUpPdf(const QByteArray& written, double widthPt, double heightPt, const QString& author) override {
    QPDF document;
    document.processMemoryFile("receipt", written.constData(), size_t(written.size()));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
      QPDFObjectHandle object = page.getObjectHandle();
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      const double shift = heightPt - (box.ury - box.lly);
      object.replaceKey("/MediaBox",
                        QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(0, 0, widthPt, heightPt)));
      if (object.hasKey("/CropBox")) object.removeKey("/CropBox");
      if (shift != 0.0) {
        // Fixed decimals in the C locale, as PDF operators are written.
        const std::string move = "1 0 0 1 0 " + QByteArray::number(shift, 'f', 4).toStdString() + " cm\n";
        page.addPageContents(QPDFObjectHandle::newStream(&document, move), true);
      }
    }
    if (!author.isEmpty()) {
      QPDFObjectHandle trailer = document.getTrailer();
      QPDFObjectHandle info = trailer.getKey("/Info");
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
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
  }

  bool canReachPrintService() override {
#ifndef _WIN32
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
#else
    return false;
#endif
  }

  bool sendPdfJob(const QByteArray& pdf, const QString& jobName, const QString& printerUrl) override {
#ifndef _WIN32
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
#else
    Q_UNUSED(pdf);
    Q_UNUSED(jobName);
    Q_UNUSED(printerUrl);
    return false;
#endif
  }

  void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                      std::function<void()> onPrint, QSize area, int windowInset) override {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pdfPreviewDialog"));
    dialog.setWindowTitle(title);
    dialog.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (area.isValid()) {
      const QWidget* window = parent ? parent->window() : nullptr;
      QSize size = area;
      if (window) {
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
      QObject::connect(print, &QPushButton::clicked, &dialog, [&dialog, onPrint] {
        dialog.accept();
        onPrint();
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

extern "C" __attribute__((visibility("default"))) kivo::PrintingBackend* kivo_printing_backend() {
  static kivo::ModulePrintingBackend backend;
  return &backend;
}

static_assert(std::is_same_v<decltype(&kivo_printing_backend), kivo::KivoPrintingBackendFn>);
