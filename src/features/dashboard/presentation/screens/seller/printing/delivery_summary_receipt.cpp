/*
 * Builds one receipt-roll statement over a list of seller orders and sends it to a printer.
 * Printing goes through a single layout callback, used first for a direct job on the preferred
 * printer and again by the system dialog when that job is not taken. The callback runs the PDF
 * builder, which loads the assets, awaits the store details, turns the orders into a flat list of
 * blocks and lets them flow over pages. The amounts, labels, totals and page size come from small
 * functions that depend on their arguments alone, so they can be used without a printer or a
 * client.
 */
#include "features/dashboard/presentation/screens/seller/printing/delivery_summary_receipt.h"

#include "core/platform/direct_printing.h"
#include "core/platform/print_dialog.h"
#include "core/printing/receipt_document.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kivo {

namespace delivery_summary {
namespace {

constexpr auto kSummaryProductName = "Brevant Kivo";
const QColor kSummaryPaidFill(0xE8, 0xF5, 0xE9);
const QColor kSummaryPendingFill(0xFF, 0xF8, 0xE1);

// Picks one of two literals by language. Both are decoded as UTF-8, which the Arabic wording and
// signs such as "✓" need.
struct SummaryWords {
  bool arabic = false;
  QString operator()(const char* english, const char* arabicText) const {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  }
};

// The direction is set only on request; otherwise the style keeps its default. Amounts and dates
// ask for left to right so that their digits and signs keep their order inside an Arabic page.
pdf::Node summaryText(const QString& content, double size, bool bold, bool leftToRight = false,
                      Qt::Alignment align = Qt::AlignLeading) {
  pdf::TextStyle style;
  style.size = size;
  style.bold = bold;
  style.align = align;
  if (leftToRight) style.direction = pdf::Direction::LeftToRight;
  return pdf::text(content, style);
}

// A flexible space of a row: what is left of the width, shared with the other ones.
pdf::Node summaryStretch() {
  pdf::Node stretch = pdf::gap(0);
  stretch->flex = 1;
  return stretch;
}

// The label at the start and the value, always left to right, at the end; 1 point above and below.
pdf::Node rowKv(const QString& label, const QString& value, bool bold = false, double size = 7) {
  // The label takes all the width the value leaves, which pushes the value to the far end of the
  // row.
  pdf::Node start = summaryText(label, size, bold);
  start->flex = 1;
  pdf::Node row = pdf::row({start, pdf::gap(4), summaryText(value, size, bold, true)});
  return pdf::column({pdf::space(1), row, pdf::space(1)});
}

void summaryDivider(std::vector<pdf::Node>& blocks, double thickness = 0.6, double vertical = 4) {
  blocks.push_back(pdf::column({pdf::space(vertical), pdf::rule(thickness, Qt::black), pdf::space(vertical)}));
}

// Both failures throw instead of giving a null image: the logo is part of the program's own
// assets, unlike the store picture, which may be absent.
QImage loadSummaryProductLogo() {
  QFile file(pdf::receiptAssetPath(QStringLiteral("assets/images/brevantkivo_logo.png")));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("The product logo could not be read.");
  QImage logo = QImage::fromData(file.readAll());
  if (logo.isNull()) throw std::runtime_error("The product logo could not be decoded.");
  return logo;
}

// An empty name or a null picture means "not known"; the heading then prints the product name or
// leaves a blank space.
struct SummaryStore {
  QString name;
  QImage logo;
};

// Without a client, or when the profile request throws, the store comes back empty and the
// statement is still printed. The name is filled in before the picture is awaited, and a profile
// without a picture passes an empty address on.
QCoro::Task<SummaryStore> fetchSummaryStore(KivoHttpClient* api) {
  SummaryStore store;
  if (!api) co_return store;
  SellerMeProfilePayload profile;
  try {
    SellerProfileRepository profiles(*api);
    profile = co_await profiles.fetchMeProfile();
  } catch (...) {
    co_return store;
  }
  store.name = profile.storeName.trimmed();
  // The picture goes through the store-logo fetch, so the token never leaves the API's host.
  store.logo = co_await fetchSellerStoreLogo(api, profile.profileImage.value_or(QString()).trimmed());
  co_return store;
}

pdf::Node logoBox(const QImage& picture) {
  // A missing picture still takes up 22 points, so the heading's middle column stays centred
  // between two equal sides.
  if (picture.isNull()) return pdf::gap(22);
  pdf::BoxStyle style;
  style.width = 22;
  style.minHeight = 22;
  return pdf::box(pdf::image(picture, 22, 22), style);
}

// One framed block per order. With no subtotal, a total of 120 and a fee of 20, the amounts line
// reads "Order: 100 EGP", "+ Fee: 20 EGP", "= Total: 120 EGP". The total is the order's own field,
// not the sum of the other two.
pdf::Node orderBlock(const SummaryWords& words, const SellerOrder& order) {
  const bool ar = words.arabic;
  std::vector<pdf::Node> lines;
  pdf::Node label = summaryText(deliverySummaryOrderLabel(order), 7.5, true);
  label->flex = 1;
  std::vector<pdf::Node> head{label};
  if (!order.createdAt.isEmpty()) {
    head.push_back(pdf::gap(3));
    head.push_back(summaryText(order.createdAt, 5.8, false, true));
  }
  lines.push_back(pdf::row(std::move(head)));
  if (!order.address.isEmpty()) {
    // One line at most: the address is cut to what a roll line holds.
    QString address = order.address;
    // Line breaks are replaced before the cut; otherwise one within the first 60 characters would
    // still start a new line.
    address.replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines.push_back(summaryText(address.left(60), 6.0, false));
  }
  // A driver name made only of spaces counts as no driver, so no label is printed without a value.
  const QString driver = order.driverName.value_or(QString()).trimmed();
  if (!driver.isEmpty()) lines.push_back(summaryText(words("Driver", "الطيار") + QStringLiteral(": ") + driver, 6.2, true));
  lines.push_back(pdf::space(1.5));
  const QString value = deliverySummaryMoney(deliverySummaryOrderValue(order), ar);
  const QString fee = deliverySummaryMoney(order.deliveryFee, ar);
  const QString total = deliverySummaryMoney(order.total, ar);
  // The two stretches share the spare width equally, which spreads the three amounts from edge to
  // edge.
  lines.push_back(pdf::row({summaryText(words("Order", "الأوردر") + QStringLiteral(": ") + value, 6.2, false), summaryStretch(),
                            summaryText(QStringLiteral("+ ") + words("Fee", "توصيل") + QStringLiteral(": ") + fee, 6.2, false),
                            summaryStretch(),
                            summaryText(QStringLiteral("= ") + words("Total", "إجمالي") + QStringLiteral(": ") + total, 6.5, true)}));
  lines.push_back(pdf::space(1.5));
  const bool paid = order.driverPaidStore;
  // The wording carries the state as well as the fill colour, so the mark can still be read where
  // the roll prints in black only.
  pdf::Node mark = pdf::box(summaryText(paid ? words("✓ PAID TO STORE", "✓ مدفوع للمحل") : words("⏳ PENDING DRIVER", "⏳ معلق لم يدفع"),
                                        6, true),
                            pdf::BoxStyle{pdf::Insets{3, 1, 3, 1}, paid ? kSummaryPaidFill : kSummaryPendingFill, 0.4, Qt::black, 1.5});
  pdf::Node payment = summaryText(words("Store payment:", "حساب المحل:"), 6.0, false);
  payment->flex = 1;
  lines.push_back(pdf::row({payment, pdf::gap(3), mark}));
  pdf::Node framed = pdf::box(pdf::column(std::move(lines)), pdf::BoxStyle{pdf::Insets::all(3), std::nullopt, 0.5, Qt::black, 2});
  return pdf::column({framed, pdf::space(3.5)});
}

// Gives the blocks in print order: heading, print details, one block per order, grand summary,
// footer. They stay separate list entries so that the flowing document can move on to a new page
// between them.
std::vector<pdf::Node> summaryBlocks(const SummaryWords& words, const std::vector<SellerOrder>& orders,
                                     const DeliverySummaryPeriod& period, const SummaryStore& store, const QImage& productLogo,
                                     const QDateTime& printedAt) {
  const bool ar = words.arabic;
  // Computed once, so the order count near the top and the one in the grand summary cannot differ.
  const DeliverySummaryTotals totals = deliverySummaryTotals(orders);
  std::vector<pdf::Node> blocks;

  pdf::Node middle = pdf::column({summaryText(store.name.isEmpty() ? QString::fromLatin1(kSummaryProductName) : store.name, 8.5, true,
                                              false, Qt::AlignHCenter),
                                  summaryText(words("Delivery Requests Summary Receipt", "إيصال كشف حساب الطلبات المجمعة"), 7.2, true,
                                              false, Qt::AlignHCenter)});
  middle->flex = 1;
  blocks.push_back(pdf::row({logoBox(productLogo), pdf::gap(3), middle, pdf::gap(3), logoBox(store.logo)}));
  summaryDivider(blocks, 0.8, 3);

  blocks.push_back(rowKv(words("Printed at:", "تاريخ الطباعة:"), printedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm")), false, 6.2));
  // Either date is enough to show the period; times without any date leave the row out.
  if (!period.fromDate.value_or(QString()).isEmpty() || !period.toDate.value_or(QString()).isEmpty()) {
    pdf::Node start = summaryText(words("Period:", "الفترة:"), 6.2, false);
    start->flex = 1;
    blocks.push_back(pdf::column({pdf::space(1),
                                  pdf::row({start, pdf::gap(4), summaryText(deliverySummaryPeriodText(period), 6.2, true, true)}),
                                  pdf::space(1)}));
  }
  {
    pdf::Node start = summaryText(words("Total Orders:", "عدد الطلبات:"), 6.2, false);
    start->flex = 1;
    blocks.push_back(pdf::column(
        {pdf::space(1), pdf::row({start, pdf::gap(4), summaryText(QString::number(totals.orders), 6.5, true, true)}), pdf::space(1)}));
  }
  summaryDivider(blocks, 1, 3);

  // An empty list prints no blocks here, and the summary below then shows zeros.
  for (const SellerOrder& order : orders) blocks.push_back(orderBlock(words, order));

  summaryDivider(blocks, 1, 3);
  blocks.push_back(pdf::column({summaryText(words("Grand Summary:", "الملخص الإجمالي:"), 7.5, true), pdf::space(2)}));
  blocks.push_back(rowKv(words("Total Orders:", "عدد الطلبات:"), QString::number(totals.orders), true, 6.8));
  blocks.push_back(rowKv(words("Total Orders Value:", "إجمالي أسعار الأوردرات:"), deliverySummaryMoney(totals.ordersValue, ar), false, 6.5));
  blocks.push_back(rowKv(words("Total Delivery Fees:", "إجمالي رسوم التوصيل:"), deliverySummaryMoney(totals.deliveryFees, ar), false, 6.5));
  blocks.push_back(rowKv(words("Total To Collect:", "إجمالي المطلوب تحصيله:"), deliverySummaryMoney(totals.toCollect, ar), true, 7.2));
  summaryDivider(blocks, 0.5, 2);
  // The number of orders goes into the label, as in "Paid to store (2):", and the value is the sum
  // of their totals.
  blocks.push_back(rowKv(words("Paid to store", "المسدد للمحل") + QStringLiteral(" (") + QString::number(totals.paidCount) +
                             QStringLiteral("):"),
                         deliverySummaryMoney(totals.paidAmount, ar), true, 6.8));
  blocks.push_back(rowKv(words("Pending from drivers", "المعلق طرف الطيارين") + QStringLiteral(" (") +
                             QString::number(totals.pendingCount) + QStringLiteral("):"),
                         deliverySummaryMoney(totals.pendingAmount, ar), true, 6.8));
  summaryDivider(blocks, 0.8, 3);
  blocks.push_back(summaryText(QStringLiteral("Brevant Kivo • منصة إدارة التوصيل"), 5.5, false, false, Qt::AlignHCenter));
  return blocks;
}

}  // namespace
}  // namespace delivery_summary

QString deliverySummaryMoney(double amount, bool arabic) {
  QString number = formatFixedDecimals(amount, 2, true);
  // Zeros are cut only behind a decimal point, so a plain "100" would keep its own. "20.00" loses
  // both zeros and then the point, giving "20"; "1,234.50" becomes "1,234.5".
  if (number.contains(QLatin1Char('.'))) {
    while (number.endsWith(QLatin1Char('0'))) number.chop(1);
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
  }
  // A tiny negative amount can round to "-0.00", which the cutting above turns into "-0"; the sign
  // is dropped.
  if (number == QLatin1String("-0")) number = QStringLiteral("0");
  return number + (arabic ? QStringLiteral(" جنيه") : QStringLiteral(" EGP"));
}

double deliverySummaryOrderValue(const SellerOrder& order) {
  if (order.subtotal > 0) return order.subtotal;
  // Written as a negation so that a NaN total also gives 0. It also guarantees that the upper
  // bound of the clamp below is above its lower bound, which std::clamp requires.
  if (!(order.total > 0)) return 0;
  // A total of 50 with a fee of 70 would give -20 and is raised to 0; a negative fee of -10 would
  // give 60 and is lowered to 50.
  return std::clamp(order.total - order.deliveryFee, 0.0, order.total);
}

QString deliverySummaryOrderLabel(const SellerOrder& order) {
  // A store number of only spaces falls through to the display id, which is printed as it stands,
  // without "#".
  const QString number = order.storeOrderNumber.value_or(QString()).trimmed();
  if (!number.isEmpty()) return QStringLiteral("#") + number;
  if (!order.displayId.isEmpty()) return order.displayId;
  return QStringLiteral("#") + order.id;
}

QString deliverySummaryPeriodText(const DeliverySummaryPeriod& period) {
  // The separators stay when parts are missing and only the outer spaces go: a lone start date
  // gives "2024-05-01  ->", a lone end date "-> 2024-05-02".
  const QString text = period.fromDate.value_or(QString()) + QLatin1Char(' ') + period.fromTime.value_or(QString()) +
                       QStringLiteral(" -> ") + period.toDate.value_or(QString()) + QLatin1Char(' ') + period.toTime.value_or(QString());
  return text.trimmed();
}

// Each order falls into exactly one of the paid and pending groups, so their counts add up to the
// number of orders and their amounts, apart from rounding, to the sum to collect.
DeliverySummaryTotals deliverySummaryTotals(const std::vector<SellerOrder>& orders) {
  DeliverySummaryTotals totals;
  for (const SellerOrder& order : orders) {
    totals.orders += 1;
    totals.ordersValue += deliverySummaryOrderValue(order);
    totals.deliveryFees += order.deliveryFee;
    totals.toCollect += order.total;
    if (order.driverPaidStore) {
      totals.paidCount += 1;
      totals.paidAmount += order.total;
    } else {
      totals.pendingCount += 1;
      totals.pendingAmount += order.total;
    }
  }
  return totals;
}

DeliverySummaryPageMm deliverySummaryPage(double widthPoints, double heightPoints) {
  DeliverySummaryPageMm page;
  // An A4 page of about 595 by 842 points is 210 by 297 mm; its width is cut to 80 while its
  // height stays. Zero, negative, NaN and infinite values leave the defaults in place.
  if (std::isfinite(widthPoints) && widthPoints > 0) page.width = std::clamp(widthPoints / pdf::kPointsPerMm, 48.0, 80.0);
  if (std::isfinite(heightPoints) && heightPoints > 0) page.height = heightPoints / pdf::kPointsPerMm;
  return page;
}

DeliverySummaryPageMm deliverySummaryPage(const std::optional<QPageSize>& pageFormat) {
  // Zeros fail the checks of the other overload, so a missing or invalid page ends up with the
  // default size.
  if (!pageFormat || !pageFormat->isValid()) return deliverySummaryPage(0.0, 0.0);
  const QSizeF points = pageFormat->size(QPageSize::Point);
  return deliverySummaryPage(points.width(), points.height());
}

// The parameters are taken by value because the body suspends while the store is fetched, and the
// caller's own objects may be gone by then.
QCoro::Task<QByteArray> buildDeliveryRequestsSummaryPdf(SellerPrintingContext context, std::vector<SellerOrder> orders,
                                                        DeliverySummaryPeriod period, std::optional<QPageSize> pageFormat) {
  using namespace delivery_summary;
  const SummaryWords words{context.arabic};
  // The assets first: a missing font or logo fails the print before any request.
  pdf::receiptFontFamily();
  const QImage productLogo = loadSummaryProductLogo();
  const SummaryStore store = co_await fetchSummaryStore(context.api);
  const TimeSource& clock = context.clock ? *context.clock : TimeSource::system();

  const DeliverySummaryPageMm size = deliverySummaryPage(pageFormat);
  pdf::PageSpec page;
  page.widthMm = size.width;
  page.heightMm = size.height;
  page.marginTopMm = page.marginBottomMm = 3;
  page.marginLeftMm = page.marginRightMm = 2.5;
  page.rightToLeft = context.arabic;
  page.info = pdf::DocumentInfo{words("Delivery Requests Summary", "إيصال مجمع لطلبات التوصيل"),
                                QStringLiteral("Brevant Kivo seller dashboard"), QStringLiteral("Brevant Kivo")};
  // The clock is read after the store has arrived, so the printed time is that of the layout and
  // not of the request.
  const std::vector<pdf::Node> blocks = summaryBlocks(words, orders, period, store, productLogo, clock.now().toLocalTime());
  co_return pdf::buildFlowingPdf(page, blocks);
}

QCoro::Task<void> printDeliveryRequestsSummaryReceipt(QWidget* context, std::vector<SellerOrder> orders, DeliverySummaryPeriod period) {
  // The widget may be destroyed while this coroutine waits; the guarded pointer then reads as
  // null. The raw pointer is used only before the first wait.
  const QPointer<QWidget> anchor(context);
  const SellerPrintingContext printing = sellerPrintingContextFor(context);
  const TimeSource& clock = printing.clock ? *printing.clock : TimeSource::system();
  const QString jobName = QStringLiteral("kivo-delivery-summary-") + QString::number(clock.nowMs()) + QStringLiteral(".pdf");
  // Every run lays the document out anew: the dialog may ask again for another paper.
  const PdfPageLayout layout = [printing, orders, period](std::optional<QPageSize> page) -> QCoro::Task<QByteArray> {
    // The lambda is no coroutine itself: it copies its captures into the builder's parameters and
    // returns the task, so a running build does not depend on the lambda staying alive.
    return buildDeliveryRequestsSummaryPdf(printing, orders, period, std::move(page));
  };
  if (const std::optional<ListedPrinter> printer = resolvePreferredSellerPrinter()) {
    DirectPrinting& system = DirectPrinting::system();
    const std::optional<QPageSize> defaultPage = system.defaultPageSize(printer->url);
    // An exception from the build leaves the function here, without opening the dialog.
    const QByteArray pdf = co_await layout(defaultPage);
    // Only an accepted job ends the print. A refused one falls through to the dialog, whose layout
    // run fetches the store and builds the document again.
    if (system.printPdf(pdf, jobName, printer->url)) co_return;
  }
  co_await PrintDialogService::current().printWithDialog(anchor.data(), jobName, layout);
}

}  // namespace kivo
