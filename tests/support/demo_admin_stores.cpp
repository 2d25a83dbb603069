// The demo administrator's stores: fourteen stores over two pages of the list (one hidden, one
// sent twice within its page), three of them in depth (a wallet-billed store paused for a while
// with products, orders and point-of-sale invoices; a monthly-invoice store with an overdue
// invoice; a store without coordinates), and the settings endpoints, whose changes apply to the
// stores' data. For admin@demo.kivo only.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>

namespace kivo::test {

namespace {

struct DemoStoreCatalogue {
  Json stores = Json::array();  // the list rows, in order
  QHash<QString, Json> details;  // by the row id: the whole detail object
};

Json demoStoreRow(const char* id, const char* name, const char* owner, int products, int orders, bool active) {
  return Json{{"id", id},           {"name", name},     {"owner", owner},
              {"products", products}, {"orders", orders}, {"status", active ? "Active" : "Inactive"},
              {"is_active", active}};
}

Json demoStoreRecord(const Json& row) {
  return Json{{"id", row["id"]},
              {"name", row["name"]},
              {"logo", nullptr},
              {"owner", row["owner"]},
              {"email", "owner@" + row["id"].get<std::string>() + ".demo.kivo"},
              {"phone", "01000000000"},
              {"city", "N/A"},
              {"address", ""},
              {"products", row["products"]},
              {"orders", row["orders"]},
              {"is_active", row["is_active"]},
              {"pickupEnabled", true},
              {"orderAlertMessage", ""},
              {"ordersPaused", false},
              {"isOrdersPaused", false},
              {"ordersPauseMessage", ""},
              {"customWorkingHours", ""},
              {"workingHoursLabel", ""},
              {"wallet", 0},
              {"walletMinAllowedBalance", -500},
              {"sellerCommissionPercent", nullptr},
              {"effectiveSellerCommissionPercent", 0.1},
              {"collectCommissionFromDelivery", false},
              {"productMarkupPercent", nullptr},
              {"billingMode", "wallet"},
              {"billingRequiresPaidInvoice", false},
              {"billingPaymentGraceDays", 0},
              {"billingCanOperate", true},
              {"posEnabled", true},
              {"posCommissionPercent", nullptr},
              {"effectivePosCommissionPercent", 0.0005},
              {"posRequiresPaidInvoice", false},
              {"posPaymentGraceDays", 0},
              {"posCanOperate", true},
              {"rating", 0},
              {"reviews", 0},
              {"lat", nullptr},
              {"lng", nullptr},
              {"totalSales", 0}};
}

DemoStoreCatalogue demoStoreCatalogue() {
  DemoStoreCatalogue catalogue;
  catalogue.stores = Json::array({
      demoStoreRow("ST-101", "Nile Fresh Market", "Karim Adel", 48, 326, true),
      demoStoreRow("ST-102", "Sadat Bakery", "Mona Fathy", 22, 141, true),
      demoStoreRow("ST-103", "Green Valley Pharmacy", "Hany Samir", 75, 512, true),
      demoStoreRow("ST-104", "Delta Electronics", "Yasser Nabil", 31, 64, false),
      demoStoreRow("ST-105", "Cairo Spice House", "Reem Khaled", 40, 210, true),
      demoStoreRow("ST-106", "Happy Paws Pet Shop", "Omar Lotfy", 18, 37, true),
      demoStoreRow("ST-107", "Zamalek Flowers", "Dina Mostafa", 12, 59, true),
      demoStoreRow("ST-108", "Al Amal Stationery", "Tarek Hassan", 66, 98, true),
      demoStoreRow("ST-109", "Fresh Juice Corner", "Sara Ibrahim", 15, 402, true),
      demoStoreRow("ST-110", "Menoufia Sweets", "Ahmed Galal", 27, 188, true),
      demoStoreRow("ST-111", "Sunrise Mobile Care", "Nour Hamdy", 9, 23, true),
      demoStoreRow("ST-112", "Golden Fork Kitchen", "Walid Sobhy", 34, 290, true),
      demoStoreRow("ST-113", "Little Steps Toys", "Heba Anwar", 52, 76, true),
      demoStoreRow("ST-114", "Pure Water Supplies", "Mahmoud Saad", 6, 44, true),
  });
  for (const Json& row : catalogue.stores) catalogue.details.insert(QString::fromStdString(row["id"].get<std::string>()), Json{{"store", demoStoreRecord(row)}});

  // A wallet-billed store, paused for a while, with products, orders and point-of-sale invoices.
  Json& fresh = catalogue.details["ST-101"]["store"];
  fresh["city"] = "Sadat City";
  fresh["address"] = "9th Area, Market Street 4";
  fresh["lat"] = 30.3662;
  fresh["lng"] = 30.5094;
  fresh["wallet"] = 1250.75;
  fresh["rating"] = 4.6;
  fresh["reviews"] = 128;
  fresh["catalogSortIndex"] = 2;
  fresh["sellerCommissionPercent"] = 0.12346;
  fresh["effectiveSellerCommissionPercent"] = 0.12346;
  fresh["posCommissionPercent"] = 0.00004;
  fresh["effectivePosCommissionPercent"] = 0.00004;
  fresh["posPaymentGraceDays"] = 5;
  fresh["ordersPaused"] = true;
  fresh["isOrdersPaused"] = true;
  fresh["ordersPauseMessage"] = "Back after the Friday prayer.";
  fresh["orderAlertMessage"] = "Check the cold items before handing over.";
  fresh["workingHoursLabel"] = "Open from 9:00 AM to 11:00 PM";
  fresh["totalSales"] = 0;
  catalogue.details["ST-101"]["products"] = Json::array({
      {{"id", 501}, {"name", "Fresh milk 1 L"}, {"category", "Dairy"}, {"price", 42}, {"status", "Active"}, {"is_active", true}},
      {{"id", 502}, {"name", "Brown bread"}, {"category", "Bakery"}, {"price", 18.5}, {"status", "Active"}, {"is_active", true}},
      {{"id", 503}, {"name", "Local honey 500 g"}, {"category", "Pantry"}, {"price", 160}, {"status", "Inactive"}, {"is_active", false}},
  });
  catalogue.details["ST-101"]["orders"] = Json::array({
      {{"id", "ORD-9001"}, {"customer", "Laila Hassan"}, {"total", 320.4}, {"status", "Delivered"}, {"date", "2026-12-14"}},
      {{"id", "ORD-9002"}, {"customer", "Sherif Ali"}, {"total", 145}, {"status", "delivered"}, {"date", "2026-12-15"}},
      {{"id", "ORD-9003"}, {"customer", "Aya Mahmoud"}, {"total", 80}, {"status", "pending"}, {"date", "2026-12-16"}},
      {{"id", "ORD-9004"}, {"customer", "Mostafa Adel"}, {"total", 60}, {"status", "cancelled"}, {"date", "2026-12-16"}},
  });
  catalogue.details["ST-101"]["pos_invoices"] = Json::array({
      {{"id", "POS-11"}, {"month", "2026-11"}, {"gross_sales", 18450.5}, {"invoice_amount", 9.23}, {"status", "paid"}},
      {{"id", "POS-12"}, {"month", "2026-12"}, {"gross_sales", 9120}, {"invoice_amount", 4.56}, {"status", "pending"}},
  });

  // A monthly-invoice store with an overdue invoice.
  Json& pharmacy = catalogue.details["ST-103"]["store"];
  pharmacy["city"] = "Shebin El Kom";
  pharmacy["address"] = "Gamal Abdel Nasser St. 12";
  pharmacy["lat"] = 30.5586;
  pharmacy["lng"] = 31.0106;
  pharmacy["billingMode"] = "monthly_invoice";
  pharmacy["billingRequiresPaidInvoice"] = true;
  pharmacy["billingPaymentGraceDays"] = 7;
  pharmacy["billingCanOperate"] = false;
  pharmacy["wallet"] = -120;
  pharmacy["rating"] = 4.2;
  pharmacy["reviews"] = 64;
  pharmacy["totalSales"] = 184250.5;
  pharmacy["pickupEnabled"] = false;
  catalogue.details["ST-103"]["monthly_invoices"] = Json::array({
      {{"id", "MI-31"}, {"month", "2026-10"}, {"gross_sales", 61200}, {"orders_count", 170}, {"invoice_amount", 6120}, {"status", "paid"}, {"due_at", "2026-11-07"}},
      {{"id", "MI-32"}, {"month", "2026-11"}, {"gross_sales", 58840.5}, {"orders_count", 162}, {"invoice_amount", 5884.05}, {"status", "overdue"}, {"due_at", "2026-12-07"}},
      {{"id", "MI-33"}, {"month", "2026-12"}, {"gross_sales", 12345}, {"orders_count", 31}, {"invoice_amount", 1234.5}, {"status", "pending"}, {"due_at", "2027-01-07"}},
  });

  // A store without coordinates.
  Json& bakery = catalogue.details["ST-102"]["store"];
  bakery["city"] = "";
  bakery["address"] = "N/A";
  bakery["rating"] = 3.9;
  bakery["reviews"] = 17;
  bakery["totalSales"] = 23140;
  return catalogue;
}

QString demoStoreKeyOf(const DemoStoreCatalogue& catalogue, const QString& segment) {
  if (catalogue.details.contains(segment)) return segment;
  // The location endpoint carries the store's digits only.
  for (auto it = catalogue.details.cbegin(); it != catalogue.details.cend(); ++it) {
    QString digits;
    for (const QChar c : it.key()) {
      if (c.isDigit()) digits.append(c);
    }
    if (digits == segment) return it.key();
  }
  return {};
}

void demoSetRowActive(DemoStoreCatalogue& catalogue, const QString& key, bool active) {
  for (Json& row : catalogue.stores) {
    if (QString::fromStdString(row["id"].get<std::string>()) == key) {
      row["is_active"] = active;
      row["status"] = active ? "Active" : "Inactive";
    }
  }
  catalogue.details[key]["store"]["is_active"] = active;
}

FakeResponse demoStoresPage(const DemoStoreCatalogue& catalogue, const RecordedRequest& request) {
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed().toLower();
  const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed();
  std::vector<Json> matched;
  for (const Json& row : catalogue.stores) {
    const bool active = row["is_active"].is_boolean() && row["is_active"].get<bool>();
    if (status == QLatin1String("active") && !active) continue;
    if (status == QLatin1String("inactive") && active) continue;
    const QString haystack = QString::fromStdString(row["id"].get<std::string>() + " " + row["name"].get<std::string>() + " " +
                                                    row["owner"].get<std::string>())
                                 .toLower();
    if (!search.isEmpty() && !haystack.contains(search)) continue;
    matched.push_back(row);
  }
  const int perPage = 10;
  const int total = int(matched.size());
  const int lastPage = std::max(1, (total + perPage - 1) / perPage);
  const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, lastPage);
  Json rows = Json::array();
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matched[std::size_t(i)]);
  // The service repeats a row within a page now and then; the list shows it once.
  if (page == 1 && rows.size() > 2) rows.push_back(rows[1]);
  return FakeResponse::json(200, Json{{"stores", rows},
                                      {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

FakeResponse demoStoreNotFound() { return FakeResponse::json(404, Json{{"message", "Store not found"}}); }

}  // namespace

void installDemoAdminStoreRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto catalogue = std::make_shared<DemoStoreCatalogue>(demoStoreCatalogue());
  const auto admin = [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    return account && account->email == QLatin1String(kDemoAdminEmail);
  };
  service.on("GET", QStringLiteral("/api/admin/stores"), [catalogue, admin](const RecordedRequest& request) {
    if (!admin(request)) return demoUnauthenticated();
    return demoStoresPage(*catalogue, request);
  });
  service.on("*", QStringLiteral("/api/admin/stores/*"), [catalogue, admin](const RecordedRequest& request) {
    if (!admin(request)) return demoUnauthenticated();
    const QStringList parts = request.path.mid(QStringLiteral("/api/admin/stores/").size()).split(QLatin1Char('/'));
    const QString key = demoStoreKeyOf(*catalogue, parts.value(0));
    if (key.isEmpty()) return demoStoreNotFound();
    Json& detail = catalogue->details[key];
    Json& store = detail["store"];
    const QString action = parts.mid(1).join(QLatin1Char('/'));
    const Json body = request.json().value_or(Json::object());
    const QByteArray method = request.method;
    if (method == "GET" && action.isEmpty()) return FakeResponse::json(200, detail);
    if (method == "DELETE" && action.isEmpty()) {
      auto& rows = catalogue->stores;
      rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Json& row) { return QString::fromStdString(row["id"].get<std::string>()) == key; }),
                 rows.end());
      catalogue->details.remove(key);
      return FakeResponse::json(200, Json{{"message", "Store deleted"}});
    }
    if (method == "POST" && (action == QLatin1String("activate") || action == QLatin1String("deactivate"))) {
      demoSetRowActive(*catalogue, key, action == QLatin1String("activate"));
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("location")) {
      store["lat"] = body.value("lat", Json());
      store["lng"] = body.value("lng", Json());
      if (body.contains("line1")) store["address"] = body["line1"];
      if (body.contains("city")) store["city"] = body["city"];
      return FakeResponse::json(200, detail);
    }
    if (method == "PUT" && action == QLatin1String("working-hours")) {
      const Json hours = body.value("custom_working_hours", Json(""));
      store["customWorkingHours"] = hours;
      store["workingHoursLabel"] = hours.is_string() && !hours.get<std::string>().empty() ? hours : Json("");
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pause-orders")) {
      const bool paused = body.value("orders_paused", false);
      store["ordersPaused"] = paused;
      store["isOrdersPaused"] = paused;
      store["ordersPauseMessage"] = body.value("orders_pause_message", Json(""));
      if (body.contains("orders_pause_image")) store["ordersPauseImage"] = body["orders_pause_image"];
      store["ordersPauseUntil"] = body.contains("orders_pause_until") ? body["orders_pause_until"] : Json();
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "POST" && action == QLatin1String("pause-orders/image")) {
      return FakeResponse::json(200, Json{{"url", "/storage/pause/" + key.toStdString() + ".jpg"}});
    }
    if (method == "PUT" && action == QLatin1String("order-alert")) {
      store["orderAlertMessage"] = body.value("order_alert_message", Json(""));
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pickup-settings")) {
      store["pickupEnabled"] = body.value("pickup_enabled", true);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pos-settings")) {
      store["posEnabled"] = body.value("pos_enabled", true);
      store["posCommissionPercent"] = body.value("pos_commission_percent", Json());
      if (body["pos_commission_percent"].is_number()) store["effectivePosCommissionPercent"] = body["pos_commission_percent"];
      store["posRequiresPaidInvoice"] = body.value("pos_requires_paid_invoice", false);
      store["posPaymentGraceDays"] = body.value("pos_payment_grace_days", 0);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("billing-settings")) {
      store["billingMode"] = body.value("billing_mode", Json("wallet"));
      store["billingRequiresPaidInvoice"] = body.value("billing_requires_paid_invoice", false);
      store["billingPaymentGraceDays"] = body.value("billing_payment_grace_days", 0);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("catalog-sort")) {
      store["catalogSortIndex"] = body.value("catalog_sort_index", Json());
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("commission")) {
      store["sellerCommissionPercent"] = body.value("seller_commission_percent", Json());
      store["effectiveSellerCommissionPercent"] = body["seller_commission_percent"].is_number() ? body["seller_commission_percent"] : Json(0.1);
      store["collectCommissionFromDelivery"] = body.value("collect_commission_from_delivery", false);
      store["productMarkupPercent"] = body.contains("product_markup_percent") ? body["product_markup_percent"] : Json();
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    const QStringList invoice = action.split(QLatin1Char('/'));
    if (method == "POST" && invoice.size() == 3 && invoice[2] == QLatin1String("mark-paid") &&
        (invoice[0] == QLatin1String("monthly-invoices") || invoice[0] == QLatin1String("pos-invoices"))) {
      Json& list = detail[invoice[0] == QLatin1String("monthly-invoices") ? "monthly_invoices" : "pos_invoices"];
      for (Json& entry : list) {
        if (QString::fromStdString(entry["id"].get<std::string>()) == invoice[1]) entry["status"] = "paid";
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });
}

}  // namespace kivo::test
