#pragma once

#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <string>

namespace kivo {

struct LocalPosOrder;
struct SellerOrder;

// A printing failure with a fixed message; its text form is "Exception: " and the message.
class DirectPrintingError : public std::exception {
public:
  explicit DirectPrintingError(QString message)
      : m_message(std::move(message)), m_what(("Exception: " + m_message).toStdString()) {}
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  QString m_message;
  std::string m_what;
};

inline constexpr auto kNoConnectedPrinterMessage = "No connected printer was available for direct printing.";
inline constexpr auto kJobNotAcceptedMessage = "Direct printer job was not accepted by the selected printer.";

// The printer whose trimmed address equals the trimmed `wanted` exactly (letter case counts), else
// the first default printer, else the first listed; none for an empty list.
std::optional<ListedPrinter> chooseListedPrinter(const QList<ListedPrinter>& printers, const QString& wanted);

// Prints finished PDF bytes on the printer at `printerUrl` (exact match), else the default
// printer, else the first listed one; when `archiveFileName` is not blank, the archive copy is
// written first. Every failure is raised; the calls into the print service are not retried.
QCoro::Task<bool> printSellerPdfBytes(QByteArray pdf, QString jobName, QString printerUrl,
                                      QString archiveFileName = QString());

// The archive folder: "seller_pos/printed_receipts" in the application-support folder.
QString printedReceiptArchiveFolder();
// The archive name made safe: runs of < > : " / \ | ? * and then runs of whitespace become "_".
QString printedReceiptArchiveName(const QString& fileName);
// Writes the archive copy atomically; a blank name writes nothing. Throws when the folder or the
// file cannot be written.
QCoro::Task<void> savePrintedPdfArchive(QByteArray pdf, QString fileName);

QString resolveCashierPrinterUrlForDeliveryOrder(const SellerSectionPrinterConfig& config, bool isDelivery);
QString resolveCashierPrinterUrlForLocalPosOrder(const SellerSectionPrinterConfig& config, const LocalPosOrder& order);
QString resolveCashierPrinterUrlForSellerOrder(const SellerSectionPrinterConfig& config, const SellerOrder& order);
// The trimmed section, else the trimmed fallback section, else "General".
QString normalizedSectionName(const QString& section, const QString& fallbackSection);
// The section's own printer, else the cashier printer; never the delivery cashier printer.
QString resolvedPrinterUrlForSection(const SellerSectionPrinterConfig& config, const QString& section);

}  // namespace kivo
