/*
 * Draws a cashier receipt in the look of a template preset, as one framed column on a single page.
 * The entry function derives the page from the printer configuration, then has a short-lived
 * receipt object stack its header, order details, items and totals. Each section chooses its shape
 * by asking the preset for layout names, with a general form when none matches, so a new layout
 * name has to be considered in every section. The colours, title, queue label and time are settled
 * once in the constructor, and the drawing methods only read them.
 */
#include "core/printing/receipt_document.h"
#include "core/utils/bilingual_text.h"
#include "features/dashboard/presentation/screens/seller/printing/cashier_receipt_layouts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <algorithm>

namespace kivo {

namespace {

// Text of only spaces counts as blank, so optional rows do not print a label with nothing behind
// it.
bool presetBlank(const QString& text) { return text.trimmed().isEmpty(); }

// One preset receipt being built: the order, the preset's colours and the texts every block uses.
class PresetReceipt {
public:
  // The order and the preset are kept by reference and must outlive this object. The texts derived
  // from them are formatted here once, so the sections show the same queue label and time.
  PresetReceipt(const LocalPosOrder& order, bool revision, const SellerReceiptTemplatePreset& preset, bool arabic)
      : m_order(order), m_preset(preset), m_arabic(arabic), m_accent(QString::fromLatin1(preset.accentHex)),
        m_surface(QString::fromLatin1(preset.surfaceHex)), m_border(QString::fromLatin1(preset.borderHex)),
        m_queueLabel(posQueueLabel(order.queueNumber, order.id)),
        m_time(formatReceiptWhen(receiptTimeAsHeld(order.createdAtIso))) {
    // A revision replaces the preset's name in the title altogether. Otherwise a preset named
    // "Modern" gives "Modern Receipt" in English, while in Arabic the word for the invoice comes
    // before the name.
    if (revision) m_title = bilingualText(arabic, "Order Update Receipt", "إيصال تعديل الأوردر");
    else if (arabic) m_title = QStringLiteral("فاتورة ") + preset.name(true);
    else m_title = preset.name(false) + QStringLiteral(" Receipt");
  }

  // Sets the order of the sections and the space between them. The minimal layout has no outline
  // and smaller corners; the others get a thin frame in the preset's border colour.
  pdf::Node frame() const {
    const bool minimal = m_preset.hasLayout("minimal");
    return pdf::box(pdf::column({buildHeader(), pdf::space(4), buildMetaSection(), pdf::space(4), buildItemsSection(),
                                 pdf::space(5), buildTotalsSection()}),
                    pdf::BoxStyle{pdf::Insets{4, 4, 4, 5}, QColor(Qt::white), minimal ? 0.0 : 0.9, m_border,
                                  minimal ? 4.0 : 11.0});
  }

private:
  // The match is exact, so "Phone" with a capital is not a phone order here. The address, the
  // payment method and the delivery fee all depend on this test.
  bool phoneOrder() const { return m_order.orderType == QLatin1String("phone"); }
  QString queueLine() const { return bilingualText(m_arabic, "Queue", "رقم الانتظار") + QStringLiteral(": ") + m_queueLabel; }

  // The label keeps its natural width and the value fills the rest of the row. The order details
  // and the totals both use it, so a change here shows in both.
  pdf::Node infoRow(const QString& label, const QString& value, bool highlighted = false, double valueSize = 6.8) const {
    pdf::Node valueNode = txt(value, TxtStyle{kAlignLeft, true, std::nullopt, valueSize});
    valueNode->flex = 1;
    pdf::Node line = pdf::row({txt(label, TxtStyle{kAlignRight, true, m_accent, 6.4}), pdf::gap(8), valueNode});
    if (highlighted) {
      // Only the line itself is boxed. The 3 points below are added outside the box, so
      // highlighted and plain rows keep the same distance to the next one.
      line = pdf::box(line, pdf::BoxStyle{pdf::Insets::symmetric(6, 4), m_surface, 0.7, m_border, 7});
    }
    return pdf::column({line, pdf::space(3)});
  }

