/*
 * Turns a list of sales into a printable report: a heading, the time range and overall figures,
 * then one framed box for each sale in the order given. It collects layout nodes in a flat list
 * and hands them to the flowing PDF builder together with the page set-up. The range is only
 * printed, not used to filter, so the caller passes the sales that belong to it. Language decides
 * the wording, the text edge and the page direction together.
 */
#include "core/printing/receipt_document.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_history_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

namespace kivo {

namespace {

// "label: value"; on a right-to-left page the value is isolated left to right, so a date, time
// or order number keeps its own order.
QString summaryLine(bool arabic, const char* english, const char* arabicLabel, const QString& value,
                    bool isolate = true) {
  // Totals pass isolate as false, so the money text is joined exactly as the strings object
  // formats it, in Arabic too.
  if (!arabic || !isolate) return QString::fromUtf8(arabic ? arabicLabel : english) + QStringLiteral(": ") + value;
  return QString::fromUtf8(arabicLabel) + QStringLiteral(": ") + isolateLeftToRight(value);
}

}  // namespace

QByteArray buildHistorySummaryPdf(const std::vector<LocalPosHistoryEntry>& sales, const LocalHistoryRange& range,
                                  bool arabic) {
  const PosStrings strings(arabic);
  // Taken from the same list that is boxed below, so the figures describe the sales printed and
  // not the whole range.
  const LocalHistoryFigures figures = localHistoryFigures(sales);
  // Lines stand at the reading edge: the right margin in Arabic.
  const Qt::Alignment edge = arabic ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
  const pdf::TextStyle heading{18.0, true, Qt::black, edge};
  const pdf::TextStyle body{11.0, false, Qt::black, edge};

  std::vector<pdf::Node> blocks;
  blocks.push_back(pdf::text(QString::fromUtf8(arabic ? "تقرير أوردرات الكاشير" : "POS Orders Summary"), heading));
  blocks.push_back(pdf::space(8));
  blocks.push_back(pdf::text(summaryLine(arabic, "Range", "الفترة",
                                         formatPosWhen(range.start) + QStringLiteral(" - ") + formatPosWhen(range.end)),
                             body));
  blocks.push_back(pdf::space(6));
  blocks.push_back(pdf::text(summaryLine(arabic, "Orders", "عدد الأوردرات", QString::number(figures.salesCount)), body));
  blocks.push_back(pdf::text(summaryLine(arabic, "Items", "عدد العناصر", QString::number(figures.itemCount)), body));
  blocks.push_back(pdf::text(summaryLine(arabic, "Total", "الإجمالي", strings.egp(figures.total), false), body));
  blocks.push_back(pdf::space(14));

  const pdf::BoxStyle frame(pdf::Insets::all(8), std::nullopt, 0.8, QColor(0xD6, 0xC6, 0xB8), 8.0);
  for (const LocalPosHistoryEntry& sale : sales) {
    std::vector<pdf::Node> lines;
    // A stored time that cannot be parsed is printed as its raw text, so the sale still gets its
    // line.
    const std::optional<QDateTime> at = pos_json::parseIso(sale.createdAtIso);
    lines.push_back(pdf::text(summaryLine(arabic, "Time", "الوقت", at ? formatPosWhen(*at) : sale.createdAtIso), body));
    // A missing id and one of blanks only are treated alike: the order line is left out.
    const QString orderId = sale.orderId.value_or(QString()).trimmed();
    if (!orderId.isEmpty()) lines.push_back(pdf::text(summaryLine(arabic, "Order", "رقم الأوردر", orderId), body));
    lines.push_back(pdf::text(summaryLine(arabic, "Items", "العناصر", QString::number(sale.itemCount)), body));
    // A sale without an amount prints as 0 and keeps its line.
    lines.push_back(pdf::text(summaryLine(arabic, "Total", "الإجمالي", strings.egp(sale.amount.value_or(0.0)), false), body));
    // The box and its 8-unit gap form one node, so spacing follows each sale, the last one
    // included.
    blocks.push_back(pdf::column({pdf::box(pdf::column(std::move(lines)), frame), pdf::space(8)}));
  }

  pdf::PageSpec page;
  // A4 portrait in millimetres; the 20 mm margins leave 170 mm for text.
  page.widthMm = 210;
  page.heightMm = 297;
  page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = 20;
  page.rightToLeft = arabic;
  page.info = pdf::DocumentInfo{QStringLiteral("pos-history-summary"), QStringLiteral("Brevant Kivo POS"),
                                QStringLiteral("Brevant Kivo")};
  return pdf::buildFlowingPdf(page, blocks);
}

}  // namespace kivo
