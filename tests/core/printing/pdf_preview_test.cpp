/*
 * Builds small receipt PDFs in memory, then checks the bytes through a probe and through the
 * preview dialog. The receipt tests look at page count, size, author and text. The dialog tests
 * queue a zero-delay timer before calling showPdfPreview: the callback runs while the dialog is
 * up, finds it among the top-level widgets by object name, notes what it offers and clicks a
 * button. The checks after the call read what that callback stored.
 */
#include "core/platform/direct_printing.h"
#include "core/printing/receipt_document.h"

#include "support/pdf_probe.h"

#include <QApplication>
#include <QDir>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// heightMm is the estimate given to the page, not a promise: more lines than fit make the built
// page taller. The font folder is set before building and comes from KIVO_TEST_BIN_DIR.
QByteArray sampleDocument(double heightMm, int lines) {
  pdf::setReceiptFontAssetsFolder(
      QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath(QStringLiteral("data/kivo_assets")));
  std::vector<pdf::Node> rows;
  for (int i = 0; i < lines; ++i) rows.push_back(pdf::text(QString("Line %1").arg(i + 1), pdf::TextStyle{12}));
  pdf::PageSpec page;
  page.widthMm = 58;
  page.heightMm = heightMm;
  page.info = pdf::DocumentInfo{"Title", "Creator", "Author"};
  return pdf::buildOnePagePdf(page, pdf::column(std::move(rows)));
}

TEST(OnePagePdf, KeepsTheEstimateWhileTheContentFitsAndGrowsBeyondIt) {
  const test::PdfProbe fits = test::probePdf(sampleDocument(100.3, 3));
  EXPECT_EQ(fits.pages, 1);
  EXPECT_NEAR(fits.widthMm(), 58.0, 0.005);
  EXPECT_NEAR(fits.heightMm(), 100.3, 0.005);  // exact, not whole points
  EXPECT_EQ(fits.author, "Author");
  const test::PdfProbe tall = test::probePdf(sampleDocument(50, 60));
  EXPECT_EQ(tall.pages, 1);
  EXPECT_GT(tall.heightMm(), 200);
  EXPECT_TRUE(tall.text.contains("Line 1\n"));
  EXPECT_TRUE(tall.text.contains("Line 60"));
}

TEST(PdfPreview, ShowsThePagesAndOffersThePrintAction) {
  const QByteArray pdf = sampleDocument(80, 2);
  // -1 left at the end means the timer met no dialog; -2 means the dialog had no view or no
  // document.
  int pages = -1;
  bool printed = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "pdfPreviewDialog") continue;
      auto* view = widget->findChild<QPdfView*>("pdfPreviewView");
      pages = view && view->document() ? view->document()->pageCount() : -2;
      widget->findChild<QPushButton*>("pdfPreviewPrint")->click();
    }
  });
  showPdfPreview(nullptr, pdf, "Preview", false, [&] { printed = true; });
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(printed);
}

TEST(PdfPreview, OffersTheShareActionOnlyWhenGiven) {
  const QByteArray pdf = sampleDocument(80, 2);
  bool shareOffered = true;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "pdfPreviewDialog") continue;
      shareOffered = widget->findChild<QPushButton*>("pdfPreviewShare") != nullptr;
      widget->findChild<QPushButton*>("pdfPreviewClose")->click();
    }
  });
  showPdfPreview(nullptr, pdf, "Preview", false);
  EXPECT_FALSE(shareOffered);

  bool shared = false;
  bool printOffered = true;
  // A new timer is needed for the second dialog, as a single shot fires once.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "pdfPreviewDialog") continue;
      printOffered = widget->findChild<QPushButton*>("pdfPreviewPrint") != nullptr;
      widget->findChild<QPushButton*>("pdfPreviewShare")->click();
    }
  });
  showPdfPreview(nullptr, pdf, "Preview", false, {}, {}, [&] { shared = true; });
  EXPECT_FALSE(printOffered);
  EXPECT_TRUE(shared);
}

}  // namespace
}  // namespace kivo
