/*
 * Prints a point-of-sale order as a cashier receipt followed by section tickets. Both entry points
 * load the seller's printer configuration at the start of the call and end in the same section
 * loop, which awaits one job before starting the next. The address of the latest job travels
 * through that loop, so a ticket can be timed against the job before it. The products are read
 * after the configuration has loaded, so they must be set by then, and the printer object must
 * outlive the running task.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"

#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

namespace kivo {

SellerPosOrderPrinter::SellerPosOrderPrinter(SellerPrintingContext context, QString sellerId, QString signedInUserId)
    : m_context(context), m_sellerId(SellerPosDeviceStore::normalizeSellerId(sellerId)),
      m_ticketSellerId(SellerPosDeviceStore::normalizeSellerId(signedInUserId.trimmed())) {}

QCoro::Task<void> SellerPosOrderPrinter::printOrder(LocalPosOrder order, std::optional<bool> asOrderEdit) {
  const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*m_context.api, m_sellerId);
  const QString cashierUrl = resolveCashierPrinterUrlForLocalPosOrder(config, order);
  // A given value wins in both directions: false prints a plain receipt even for an order flagged
  // as an edited revision.
  const bool revision = asOrderEdit.value_or(order.isEditedRevision);
  const CashierReceiptContext receiptContext{m_context.arabic, m_context.api};
  const QByteArray receipt = co_await buildCashierReceiptPdfForOrder(order, config, revision, cashierUrl, receiptContext);
  const QString jobName = QStringLiteral("kivo-pos-cashier-") + order.id + QStringLiteral(".pdf");
  const QString archiveName = order.id + QStringLiteral(".pdf");
  co_await printSellerPdfBytes(receipt, jobName, cashierUrl, archiveName);
  // The receipt has already gone out here; switching section printing off skips the tickets alone.
  if (!config.sectionPrintingEnabled) co_return;
  // The receipt counts as the job before the first ticket.
  const QString previousUrl = cashierUrl.trimmed();
  co_await printSectionTickets(order, config, revision, previousUrl);
}

QCoro::Task<void> SellerPosOrderPrinter::printOrderSectionsOnly(LocalPosOrder order) {
  const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*m_context.api, m_sellerId);
  if (!config.sectionPrintingEnabled) co_return;
  const QString noPreviousUrl;
  co_await printSectionTickets(order, config, order.isEditedRevision, noPreviousUrl);
}

QCoro::Task<void> SellerPosOrderPrinter::printSectionTickets(LocalPosOrder order, SellerSectionPrinterConfig config,
                                                             bool revision, QString previousUrl) {
  const SectionTicketGroups groups = groupLocalOrderItemsBySection(order, m_products, config, m_context.arabic);
  for (const auto& [section, lines] : groups) {
    // The section's printer, else the cashier printer; the delivery printer never serves a section.
    const QString url = resolvedPrinterUrlForSection(config, section);
    const SectionTicketInput input{revision, config, order.createdAtIso, order.customerName, lines, order.id,
                                   otherSectionNames(groups, section), url, posQueueLabel(order.queueNumber, order.id),
                                   section};
    const QByteArray ticket = buildSectionTicketPdfForTemplate(input, m_context.arabic);
    const QString jobName = QStringLiteral("kivo-pos-section-") + order.id + QStringLiteral("-") + section + QStringLiteral(".pdf");
    // Printing comes before remembering, so a ticket whose job raises a failure is not recorded,
    // and the sections after it are not tried.
    co_await printSectionTicketAfterPause(ticket, jobName, url, previousUrl, m_context.clock);
    const QString source = QStringLiteral("local");
    co_await SellerLastSectionTicketStore::remember(order.id, section, m_ticketSellerId, source, m_context.clock);
    // With the receipt on A and sections on A and then B, the tickets are given A and A as their
    // previous printer.
    previousUrl = url;
  }
}

}  // namespace kivo
