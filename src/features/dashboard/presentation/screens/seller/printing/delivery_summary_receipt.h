#pragma once

#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace kivo {

// The period a delivery summary covers, as the requests list filtered it: dates "yyyy-MM-dd",
// times "HH:mm"; a missing part is none.
struct DeliverySummaryPeriod {
  std::optional<QString> fromDate;
  std::optional<QString> fromTime;
  std::optional<QString> toDate;
  std::optional<QString> toTime;
};

// "1,234.5 EGP", "20 جنيه": grouped thousands, up to two decimals without trailing zeros, Latin
// digits in both languages.
QString deliverySummaryMoney(double amount, bool arabic);
// The order's value without delivery: the subtotal when above 0, else the total less the fee kept
// within 0 .. total (0 for a negative total).
double deliverySummaryOrderValue(const SellerOrder& order);
// "#" and the store order number, else the display id, else "#" and the id.
QString deliverySummaryOrderLabel(const SellerOrder& order);
// "2024-05-01 09:00 -> 2024-05-02 18:00" with the missing parts left out and the ends trimmed.
QString deliverySummaryPeriodText(const DeliverySummaryPeriod& period);

struct DeliverySummaryTotals {
  int orders = 0;
  double ordersValue = 0;
  double deliveryFees = 0;
  double toCollect = 0;
  int paidCount = 0;
  double paidAmount = 0;
  int pendingCount = 0;
  double pendingAmount = 0;
  bool operator==(const DeliverySummaryTotals&) const = default;
};
DeliverySummaryTotals deliverySummaryTotals(const std::vector<SellerOrder>& orders);

// The roll's page in millimetres for a printer page given in points: the width kept within 48 .. 80
// (72 when it is not a finite number above 0), the height as given (297 when it is not).
struct DeliverySummaryPageMm {
  double width = 72;
  double height = 297;
};
DeliverySummaryPageMm deliverySummaryPage(double widthPoints, double heightPoints);
DeliverySummaryPageMm deliverySummaryPage(const std::optional<QPageSize>& pageFormat);

// The summary statement of `orders` in the context's language (right to left in Arabic), pages of
// the printer's size that flow on. The store name and picture come from the seller's profile;
// failing to read either leaves it out. A missing font or logo asset is raised.
QCoro::Task<QByteArray> buildDeliveryRequestsSummaryPdf(SellerPrintingContext context, std::vector<SellerOrder> orders,
                                                        DeliverySummaryPeriod period,
                                                        std::optional<QPageSize> pageFormat = std::nullopt);

// Prints the summary as "kivo-delivery-summary-<ms>.pdf": directly on the preferred printer with
// its default page, else (no printer, or the job refused) through the system print dialog,
// completing when it closes. Failures to build or hand over are raised.
QCoro::Task<void> printDeliveryRequestsSummaryReceipt(QWidget* context, std::vector<SellerOrder> orders,
                                                      DeliverySummaryPeriod period);

}  // namespace kivo
