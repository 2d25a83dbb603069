/*
 * Builds one-page PDF tickets that tell a section what to prepare for an order. The page height is
 * worked out from the input before anything is drawn, so the height rules and the blocks that are
 * drawn have to change together. Three layouts share buildRuledTicket and differ by a style, a
 * height rule and a margin; the compact one builds its own blocks around a bordered table.
 * buildSectionTicketPdfForTemplate picks a layout from the template name in the printer config.
 * The input is taken by const reference and is not altered.
 */
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_layouts.h"

#include "core/printing/receipt_document.h"
#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <algorithm>

namespace kivo {

namespace {

// Text of blanks alone counts as empty. The height sum and the builders both use this test, so a
// row that is not drawn adds no height.
bool isBlankText(const QString& text) { return text.trimmed().isEmpty(); }

// The height rule of one ticket layout, in millimetres.
struct TicketHeightRule {
  // All values are millimetres. perOptions and perNote are added for each line that has such text,
  // otherSections once however many sections there are. minimum must not exceed maximum, as
  // std::clamp is undefined otherwise.
  double base, perLine, perOptions, perNote, otherSections, customer, minimum, maximum;
};

// Counts rows, not text length: a long name or note adds no more than a short one. In the classic
// rule, two lines with one options text, one note and a customer give 86 + 28 + 6 + 5 + 5 = 130
// mm. With no lines and no extras, 86 is raised to 110; fifteen bare lines give 296, which is cut
// to 260.
double ticketHeightMm(const SectionTicketInput& input, const TicketHeightRule& rule) {
  double height = rule.base + rule.perLine * double(input.lines.size());
  for (const SectionTicketLine& line : input.lines) {
    if (!isBlankText(line.optionsText)) height += rule.perOptions;
    if (!isBlankText(line.note)) height += rule.perNote;
  }
  if (!input.otherSections.isEmpty()) height += rule.otherSections;
  if (!isBlankText(input.customerName)) height += rule.customer;
  return std::clamp(height, rule.minimum, rule.maximum);
}

// Values are matched to the fields by position, so a field added to TicketHeightRule needs a value
// in all four rows. The 0 in the stored rule means that a customer name leaves that ticket's
// height unchanged.
constexpr TicketHeightRule kClassicHeight{86, 14, 6, 5, 6, 5, 110, 260};
constexpr TicketHeightRule kCompactHeight{62, 18, 6, 5, 4, 4, 88, 280};
constexpr TicketHeightRule kStoredHeight{108, 21, 5, 5, 8, 0, 120, 280};
constexpr TicketHeightRule kPublicHeight{68, 18, 6, 6, 6, 4, 96, 280};

const QColor kTicketFrame(0x23, 0x23, 0x23);

// The sizes and rules that tell the three ruled tickets (classic, stored, online) apart.
struct RuledTicketStyle {
  bool banner;
  bool forceLatinLtr;
  double caption, queueRadius, queueBorder, queueLabel, section, customer, others, invoice, time, headings;
  // afterLine is the gap below an item and not a font size like its neighbours.
  double quantity, name, options, note, afterLine, footer;
  bool footerAtFoot;
  pdf::Insets framePadding;
  QString timeSeparator;
};

// These lists are also filled by position. Most entries are plain doubles, so two swapped values
// still compile and show up only as wrong sizes on paper.
const RuledTicketStyle kClassicTicket{true,  false, 9.2, 8, 0.9, 16.2, 12.4, 9,   8.4, 8,  8,   8.4,
                                      9.2,   12.2,  9,   8.8, 3, 8,   false, pdf::Insets::all(4), QStringLiteral(" ")};
const RuledTicketStyle kStoredTicket{false, true, 8.4, 8, 0.9, 15, 11, 8.4, 7.8, 7.6, 7.6, 8,
                                     8.6,   11.2, 8.4, 8.2, 3, 8.2, false, pdf::Insets::all(5), QStringLiteral(" ")};
const RuledTicketStyle kPublicTicket{false, false, 9.4, 9, 1.0, 17.2, 15.2, 9.2, 9.6, 9, 8.4, 8.6,
                                     10.2,  12.8,  9.2, 9, 6, 8, true, pdf::Insets{5, 6, 5, 6}, QStringLiteral("  ")};

// The English label comes before the Arabic one in the arguments. The narrow literals are decoded
// as UTF-8, so this source must stay UTF-8 for the Arabic labels to print. For example, "Section"
// and "Grill" give "Section: Grill".
QString joinLabel(bool arabic, const char* english, const char* arabicLabel, const QString& value) {
  return (arabic ? QString::fromUtf8(arabicLabel) : QString::fromUtf8(english)) + QStringLiteral(": ") + value;
}

// Differs from txt in that the left-to-right rule depends on the style: the stored ticket applies
// it, the classic and online tickets leave the direction at its default. The caller below never
// passes `bold`, so all text on a ruled ticket is bold.
pdf::Node ruledText(const RuledTicketStyle& style, const QString& content, double size, Qt::Alignment align,
                    const QColor& color = Qt::black, bool bold = true) {
  pdf::TextStyle text;
  text.size = size;
  text.bold = bold;
  text.color = color;
  text.align = align;
  if (style.forceLatinLtr && pdf::shouldForceLtr(content)) text.direction = pdf::Direction::LeftToRight;
  return pdf::text(content, text);
}

pdf::PageSpec ticketPage(double widthMm, double heightMm, double marginMm, bool arabic, bool fillPage) {
  pdf::PageSpec page;
  page.widthMm = widthMm;
  page.heightMm = heightMm;
  page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = marginMm;
  page.rightToLeft = arabic;
  page.fillPage = fillPage;
  return page;
}

// The margin on every side: the larger of `minimumMm` and w x `per72` / 72 mm.
struct TicketMargin {
  double minimumMm;
  double per72;
};

QByteArray buildRuledTicket(const SectionTicketInput& input, bool arabic, const RuledTicketStyle& style,
                            const TicketHeightRule& heightRule, TicketMargin margin, const QString& creator) {
  const double widthMm = sellerPaperSpecForConfig(input.config, input.printerUrl).paperWidthMm;
  const double heightMm = ticketHeightMm(input, heightRule);
  // On 80 mm paper the classic margin is max(1.2, 80 x 1.5 / 72) = 1.67 mm and the online one
  // max(1.8, 3.33) = 3.33 mm. The minimum takes over on narrow paper.
  const double marginMm = std::max(margin.minimumMm, widthMm * margin.per72 / 72.0);
  const QDateTime when = receiptTimeLocal(input.createdAtIso);
  // One width serves the heading and the item rows, which keeps the quantity column aligned. 80 mm
  // paper gives 20 mm; below 56 mm the floor of 14 mm holds.
  const double quantityWidth = pdf::mm(std::max(14.0, widthMm * 18.0 / 72.0));
  const auto t = [&](const QString& content, double size, Qt::Alignment align, const QColor& color = Qt::black) {
    return ruledText(style, content, size, align, color);
  };
  std::vector<pdf::Node> blocks;
  // Both the style and the input must ask for the banner, so a revision flag changes nothing on a
  // ticket whose style has none.
  if (style.banner && input.revision) {
    const QString banner = (arabic ? QStringLiteral("تعديل أوردر ") : QStringLiteral("Order Update ")) + input.queueLabel;
    blocks.push_back(pdf::box(t(banner, 10.2, kAlignCenter, QColor(0x9A, 0x34, 0x12)),
                              pdf::BoxStyle{pdf::Insets::symmetric(6, 4), QColor(0xFC, 0xE7, 0xD6), 0.9,
                                            QColor(0xE5, 0x8B, 0x34), 8}));
    blocks.push_back(pdf::space(4));
  }
  blocks.push_back(t(arabic ? QStringLiteral("رقم الطلب") : QStringLiteral("Queue"), style.caption, kAlignCenter,
                     kReceiptGrey));
  blocks.push_back(pdf::space(2));
  blocks.push_back(pdf::box(t(input.queueLabel, style.queueLabel, kAlignCenter),
                            pdf::BoxStyle{pdf::Insets::symmetric(6, 2), QColor(0xEF, 0xE7, 0xDB), style.queueBorder,
                                          QColor(0xD7, 0xC3, 0xA7), style.queueRadius}));
  blocks.push_back(pdf::space(3));
  blocks.push_back(pdf::box(t(joinLabel(arabic, "Section", "القسم", input.section), style.section, kAlignCenter),
                            pdf::BoxStyle{pdf::Insets::symmetric(6, 2), std::nullopt, 1.1, Qt::black, 8}));
  blocks.push_back(pdf::space(3));
  if (!isBlankText(input.customerName)) {
    blocks.push_back(t(joinLabel(arabic, "Customer", "العميل", input.customerName), style.customer, kAlignRight));
    blocks.push_back(pdf::space(1));
  }
  if (!input.otherSections.isEmpty()) {
    blocks.push_back(t(joinLabel(arabic, "Other sections", "أقسام أخرى", input.otherSections.join(QStringLiteral(" - "))),
                       style.others, kAlignRight));
    blocks.push_back(pdf::space(2));
  }
  pdf::Node invoice = t(joinLabel(arabic, "Invoice", "رقم الفاتورة", input.orderId), style.invoice, kAlignRight);
  invoice->flex = 1;
  blocks.push_back(pdf::row({invoice, pdf::gap(8),
                             t(formatReceiptWhen(when, style.timeSeparator), style.time, kAlignRight, kReceiptGrey)}));
  blocks.push_back(pdf::space(3));
  blocks.push_back(pdf::rule(0.8, Qt::black));
  pdf::Node quantityHeading = pdf::box(t(arabic ? QStringLiteral("الكمية") : QStringLiteral("Qty"), style.headings, kAlignCenter),
                                       pdf::BoxStyle{{}, {}, 0, Qt::black, 0, pdf::BorderSides::All, quantityWidth});
  pdf::Node itemHeading = t(arabic ? QStringLiteral("الصنف") : QStringLiteral("Item"), style.headings, kAlignCenter);
  itemHeading->flex = 1;
  blocks.push_back(pdf::space(1));
  blocks.push_back(pdf::row({quantityHeading, itemHeading}));
  blocks.push_back(pdf::space(1));
  blocks.push_back(pdf::rule(0.6, kReceiptGrey));
  blocks.push_back(pdf::space(3));
  // An item is a quantity and name row, then its options and its note when they are not blank,
  // then the gap. The gap also follows the last item and so separates it from the footer.
  for (const SectionTicketLine& line : input.lines) {
    pdf::Node quantity = pdf::box(t(QString::number(line.quantity), style.quantity, kAlignCenter),
                                  pdf::BoxStyle{{}, {}, 0, Qt::black, 0, pdf::BorderSides::All, quantityWidth});
    pdf::Node name = t(line.name, style.name, kAlignRight);
    name->flex = 1;
    blocks.push_back(pdf::row({quantity, name}));
    if (!isBlankText(line.optionsText)) {
      blocks.push_back(t(formatSectionTicketOptionsText(line.optionsText, arabic), style.options, kAlignRight));
    }
    if (!isBlankText(line.note)) blocks.push_back(t(line.note, style.note, kAlignRight));
    blocks.push_back(pdf::space(style.afterLine));
  }
  // Stands between the last item and the footer in the online style. The other two styles put the
  // footer straight after the last item's gap.
  if (style.footerAtFoot) blocks.push_back(pdf::filler());
  blocks.push_back(t(QStringLiteral("Brevant Kivo"), style.footer, kAlignRight, kReceiptGrey));

  pdf::PageSpec page = ticketPage(widthMm, heightMm, marginMm, arabic, true);
  // Section and order id together, such as "Grill-1042", tell apart the tickets that one order
  // produces for several sections.
  page.info = pdf::DocumentInfo{input.section + QStringLiteral("-") + input.orderId, creator, QStringLiteral("Brevant Kivo")};
  // The blocks are moved into the column here, so anything to be printed must be added before this
  // point.
  const pdf::Node frame = pdf::box(pdf::column(std::move(blocks)),
                                   pdf::BoxStyle{style.framePadding, QColor(Qt::white), 1.0, kTicketFrame, 0});
  return pdf::buildOnePagePdf(page, frame);
}

}  // namespace

// These four use the same rules as the builders, so a caller can learn a ticket's page height
// without building the PDF.
double classicSectionTicketHeightMm(const SectionTicketInput& input) { return ticketHeightMm(input, kClassicHeight); }
double compactSectionTicketHeightMm(const SectionTicketInput& input) { return ticketHeightMm(input, kCompactHeight); }
double storedSectionTicketHeightMm(const SectionTicketInput& input) { return ticketHeightMm(input, kStoredHeight); }
double publicSectionTicketHeightMm(const SectionTicketInput& input) { return ticketHeightMm(input, kPublicHeight); }

// The stored and online tickets never show an update banner: their styles have none.
QByteArray buildClassicSectionTicketPdf(const SectionTicketInput& input, bool arabic) {
  return buildRuledTicket(input, arabic, kClassicTicket, kClassicHeight, {1.2, 1.5}, QStringLiteral("Brevant Kivo POS Section Ticket"));
}

QByteArray buildStoredLocalSectionTicketPdf(const SectionTicketInput& input, bool arabic) {
  return buildRuledTicket(input, arabic, kStoredTicket, kStoredHeight, {1.4, 2.0}, QStringLiteral("Brevant Kivo POS Section Ticket"));
}

QByteArray buildPublicSectionTicketPdf(const SectionTicketInput& input, bool arabic) {
  return buildRuledTicket(input, arabic, kPublicTicket, kPublicHeight, {1.8, 3.0}, QStringLiteral("Brevant Kivo Section Ticket"));
}

// Shares the page, height and label helpers with the ruled tickets but draws through txt and cell,
// so Latin-only text runs left to right here. It prints no footer and sets no document info.
QByteArray buildCompactSectionTicketPdf(const SectionTicketInput& input, bool arabic) {
  const double widthMm = sellerPaperSpecForConfig(input.config, input.printerUrl).paperWidthMm;
  std::vector<pdf::Node> blocks;
  if (input.revision) {
    blocks.push_back(txt(arabic ? QStringLiteral("تعديل أوردر") : QStringLiteral("Order Update"),
                         TxtStyle{kAlignCenter, true, QColor(0x9A, 0x34, 0x12), 7.2}));
    blocks.push_back(pdf::space(2));
  }
  blocks.push_back(txt(arabic ? QStringLiteral("رقم الطلب") : QStringLiteral("Queue"),
                       TxtStyle{kAlignCenter, true, kReceiptGrey, 8}));
  blocks.push_back(txt(input.queueLabel, TxtStyle{kAlignCenter, true, std::nullopt, 14}));
  blocks.push_back(txt(joinLabel(arabic, "Section", "القسم", input.section), TxtStyle{kAlignCenter, true, std::nullopt, 8.8}));
  blocks.push_back(pdf::space(2));
  if (!isBlankText(input.customerName)) {
    blocks.push_back(txt(joinLabel(arabic, "Customer", "العميل", input.customerName), TxtStyle{kAlignRight, false, {}, 7.6}));
  }
  if (!input.otherSections.isEmpty()) {
    blocks.push_back(txt(joinLabel(arabic, "Other sections", "أقسام أخرى", input.otherSections.join(QStringLiteral(" - "))),
                         TxtStyle{kAlignRight, false, {}, 7}));
  }
  blocks.push_back(txt(joinLabel(arabic, "Invoice", "رقم الفاتورة", input.orderId), TxtStyle{kAlignRight, false, {}, 7.2}));
  blocks.push_back(txt(formatReceiptWhen(receiptTimeLocal(input.createdAtIso)), TxtStyle{kAlignLeft, false, {}, 7}));
  blocks.push_back(pdf::space(3));
  std::vector<pdf::TableRow> rows;
  // The item comes first and the quantity second, the reverse of the ruled rows. The heading, the
  // item rows and the two column widths passed to the table must keep the same order.
  rows.push_back({{cell(arabic ? QStringLiteral("الصنف") : QStringLiteral("Item"), CellStyle{kAlignCenter, true, 7.4}),
                   cell(arabic ? QStringLiteral("الكمية") : QStringLiteral("Qty"), CellStyle{kAlignCenter, true, 7.4})},
                  QColor(0xF3, 0xEC, 0xE4)});
  for (const SectionTicketLine& line : input.lines) {
    std::vector<pdf::Node> item{txt(line.name, TxtStyle{kAlignRight, true, {}, 9.8})};
    if (!isBlankText(line.optionsText)) {
      item.push_back(txt(formatSectionTicketOptionsText(line.optionsText, arabic), TxtStyle{kAlignRight, true, {}, 8}));
    }
    if (!isBlankText(line.note)) item.push_back(txt(line.note, TxtStyle{kAlignRight, true, {}, 7.8}));
    // cell takes a single text, so the stacked name, options and note get their own box with the
    // same 2-point inset.
    rows.push_back({{pdf::box(pdf::column(std::move(item)), pdf::BoxStyle{pdf::Insets::all(2)}),
                     cell(QString::number(line.quantity), CellStyle{kAlignCenter, true, 8.2})},
                    std::nullopt});
  }
  blocks.push_back(pdf::table({4.8, 1.4}, std::move(rows), 0.45, Qt::black));

  // One bare line gives 62 + 18 = 80 mm, raised to the minimum of 88; three lines with one options
  // text give 122. The margin is 1.33 mm on 80 mm paper and stays at 1.0 up to 60 mm.
  const pdf::PageSpec page = ticketPage(widthMm, compactSectionTicketHeightMm(input),
                                        std::max(1.0, widthMm * 1.2 / 72.0), arabic, false);
  const pdf::Node frame = pdf::box(pdf::column(std::move(blocks)),
                                   pdf::BoxStyle{pdf::Insets::all(4), QColor(Qt::white), 1.0, kTicketFrame, 0});
  return pdf::buildOnePagePdf(page, frame);
}

QString sectionTicketTemplate(const SellerSectionPrinterConfig& config) {
  return normalizeSellerReceiptTemplate(config.sectionReceiptTemplate, QStringLiteral("compact"));
}

// Any name other than "classic" and "modern" ends in the compact layout. The stored layout is not
// chosen here; it has to be called directly.
QByteArray buildSectionTicketPdfForTemplate(const SectionTicketInput& input, bool arabic) {
  const QString name = sectionTicketTemplate(input.config);
  if (name == QLatin1String("classic")) return buildClassicSectionTicketPdf(input, arabic);
  if (name == QLatin1String("modern")) {
    SectionTicketInput online = input;
    online.revision = false;
    // The notes are cleared on a copy, so the caller's lines keep theirs. It happens before the
    // height is worked out, so the page is also 6 mm shorter per dropped note, within the limits
    // of the rule.
    for (SectionTicketLine& line : online.lines) line.note.clear();
    return buildPublicSectionTicketPdf(online, arabic);
  }
  return buildCompactSectionTicketPdf(input, arabic);
}

}  // namespace kivo