  // The first matching layout returns, and the centred card at the end serves the remaining ones.
  // The banner shows the queue line but not the order id, the minimal header the id but not the
  // queue, and the other two show both.
  pdf::Node buildHeader() const {
    if (m_preset.hasLayout("banner")) {
      return pdf::box(pdf::column({txt(m_title, TxtStyle{kAlignCenter, true, QColor(Qt::white), 7.3}), pdf::space(2),
                                   txt(queueLine(), TxtStyle{kAlignCenter, true, QColor(Qt::white), 6.0})}),
                      pdf::BoxStyle{pdf::Insets::symmetric(8, 7), m_accent, 0, Qt::black, 9});
    }
    if (m_preset.hasLayout("minimal")) {
      return pdf::column({txt(m_title, TxtStyle{kAlignCenter, true, std::nullopt, 7.5}), pdf::space(2),
                          txt(m_order.id, TxtStyle{kAlignCenter, false, kReceiptGrey, 6.0})});
    }
    if (m_preset.hasLayout("split")) {
      pdf::Node titles = pdf::column({txt(m_title, TxtStyle{kAlignRight, true, m_accent, 7.1}), pdf::space(1),
                                      txt(m_order.id, TxtStyle{kAlignRight, false, std::nullopt, 6.0})});
      // The titles take the spare width, so the queue pill stays as wide as its text and a long
      // order id has to fit beside it.
      titles->flex = 1;
      pdf::Node pill = pdf::box(txt(m_queueLabel, TxtStyle{kAlignCenter, true, QColor(Qt::white), 6.2}),
                                pdf::BoxStyle{pdf::Insets::symmetric(6, 4), m_accent, 0, Qt::black, 8});
      return pdf::box(pdf::row({titles, pdf::gap(6), pill}),
                      pdf::BoxStyle{pdf::Insets::symmetric(7, 6), m_surface, 0.75, m_border, 8});
    }
    return pdf::box(pdf::column({txt(m_title, TxtStyle{kAlignCenter, true, m_accent, 7.2}), pdf::space(1.5),
                                 txt(m_order.id, TxtStyle{kAlignCenter, true, std::nullopt, 6.1}),
                                 txt(queueLine(), TxtStyle{kAlignCenter, true, std::nullopt, 6.2})}),
                    pdf::BoxStyle{pdf::Insets::symmetric(8, 6), m_surface, 0.8, m_border, 9});
  }

  QString customerLabel() const { return bilingualText(m_arabic, "Customer", "العميل"); }
  QString phoneLabel() const { return bilingualText(m_arabic, "Phone", "الهاتف"); }
  QString addressLabel() const { return bilingualText(m_arabic, "Delivery address", "عنوان التوصيل"); }
  QString paymentLabel() const { return bilingualText(m_arabic, "Payment", "الدفع"); }
  // Both conditions are needed: an address left on an order of another type is not printed.
  bool showAddress() const { return phoneOrder() && !presetBlank(m_order.deliveryAddress); }

  // The fixed width makes the chips equal whatever their text. Without a colour the text keeps its
  // default one.
  pdf::Node chip(const QString& content, const std::optional<QColor>& color) const {
    pdf::BoxStyle style{pdf::Insets::symmetric(6, 5), m_surface, 0.7, m_border, 8};
    style.width = 110;
    return pdf::box(txt(content, TxtStyle{kAlignRight, false, color, 5.9}), style);
  }

