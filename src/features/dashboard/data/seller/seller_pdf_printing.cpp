/*
 * Sends finished PDF bytes to a printer and can keep an archive copy of them. Printing runs in a
 * fixed order: archive, check that printers can be listed, choose one, hand over the job; a
 * failure at one step stops the later ones. The remaining functions work out which printer address
 * an order or a section should use, and that address is then matched against the listed printers.
 */
#include "features/dashboard/data/seller/seller_pdf_printing.h"

#include "core/platform/app_paths.h"
#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace kivo {

QString printedReceiptArchiveFolder() {
  return QDir(QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("seller_pos")))
      .filePath(QStringLiteral("printed_receipts"));
}

QString printedReceiptArchiveName(const QString& fileName) {
  static const QRegularExpression pathMarks(QStringLiteral(R"([<>:"/\\|?*]+)"));
  static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
  QString name = fileName.trimmed();
  // Marks go before blanks, and the two passes do not join their underscores: "a / b" becomes "a _
  // b" and then "a___b".
  name.replace(pathMarks, QStringLiteral("_"));
  name.replace(blanks, QStringLiteral("_"));
  return name;
}

// The bytes and the name are taken by value, so the coroutine owns them however long the caller's
// own objects live.
QCoro::Task<void> savePrintedPdfArchive(QByteArray pdf, QString fileName) {
  const QString name = printedReceiptArchiveName(fileName);
  // Tested before the folder is made, so a blank name leaves no trace on disk.
  if (name.isEmpty()) co_return;
  const QString folder = printedReceiptArchiveFolder();
  if (!QDir().mkpath(folder)) throw std::runtime_error(("Cannot create the folder " + folder).toStdString());
  // Dots alone would name the folder or its parent.
  if (name == QLatin1String(".") || name == QLatin1String("..")) co_return;
  QSaveFile file(QDir(folder).filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    throw std::runtime_error(("Cannot write the file " + file.fileName() + ": " + file.errorString()).toStdString());
  }
}

std::optional<ListedPrinter> chooseListedPrinter(const QList<ListedPrinter>& printers, const QString& wanted) {
  const QString address = wanted.trimmed();
  if (!address.isEmpty()) {
    for (const ListedPrinter& printer : printers) {
      if (printer.url.trimmed() == address) return printer;  // letter case counts
    }
  }
  // An address that matches no printer is not an error; the job moves on to the default printer.
  for (const ListedPrinter& printer : printers) {
    if (printer.isDefault) return printer;
  }
  if (printers.isEmpty()) return std::nullopt;
  return printers.front();
}

QCoro::Task<bool> printSellerPdfBytes(QByteArray pdf, QString jobName, QString printerUrl, QString archiveFileName) {
  const QString archiveName = archiveFileName.trimmed();
  // Because the archive is written first, a failed write prevents the print, while a failed print
  // still leaves the archive copy.
  if (!archiveName.isEmpty()) co_await savePrintedPdfArchive(pdf, archiveName);
  DirectPrinting& printing = DirectPrinting::system();
  if (!printing.canListPrinters()) throw DirectPrintingError(QString::fromLatin1(kNoConnectedPrinterMessage));
  const std::optional<ListedPrinter> chosen = chooseListedPrinter(printing.listPrinters(), printerUrl);
  // A service that answers but lists no printer has nowhere to send the job.
  if (!chosen) throw DirectPrintingError(QString::fromLatin1(kNoConnectedPrinterMessage));
  // The address passed on is the one the printer list gave, not the caller's text. Failure is
  // raised, so a caller that gets a result gets true.
  if (!printing.printPdf(pdf, jobName, chosen->url)) throw DirectPrintingError(QString::fromLatin1(kJobNotAcceptedMessage));
  co_return true;
}

QString resolveCashierPrinterUrlForDeliveryOrder(const SellerSectionPrinterConfig& config, bool isDelivery) {
  const QString delivery = config.deliveryCashierPrinterUrl.trimmed();
  // The delivery printer applies when one is set; otherwise deliveries share the ordinary cashier
  // printer. The result can be empty, and chooseListedPrinter then falls back to the default
  // printer.
  if (isDelivery && !delivery.isEmpty()) return delivery;
  return config.cashierPrinterUrl.trimmed();
}

QString resolveCashierPrinterUrlForLocalPosOrder(const SellerSectionPrinterConfig& config, const LocalPosOrder& order) {
  // Orders of type "phone" count as deliveries at the point of sale; the comparison ignores letter
  // case and outer blanks.
  return resolveCashierPrinterUrlForDeliveryOrder(config, order.orderType.trimmed().toLower() == QLatin1String("phone"));
}

QString resolveCashierPrinterUrlForSellerOrder(const SellerSectionPrinterConfig& config, const SellerOrder& order) {
  return resolveCashierPrinterUrlForDeliveryOrder(
      config, order.fulfillmentType.trimmed().toLower() == QLatin1String("delivery"));
}

QString normalizedSectionName(const QString& section, const QString& fallbackSection) {
  if (!section.trimmed().isEmpty()) return section.trimmed();
  if (!fallbackSection.trimmed().isEmpty()) return fallbackSection.trimmed();
  return QStringLiteral("General");
}

QString resolvedPrinterUrlForSection(const SellerSectionPrinterConfig& config, const QString& section) {
  // A blank section is swapped for the fallback name before the lookup, so it can still reach a
  // printer of its own. An empty answer then leads to the cashier printer.
  const QString own = config.resolvePrinterUrlForSection(normalizedSectionName(section, config.fallbackSection)).trimmed();
  return own.isEmpty() ? config.cashierPrinterUrl.trimmed() : own;
}

}  // namespace kivo
