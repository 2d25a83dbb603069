// The demo delivery office's review of what was deducted from its drivers (office@demo.kivo): the
// four period summaries and the office's delivered orders of the last month, from the office's
// record: each order's fee, the commission of its driver's membership taken from the driver's
// wallet (with the product markup of a store that collects from the driver) and how it splits
// between the office and the administration. "period" and "source" narrow the orders; the
// summaries stay the office's.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo::test {

namespace {

double demoDeductionRound(double amount) { return std::round(amount * 100) / 100; }

// The commission of the driver named `driver`, in percent (the office's default when none).
double demoDeductionRateOf(const DemoOfficeRecord& record, const std::string& driver) {
  for (const Json& member : record.members) {
    if (member.value("user", Json::object()).value("name", "") == driver && member["commission_rate"].is_number()) {
      return member["commission_rate"].get<double>();
    }
  }
  return record.office.value("default_commission_rate", 0.0);
}

// What was deducted for a delivered order, or null for one that deducts nothing (a pickup, an
// order without a driver).
Json demoDeductionOrder(const DemoOfficeRecord& record, const DemoOfficeOrder& order) {
  const Json& row = order.row;
  const std::string driver = row.value("driver", "");
  if (driver.empty() || row.value("fulfillment_type", "") == "pickup") return Json();
  const std::string source = row.value("order_source", "");
  const bool storeRequest = source == "seller_delivery_request" || source == "store";
  const double fee = row.value("delivery_fee", 0.0);
  double markup = 0;
  const DemoOfficeStore* store = record.store(row.value("seller_id", std::int64_t(0)));
  if (store && store->row.value("collect_commission_from_delivery", false) && store->row["product_markup_percent"].is_number()) {
    markup = demoDeductionRound((row.value("total_amount", 0.0) - fee) * store->row["product_markup_percent"].get<double>());
  }
  const double commission = demoDeductionRound(fee * demoDeductionRateOf(record, driver) / 100);
  const double admin = storeRequest ? demoDeductionRound(fee * record.office.value("admin_store_request_cut_percent", 0.0) / 100)
                                    : demoDeductionRound(commission * record.office.value("admin_app_order_share_percent", 0.0) / 100);
  const std::string address = row.value("customer_address", "");
  const std::size_t comma = address.rfind(',');
  const QString area = QString::fromStdString(comma == std::string::npos ? address : address.substr(comma + 1)).trimmed();
  return Json{{"id", row["order_id"]},
              {"display_id", row["display_id"]},
              {"source_label", ""},
              {"is_seller_request", storeRequest},
              {"store_name", row["seller"]},
              {"destination_area", area.toStdString()},
              {"driver_name", driver},
              {"delivery_fee", fee},
              {"total_deducted", demoDeductionRound(commission + markup)},
              {"office_net", demoDeductionRound(commission - admin)},
              {"admin_share", admin},
              {"store_markup", markup},
              {"delivered_at", row["delivered_at"]}};
}

// The period of a time on the record's clock: today, yesterday, the last seven days or the month;
// none for what is older.
const char* demoDeductionPeriodOf(const DemoOfficeRecord& record, const std::string& deliveredAt) {
  const QDate today = record.now().toLocalTime().date();
  const QDate day = QDateTime::fromString(QString::fromStdString(deliveredAt), Qt::ISODateWithMs).toLocalTime().date();
  const qint64 days = day.daysTo(today);
  if (days == 0) return "today";
  if (days == 1) return "yesterday";
  if (days < 7) return "this_week";
  if (days < 31) return "this_month";
  return nullptr;
}

}  // namespace

void installDemoOfficeDeductionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  demoOfficeRecord(*state);
  service.on("GET", QStringLiteral("/api/delivery-office/deductions-review"), [state](const RecordedRequest& request) {
    if (auto refused = demoOfficeManagerRefusal(*state, request)) return *refused;
    const DemoOfficeRecord& record = demoOfficeRecord(*state);
    const QString period = request.queryValue(QStringLiteral("period")).value_or(QStringLiteral("all"));
    const QString source = request.queryValue(QStringLiteral("source")).value_or(QStringLiteral("all"));
    Json orders = Json::array();
    Json summary{{"today", Json::object()}, {"yesterday", Json::object()}, {"this_week", Json::object()}, {"this_month", Json::object()}};
    for (auto& [name, metrics] : summary.items()) metrics = Json{{"total_deducted", 0.0}, {"office_net", 0.0}, {"admin_share", 0.0}, {"orders_count", 0}};
    // Newest first, as the service lists them.
    std::vector<const DemoOfficeOrder*> delivered;
    for (const DemoOfficeOrder& kept : record.orders) {
      if (demoOfficeOrderDelivered(kept.row)) delivered.push_back(&kept);
    }
    std::stable_sort(delivered.begin(), delivered.end(), [](const DemoOfficeOrder* a, const DemoOfficeOrder* b) {
      return QDateTime::fromString(QString::fromStdString(a->row.value("delivered_at", "")), Qt::ISODateWithMs) >
             QDateTime::fromString(QString::fromStdString(b->row.value("delivered_at", "")), Qt::ISODateWithMs);
    });
    for (const DemoOfficeOrder* kept : delivered) {
      const Json order = demoDeductionOrder(record, *kept);
      if (order.is_null()) continue;
      const char* of = demoDeductionPeriodOf(record, order.value("delivered_at", ""));
      if (!of) continue;
      // Today's and yesterday's orders count in the week and the month too, as the service sums them.
      for (const char* bucket : {"today", "yesterday", "this_week", "this_month"}) {
        const std::string name = bucket;
        const bool counts = name == of || name == "this_month" || (name == "this_week" && std::string(of) != "this_month");
        if (!counts) continue;
        Json& metrics = summary[name];
        metrics["total_deducted"] = demoDeductionRound(metrics["total_deducted"].get<double>() + order["total_deducted"].get<double>());
        metrics["office_net"] = demoDeductionRound(metrics["office_net"].get<double>() + order["office_net"].get<double>());
        metrics["admin_share"] = demoDeductionRound(metrics["admin_share"].get<double>() + order["admin_share"].get<double>());
        metrics["orders_count"] = metrics["orders_count"].get<int>() + 1;
      }
      if (period != QLatin1String("all") && QString::fromLatin1(of) != period) continue;
      if (source == QLatin1String("app") && order.value("is_seller_request", false)) continue;
      if (source == QLatin1String("seller_delivery_request") && !order.value("is_seller_request", false)) continue;
      orders.push_back(order);
    }
    return FakeResponse::json(200, Json{{"summary", summary}, {"orders", orders}});
  });
}

}  // namespace kivo::test