  pdf::Node buildMetaSection() const {
    std::vector<pdf::Node> blocks;
    // Two columns of equal flex: the customer on one side, the time and payment on the other. The
    // time is there for every order, so the second column has content even when no customer
    // details were entered and the first is empty.
    if (m_preset.hasLayout("split")) {
      std::vector<pdf::Node> first;
      if (!presetBlank(m_order.customerName)) first.push_back(infoRow(customerLabel(), m_order.customerName));
      if (!presetBlank(m_order.customerPhone)) first.push_back(infoRow(phoneLabel(), m_order.customerPhone));
      if (showAddress()) first.push_back(infoRow(addressLabel(), m_order.deliveryAddress, false, 6.3));
      std::vector<pdf::Node> second{infoRow(bilingualText(m_arabic, "Time", "الوقت"), m_time, false, 6.0)};
      // The method is printed in capitals, so a stored "cash" reads "CASH".
      if (phoneOrder()) second.push_back(infoRow(paymentLabel(), m_order.paymentMethod.toUpper()));
      pdf::Node left = pdf::column(std::move(first));
      pdf::Node right = pdf::column(std::move(second));
      left->flex = 1;
      right->flex = 1;
      return pdf::row({left, pdf::gap(6), right}, true);
    }
    if (m_preset.hasLayout("minimal")) {
      blocks.push_back(txt(m_time, TxtStyle{kAlignCenter, false, kReceiptGrey, 6.0}));
      blocks.push_back(pdf::space(3));
      // Appends to the block list by reference, so it must not be called after the list is moved
      // into the column below.
      const auto plain = [&](const QString& label, const QString& value, double size) {
        blocks.push_back(txt(label + QStringLiteral(": ") + value, TxtStyle{kAlignRight, false, std::nullopt, size}));
      };
      if (!presetBlank(m_order.customerName)) plain(customerLabel(), m_order.customerName, 6.2);
      if (!presetBlank(m_order.customerPhone)) plain(phoneLabel(), m_order.customerPhone, 6.2);
      if (showAddress()) plain(addressLabel(), m_order.deliveryAddress, 6.0);
      return pdf::column(std::move(blocks));
    }
    if (m_preset.hasLayout("banner") || m_preset.hasLayout("stack")) {
      // The time chip comes first and without a condition, so the flow holds at least one chip for
      // an order without customer details.
      std::vector<pdf::Node> chips{chip(m_time, m_accent)};
      if (!presetBlank(m_order.customerName)) {
        chips.push_back(chip(customerLabel() + QStringLiteral(": ") + m_order.customerName, std::nullopt));
      }
      if (!presetBlank(m_order.customerPhone)) {
        chips.push_back(chip(phoneLabel() + QStringLiteral(": ") + m_order.customerPhone, std::nullopt));
      }
      return pdf::flow(std::move(chips), 5);
    }
    // Reached by the layouts not handled above, such as "boxed" and "compact": a centred time,
    // then one row for each detail that is present.
    blocks.push_back(txt(m_time, TxtStyle{kAlignCenter, false, m_accent, 6.0}));
    blocks.push_back(pdf::space(3));
    if (!presetBlank(m_order.customerName)) blocks.push_back(infoRow(customerLabel(), m_order.customerName));
    if (!presetBlank(m_order.customerPhone)) blocks.push_back(infoRow(phoneLabel(), m_order.customerPhone));
    if (showAddress()) blocks.push_back(infoRow(addressLabel(), m_order.deliveryAddress, false, 6.4));
    if (phoneOrder()) blocks.push_back(infoRow(paymentLabel(), m_order.paymentMethod.toUpper()));
    return pdf::column(std::move(blocks));
  }

  pdf::Node itemCard(const LocalPosOrderItem& item) const {
    pdf::Node name = txt(item.name, TxtStyle{kAlignRight, true, std::nullopt, 6.8});
    name->flex = 1;
    pdf::Node pill = pdf::box(txt(QString::number(item.qty), TxtStyle{kAlignCenter, true, QColor(Qt::white), 5.9}),
                              pdf::BoxStyle{pdf::Insets::symmetric(5, 2), m_accent, 0, Qt::black, 10});
    std::vector<pdf::Node> blocks{pdf::row({name, pdf::gap(6), pill})};
    if (!presetBlank(item.selectedSummary)) {
      blocks.push_back(pdf::space(2));
      blocks.push_back(txt(item.selectedSummary, TxtStyle{kAlignRight, false, kReceiptGrey, 5.6}));
    }
    blocks.push_back(pdf::space(3));
    pdf::Node price = txt(bilingualText(m_arabic, "Price", "السعر") + QStringLiteral(": ") + receiptAmount(item.unitPrice),
                          TxtStyle{kAlignRight, false, kReceiptGrey, 5.8});
    price->flex = 1;
    blocks.push_back(pdf::row({price, pdf::gap(6), txt(receiptMoney(item.unitPrice * double(item.qty)),
                                          TxtStyle{kAlignLeft, true, m_accent, 6.2})}));
    return pdf::column({pdf::box(pdf::column(std::move(blocks)),
                                 pdf::BoxStyle{pdf::Insets::symmetric(6, 5), m_surface, 0.65, m_border, 8}),
                        pdf::space(4)});
  }

