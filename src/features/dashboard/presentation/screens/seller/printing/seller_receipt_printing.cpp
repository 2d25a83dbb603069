/*
 * Prints the receipt of an online order and offers the helpers that seller printing shares. The
 * receipt goes straight to the preferred printer if there is one, and otherwise, or when that
 * printer refuses the job, to the system print dialog. The API client comes from a source function
 * held for the whole process, so it has to be set before a context is built, or that context gets
 * no client from it.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"

#include "core/platform/print_dialog.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/clock_wait.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

namespace kivo {

namespace {

// A static inside the function is built on first use, so the setter works however early it is
// called.
std::function<KivoHttpClient*()>& sellerPrintingApiSource() {
  static std::function<KivoHttpClient*()> source;
  return source;
}

}  // namespace

void setSellerPrintingApiSource(std::function<KivoHttpClient*()> source) { sellerPrintingApiSource() = std::move(source); }

SellerPrintingContext sellerPrintingContextFor(QWidget* context) {
  SellerPrintingContext printing;
  printing.arabic = context && prefersArabic(context);
  // Calling an empty std::function throws, hence the test.
  if (const auto& source = sellerPrintingApiSource()) printing.api = source();
  return printing;
}

QList<ListedPrinter> listSellerPrinters() { return listSellerSectionPrinters(); }

std::optional<ListedPrinter> resolvePreferredSellerPrinter(Preferences* preferences) {
  const QList<ListedPrinter> printers = listSellerPrinters();
  if (printers.isEmpty()) return std::nullopt;
  Preferences& store = preferences ? *preferences : Preferences::instance();
  return chooseListedPrinter(printers, store.getString(kSellerPreferredPrinterKey).value_or(QString()));
}

QCoro::Task<void> printSellerOrderReceipt(QWidget* context, SellerOrder order) {
  // The widget may be destroyed while the task is suspended; the guarded pointer then reads as
  // null instead of dangling.
  const QPointer<QWidget> anchor(context);
  const SellerPrintingContext printing = sellerPrintingContextFor(context);
  const QString jobName = QStringLiteral("kivo-order-") + order.id + QStringLiteral(".pdf");
  // The lambda is not a coroutine itself. It passes copies by value to one, so the returned task
  // does not depend on the lambda's captures.
  const PdfPageLayout layout = [printing, order](std::optional<QPageSize> page) -> QCoro::Task<QByteArray> {
    return buildPrintableSellerOrderPdf(printing, order, std::move(page));
  };
  if (const std::optional<ListedPrinter> printer = resolvePreferredSellerPrinter()) {
    DirectPrinting& system = DirectPrinting::system();
    const QByteArray pdf = co_await layout(system.defaultPageSize(printer->url));
    if (system.printPdf(pdf, jobName, printer->url)) co_return;
  }
  // The dialog receives the layout function and not the finished bytes, so the document can be
  // laid out again for another page.
  co_await PrintDialogService::current().printWithDialog(anchor.data(), jobName, layout);
}

bool usesSameSellerPrinterRoute(const QString& a, const QString& b) {
  const QString route = normalizedSellerPrinterRoute(a);
  // Two blank addresses are not the same route.
  return !route.isEmpty() && route == normalizedSellerPrinterRoute(b);
}

QCoro::Task<void> settleSellerPrinterQueue(TimeSource* clock) {
  const std::chrono::milliseconds pause(900);
  const std::optional<CancelToken> noCancel;
  // A clock passed in must stay alive until the wait ends.
  TimeSource& time = clock ? *clock : TimeSource::system();
  co_await waitOnClock(time, pause, noCancel);
}

}  // namespace kivo
