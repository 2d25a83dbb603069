/*
 * Turns a cashier order into a one-page receipt PDF sized for the printer's paper width. The
 * template chosen in the printer settings picks the builder: the classic and the two compact
 * layouts are composed here, and other names go to the preset builder. A layout gathers its blocks
 * from top to bottom in a vector, boxes them and hands them over with a page whose height was
 * worked out from the order beforehand. The content code and the height functions therefore have
 * to change together: a new row needs its millimetres added as well. The classic and "modern"
 * receipts first wait for the store name, while the plain compact one needs no request.
 */
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"

#include "core/printing/receipt_document.h"
#include "core/utils/bilingual_text.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <algorithm>

namespace kivo {

namespace {

// Text made of spaces alone counts as blank. The rows and the height functions share this test, so
// a field that prints no row for being blank adds no height either.
bool blankReceiptText(const QString& text) { return text.trimmed().isEmpty(); }
// The layouts test the order type exactly; only the template choice trims and lower-cases it.
bool isPhoneOrderExactly(const LocalPosOrder& order) { return order.orderType == QLatin1String("phone"); }

// Shared by both layout families: this colours the row labels, and the fill below marks the head
// row of the items table.
const QColor kLabelBrown(0x5D, 0x40, 0x37);
const QColor kHeadFill(0xF3, 0xEC, 0xE4);

// Counts the items that carry a summary, not printed lines: a summary long enough to wrap still
// counts once in the height sums.
int linesWithSummary(const LocalPosOrder& order) {
  return int(std::count_if(order.items.begin(), order.items.end(),
                           [](const LocalPosOrderItem& item) { return !blankReceiptText(item.selectedSummary); }));
}

// The side margins share one value and the top and bottom margins another, so a receipt stays
// symmetrical on the roll. Sizes are in millimetres.
pdf::PageSpec receiptPage(double widthMm, double heightMm, double across, double down, bool arabic) {
  pdf::PageSpec page;
  page.widthMm = widthMm;
  page.heightMm = heightMm;
  page.marginLeftMm = page.marginRightMm = across;
  page.marginTopMm = page.marginBottomMm = down;
  page.rightToLeft = arabic;
  return page;
}

// ---- Classic receipt ---------------------------------------------------------------------------

struct ValueStyle {
  // Left unset, the alignment depends on who draws the text: valueText uses the leading edge,
  // tableCell centres it, and classicInfoRow overrides it with right. An unset colour becomes
  // black.
  std::optional<Qt::Alignment> align;
  bool bold = false;
  std::optional<QColor> color;
  double size = 9.4;
};

// The text is repaired first, and the direction test then looks at the repaired string, because
// that is what gets printed. Left-to-right is set only when the test asks for it; otherwise the
// style keeps its default direction.
pdf::Node valueText(const QString& value, const ValueStyle& style = {}) {
  const QString repaired = fixReceiptText(value);
  pdf::TextStyle text;
  text.size = style.size;
  text.bold = style.bold;
  text.color = style.color.value_or(QColor(Qt::black));
  text.align = style.align.value_or(Qt::AlignLeading);
  if (pdf::shouldForceLtr(repaired)) text.direction = pdf::Direction::LeftToRight;
  return pdf::text(repaired, text);
}

// Works on a copy of the style and fills in centring only where the caller gave no alignment, so
// an explicit one survives.
pdf::Node tableCell(const QString& value, const ValueStyle& style) {
  ValueStyle centred = style;
  if (!centred.align) centred.align = kAlignCenter;
  return pdf::box(valueText(value, centred), pdf::BoxStyle{pdf::Insets::all(2)});
}

// The gap applies on both sides of the line: a value of 4 gives 4 above and 4 below it.
void divider(std::vector<pdf::Node>& blocks, double vertical = 6) {
  blocks.push_back(pdf::space(vertical));
  blocks.push_back(pdf::rule(0.7, Qt::black));
  blocks.push_back(pdf::space(vertical));
}

// Text of more than three characters drops from size 10 to 8 to suit the fixed width of 42;
// "Store", with five, is drawn at 8. The height is a minimum, not a fixed size.
pdf::Node logoBadge(const QString& fallback) {
  pdf::TextStyle text;
  text.size = fallback.size() > 3 ? 8 : 10;
  text.bold = true;
  text.color = kLabelBrown;
  text.align = kAlignCenter;
  pdf::BoxStyle style{pdf::Insets::all(4), QColor(0xF6, 0xEE, 0xE6), 1.0, QColor(0xE7, 0xD7, 0xC8), 12};
  style.width = 42;
  style.minHeight = 42;
  return pdf::box(pdf::text(fallback, text), style);
}

// Value first, taking the room left, then the label at the end of the row.
pdf::Node classicInfoRow(const QString& label, const QString& value, double labelSize, ValueStyle valueStyle) {
  // Replaces whatever alignment the caller passed, which is why the callers leave that field
  // empty.
  valueStyle.align = kAlignRight;
  pdf::Node valueNode = valueText(value, valueStyle);
  valueNode->flex = 1;
  return pdf::row({valueNode, pdf::gap(8), valueText(label, ValueStyle{std::nullopt, true, kLabelBrown, labelSize})});
}

// Builds the blocks in print order: header with badge, customer rows, items table, money rows. The
// store name is expected already repaired and may be empty, in which case the heading and the
// badge use fallback words.
pdf::Node classicReceiptContent(const LocalPosOrder& order, bool revision, bool arabic, const QString& storeName) {
  std::vector<pdf::Node> header;
  const ValueStyle centred{kAlignCenter, true, std::nullopt, 7.0};
  header.push_back(valueText(storeName.isEmpty() ? QStringLiteral("Store") : storeName, ValueStyle{kAlignCenter, true, {}, 8.8}));
  header.push_back(pdf::space(1.5));
  header.push_back(valueText(revision ? bilingualText(arabic, "Order Update Receipt", "إيصال تعديل أوردر")
                                      : bilingualText(arabic, "Brevant Kivo POS Receipt", "إيصال كاشير Brevant Kivo"),
                             ValueStyle{kAlignCenter, true, {}, 7.4}));
  header.push_back(pdf::space(1.5));
  header.push_back(valueText(order.id, centred));
  header.push_back(pdf::space(1.5));
  header.push_back(valueText(bilingualText(arabic, "Queue", "رقم الانتظار") + QStringLiteral(": ") +
                                 posQueueLabel(order.queueNumber, order.id),
                             ValueStyle{kAlignCenter, true, {}, 7.2}));
  header.push_back(valueText(formatReceiptWhen(receiptTimeAsHeld(order.createdAtIso)), ValueStyle{kAlignCenter, false, {}, 6.4}));
  pdf::Node headerColumn = pdf::column(std::move(header));
  // The text column takes the room left beside the badge, which has a fixed width.
  headerColumn->flex = 1;
  const QString badge = storeName.isEmpty() ? bilingualText(arabic, "Store", "المحل") : storeName;

  std::vector<pdf::Node> blocks;
  blocks.push_back(pdf::row({pdf::gap(6), headerColumn, pdf::gap(6), logoBadge(badge)}, true));
  divider(blocks, 4);
  // Decides four things below: the delivery address, the payment row, the items subtotal and the
  // delivery fee. The height functions compare the order type in the same exact way, so the extra
  // height matches the extra rows.
  const bool phone = isPhoneOrderExactly(order);
  // The name the cashier typed, on every kind of order (the page keeps room for it on each).
  if (!blankReceiptText(order.customerName)) {
    blocks.push_back(classicInfoRow(bilingualText(arabic, "Customer", "العميل"), order.customerName, 9.4, ValueStyle{{}, true, {}, 9.4}));
    blocks.push_back(pdf::space(3));
  }
  // Unlike the address below, the phone number is printed for any order type as long as it is
  // filled in.
  if (!blankReceiptText(order.customerPhone)) {
    blocks.push_back(classicInfoRow(bilingualText(arabic, "Customer phone", "رقم العميل"), order.customerPhone, 6.8,
                                    ValueStyle{{}, true, {}, 7.0}));
    blocks.push_back(pdf::space(4));
  }
  if (phone && !blankReceiptText(order.deliveryAddress)) {
    blocks.push_back(classicInfoRow(bilingualText(arabic, "Delivery address", "عنوان التوصيل"), order.deliveryAddress, 6.8,
                                    ValueStyle{{}, false, {}, 6.8}));
    blocks.push_back(pdf::space(3));
  }
  if (phone) {
    blocks.push_back(classicInfoRow(bilingualText(arabic, "Payment", "الدفع"), order.paymentMethod.toUpper(), 7.0,
                                    ValueStyle{{}, true, {}, 9.4}));
  }
  blocks.push_back(pdf::space(4));
  // Each row holds four cells in the order item, quantity, price, total, matching the four column
  // widths given to the table. Adding a column means changing the head, the item rows and the
  // widths together.
  std::vector<pdf::TableRow> rows;
  rows.push_back({{tableCell(bilingualText(arabic, "Item", "الصنف"), ValueStyle{{}, true, {}, 6.8}),
                   tableCell(bilingualText(arabic, "Qty", "الكمية"), ValueStyle{{}, true, {}, 6.6}),
                   tableCell(bilingualText(arabic, "Price", "السعر"), ValueStyle{{}, true, {}, 6.6}),
                   tableCell(bilingualText(arabic, "Total", "الإجمالي"), ValueStyle{{}, true, {}, 6.6})},
                  kHeadFill});
  for (const LocalPosOrderItem& item : order.items) {
    // The name and its summary share one cell, stacked, so a summary makes the row taller without
    // adding a table row. Both are right-aligned in either language.
    std::vector<pdf::Node> itemBlocks{valueText(item.name, ValueStyle{kAlignRight, true, {}, 7.0})};
    if (!blankReceiptText(item.selectedSummary)) {
      itemBlocks.push_back(pdf::space(1));
      itemBlocks.push_back(valueText(item.selectedSummary, ValueStyle{kAlignRight, false, kReceiptGrey, 5.9}));
    }
    // The line total is worked out here from the unit price: 3 pieces at 12.50 give 37.50.
    // Discounts are not spread over the items; they appear once, below the table.
    rows.push_back({{pdf::box(pdf::column(std::move(itemBlocks)), pdf::BoxStyle{pdf::Insets::symmetric(2, 3)}),
                     tableCell(QString::number(item.qty), ValueStyle{{}, true, {}, 6.8}),
                     tableCell(receiptAmount(item.unitPrice), ValueStyle{{}, false, {}, 6.6}),
                     tableCell(receiptAmount(item.unitPrice * double(item.qty)), ValueStyle{{}, true, {}, 6.8})},
                    std::nullopt});
  }
  blocks.push_back(pdf::table({4.8, 1.4, 2.0, 2.2}, std::move(rows), 0.5, Qt::black));
  blocks.push_back(pdf::space(5));
  // Appends to the shared block list at once, so the order of the calls is the order on paper.
  const auto money = [&](const QString& label, const QString& value) {
    blocks.push_back(classicInfoRow(label, value, 7.0, ValueStyle{{}, true, {}, 7.0}));
    blocks.push_back(pdf::space(3));
  };
  // Prints nothing for a zero or negative discount. The amount is held as a positive number, so
  // the minus sign is added as text, and a blank label falls back to the general word.
  const auto discount = [&] {
    if (order.discountAmount > 0) {
      money(blankReceiptText(order.discountLabel) ? bilingualText(arabic, "Discount", "الخصم") : order.discountLabel,
            QStringLiteral("-") + receiptMoney(order.discountAmount));
    }
  };
  // Phone orders show how the total comes about: subtotal, discount, delivery fee. Other orders go
  // from the table to the discount, if there is one, and then the total.
  if (phone) {
    money(bilingualText(arabic, "Items subtotal", "إجمالي المنتجات"), receiptMoney(order.itemsSubtotal()));
    discount();
    money(bilingualText(arabic, "Delivery fee", "رسوم التوصيل"), receiptMoney(order.deliveryFee));
  } else {
    discount();
  }
  // Printed as the order holds it; it is not added up again from the rows above.
  blocks.push_back(classicInfoRow(bilingualText(arabic, "Grand Total", "الإجمالي النهائي"), receiptMoney(order.total), 7.2,
                                  ValueStyle{{}, true, {}, 8.0}));
  return pdf::box(pdf::column(std::move(blocks)),
                  pdf::BoxStyle{pdf::Insets{4, 4, 4, 6}, QColor(Qt::white), 0.9, Qt::black, 10});
}

// ---- Compact receipts --------------------------------------------------------------------------

pdf::Node compactInfoRow(const QString& label, const QString& value, double valueSize = 6.9) {
  // The label comes first here and the value follows, left-aligned in the remaining room. The row
  // brings its own gap of 3 below, so callers add none, whereas classicInfoRow leaves the spacing
  // to its caller.
  pdf::Node valueNode = txt(value, TxtStyle{kAlignLeft, true, std::nullopt, valueSize});
  valueNode->flex = 1;
  return pdf::column({pdf::row({txt(label, TxtStyle{kAlignRight, true, kLabelBrown, 6.7}), pdf::gap(8), valueNode}),
                      pdf::space(3)});
}

// `itemAtReadingStart`: the items table runs from the reading direction's start (the item at the
// right of an Arabic page); otherwise it runs from the left on every page.
QByteArray compactReceipt(const LocalPosOrder& order, const SellerSectionPrinterConfig& config, bool revision,
                          const QString& printerUrl, bool arabic, const QString& title, bool itemAtReadingStart) {
  // True only for the "modern" receipt on an Arabic page. In the other cases the columns stay in
  // the order item, quantity, price, total from the left.
  const bool totalFirst = itemAtReadingStart && arabic;
  const double widthMm = sellerPaperSpecForConfig(config, printerUrl).paperWidthMm;
  const bool phone = isPhoneOrderExactly(order);
  std::vector<pdf::Node> blocks;
  // On an order update this heading replaces the given title entirely, including a store name that
  // the title may carry.
  blocks.push_back(txt(revision ? bilingualText(arabic, "Order Update Receipt", "إيصال تعديل الأوردر") : title,
                       TxtStyle{kAlignCenter, true, std::nullopt, 7.2}));
  blocks.push_back(txt(order.id, TxtStyle{kAlignCenter, true, std::nullopt, 6.6}));
  blocks.push_back(txt(bilingualText(arabic, "Queue", "رقم الانتظار") + QStringLiteral(": ") + posQueueLabel(order.queueNumber, order.id),
                       TxtStyle{kAlignCenter, true, std::nullopt, 6.8}));
  blocks.push_back(txt(formatReceiptWhen(receiptTimeAsHeld(order.createdAtIso)), TxtStyle{kAlignCenter, false, std::nullopt, 6.1}));
  blocks.push_back(pdf::space(3));
  blocks.push_back(pdf::rule(0.7, Qt::black));
  blocks.push_back(pdf::space(3));
  if (!blankReceiptText(order.customerName)) {
    blocks.push_back(compactInfoRow(bilingualText(arabic, "Customer", "العميل"), order.customerName));
  }
  if (!blankReceiptText(order.customerPhone)) {
    blocks.push_back(compactInfoRow(bilingualText(arabic, "Customer phone", "رقم العميل"), order.customerPhone));
  }
  if (phone && !blankReceiptText(order.deliveryAddress)) {
    blocks.push_back(compactInfoRow(bilingualText(arabic, "Delivery address", "عنوان التوصيل"), order.deliveryAddress, 6.6));
  }
  if (phone) blocks.push_back(compactInfoRow(bilingualText(arabic, "Payment", "الدفع"), order.paymentMethod.toUpper()));

  std::vector<pdf::Node> head{cell(bilingualText(arabic, "Item", "الصنف"), CellStyle{kAlignCenter, true, 6.6}),
                              cell(bilingualText(arabic, "Qty", "الكمية"), CellStyle{kAlignCenter, true, 6.4}),
                              cell(bilingualText(arabic, "Price", "السعر"), CellStyle{kAlignCenter, true, 6.4}),
                              cell(bilingualText(arabic, "Total", "الإجمالي"), CellStyle{kAlignCenter, true, 6.4})};
  std::vector<double> widths{4.8, 1.4, 2.0, 2.2};
  // The head, the widths and, further down, the cells of each item must be turned round together;
  // otherwise the wide item column would end up over the totals. The widths become 2.2, 2.0, 1.4,
  // 4.8.
  if (totalFirst) {
    std::reverse(head.begin(), head.end());
    std::reverse(widths.begin(), widths.end());
  }
  // The head goes into the table here, so its reversal has to come before this line.
  std::vector<pdf::TableRow> rows{{head, kHeadFill}};
  // Item names start where the page's reading starts.
  const Qt::Alignment itemAlign = arabic ? kAlignRight : kAlignLeft;
  for (const LocalPosOrderItem& item : order.items) {
    std::vector<pdf::Node> itemBlocks{txt(item.name, TxtStyle{itemAlign, true, std::nullopt, 6.8})};
    if (!blankReceiptText(item.selectedSummary)) {
      itemBlocks.push_back(txt(item.selectedSummary, TxtStyle{itemAlign, false, kReceiptGrey, 5.7}));
    }
    // Built in the same order as the head and then reversed under the same condition, which keeps
    // the figures under their headings.
    std::vector<pdf::Node> cells{pdf::box(pdf::column(std::move(itemBlocks)), pdf::BoxStyle{pdf::Insets::all(2)}),
                                 cell(QString::number(item.qty), CellStyle{kAlignCenter, true, 6.6}),
                                 cell(receiptAmount(item.unitPrice), CellStyle{kAlignCenter, false, 6.4}),
                                 cell(receiptAmount(item.unitPrice * double(item.qty)), CellStyle{kAlignCenter, true, 6.6})};
    if (totalFirst) std::reverse(cells.begin(), cells.end());
    rows.push_back({std::move(cells), std::nullopt});
  }
  blocks.push_back(pdf::table(widths, std::move(rows), 0.45, Qt::black));
  blocks.push_back(pdf::space(4));
  // Called from both branches below so that the discount sits between subtotal and delivery fee on
  // phone orders, yet still appears on the others.
  const auto discount = [&] {
    if (order.discountAmount > 0) {
      blocks.push_back(compactInfoRow(blankReceiptText(order.discountLabel) ? bilingualText(arabic, "Discount", "الخصم") : order.discountLabel,
                                      QStringLiteral("-") + receiptMoney(order.discountAmount)));
    }
  };
  if (phone) {
    blocks.push_back(compactInfoRow(bilingualText(arabic, "Items subtotal", "إجمالي المنتجات"), receiptMoney(order.itemsSubtotal())));
    discount();
    blocks.push_back(compactInfoRow(bilingualText(arabic, "Delivery fee", "رسوم التوصيل"), receiptMoney(order.deliveryFee)));
  } else {
    discount();
  }
  blocks.push_back(compactInfoRow(bilingualText(arabic, "Grand Total", "الإجمالي النهائي"), receiptMoney(order.total)));

  // The margin grows with the paper from 1.2 mm at 72 mm and never falls below 1 mm: 80 mm paper
  // gets about 1.33, while 58 mm would give 0.97 and is raised to 1. The floor takes over below 60
  // mm.
  const double margin = std::max(1.0, widthMm * 1.2 / 72.0);
  const pdf::PageSpec page = receiptPage(widthMm, compactReceiptHeightMm(order), margin, margin, arabic);
  return pdf::buildOnePagePdf(page, pdf::box(pdf::column(std::move(blocks)),
                                             pdf::BoxStyle{pdf::Insets{4, 4, 4, 5}, QColor(Qt::white), 0.9, Qt::black, 10}));
}

}  // namespace

// An estimate in millimetres made from the order alone, before anything is laid out. A phone order
// with two items, one summary, a name, a phone number and an address gives 58 + 26 + 4 + 10 + 4 +
// 4 + 6 = 112. One plain item gives 71 and is raised to 72; sixteen plain items give 266 and are
// held at 260.
double classicReceiptHeightMm(const LocalPosOrder& order) {
  double height = 58 + 13.0 * double(order.items.size()) + 4.0 * linesWithSummary(order);
  if (order.orderType == QLatin1String("phone")) height += 10;
  if (!blankReceiptText(order.customerName)) height += 4;
  if (!blankReceiptText(order.customerPhone)) height += 4;
  if (!blankReceiptText(order.deliveryAddress)) height += 6;
  return std::clamp(height, 72.0, 260.0);
}

// Same sum as the classic receipt except that a phone order adds 8 instead of 10, so the example
// there comes to 110.
double compactReceiptHeightMm(const LocalPosOrder& order) {
  double height = 58 + 13.0 * double(order.items.size()) + 4.0 * linesWithSummary(order);
  if (!blankReceiptText(order.customerName)) height += 4;
  if (!blankReceiptText(order.customerPhone)) height += 4;
  if (!blankReceiptText(order.deliveryAddress)) height += 6;
  if (order.orderType == QLatin1String("phone")) height += 8;
  return std::clamp(height, 72.0, 260.0);
}

// Starts from a taller base, gives the address 8 and also counts a discount row: the same phone
// order with a discount comes to 64 + 26 + 4 + 4 + 4 + 8 + 4 + 8 = 122. One plain item already
// gives 77, so the minimum of 76 matters only for an order without items.
double presetReceiptHeightMm(const LocalPosOrder& order) {
  double height = 64 + 13.0 * double(order.items.size()) + 4.0 * linesWithSummary(order);
  if (!blankReceiptText(order.customerName)) height += 4;
  if (!blankReceiptText(order.customerPhone)) height += 4;
  if (!blankReceiptText(order.deliveryAddress)) height += 8;
  if (order.discountAmount > 0) height += 4;
  if (order.orderType == QLatin1String("phone")) height += 8;
  return std::clamp(height, 76.0, 260.0);
}

// Returns an empty string for a missing client, a failed request or a name made of spaces, so
// callers have a single case to handle. The client is a raw pointer that is not owned here and has
// to stay alive until the task ends.
QCoro::Task<QString> fetchReceiptStoreName(KivoHttpClient* api) {
  if (!api) co_return QString();
  try {
    SellerProfileRepository profiles(*api);
    const SellerMeProfilePayload profile = co_await profiles.fetchMeProfile();
    co_return profile.storeName.trimmed();
  } catch (...) {
    // The name is decoration: a failure here must not stop the receipt from being printed.
    co_return QString();
  }
}

// Delivery orders and counter orders have separate template settings. The chosen name is
// normalised here so that the builder below can compare it exactly.
QString cashierReceiptTemplateForOrder(const SellerSectionPrinterConfig& config, const LocalPosOrder& order) {
  const QString chosen = order.isDeliveryOrder() ? config.deliveryReceiptTemplate : config.cashierReceiptTemplate;
  return normalizeSellerReceiptTemplate(chosen, QStringLiteral("modern"));
}

// The order, settings and printer address are taken by value because the coroutine may be
// suspended while the store name is fetched; references could dangle by then. The compact and
// preset builders finish without waiting, so their result is returned directly. A name matching
// none of the three comparisons is treated as a preset.
QCoro::Task<QByteArray> buildCashierReceiptPdfForOrder(LocalPosOrder order, SellerSectionPrinterConfig config,
                                                       bool revision, QString printerUrl, CashierReceiptContext context) {
  const QString name = cashierReceiptTemplateForOrder(config, order);
  if (name == QLatin1String("classic")) co_return co_await buildClassicReceiptPdf(order, config, revision, printerUrl, context);
  if (name == QLatin1String("compact")) co_return buildCompactReceiptPdf(order, config, revision, printerUrl, context.arabic);
  if (name == QLatin1String("modern")) co_return co_await buildCompactV2ReceiptPdf(order, config, revision, printerUrl, context);
  co_return buildPresetReceiptPdf(order, config, revision, sellerReceiptTemplatePreset(name), printerUrl, context.arabic);
}

QCoro::Task<QByteArray> buildClassicReceiptPdf(LocalPosOrder order, SellerSectionPrinterConfig config, bool revision,
                                               QString printerUrl, CashierReceiptContext context) {
  pdf::receiptFontFamily();  // an unreadable font fails before the service is asked
  const double widthMm = sellerPaperSpecForConfig(config, printerUrl).paperWidthMm;
  // Repaired before it is passed on, since the content code tests this string for emptiness to
  // choose its fallbacks.
  const QString storeName = fixReceiptText(co_await fetchReceiptStoreName(context.api));
  // The margins are designed for 72 mm paper and scale with the width: 80 mm gives about 1.67 at
  // the sides and 2.0 at top and bottom. The lower limits take over below 57.6 mm and 52 mm. The
  // text sizes are fixed in the content code and do not follow this factor.
  const double scale = widthMm / 72.0;
  pdf::PageSpec page = receiptPage(widthMm, classicReceiptHeightMm(order), std::max(1.5 * scale, 1.2),
                                   std::max(1.8 * scale, 1.3), context.arabic);
  page.info = pdf::DocumentInfo{order.id, QStringLiteral("Brevant Kivo POS"), QStringLiteral("Brevant Kivo")};
  co_return pdf::buildOnePagePdf(page, classicReceiptContent(order, revision, context.arabic, storeName));
}

// Needs no store name, so it runs straight through without a coroutine and can take its arguments
// by reference. The final false keeps the item column at the left, even on an Arabic page.
QByteArray buildCompactReceiptPdf(const LocalPosOrder& order, const SellerSectionPrinterConfig& config, bool revision,
                                  const QString& printerUrl, bool arabic) {
  return compactReceipt(order, config, revision, printerUrl, arabic,
                        bilingualText(arabic, "Brevant Kivo POS Receipt", "إيصال كاشير Brevant Kivo"), false);
}

// The builder behind the "modern" template. It shares the compact layout but puts the store name
// in the title and lets the items table follow the reading direction.
QCoro::Task<QByteArray> buildCompactV2ReceiptPdf(LocalPosOrder order, SellerSectionPrinterConfig config, bool revision,
                                                 QString printerUrl, CashierReceiptContext context) {
  const QString storeName = co_await fetchReceiptStoreName(context.api);
  QString title = bilingualText(context.arabic, "Cashier Receipt", "إيصال كاشير");
  // The dash is added together with the name, so a failed lookup leaves a plain title with nothing
  // trailing.
  if (!storeName.isEmpty()) title += QStringLiteral(" - ") + storeName;
  co_return compactReceipt(order, config, revision, printerUrl, context.arabic, title, true);
}

}  // namespace kivo