  // The split layout's form of an item: name and line amount on the first row, quantity and unit
  // price on the second. For 2 pieces at 40 the rows carry 80, then 2 and 40.
  pdf::Node ledgerItemLine(const LocalPosOrderItem& item) const {
    pdf::Node name = txt(item.name, TxtStyle{kAlignRight, true, std::nullopt, 6.7});
    name->flex = 1;
    std::vector<pdf::Node> blocks{
        pdf::row({name, txt(receiptAmount(item.unitPrice * double(item.qty)), TxtStyle{kAlignLeft, true, std::nullopt, 6.3})}),
        pdf::space(2),
        pdf::row({txt(bilingualText(m_arabic, "Qty", "عدد") + QStringLiteral(" ") + QString::number(item.qty),
                      TxtStyle{kAlignRight, false, m_accent, 5.7}),
                  pdf::gap(6),
                  txt(bilingualText(m_arabic, "Unit", "سعر") + QStringLiteral(" ") + receiptAmount(item.unitPrice),
                      TxtStyle{kAlignRight, false, kReceiptGrey, 5.7})})};
    if (!presetBlank(item.selectedSummary)) {
      blocks.push_back(pdf::space(1.5));
      blocks.push_back(txt(item.selectedSummary, TxtStyle{kAlignRight, false, kReceiptGrey, 5.4}));
    }
    // Lines are drawn above and below only, so consecutive items read as ledger entries and not as
    // cards.
    pdf::BoxStyle style{pdf::Insets::all(4), std::nullopt, 0.6, m_border, 0, pdf::BorderSides::TopAndBottom};
    return pdf::column({pdf::box(pdf::column(std::move(blocks)), style), pdf::space(4)});
  }

  // The lightest form of an item: the quantity and unit price share one text, such as "Qty 2 ×
  // 40", under the name and the line amount.
  pdf::Node minimalItemLine(const LocalPosOrderItem& item) const {
    pdf::Node name = txt(item.name, TxtStyle{kAlignRight, true, std::nullopt, 6.8});
    name->flex = 1;
    std::vector<pdf::Node> blocks{
        pdf::row({name, txt(receiptMoney(item.unitPrice * double(item.qty)), TxtStyle{kAlignLeft, true, std::nullopt, 6.3})}),
        pdf::space(1.5),
        txt(bilingualText(m_arabic, "Qty", "الكمية") + QStringLiteral(" ") + QString::number(item.qty) +
                QStringLiteral(" × ") + receiptAmount(item.unitPrice),
            TxtStyle{kAlignRight, false, kReceiptGrey, 5.7})};
    if (!presetBlank(item.selectedSummary)) {
      blocks.push_back(pdf::space(1.5));
      blocks.push_back(txt(item.selectedSummary, TxtStyle{kAlignRight, false, kReceiptGrey, 5.5}));
    }
    pdf::BoxStyle style{pdf::Insets{0, 0, 0, 4}, std::nullopt, 0.5, QColor(0xE0, 0xE0, 0xE0), 0, pdf::BorderSides::Bottom};
    return pdf::column({pdf::box(pdf::column(std::move(blocks)), style), pdf::space(5)});
  }

  // Uses no member, hence static. The text is black unless a colour is given; the header cells
  // pass white because they lie on the accent colour.
  static pdf::Node receiptPresetCell(const QString& content, double size, bool bold = false,
                                     const std::optional<QColor>& color = std::nullopt) {
    return pdf::box(plainText(content, size, bold, kAlignCenter, color.value_or(QColor(Qt::black))),
                    pdf::BoxStyle{pdf::Insets::all(2)});
  }

