/*
 * Supplies fixed orders and ticket inputs for the printing tests, along with the font setup they
 * need before building a PDF. The phone order extends the pickup order, so both share id, time,
 * queue number and item lines. Tests compare against these exact values, so changing one here
 * changes expected texts and page heights elsewhere.
 */
#pragma once

#include "core/printing/receipt_document.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_layouts.h"

#include <QDir>

namespace kivo::test {

// The bundled receipt font of the built project folder.
inline void useBundledReceiptFont() {
  // With the variable unset, the path becomes relative to the working directory.
  pdf::setReceiptFontAssetsFolder(
      QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath(QStringLiteral("data/kivo_assets")));
}

inline LocalPosOrderItem receiptLine(const QString& name, std::int64_t qty, double price, const QString& summary = {}) {
  LocalPosOrderItem item;
  // Derived from the name, so two lines with the same name share a product id.
  item.productId = QStringLiteral("p-") + name;
  item.name = name;
  item.qty = qty;
  item.unitPrice = price;
  item.selectedSummary = summary;
  return item;
}

// A pickup order of `lines` plain lines.
inline LocalPosOrder receiptOrder(int lines) {
  LocalPosOrder order;
  order.id = QStringLiteral("POS-1741338300000");
  order.createdAtIso = QStringLiteral("2025-03-07T09:05:00.000");
  order.queueNumber = 12;
  for (int i = 0; i < lines; ++i) order.items.push_back(receiptLine(QStringLiteral("Item %1").arg(i + 1), 2, 12.5));
  // Each line is 2 x 12.50 = 25, so three lines total 75.
  order.total = 25.0 * lines;
  return order;
}

inline LocalPosOrder phoneReceiptOrder(int lines) {
  LocalPosOrder order = receiptOrder(lines);
  order.orderType = QStringLiteral("phone");
  order.customerName = QStringLiteral("Mona Adel");
  order.customerPhone = QStringLiteral("+20 100 000 0000");
  order.deliveryAddress = QStringLiteral("12 Nile St");
  order.deliveryFee = 15;
  // Keeps the total in step with the fee: three lines give 75 + 15 = 90.
  order.total += 15;
  return order;
}

inline SectionTicketInput ticketInput(int lines, const QString& options = {}, const QString& note = {}) {
  SectionTicketInput input;
  input.createdAtIso = QStringLiteral("2025-03-07T09:05:00.000");
  input.orderId = QStringLiteral("POS-1741338300000");
  input.queueLabel = QStringLiteral("K#12");
  input.section = QStringLiteral("Grill");
  // Options and note are repeated on each line, not just the first.
  for (int i = 0; i < lines; ++i) input.lines.push_back({QStringLiteral("Dish %1").arg(i + 1), 1, options, note});
  return input;
}

}  // namespace kivo::test
