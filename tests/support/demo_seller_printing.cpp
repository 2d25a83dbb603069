// The demo seller's printing: the store profile the receipts read (store name, logo) with the
// point-of-sale printer configuration pointing at the private scheduler's demo queues, so the
// board prints each new demo order on "Front" and its kitchen tickets on "Kitchen". The printer
// screens and the home page change the configuration and open or close the store; both stay for
// the run. The home page's figures and latest orders, and the wallet it warns about.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>

#include <cmath>

namespace kivo::test {

namespace {

// A small drawn store logo: an orange tile with a white shop front and its door, set pixel by
// pixel (the demo service runs without a GUI application).
QByteArray demoStoreLogoPng() {
  QImage logo(96, 96, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  const QRgb orange = qRgb(0xE8, 0x6A, 0x1F);
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
  for (int y = 4; y < 92; ++y) {
    for (int x = 4; x < 92; ++x) {
      const bool front = x >= 20 && x < 76 && y >= 30 && y < 78;
      const bool door = x >= 40 && x < 56 && y >= 56 && y < 78;
      const bool awning = y >= 22 && y < 32 && x >= 14 && x < 82 && ((x - 14) / 8) % 2 == 0;
      logo.setPixel(x, y, (front && !door) || awning ? white : orange);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return bytes;
}

Json demoPrinterConfig() {
  return Json{{"sectionPrintingEnabled", true},
              {"cashierPrinterUrl", "Front"},
              {"cashierPrinterName", "Front desk"},
              {"deliveryCashierPrinterUrl", "Front"},
              {"deliveryCashierPrinterName", "Front desk"},
              {"paperWidthMm", 58},
              {"fallbackSection", "Kitchen"},
              {"sectionPrinters", Json::array({Json{{"section", "Kitchen"}, {"printerUrl", "Kitchen"}, {"printerName", "Kitchen printer"}},
                                               Json{{"section", "Drinks"}, {"printerUrl", "Front"}, {"printerName", "Front desk"}}})}};
}

// The profile form's part of the demo store: payout by bank, a deposit from 150.75, an address
// with its map position and two documents.
Json demoStoreForm() {
  return Json{{"full_name", "Demo Seller"},
              {"phone", "01000000000"},
              {"store_name", "Kivo Demo Market"},
              {"description", "Fresh groceries, bakery and dairy for the neighbourhood."},
              {"payout",
               {{"preferred_method", "bank"},
                {"bank_account", "EG380019000500000000263180002"},
                {"wallet_number", ""},
                {"wallet_provider", ""},
                {"account_name", "Kivo Demo Market LLC"},
                {"insta_email", ""},
                {"is_configured", true}}},
              {"order_settings",
               {{"deposit_enabled", true}, {"deposit_threshold", 150.75}, {"deposit_amount", 50}, {"auto_accept_orders_on_print", false}}},
              {"address",
               {{"line1", "12 El Gomhoreya St"}, {"line2", "Next to the central pharmacy"}, {"city", "Shebin El Kom"},
                {"region", "Menofia"}, {"country", "Egypt"}, {"lat", 30.5584}, {"lng", 31.0109}}},
              {"documents", Json::array({Json{{"doc_type", "Commercial register"}, {"doc_number", "CR-114562"}, {"status", "approved"}},
                                         Json{{"doc_type", "Tax card"}, {"doc_number", "TX-889-201"}, {"status", "pending"}}})}};
}

// What the printer screens and the profile form change in the demo seller's profile.
struct DemoSellerProfileEdits {
  Json printerConfig = demoPrinterConfig();
  bool storeOpen = true;
  Json form = demoStoreForm();
};

QString demoFormField(const RecordedRequest& request, const char* name, bool& present) {
  for (const MultipartPart& part : request.parts) {
    if (part.name == name && part.filename.isEmpty()) {
      present = true;
      return QString::fromUtf8(part.body);
    }
  }
  present = false;
  return {};
}

// The multipart update of the profile form, kept for the run: texts as sent, a field that was
// left out keeps its value, the figures and switches read from their texts.
void applyDemoProfileForm(Json& form, const RecordedRequest& request) {
  bool present = false;
  const auto text = [&](const char* field, Json& target, const char* key) {
    const QString value = demoFormField(request, field, present);
    if (present) target[key] = value.toStdString();
  };
  text("full_name", form, "full_name");
  text("phone", form, "phone");
  text("store_name", form, "store_name");
  text("description", form, "description");
  Json& payout = form["payout"];
  text("payout_preferred_method", payout, "preferred_method");
  text("payout_bank_account", payout, "bank_account");
  text("payout_wallet_number", payout, "wallet_number");
  text("payout_wallet_provider", payout, "wallet_provider");
  text("payout_account_name", payout, "account_name");
  text("payout_insta_email", payout, "insta_email");
  Json& settings = form["order_settings"];
  const QString deposit = demoFormField(request, "order_deposit_enabled", present);
  if (present) settings["deposit_enabled"] = deposit == QLatin1String("1");
  const auto number = [&](const char* field, const char* key) {
    const QString value = demoFormField(request, field, present);
    bool ok = false;
    const double read = value.toDouble(&ok);
    if (present && ok) settings[key] = read;
  };
  number("order_deposit_threshold", "deposit_threshold");
  number("order_deposit_amount", "deposit_amount");
  const QString accept = demoFormField(request, "auto_accept_orders_on_print", present);
  if (present) settings["auto_accept_orders_on_print"] = accept == QLatin1String("1");
  Json& address = form["address"];
  for (const char* key : {"line1", "line2", "city", "region", "country"}) text(key, address, key);
  for (const char* key : {"lat", "lng"}) {
    const QString value = demoFormField(request, key, present);
    bool ok = false;
    const double read = value.toDouble(&ok);
    if (present && ok) address[key] = read;
  }
}

}  // namespace

void installDemoSellerPrintingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const QByteArray logo = demoStoreLogoPng();
  const auto edits = std::make_shared<DemoSellerProfileEdits>();
  service.on("GET", "/storage/profile_images/demo_store_logo.png", FakeResponse::text(200, logo, "image/png"));
  // The JSON updates of the profile: the printer configuration and the store's open state.
  service.on("PUT", "/api/seller-profiles/me", [state, edits](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    // The profile form sends a multipart body; its texts stay for the run (pictures are not kept).
    if (!request.parts.isEmpty()) {
      applyDemoProfileForm(edits->form, request);
      return FakeResponse::json(200, Json{{"message", "Profile updated."}});
    }
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) {
      return FakeResponse::json(422, Json{{"message", "The profile update must be a JSON object."}});
    }
    if (const auto config = body->find("pos_printer_config"); config != body->end()) {
      if (!config->is_object()) {
        return FakeResponse::json(422, Json{{"message", "The printer configuration must be an object."},
                                            {"errors", Json{{"pos_printer_config", Json::array({"Must be an object."})}}}});
      }
      edits->printerConfig = *config;
    }
    if (const auto open = body->find("is_store_open"); open != body->end() && open->is_boolean()) edits->storeOpen = open->get<bool>();
    return FakeResponse::json(200, Json{{"message", "Profile updated."}});
  });
  // Product sections change on the shared demo catalogue (its PUT is the catalogue's), so the
  // point of sale sees them too.
  service.on("PATCH", "/api/seller/products/move-section", [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    if (!body.contains("product_ids") || !body["product_ids"].is_array() || !body.contains("section") || !body["section"].is_string()) {
      return FakeResponse::json(422, Json{{"message", "Choose the products and a section."}});
    }
    Json moved = Json::array();
    for (const Json& wanted : body["product_ids"]) {
      const QString id = wanted.is_string() ? QString::fromStdString(wanted.get<std::string>()) : QString::fromStdString(wanted.dump());
      for (Json& product : state->sellerProducts()) {
        if (QString::number(product.value("id", std::int64_t(0))) != id) continue;
        product["section"] = body["section"];
        moved.push_back(product);
      }
    }
    return FakeResponse::json(200, Json{{"products", moved}});
  });
  service.on("GET", "/api/seller/dashboard", [state, edits](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    // The figures of the home page and the board's six newest orders.
    Json latest = Json::array();
    struct Latest {
      int id;
      const char* customer;
      double total;
      const char* type;
      const char* status;
    };
    const Latest orders[] = {{7108, "Omar Nabil", 720, "delivery", "awaiting_payment"}, {7102, "Karim Samir", 340.5, "pickup", "pending"},
                             {7101, "Mona Adel", 1250, "delivery", "pending"},          {7105, "Laila Mostafa", 95, "pickup", "preparing"},
                             {7103, "Hoda Farouk", 210, "delivery", "confirmed"},        {7106, "Ahmed Zaki", 615, "delivery", "out_for_delivery"}};
    for (const Latest& order : orders) {
      latest.push_back(Json{{"id", order.id}, {"customerName", order.customer}, {"total", order.total},
                            {"fulfillment_type", order.type}, {"status", order.status}});
    }
    // The day's orders are the board's placed today; its low stock the inventory alerts'.
    std::int64_t today = 0;
    double revenue = 0;
    const QDate day = state->now().toLocalTime().date();
    for (const Json& order : state->sellerBoardOrders ? state->sellerBoardOrders() : Json::array()) {
      if (QDateTime::fromString(QString::fromStdString(order.value("created_at", std::string())), Qt::ISODate).toLocalTime().date() != day) continue;
      ++today;
      if (order.value("status", std::string()) != "cancelled") revenue += order.value("total", 0.0);
    }
    return FakeResponse::json(200, Json{{"storeOpen", edits->storeOpen},
                                        {"orders", {{"today", today}, {"revenueToday", std::round(revenue * 100) / 100}}},
                                        {"products", {{"lowStock", demoSellerLowStock(*state).size()}}},
                                        {"reviews", {{"rating", demoSellerRatingSummary(*state)["avg"]}}},
                                        {"latestOrders", std::move(latest)}});
  });
  service.on("GET", "/api/seller-profiles/me", [state, edits](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json& form = edits->form;
    return FakeResponse::json(
        200, Json{{"user", Json{{"id", account->user.value("id", Json(0))},
                                {"full_name", form["full_name"]},
                                {"email", account->email.toStdString()},
                                {"phone", form["phone"]},
                                {"profile_image", "profile_images/demo_store_logo.png"}}},
                  {"store_name", form["store_name"]},
                  {"description", form["description"]},
                  {"store_activity", "grocery"},
                  {"is_active", true},
                  {"has_profile", true},
                  {"payout", form["payout"]},
                  {"order_settings", form["order_settings"]},
                  {"address", form["address"]},
                  {"documents", form["documents"]},
                  {"is_store_open", edits->storeOpen},
                  // The store bills by wallet and is 120 below its allowed minimum.
                  {"wallet", Json{{"balance", -620}, {"min_allowed_balance", -500}, {"credit_remaining", 0}}},
                  {"billing", Json{{"mode", "wallet"}, {"can_operate", true}}},
                  {"pos", [&] {
                     Json pos = demoSellerPosPolicy(*state);
                     pos["printer_config"] = edits->printerConfig;
                     return pos;
                   }()}});
  });
}

}  // namespace kivo::test