  // Builds the four-column table of the boxed and compact layouts, with one header row and one row
  // per item. An order without items gives the header alone.
  pdf::Node buildItemTable() const {
    // The grid style has the strongest lines and the plain one none; every other style, zebra
    // included, gets thin ones.
    const double lines = m_preset.hasTable("plain") ? 0.0 : m_preset.hasTable("grid") ? 0.55 : 0.35;
    const bool reversed = m_preset.hasLayout("compact");
    std::vector<double> widths{4.8, 1.4, 2.0, 2.2};
    const QColor white(Qt::white);
    std::vector<pdf::Node> head{receiptPresetCell(bilingualText(m_arabic, "Item", "الصنف"), 6.1, true, white),
                                receiptPresetCell(bilingualText(m_arabic, "Qty", "الكمية"), 6.1, true, white),
                                receiptPresetCell(bilingualText(m_arabic, "Price", "السعر"), 6.1, true, white),
                                receiptPresetCell(bilingualText(m_arabic, "Total", "الإجمالي"), 6.1, true, white)};
    // The widths, the headings and the cells of each row must be reversed together. Reversed, the
    // columns run total, price, quantity, item with widths 2.2, 2.0, 1.4, 4.8; leaving one of the
    // lists out would put values under the wrong heading or squeeze the names into a narrow
    // column.
    if (reversed) {
      std::reverse(widths.begin(), widths.end());
      std::reverse(head.begin(), head.end());
    }
    std::vector<pdf::TableRow> rows{{head, m_accent}};
    int index = 0;
    for (const LocalPosOrderItem& item : m_order.items) {
      std::vector<pdf::Node> itemBlocks{txt(item.name, TxtStyle{kAlignRight, true, std::nullopt, 6.7})};
      if (!presetBlank(item.selectedSummary)) {
        itemBlocks.push_back(pdf::space(1));
        itemBlocks.push_back(txt(item.selectedSummary, TxtStyle{kAlignRight, false, kReceiptGrey, 5.5}));
      }
      std::vector<pdf::Node> cells{pdf::box(pdf::column(std::move(itemBlocks)), pdf::BoxStyle{pdf::Insets::all(2)}),
                                   receiptPresetCell(QString::number(item.qty), 6.4, true),
                                   receiptPresetCell(receiptAmount(item.unitPrice), 6.2),
                                   receiptPresetCell(receiptAmount(item.unitPrice * double(item.qty)), 6.4, true)};
      if (reversed) std::reverse(cells.begin(), cells.end());
      // The index counts items and not table rows, so the first, third and fifth items are shaded
      // and the header does not shift the pattern.
      const bool striped = m_preset.hasTable("zebra") && index % 2 == 0;
      // The cells are moved only after the possible reversal. The explicit optional gives both
      // branches of the choice a common type.
      rows.push_back({std::move(cells), striped ? std::optional<QColor>(m_surface) : std::nullopt});
      ++index;
    }
    return pdf::table(widths, std::move(rows), lines, m_border);
  }

  // The boxed and compact layouts return a table before the loop; the others build one block per
  // item. Without items the loop adds nothing and the section is an empty column.
  pdf::Node buildItemsSection() const {
    std::vector<pdf::Node> entries;
    if (m_preset.hasLayout("boxed")) {
      return pdf::box(buildItemTable(), pdf::BoxStyle{pdf::Insets::all(4), m_surface, 0.8, m_border, 9});
    }
    if (m_preset.hasLayout("compact")) return buildItemTable();
    for (const LocalPosOrderItem& item : m_order.items) {
      if (m_preset.hasLayout("minimal")) entries.push_back(minimalItemLine(item));
      else if (m_preset.hasLayout("split")) entries.push_back(ledgerItemLine(item));
      else entries.push_back(itemCard(item));
    }
    return pdf::column(std::move(entries));
  }

  // The label stands above its amount. A discount arrives here already negated, so the badge
  // itself knows nothing of discounts.
  pdf::Node moneyBadge(const QString& label, double amount) const {
    return pdf::box(pdf::column({txt(label, TxtStyle{kAlignRight, true, m_accent, 5.8}), pdf::space(2),
                                 txt(receiptMoney(amount), TxtStyle{kAlignRight, true, std::nullopt, 7.0})},
                                pdf::CrossAlign::Start),
                    pdf::BoxStyle{pdf::Insets::symmetric(7, 5), m_surface, 0.8, m_border, 8});
  }

