#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QWidget;

namespace kivo {

// The sample documents the printer screens preview and test-print: built in memory from fixed
// sample data over the configuration being edited, never archived.

// Two decimals after "EGP " in English, before " جنيه" in Arabic.
QString printerSampleMoney(double amount, bool arabic);

// The order the style preview of the printer settings shows; `now` is its creation time.
LocalPosOrder printerSettingsPreviewOrder(bool arabic, const QDateTime& now);
// The order of the cashier test document.
LocalPosOrder cashierTestSampleOrder(bool arabic, const QDateTime& now);

// Page height of the two sample receipts in millimetres, from their content.
double printerSettingsPreviewHeightMm(const LocalPosOrder& order);
double cashierTestHeightMm(const LocalPosOrder& order);

// The style preview: the cashier template's colours and block shapes, at the width of
// `printerUrl`; laid out in the document's language.
QByteArray buildPrinterSettingsReceiptPdf(const SellerSectionPrinterConfig& config, bool arabic,
                                          const LocalPosOrder& order, const QString& printerUrl);
// The plain cashier test receipt at the cashier printer's width; right to left in both languages.
QByteArray buildCashierTestReceiptPdf(const SellerSectionPrinterConfig& config, bool arabic, const LocalPosOrder& order);

// The printer a section's tickets go to: its own, else the cashier printer.
QString effectivePrinterUrlForSection(const SellerSectionPrinterConfig& config, const QString& section);
// The online section ticket filled with one sample line for `section` ("Test Section" /
// "قسم الاختبار" when blank), at the width of the section's printer.
QByteArray buildSectionSampleTicketPdf(const SellerSectionPrinterConfig& config, bool arabic, const QString& section,
                                       const QDateTime& now);

// The printing service's preview of `pdf`, pages only, a 760 x 860 area kept 18 pixels inside
// the window of `screen`; modal.
void showPrinterSamplePreview(QWidget* screen, const QByteArray& pdf, const QString& documentName, bool arabic);

}  // namespace kivo
