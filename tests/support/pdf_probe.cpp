/*
 * Inspects PDF bytes by writing them to a temporary file and running the poppler command-line
 * tools on it. Probing parses the printed output of pdfinfo and pdftotext into a struct, and
 * rendering has pdftoppm write a PNG. Failures show up as empty or zero fields or as false, not as
 * exceptions.
 */
#include "support/pdf_probe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kivo::test {

namespace {

// A missing program, a run over 30 seconds and a non-zero exit code all give an empty string.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Picks the line that starts with the name: "Pages: 2" gives "2". Without a match the capture is
// empty, which toInt() turns into 0 pages.
QString infoField(const QString& info, const QString& name) {
  const QRegularExpression field(QStringLiteral("^") + name + QStringLiteral(":\\s*(.*)$"), QRegularExpression::MultilineOption);
  return field.match(info).captured(1).trimmed();
}

}  // namespace

PdfProbe probePdf(const QByteArray& pdf) {
  PdfProbe probe;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("probe.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return probe;
  // Closing flushes the buffered bytes, so the tool sees the whole file.
  file.close();
  const QString info = runTool(QStringLiteral("pdfinfo"), {path});
  probe.pages = infoField(info, QStringLiteral("Pages")).toInt();
  probe.title = infoField(info, QStringLiteral("Title"));
  probe.author = infoField(info, QStringLiteral("Author"));
  probe.creator = infoField(info, QStringLiteral("Creator"));
  // "Page size: 595.28 x 841.89 pts" gives a width of 595.28 points, or 210 mm.
  const QRegularExpression size(QStringLiteral("Page size:\\s*([0-9.]+) x ([0-9.]+) pts"));
  const QRegularExpressionMatch match = size.match(info);
  if (match.hasMatch()) probe.pageSizePoints = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
  probe.text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  return probe;
}

bool renderPdfPage(const QByteArray& pdf, const QString& pngPath, int dpi) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return false;
  file.close();
  QString stem = pngPath;
  // pdftoppm adds ".png" itself, so "page.png" is passed as "page"; a path without the suffix
  // gains one.
  if (stem.endsWith(QStringLiteral(".png"))) stem.chop(4);
  QProcess process;
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                             QStringLiteral("-singlefile"), path, stem});
  return process.waitForFinished(30000) && process.exitCode() == 0;
}

}  // namespace kivo::test