  // The subtotal is added up from the items, but the grand total is the order's own field and is
  // not recomputed. Items of 2 × 50 and 1 × 30 with a discount of 10 and a phone order's fee of 20
  // give the entries 130, 10 (shown as negative) and 20, followed by the stored total.
  pdf::Node buildTotalsSection() const {
    struct Entry {
      QString label;
      double amount;
      bool discount;
      bool grand;
    };
    std::vector<Entry> entries;
    double subtotal = 0;
    for (const LocalPosOrderItem& item : m_order.items) subtotal += item.unitPrice * double(item.qty);
    entries.push_back({bilingualText(m_arabic, "Items subtotal", "إجمالي المنتجات"), subtotal, false, false});
    // A discount of zero or less adds no entry. This also keeps the minus sign put in front of the
    // amount later from meeting a second one.
    if (m_order.discountAmount > 0) {
      entries.push_back({presetBlank(m_order.discountLabel) ? bilingualText(m_arabic, "Discount", "الخصم") : m_order.discountLabel,
                         m_order.discountAmount, true, false});
    }
    // A phone order shows its fee even when it is 0; other orders do not show one.
    if (phoneOrder()) entries.push_back({bilingualText(m_arabic, "Delivery fee", "رسوم التوصيل"), m_order.deliveryFee, false, false});
    const QString grandLabel = bilingualText(m_arabic, "Grand Total", "الإجمالي النهائي");
    // These two layouts show the amounts as badges that flow one after another, with the grand
    // total as the last.
    if (m_preset.hasLayout("boxed") || m_preset.hasLayout("banner")) {
      std::vector<pdf::Node> badges;
      for (const Entry& entry : entries) badges.push_back(moneyBadge(entry.label, entry.discount ? -entry.amount : entry.amount));
      badges.push_back(moneyBadge(grandLabel, m_order.total));
      return pdf::flow(std::move(badges), 6);
    }
    std::vector<pdf::Node> rows;
    // In rows the minus is put before the formatted amount, whereas the badges format a negated
    // number.
    const auto value = [](const Entry& entry) {
      return entry.discount ? QStringLiteral("-") + receiptMoney(entry.amount) : receiptMoney(entry.amount);
    };
    for (const Entry& entry : entries) {
      // Only the split layout highlights the discount row, which there gets the same box as the
      // grand total.
      rows.push_back(infoRow(entry.label, value(entry), entry.discount && m_preset.hasLayout("split")));
    }
    if (m_preset.hasLayout("minimal")) {
      // The minimal layout sets the total apart with a black outline and no fill, in keeping with
      // its uncoloured sections.
      rows.push_back(pdf::box(txt(grandLabel + QStringLiteral(": ") + receiptMoney(m_order.total),
                                  TxtStyle{kAlignCenter, true, std::nullopt, 6.7}),
                              pdf::BoxStyle{pdf::Insets::all(6), std::nullopt, 1.0, Qt::black, 0}));
    } else {
      rows.push_back(infoRow(grandLabel, receiptMoney(m_order.total), true));
    }
    return pdf::column(std::move(rows));
  }

  // References, not copies: the object is meant for the single call that builds the page and must
  // not be stored beyond it.
  const LocalPosOrder& m_order;
  const SellerReceiptTemplatePreset& m_preset;
  bool m_arabic;
  QColor m_accent;
  QColor m_surface;
  QColor m_border;
  QString m_queueLabel;
  QString m_title;
  QString m_time;
};

}  // namespace

QByteArray buildPresetReceiptPdf(const LocalPosOrder& order, const SellerSectionPrinterConfig& config, bool revision,
                                 const SellerReceiptTemplatePreset& preset, const QString& printerUrl, bool arabic) {
  // Asked for first, so that a missing font fails the print before anything is laid out.
  pdf::receiptFontFamily();
  const double widthMm = sellerPaperSpecForConfig(config, printerUrl).paperWidthMm;
  // The margin grows with the paper but does not drop below 1 mm: 80 mm paper gets about 1.33 mm,
  // while 58 mm would give 0.97 and is raised to 1. The two meet at a width of 60 mm.
  const double margin = std::max(1.2 * widthMm / 72.0, 1.0);
  pdf::PageSpec page;
  page.widthMm = widthMm;
  // Only an estimate made from the order, as the blocks have not been measured yet.
  page.heightMm = presetReceiptHeightMm(order);
  page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = margin;
  page.rightToLeft = arabic;
  page.info = pdf::DocumentInfo{order.id, QStringLiteral("Brevant Kivo POS"), QStringLiteral("Brevant Kivo")};
  // The temporary receipt lives until the end of this statement, and the order and preset it
  // refers to belong to the caller, so its references hold while the blocks are built.
  return pdf::buildOnePagePdf(page, PresetReceipt(order, revision, preset, arabic).frame());
}

}  // namespace kivo
