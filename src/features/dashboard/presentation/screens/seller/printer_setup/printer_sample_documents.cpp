/*
 * Builds sample orders and lays them out as one-page PDFs, so a seller can see or test printer
 * settings without a sale. The settings preview takes its look from the cashier template's preset,
 * the cashier test has one fixed look, and the section sample goes through the section ticket
 * builder. For the two receipts, an order is made first, the page height is estimated from it, and
 * the blocks are then laid out on that page. The estimate knows nothing of the blocks, so a layout
 * that grows needs its height function changed too.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_sample_documents.h"

#include "core/platform/direct_printing.h"
#include "core/printing/receipt_document.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/fixed_decimals.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_layouts.h"

#include <algorithm>

namespace kivo {

namespace {

// Text of spaces only counts as blank, both for the height estimates and for the optional summary
// lines.
bool sampleBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The quantity is fixed at 1, so in the samples a line's total equals its unit price. The id and
// SKU must be Latin-1 text, while the name and summary may be Arabic.
LocalPosOrderItem sampleLine(const char* productId, const QString& name, const char* sku, double unitPrice,
                             const QString& summary) {
  LocalPosOrderItem item;
  item.productId = QString::fromLatin1(productId);
  item.name = name;
  item.sku = QString::fromLatin1(sku);
  item.unitPrice = unitPrice;
  item.qty = 1;
  item.selectedSummary = summary;
  return item;
}

// The sample orders carry empty delivery and cash states, as the samples are not sales.
LocalPosOrder sampleOrderBase(const char* id, const QDateTime& now) {
  LocalPosOrder order;
  order.id = QString::fromLatin1(id);
  order.createdAtIso = now.toString(Qt::ISODateWithMs);
  order.paymentMethod = QStringLiteral("cash");
  order.orderType = QStringLiteral("phone");
  order.deliveryStatus.clear();
  order.cashStatus.clear();
  return order;
}

// The margin grows with the paper from 1.5 mm at 72 mm, but never falls below 1.2 mm: 80 mm gives
// about 1.67, 58 mm about 1.21, and 48 mm would give 1.0 and is raised to 1.2.
double sampleMarginMm(double widthMm) { return std::max(1.2, 1.5 * widthMm / 72.0); }

// A text laid out in the document's direction, aligned to the right edge unless told otherwise.
pdf::Node sampleLineText(const QString& text, double size, bool bold, const QColor& color = Qt::black,
                         Qt::Alignment align = kAlignRight) {
  return plainText(text, size, bold, align, color);
}

// Sets the flag through the node handle, so the node passed in is itself changed and then handed
// back for use inside a row.
pdf::Node flexible(pdf::Node node) {
  node->flex = 1;
  return node;
}

// The style preview, shaped by the cashier template's preset.
class SettingsPreviewReceipt {
public:
  SettingsPreviewReceipt(const LocalPosOrder& order, const SellerReceiptTemplatePreset& preset, double widthMm,
                         bool arabic)
      : m_order(order), m_preset(preset), m_widthMm(widthMm), m_arabic(arabic),
        m_accent(QString::fromLatin1(preset.accentHex)), m_surface(QString::fromLatin1(preset.surfaceHex)),
        m_border(QString::fromLatin1(preset.borderHex)) {}

  // Stacks the header, the customer lines, the items and the total in one white frame. The minimal
  // layout drops the address and the frame's border.
  pdf::Node frame() const {
    const bool minimal = m_preset.hasLayout("minimal");
    std::vector<pdf::Node> blocks{header(), pdf::space(4)};
    blocks.push_back(labelled("Customer", "العميل", m_order.customerName, 7.9));
    blocks.push_back(labelled("Phone", "الهاتف", m_order.customerPhone, 7.7));
    if (!minimal) blocks.push_back(labelled("Address", "العنوان", m_order.deliveryAddress, 7.5));
    blocks.push_back(pdf::space(4));
    for (const LocalPosOrderItem& item : m_order.items) {
      blocks.push_back(itemLine(item));
      blocks.push_back(pdf::space(4));
    }
    // Adds to the space after the last item, so 8 units separate the items from the total.
    blocks.push_back(pdf::space(4));
    blocks.push_back(total());
    return pdf::box(pdf::column(std::move(blocks)),
                    pdf::BoxStyle{pdf::Insets::all(4), QColor(Qt::white), minimal ? 0.0 : 0.8, m_border, minimal ? 4.0 : 9.0});
  }

private:
  QString money(double amount) const { return printerSampleMoney(amount, m_arabic); }

  // A blank value still prints its label, so the line is there whatever the order holds.
  pdf::Node labelled(const char* english, const char* arabic, const QString& value, double size) const {
    return sampleLineText(bilingualText(m_arabic, english, arabic) + QStringLiteral(": ") + value, size, false);
  }

  pdf::Node header() const {
    const bool banner = m_preset.hasLayout("banner");
    // The text colours have to follow the fill: a banner header is filled with the accent colour,
    // on which a title in that same colour could not be read.
    const QColor titleColor = banner ? QColor(Qt::white) : m_accent;
    const QColor widthColor = banner ? QColor(Qt::white) : kReceiptGrey;
    const QString title = bilingualText(m_arabic, "Preview", "معاينة") + QStringLiteral(" • ") + m_preset.name(m_arabic);
    const QString width = bilingualText(m_arabic, "Paper width: ", "عرض الورق: ") + formatFixedDecimals(m_widthMm, 1) +
                          bilingualText(m_arabic, " mm", " مم");
    pdf::Node lines = pdf::column({sampleLineText(title, 9.4, true, titleColor, kAlignCenter), pdf::space(2),
                                   sampleLineText(width, 7.3, false, widthColor, kAlignCenter)});
    if (banner) return pdf::box(lines, pdf::BoxStyle{pdf::Insets::symmetric(7, 6), m_accent, 0.0, Qt::black, 8});
    return pdf::box(lines, pdf::BoxStyle{pdf::Insets::symmetric(7, 6), m_surface, 0.7, m_border, 8});
  }

  // The layouts are tried in turn and the first match decides the form; boxed and any layout not
  // named here end in the plain row at the bottom. Only banner and stack show the selected
  // options.
  pdf::Node itemLine(const LocalPosOrderItem& item) const {
    const double lineTotal = item.unitPrice * double(item.qty);
    const QString quantity = QString::number(item.qty);
    if (m_preset.hasLayout("minimal")) {
      pdf::Node top = pdf::row({flexible(sampleLineText(item.name, 8.1, true)), sampleLineText(money(lineTotal), 7.6, true)});
      // The top row already holds the line total, so this line shows the unit price beside the
      // quantity.
      pdf::Node under = sampleLineText(bilingualText(m_arabic, "Qty ", "الكمية ") + quantity + QStringLiteral(" × ") +
                                           money(item.unitPrice),
                                       7.1, false, kReceiptGrey);
      return pdf::column({top, under, pdf::space(3), pdf::rule(0.5, QColor(0xE0, 0xE0, 0xE0))});
    }
    if (m_preset.hasLayout("split")) {
      pdf::Node line = pdf::row({flexible(sampleLineText(item.name, 8, true)), pdf::gap(6),
                                 sampleLineText(quantity + QStringLiteral("x"), 7.3, true, m_accent), pdf::gap(6),
                                 sampleLineText(money(lineTotal), 7.6, true)});
      // No fill, and borders above and below only, so the items read as ruled rows and not as
      // cards.
      return pdf::box(line, pdf::BoxStyle{pdf::Insets::all(4), std::nullopt, 0.6, m_border, 0, pdf::BorderSides::TopAndBottom});
    }
    if (m_preset.hasLayout("banner") || m_preset.hasLayout("stack")) {
      std::vector<pdf::Node> lines{sampleLineText(item.name, 8.2, true)};
      // In the preview order the second item has no summary, so its card is one line shorter than
      // the first.
      if (!sampleBlank(item.selectedSummary)) lines.push_back(sampleLineText(item.selectedSummary, 7, false));
      lines.push_back(sampleLineText(bilingualText(m_arabic, "Qty ", "الكمية ") + quantity + QStringLiteral(" | ") + money(lineTotal),
                                     7.2, false, m_accent));
      return pdf::box(pdf::column(std::move(lines)), pdf::BoxStyle{pdf::Insets::all(5), m_surface, 0.65, m_border, 8});
    }
    pdf::Node line = pdf::row({flexible(sampleLineText(item.name, 8, true)), pdf::gap(6),
                               sampleLineText(quantity + QStringLiteral("x"), 7.1, false), pdf::gap(6),
                               sampleLineText(money(lineTotal), 7.5, true)});
    // Only boxed fills the row with the surface colour; the remaining layouts keep just the
    // border.
    const std::optional<QColor> fill = m_preset.hasLayout("boxed") ? std::optional<QColor>(m_surface) : std::nullopt;
    return pdf::box(line, pdf::BoxStyle{pdf::Insets::all(4), fill, 0.55, m_border, 7});
  }

  pdf::Node total() const {
    // The order's own total is printed, not a sum of the lines. This layout has no delivery line,
    // so the preview shows 120 and 80 but a total of 215, the other 15 being the fee.
    const QString text = bilingualText(m_arabic, "Total", "الإجمالي") + QStringLiteral(": ") + money(m_order.total);
    if (m_preset.hasLayout("boxed") || m_preset.hasLayout("banner")) {
      return pdf::box(sampleLineText(text, 7.8, true), pdf::BoxStyle{pdf::Insets::symmetric(6, 5), m_surface, 0.7, m_border, 7});
    }
    // Without a box around it, the total stands out by its accent colour and larger size.
    return sampleLineText(text, 8.6, true, m_accent);
  }

  // The order and preset are held by reference and must outlive this object.
  // buildPrinterSettingsReceiptPdf meets this by using it as a temporary within one expression.
  const LocalPosOrder& m_order;
  const SellerReceiptTemplatePreset& m_preset;
  double m_widthMm;
  bool m_arabic;
  QColor m_accent;
  QColor m_surface;
  QColor m_border;
};

pdf::PageSpec samplePage(double widthMm, double heightMm, bool rightToLeft, pdf::DocumentInfo info) {
  pdf::PageSpec page;
  page.widthMm = widthMm;
  page.heightMm = heightMm;
  // One margin serves all four sides, so an 80 mm page keeps about 76.7 mm for its content.
  const double margin = sampleMarginMm(widthMm);
  page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = margin;
  page.rightToLeft = rightToLeft;
  page.info = std::move(info);
  return page;
}

}  // namespace

// The currency follows the number in Arabic and precedes it in English. Both sample receipts write
// their amounts through here, so they look alike.
QString printerSampleMoney(double amount, bool arabic) {
  return arabic ? receiptAmount(amount) + QStringLiteral(" جنيه") : QStringLiteral("EGP ") + receiptAmount(amount);
}

LocalPosOrder printerSettingsPreviewOrder(bool arabic, const QDateTime& now) {
  LocalPosOrder order = sampleOrderBase("PREVIEW-TEST", now);
  order.customerPhone = QStringLiteral("01012345678");
  order.customerName = bilingualText(arabic, "Preview Customer", "عميل تجريبي");
  order.deliveryAddress = bilingualText(arabic, "Preview address to test receipt layout after changing width",
                                     "عنوان تجريبي لاختبار شكل الفاتورة بعد تغيير المقاس");
  order.deliveryFee = 15;
  // Written by hand as 120 + 80 + 15 for the two items and the delivery fee; a change to any of
  // them must be made here too.
  order.total = 215;
  order.queueNumber = 7;
  // One item with options and one without, so the preview covers both cases. The item names stay
  // English in both languages, unlike the customer texts.
  order.items = {sampleLine("preview-1", QStringLiteral("Chicken Shawarma Large"), "SKU-001", 120,
                            QStringLiteral("Extra cheese + sauce")),
                 sampleLine("preview-2", QStringLiteral("Fries Box"), "SKU-002", 80, QString())};
  return order;
}

LocalPosOrder cashierTestSampleOrder(bool arabic, const QDateTime& now) {
  LocalPosOrder order = sampleOrderBase("TEST-INV", now);
  order.customerPhone = QStringLiteral("01000000000");
  order.customerName = bilingualText(arabic, "Test", "اختبار");
  order.deliveryAddress = bilingualText(arabic, "Sample delivery address", "عنوان تجريبي للمعاينة");
  order.deliveryFee = 25;
  // The one item at 100 plus the delivery fee of 25, to be kept in step by hand.
  order.total = 125;
  order.queueNumber = 1;
  order.items = {sampleLine("test", bilingualText(arabic, "Test product", "منتج اختبار"), "TEST", 100,
                            bilingualText(arabic, "Sample addon", "إضافة تجريبية"))};
  return order;
}

// A base of 56 mm, 12 mm per item and extra room for each customer text that is not blank. The
// preview order gives 56 + 24 + 4 + 4 + 8 = 96. One item without customer texts gives 68, raised
// to 78, and seven items with all texts give 156, cut to 150.
double printerSettingsPreviewHeightMm(const LocalPosOrder& order) {
  double height = 56 + 12.0 * double(order.items.size());
  if (!sampleBlank(order.customerName)) height += 4;
  if (!sampleBlank(order.customerPhone)) height += 4;
  if (!sampleBlank(order.deliveryAddress)) height += 8;
  return std::clamp(height, 78.0, 150.0);
}

// Works like the preview's estimate with smaller numbers: the test order gives 50 + 12 + 4 + 4 + 6
// = 76. One item without customer texts gives 62, raised to 72, and seven items with all texts
// give 148, cut to 140.
double cashierTestHeightMm(const LocalPosOrder& order) {
  double height = 50 + 12.0 * double(order.items.size());
  if (!sampleBlank(order.customerName)) height += 4;
  if (!sampleBlank(order.customerPhone)) height += 4;
  if (!sampleBlank(order.deliveryAddress)) height += 6;
  return std::clamp(height, 72.0, 140.0);
}

QByteArray buildPrinterSettingsReceiptPdf(const SellerSectionPrinterConfig& config, bool arabic,
                                          const LocalPosOrder& order, const QString& printerUrl) {
  pdf::receiptFontFamily();
  const SellerReceiptTemplatePreset& preset = sellerReceiptTemplatePreset(config.cashierReceiptTemplate);
  // The width is asked for the printer passed in, not for the configured cashier printer. The same
  // value sizes the page and its margins and is printed in the header, so the three agree.
  const double widthMm = sellerPaperSpecForConfig(config, printerUrl).paperWidthMm;
  const pdf::PageSpec page =
      samplePage(widthMm, printerSettingsPreviewHeightMm(order), arabic,
                 pdf::DocumentInfo{QStringLiteral("printer-settings-preview"),
                                   QStringLiteral("Brevant Kivo POS Printer Settings Preview"), QStringLiteral("Brevant Kivo")});
  return pdf::buildOnePagePdf(page, SettingsPreviewReceipt(order, preset, widthMm, arabic).frame());
}

// Takes only the paper width from the configuration: the chosen cashier template has no effect on
// this receipt. It also prints the fixed label "K#TEST" in place of the order's queue number.
QByteArray buildCashierTestReceiptPdf(const SellerSectionPrinterConfig& config, bool arabic, const LocalPosOrder& order) {
  pdf::receiptFontFamily();
  const double widthMm = sellerPaperSpecForConfig(config, config.cashierPrinterUrl.trimmed()).paperWidthMm;
  const auto money = [arabic](double amount) { return printerSampleMoney(amount, arabic); };
  const auto labelled = [arabic](const char* english, const char* arabicText, const QString& value) {
    return bilingualText(arabic, english, arabicText) + QStringLiteral(": ") + value;
  };
  // A function and not a stored node, so each divider in the column is a node of its own.
  const auto line = [] { return pdf::column({pdf::space(2), pdf::rule(0.6, Qt::black), pdf::space(2)}); };
  std::vector<pdf::Node> blocks{sampleLineText(bilingualText(arabic, "Cashier receipt", "فاتورة كاشير"), 11, true),
                                sampleLineText(QStringLiteral("K#TEST"), 9.5, true),
                                line(),
                                sampleLineText(labelled("Customer", "العميل", order.customerName), 8.2, true),
                                sampleLineText(labelled("Phone", "الجوال", order.customerPhone), 8.2, true),
                                sampleLineText(labelled("Address", "العنوان", order.deliveryAddress), 8, true),
                                line()};
  for (const LocalPosOrderItem& item : order.items) {
    blocks.push_back(sampleLineText(item.name, 9.5, true));
    if (!sampleBlank(item.selectedSummary)) blocks.push_back(sampleLineText(item.selectedSummary, 7.8, false));
    // Shows the total of the line, quantity times unit price, and not the unit price itself.
    blocks.push_back(sampleLineText(bilingualText(arabic, "Qty ", "الكمية ") + QString::number(item.qty) +
                                        QStringLiteral("  |  ") + money(item.unitPrice * double(item.qty)),
                                    8, false));
    blocks.push_back(pdf::space(2));
  }
  blocks.push_back(line());
  // The fee has its own line here, so the printed amounts add up: 100 and 25 make the total of
  // 125.
  blocks.push_back(sampleLineText(labelled("Delivery", "التوصيل", money(order.deliveryFee)), 8, false));
  blocks.push_back(sampleLineText(labelled("Total", "الإجمالي", money(order.total)), 9.4, true));
  // Right to left whatever the language.
  const pdf::PageSpec page = samplePage(
      widthMm, cashierTestHeightMm(order), true,
      pdf::DocumentInfo{QStringLiteral("cashier-preview"), QStringLiteral("Brevant Kivo POS"), QStringLiteral("Brevant Kivo")});
  return pdf::buildOnePagePdf(
      page, pdf::box(pdf::column(std::move(blocks)), pdf::BoxStyle{pdf::Insets::all(4), QColor(Qt::white), 0.8, Qt::black}));
}

// Passes both arguments on unchanged, so a caller that shows the address gets the one the sample
// ticket is built with.
QString effectivePrinterUrlForSection(const SellerSectionPrinterConfig& config, const QString& section) {
  return resolvedPrinterUrlForSection(config, section);
}

QByteArray buildSectionSampleTicketPdf(const SellerSectionPrinterConfig& config, bool arabic, const QString& section,
                                       const QDateTime& now) {
  SectionTicketInput input;
  input.config = config;
  input.createdAtIso = now.toString(Qt::ISODateWithMs);
  input.customerName = bilingualText(arabic, "Test", "اختبار");
  input.lines = {SectionTicketLine{bilingualText(arabic, "Test product", "منتج اختبار"), 1,
                                   bilingualText(arabic, "Sample addon", "إضافة تجريبية"),
                                   bilingualText(arabic, "Sample note", "ملاحظة تجريبية")}};
  input.orderId = QStringLiteral("TEST");
  // Resolved from the section as passed in, before the label is trimmed or replaced below, so the
  // placeholder name is never looked up as if it were a configured section.
  input.printerUrl = effectivePrinterUrlForSection(config, section);
  input.queueLabel = QStringLiteral("K#TEST");
  const QString label = section.trimmed();
  // A blank section still gets a readable heading on the ticket.
  input.section = label.isEmpty() ? bilingualText(arabic, "Test Section", "قسم الاختبار") : label;
  return buildPublicSectionTicketPdf(input, arabic);
}

void showPrinterSamplePreview(QWidget* screen, const QByteArray& pdf, const QString& documentName, bool arabic) {
  // Every sample opens in the same 760 by 860 frame, whatever its paper size.
  showPdfPreview(screen, pdf, documentName, arabic, {}, PdfPreviewFrame{QSize(760, 860), 18});
}

}  // namespace kivo
