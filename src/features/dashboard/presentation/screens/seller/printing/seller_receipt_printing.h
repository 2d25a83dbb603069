#pragma once

#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"  // normalizedSellerPrinterRoute
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kivo {

class KivoHttpClient;
class Preferences;
class TimeSource;

inline const QString kSellerPreferredPrinterKey = QStringLiteral("kivo.seller.printer.url");

// Where the seller printing routines find the API client (store name and logo of the receipts):
// the application sets it once; none leaves the receipts without them.
void setSellerPrintingApiSource(std::function<KivoHttpClient*()> source);
// The language of `context` (Arabic when it prefers Arabic) and the API client of the source.
SellerPrintingContext sellerPrintingContextFor(QWidget* context);

// The system's printers; empty when the printing service cannot list them.
QList<ListedPrinter> listSellerPrinters();
// Over the system's printers: the one at the trimmed "kivo.seller.printer.url" exactly (letter case
// counts), else the first default printer, else the first listed (chooseListedPrinter); none when
// there is no printer.
std::optional<ListedPrinter> resolvePreferredSellerPrinter(Preferences* preferences = nullptr);

// Prints an order's receipt as "kivo-order-<id>.pdf": directly on the preferred printer, laid out
// for that printer's page width, without asking; when there is no printer or it refuses the job,
// through the system print dialog, completing when the dialog closes (printed or cancelled).
// Failures to list, build or hand over are raised.
QCoro::Task<void> printSellerOrderReceipt(QWidget* context, SellerOrder order);

// Both addresses trimmed and lower-cased (normalizedSellerPrinterRoute), not empty and equal.
bool usesSameSellerPrinterRoute(const QString& a, const QString& b);
// Waits 900 ms on the clock (the system clock when none): the pause before a further job to a
// printer that has just received one.
QCoro::Task<void> settleSellerPrinterQueue(TimeSource* clock = nullptr);

}  // namespace kivo
