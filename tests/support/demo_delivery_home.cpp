// The demo delivery worker's home, and the office driver's: the dashboard of an online worker in
// Cairo (the cash due, the wallet's available amount and the rating as the finance and profile
// pages have them; the month's operations, today's shift, performance, six months of operations
// and the orders offered now, counted from the demo orders the lists hold), each one's availability changes and
// breaks that stick for the run, and the recorded path of the order on its way to the customer.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace kivo::test {

namespace {

struct DemoDeliveryAvailability {
  bool active = true;
  std::string status = "online";
  std::optional<std::string> breakUntil;
};

// The names of the last six months, oldest first, in English as the service sends them.
Json demoDeliveryChartLabels(const QDate& today) {
  Json labels = Json::array();
  for (int back = 5; back >= 0; --back) {
    labels.push_back(QLocale::c().monthName(today.addMonths(-back).month()).toStdString());
  }
  return labels;
}

double demoDeliveryPercent(double part, double whole) { return whole > 0 ? std::round(part / whole * 1000) / 10 : 0.0; }

// The worker's figures are the finance page's: what the wallet has available, the cash still due
// to the stores (to the office, for its driver) and the profile's rating; the month's operations,
// today's shift and the performance count the orders the worker's lists hold, each ended when its
// timeline last moved; the chart's earlier months hold the operations before them.
Json demoDeliveryDashboard(const DemoDeliveryAvailability& availability, const DemoDeliveryOrdersView& orders, const Json& money,
                           const QDate& today) {
  Json profile{{"is_active", availability.active}, {"rating_avg", money.value("rating_avg", Json(0))},
               {"availability_status", availability.status}};
  profile["break_until"] = availability.breakUntil ? Json(*availability.breakUntil) : Json(nullptr);
  int offered = 0, accepted = 0, completed = 0, cancelled = 0, thisMonth = 0;
  int doneToday = 0, cancelledToday = 0;
  double km = 0, cash = 0, fees = 0;
  int months[6] = {38, 52, 47, 61, 58, 0};  // the last six months, oldest first
  for (const Json& order : orders.orders ? orders.orders() : Json::array()) {
    ++offered;
    const std::string status = order.value("status", "");
    if (status == "pending") continue;
    ++accepted;
    if (status != "delivered" && status != "cancelled") continue;
    (status == "delivered" ? completed : cancelled) += 1;
    const Json timeline = order.value("timeline", Json::array());
    const QDate ended = timeline.empty() ? QDate()
                                         : QDateTime::fromString(QString::fromStdString(timeline.back().value("at", "")), Qt::ISODate).toLocalTime().date();
    const int back = (today.year() - ended.year()) * 12 + today.month() - ended.month();
    if (back >= 0 && back < 6) months[5 - back] += 1;
    thisMonth += back == 0;
    if (ended != today) continue;
    if (status == "cancelled") {
      ++cancelledToday;
      continue;
    }
    ++doneToday;
    km += order.value("trip_km", 0.0);
    fees += order.value("delivery_fee", 0.0);
    if (order.value("payment_method", "cash") == "cash") cash += order.value("amount", 0.0);
  }
  return Json{{"profile", profile},
              {"has_active_order", orders.hasActiveOrder ? orders.hasActiveOrder() : false},
              {"cards", {{"total_operations_this_month", thisMonth},
                         {"amounts_due", money.value("cash_on_hand", Json(0))},
                         {"amounts_available", money.value("available", Json(0))}}},
              {"cash_alert", {{"is_over_limit", false}, {"excess_amount", 0}}},
              {"shift_summary",
               {{"completed_orders", doneToday},
                {"cancelled_orders", cancelledToday},
                {"distance_km", std::round(km * 10) / 10},
                {"cash_collected", cash},
                {"earnings", fees}}},
              {"performance",
               {{"accepted_count", accepted},
                {"completed_count", completed},
                {"cancelled_count", cancelled},
                {"acceptance_rate", demoDeliveryPercent(accepted, offered)},
                {"completion_rate", demoDeliveryPercent(completed, completed + cancelled)},
                {"cancellation_rate", demoDeliveryPercent(cancelled, accepted)},
                {"avg_pickup_minutes", 11.2},
                {"avg_delivery_minutes", 18.7}}},
              {"available_orders", {{"items", orders.offeredRows ? orders.offeredRows() : Json::array()}}},
              {"chart", {{"labels", demoDeliveryChartLabels(today)}, {"monthly_operations", Json(std::vector<int>(std::begin(months), std::end(months)))}}}};
}

// From the bakery in Dokki over the bridge towards Zamalek: where the worker has ridden so far.
Json demoDeliveryTrackingPath() {
  Json path = Json::array();
  const double points[][2] = {{30.0385, 31.2107}, {30.0421, 31.2118}, {30.0458, 31.2131},
                              {30.0497, 31.2149}, {30.0531, 31.2162}, {30.0566, 31.2171}};
  for (const auto& point : points) path.push_back(Json{{"lat", point[0]}, {"lng", point[1]}});
  return path;
}

}  // namespace

void installDemoDeliveryHomeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   DemoDeliveryOrdersView orders) {
  // Each worker's own availability: the delivery worker's and the office driver's, who works the
  // same demo orders.
  auto availabilities = std::make_shared<QHash<QString, DemoDeliveryAvailability>>();
  const auto availabilityOf = [state, availabilities](const RecordedRequest& request) -> DemoDeliveryAvailability* {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who || (who->email != QLatin1String(kDemoDeliveryEmail) && who->email != QLatin1String(kDemoDriverEmail))) return nullptr;
    return &(*availabilities)[who->email];
  };
  const auto signedIn = [availabilityOf](const RecordedRequest& request) { return availabilityOf(request) != nullptr; };
  service.on("GET", QStringLiteral("/api/delivery/dashboard"), [state, availabilityOf, orders](const RecordedRequest& request) {
    const DemoDeliveryAvailability* availability = availabilityOf(request);
    if (!availability) return demoUnauthenticated();
    const QString email = state->signedInAccount(request)->email;
    const std::optional<Json> money = state->deliveryMoney ? state->deliveryMoney(email) : std::nullopt;
    return FakeResponse::json(200, demoDeliveryDashboard(*availability, orders, money.value_or(Json::object()),
                                                         state->now().toLocalTime().date()));
  });
  service.on("POST", QStringLiteral("/api/delivery/availability"), [state, availabilityOf](const RecordedRequest& request) {
    DemoDeliveryAvailability* availability = availabilityOf(request);
    if (!availability) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const std::string status = body.value("availability_status", "");
    if (status == "online") {
      availability->active = true;
      availability->status = "online";
      availability->breakUntil.reset();
    } else if (status == "offline") {
      availability->active = false;
      availability->status = "offline";
      availability->breakUntil.reset();
    } else if (status == "break") {
      const int minutes = body.value("break_minutes", 15);
      availability->status = "break";
      availability->breakUntil =
          state->now().toUTC().addSecs(qint64(minutes) * 60).toString(Qt::ISODate).toStdString();
    } else {
      return FakeResponse::json(422, Json{{"message", "The availability status is invalid."}});
    }
    return FakeResponse::json(200, Json{{"message", "OK"}, {"availability_status", availability->status}});
  });
  service.on("GET", QStringLiteral("/api/delivery/orders/9104/tracking"), [signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"data", {{"order_id", 9104}, {"path", demoDeliveryTrackingPath()}}}});
  });
}

}  // namespace kivo::test
