// The demo delivery office's review of what was deducted from its drivers (office@demo.kivo):
// the four period summaries and the delivered orders of the app and of stores, one with a delivery
// fee below 15, one driver written twice with and without surrounding blanks, one order without a
// driver, and a store's product markup. "period" and "source" narrow the orders; the summaries
// stay the office's.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>

namespace kivo::test {

namespace {

struct DemoDeductionSeed {
  const char* id;
  const char* displayId;
  bool storeRequest;
  const char* store;
  const char* area;
  const char* driver;
  double fee;
  double markup;
  int hoursAgo;
};

Json demoDeductionOrder(const DemoDeductionSeed& seed) {
  const double deducted = seed.fee * 0.2 + seed.markup;
  const double admin = seed.fee * 0.05;
  return Json{{"id", seed.id},
              {"display_id", seed.displayId},
              {"source_label", ""},
              {"is_seller_request", seed.storeRequest},
              {"store_name", seed.store},
              {"destination_area", seed.area},
              {"driver_name", seed.driver},
              {"delivery_fee", seed.fee},
              {"total_deducted", deducted},
              {"office_net", deducted - admin - seed.markup},
              {"admin_share", admin},
              {"store_markup", seed.markup},
              {"delivered_at", QDateTime::currentDateTimeUtc().addSecs(-3600 * seed.hoursAgo).toString(Qt::ISODate).toStdString()}};
}

const char* demoDeductionPeriodOf(int hoursAgo) {
  if (hoursAgo < 12) return "today";
  if (hoursAgo < 36) return "yesterday";
  if (hoursAgo < 24 * 6) return "this_week";
  return "this_month";
}

}  // namespace

void installDemoOfficeDeductionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  static const DemoDeductionSeed seeds[] = {
      {"5089", "ORD-5089", false, "Fresh Bakery", "Garden City", "Ahmed Samir", 30, 0, 2},
      {"5090", "SR-5090", true, "Cairo Pharmacy", "Downtown", " Ahmed Samir ", 25, 4.5, 3},
      {"5091", "ORD-5091", false, "Green Grocer", "", "Karim Nabil", 12, 0, 5},
      {"5092", "SR-5092", true, "Nile Sweets", "Zamalek", "Omar Fathy", 35, 6, 20},
      {"5093", "ORD-5093", false, "Fresh Bakery", "Dokki", "Karim Nabil", 20, 0, 30},
      {"5094", "", true, "Cairo Pharmacy", "Maadi", "\xE2\x80\x94", 18, 0, 60},
      {"5095", "ORD-5095", false, "Green Grocer", "Heliopolis", "Walid Hassan", 40, 0, 24 * 10},
  };
  service.on("GET", QStringLiteral("/api/delivery-office/deductions-review"), [state](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (who->email != QLatin1String(kDemoOfficeEmail)) {
      return FakeResponse::json(403, Json{{"message", "This account is not a member of a delivery office."}});
    }
    const QString period = request.queryValue(QStringLiteral("period")).value_or(QStringLiteral("all"));
    const QString source = request.queryValue(QStringLiteral("source")).value_or(QStringLiteral("all"));
    Json orders = Json::array();
    Json summary{{"today", Json::object()}, {"yesterday", Json::object()}, {"this_week", Json::object()}, {"this_month", Json::object()}};
    for (auto& [name, metrics] : summary.items()) metrics = Json{{"total_deducted", 0.0}, {"office_net", 0.0}, {"admin_share", 0.0}, {"orders_count", 0}};
    for (const DemoDeductionSeed& seed : seeds) {
      const Json order = demoDeductionOrder(seed);
      const std::string of = demoDeductionPeriodOf(seed.hoursAgo);
      // Today's orders count in the week and the month too, as the service sums them.
      for (const char* bucket : {"today", "yesterday", "this_week", "this_month"}) {
        const std::string name = bucket;
        const bool counts = name == of || name == "this_month" || (name == "this_week" && of != "this_month");
        if (!counts) continue;
        Json& metrics = summary[name];
        metrics["total_deducted"] = metrics["total_deducted"].get<double>() + order["total_deducted"].get<double>();
        metrics["office_net"] = metrics["office_net"].get<double>() + order["office_net"].get<double>();
        metrics["admin_share"] = metrics["admin_share"].get<double>() + order["admin_share"].get<double>();
        metrics["orders_count"] = metrics["orders_count"].get<int>() + 1;
      }
      if (period != QLatin1String("all") && QString::fromStdString(of) != period) continue;
      if (source == QLatin1String("app") && seed.storeRequest) continue;
      if (source == QLatin1String("seller_delivery_request") && !seed.storeRequest) continue;
      orders.push_back(order);
    }
    return FakeResponse::json(200, Json{{"summary", summary}, {"orders", orders}});
  });
}

}  // namespace kivo::test
