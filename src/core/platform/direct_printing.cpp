#include "core/platform/direct_printing.h"

#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {
DirectPrinting* g_directPrintingOverride = nullptr;
}  // namespace

DirectPrinting& platformDirectPrinting();

DirectPrinting& DirectPrinting::system() {
  return g_directPrintingOverride ? *g_directPrintingOverride : platformDirectPrinting();
}

void DirectPrinting::setSystemOverride(DirectPrinting* printing) { g_directPrintingOverride = printing; }

void showPdfPreview(QWidget* parent, const QByteArray& pdf, const QString& title, bool arabic,
                    std::function<void()> onPrint) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("pdfPreviewDialog"));
  dialog.setWindowTitle(title);
  dialog.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  dialog.resize(520, 760);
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

}  // namespace kivo
