/*
 * Prints orders for the seller's board, both on its own when a load brings new ones and on request
 * from the board. A load passes through the filter and the queue, which calls back to print the
 * receipt; if the profile asks for it, a pending order is then confirmed and its section tickets
 * follow. The coroutines can outlive the board, so they hold a guarded pointer to this object and
 * test it after a wait before touching members again. restore has to run first, because automatic
 * printing is off until it has read the switch.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_board_auto_print.h"

#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <stdexcept>

namespace kivo {

// The board is also the QObject parent, so this object is deleted with it.
SellerBoardAutoPrint::SellerBoardAutoPrint(QWidget* board, SellerBoardPrintingDeps deps)
    : QObject(board), m_board(board), m_deps(std::move(deps)) {}

Preferences& SellerBoardAutoPrint::preferences() const {
  return m_deps.preferences ? *m_deps.preferences : Preferences::instance();
}

TimeSource& SellerBoardAutoPrint::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

QString SellerBoardAutoPrint::sellerId() const {
  const QString id = m_deps.sellerId ? m_deps.sellerId().trimmed() : QString();
  return SellerPosDeviceStore::normalizeSellerId(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

// Reads the language from the board widget; once the board is gone the answer is false, meaning
// English.
bool SellerBoardAutoPrint::arabic() const { return m_board && prefersArabic(m_board.data()); }

// The printed ids and the switch are set before the first wait, so a feed arriving while the
// profile loads already finds them. The switch counts as on when nothing is stored. Until the
// profile arrives, printing does not confirm orders.
QCoro::Task<void> SellerBoardAutoPrint::restore() {
  QPointer<SellerBoardAutoPrint> self(this);
  Preferences& prefs = preferences();
  m_queue->restorePrintedIds(prefs, true);
  m_enabled = prefs.getBool(kSellerAutoPrintEnabledKey).value_or(true);
  if (!m_deps.http) co_return;
  try {
    SellerProfileRepository profiles(*m_deps.http);
    const SellerMeProfilePayload profile = co_await profiles.fetchMeProfile();
    if (self) m_autoAccept = profile.autoAcceptOrdersOnPrint;
  } catch (...) {
    // Without the profile the store does not confirm on print.
  }
}

QCoro::Task<void> SellerBoardAutoPrint::syncFeed(std::vector<SellerOrder> orders) {
  // A load that arrives while an earlier one is still being printed is dropped, not queued.
  if (!m_enabled || m_syncing) co_return;
  m_syncing = true;
  QPointer<SellerBoardAutoPrint> self(this);
  std::vector<SellerOrder> printable;
  for (const SellerOrder& order : orders) {
    if (shouldAutoPrintSellerOrder(order)) printable.push_back(order);
  }
  Preferences& prefs = preferences();
  TimeSource& clock = time();
  // This copy keeps the queue alive through the flush even if the board and this object are
  // destroyed meanwhile.
  const std::shared_ptr<SellerAutoPrintQueue> queue = m_queue;
  try {
    if (queue->feed(printable, prefs)) {
      SellerAutoPrintQueue::Steps steps;
      // Throws when the board is gone instead of returning normally, which would look like a
      // finished print.
      steps.print = [self](SellerOrder order) -> QCoro::Task<void> {
        if (!self) throw std::runtime_error("The board was closed.");
        return self->printAndMaybeAccept(std::move(order));
      };
      // With the board gone, the announcement still runs, with a null widget and default settings.
      steps.announce = [self, &prefs](QString id) -> QCoro::Task<void> {
        SellerAutoPrintAnnouncement with;
        if (self) with = SellerAutoPrintAnnouncement{self->m_deps.playNewOrderAlert, self->m_deps.notifications, self->m_deps.time};
        return notifySellerAutoPrintedOrder(self ? self->m_board.data() : nullptr, std::move(id), std::move(with), prefs);
      };
      co_await queue->flush(printable, std::move(steps), prefs, clock);
    }
  } catch (...) {
    // The next load feeds again.
  }
  // Placed after the catch so that a failed run also clears the flag; otherwise later loads would
  // be ignored.
  if (self) m_syncing = false;
}

// The confirmation follows only when the receipt was printed without an exception, so an order is
// not confirmed on a failed print.
QCoro::Task<void> SellerBoardAutoPrint::printAndMaybeAccept(SellerOrder order) {
  QPointer<SellerBoardAutoPrint> self(this);
  if (m_deps.printReceipt) {
    co_await m_deps.printReceipt(m_board.data(), order);
  } else {
    co_await printSellerOrderReceipt(m_board.data(), order);
  }
  if (self) co_await maybeAutoAcceptPrintedOrder(order);
}

QCoro::Task<void> SellerBoardAutoPrint::maybeAutoAcceptPrintedOrder(SellerOrder order) {
  // Orders past the pending state are left alone, so a printed order that is already confirmed is
  // not set back or confirmed twice.
  if (!m_autoAccept || !m_deps.http || seller::sellerOrderStatusCode(order.status) != QLatin1String("pending")) co_return;
  QPointer<SellerBoardAutoPrint> self(this);
  try {
    SellerPortalRepository repository(*m_deps.http);
    // The section tickets use the order returned by the update, not the one that was printed.
    SellerOrder confirmed = co_await repository.updateOrderStatus(order.id, QStringLiteral("confirmed"));
    if (self) co_await printSectionTicketsForConfirmedOrder(std::move(confirmed));
  } catch (...) {
    // The order stays pending for the seller to confirm.
  }
}

// Seller and context are copied before the first wait and no member is used after it, so no guard
// is needed here. Exceptions end here and do not reach the confirmation or the receipt print.
QCoro::Task<void> SellerBoardAutoPrint::printSectionTicketsForConfirmedOrder(SellerOrder order) {
  if (!m_deps.http) co_return;
  const QString seller = sellerId();
  SellerPrintingContext context{arabic(), m_deps.http, m_deps.time};
  try {
    const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*m_deps.http, seller);
    if (config.sectionPrintingEnabled) co_await printSellerOrderSectionTickets(context, order, seller);
  } catch (...) {
    // Section tickets are a convenience; their failure is silent.
  }
}

QCoro::Task<void> SellerBoardAutoPrint::printConfirmedOrder(SellerOrder order) {
  if (!m_deps.http) co_return;
  QPointer<SellerBoardAutoPrint> self(this);
  const QString seller = sellerId();
  SellerPrintingContext context{arabic(), m_deps.http, m_deps.time};
  try {
    const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*m_deps.http, seller);
    if (!self) co_return;
    const QString cashier = resolveCashierPrinterUrlForSellerOrder(config, order);
    bool printedReceipt = false;
    // An order recorded as printed automatically already has its receipt; its section tickets are
    // still printed below.
    if (!isSellerOrderAutoPrinted(preferences(), order.id)) {
      const QByteArray pdf = co_await buildPrintableSellerOrderPdf(context, order);
      co_await printSellerPdfBytes(pdf, QStringLiteral("kivo-order-cashier-") + order.id + QStringLiteral(".pdf"), cashier);
      printedReceipt = true;
    }
    if (!self || !config.sectionPrintingEnabled) co_return;
    // True when any configured section printer is the cashier's, even if this order has no lines
    // for that section.
    bool sharesCashier = false;
    for (const SellerSectionPrinterBinding& binding : config.sectionPrinters) {
      if (usesSameSellerPrinterRoute(binding.printerUrl, cashier)) sharesCashier = true;
    }
    // The section run starts without a previous address and so does not pause before its first
    // ticket; the pause after the receipt has to happen here.
    if (printedReceipt && sharesCashier) co_await settleSellerPrinterQueue(m_deps.time);
    if (self) co_await printSectionTicketsForConfirmedOrder(order);
  } catch (...) {
    // A confirmed order whose printing fails stays confirmed; the seller can print from its card.
  }
}

QCoro::Task<QString> SellerBoardAutoPrint::printSectionsOnly(SellerOrder order) {
  // Read before the first wait, so the outcome text keeps its language even if the board closes
  // meanwhile.
  const bool inArabic = arabic();
  if (!m_deps.http) co_return QString();
  const QString seller = sellerId();
  SellerPrintingContext context{inArabic, m_deps.http, m_deps.time};
  try {
    const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*m_deps.http, seller);
    // Checked here as well because the printing function returns silently when sections are
    // switched off, and the seller would be told that tickets were sent.
    if (!config.sectionPrintingEnabled) {
      co_return inArabic ? QStringLiteral("طباعة الأقسام مقفولة من إعدادات الطابعة.")
                         : QStringLiteral("Section printing is disabled in printer settings.");
    }
    co_await printSellerOrderSectionTickets(context, order, seller);
    co_return inArabic ? QStringLiteral("تم إرسال طباعة الأقسام.") : QStringLiteral("Section tickets were sent to print.");
  } catch (...) {
    co_return seller::formatSellerError(std::current_exception(), inArabic);
  }
}

}  // namespace kivo
