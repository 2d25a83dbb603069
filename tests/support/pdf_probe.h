#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace kivo::test {

// What poppler-utils read from PDF bytes.
struct PdfProbe {
  int pages = 0;
  QSizeF pageSizePoints;  // of the first page
  QString title;
  QString author;
  QString creator;
  QString text;  // pdftotext -layout

  double widthMm() const { return pageSizePoints.width() * 25.4 / 72.0; }
  double heightMm() const { return pageSizePoints.height() * 25.4 / 72.0; }
};

// Runs pdfinfo and pdftotext over the bytes; pages is 0 when they cannot read them.
PdfProbe probePdf(const QByteArray& pdf);
// Renders the first page to a PNG file (pdftoppm) at `dpi`; false when that fails.
bool renderPdfPage(const QByteArray& pdf, const QString& pngPath, int dpi = 200);

}  // namespace kivo::test
