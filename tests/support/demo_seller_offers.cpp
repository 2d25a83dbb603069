// The demo seller's low stock and offers: inventory alerts worked out from the shared catalogue,
// and eight promotions (every template, one with a picture, one paused, one of a type the editor
// does not know) with their stored settings, created, edited, switched and deleted for the run.

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kivo::test {

namespace {

// True only for the demo seller's own account. The pointer is tested first because a request
// without a signed-in account yields null. The promotion routes answer false with the
// unauthenticated response, while the inventory alerts answer it with an empty list.
bool demoOffersSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// A parameter that is absent, not a number, zero or negative gives the fallback. That keeps the
// divisor in demoOffersPage at one or more.
int demoOffersQueryInt(const RecordedRequest& request, const char* key, int fallback) {
  bool ok = false;
  const int value = request.queryValue(QString::fromLatin1(key)).value_or(QString()).toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

// One page of `items` as the seller lists answer it, under `key`.
Json demoOffersPage(const char* key, const Json& items, const RecordedRequest& request, int defaultPerPage) {
  const int perPage = demoOffersQueryInt(request, "per_page", defaultPerPage);
  const int total = static_cast<int>(items.size());
  // Rounds up, so 8 promotions at 6 a page give (8 + 5) / 6 = 2 pages. An empty list works out as
  // 0 and is raised to 1.
  const int lastPage = std::max(1, (total + perPage - 1) / perPage);
  // The page is not held to lastPage. Asking for page 5 of 2 starts the loop past the end and
  // answers an empty slice with current_page 5.
  const int page = demoOffersQueryInt(request, "page", 1);
  Json slice = Json::array();
  for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) slice.push_back(items.at(std::size_t(at)));
  return Json{{key, slice},
              {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}};
}

// The text carries no time zone, so it means whatever zone the given moment is in. The seeds pass
// local times.
std::string demoOffersMoment(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(); }

// The number as the service writes it in a value text: "15" or "12.5".
std::string demoOffersNumber(const Json& value) {
  // Anything but a number reads as "0". A whole double such as 15.0 goes through an integer so
  // that it prints "15", and 12.5 keeps its JSON text.
  if (!value.is_number()) return "0";
  const double number = value.get<double>();
  if (number == std::trunc(number)) return std::to_string(static_cast<long long>(number));
  return value.dump();
}

// Entries that are not strings are kept as their JSON text, so product ids sent as 1101 or "1101"
// both count. A missing key or a value that is not an array gives an empty list.
QStringList demoOffersTexts(const Json& body, const char* key) {
  QStringList texts;
  if (const auto it = body.find(key); it != body.end() && it->is_array()) {
    for (const Json& entry : *it) texts << (entry.is_string() ? QString::fromStdString(entry.get<std::string>()) : QString::fromStdString(entry.dump()));
  }
  return texts;
}

// What the list shows of a saved body: its value and target texts, as the service words them.
Json demoOffersItem(const Json& id, const Json& body) {
  const std::string type = body.value("type", std::string("Discount"));
  const std::string deal = body.value("dealKind", std::string("default"));
  std::string value;
  // The deal kind is tested before the type because several deals share the type "Bundle". Seed
  // 604 is a Bundle with the deal combo_bundle and reads "Combo EGP 120", while 606 is a Bundle
  // with the default deal and falls through to its bundleBenefit text. With neither, discountKind
  // decides: 605 reads "Amount 10" and 607 reads "20%".
  if (deal == "second_discount") {
    value = "2nd item " + demoOffersNumber(body.value("secondDiscountPercent", Json(50))) + "% off";
  } else if (deal == "buy_2_get_1" || deal == "buy_x_get_y") {
    value = "Buy " + demoOffersNumber(body.value("buyQty", Json(2))) + " Get " + demoOffersNumber(body.value("getQty", Json(1)));
  } else if (deal == "combo_bundle") {
    value = "Combo EGP " + demoOffersNumber(body.value("comboPrice", Json(0)));
  } else if (type == "Bundle") {
    value = body.value("bundleBenefit", std::string());
  } else if (body.value("discountKind", std::string("Percent")) == "Amount") {
    value = "Amount " + demoOffersNumber(body.value("discountValue", Json(0)));
  } else {
    value = demoOffersNumber(body.value("discountValue", Json(0))) + "%";
  }
  const std::string target = body.value("targetType", std::string("All"));
  // This text stays for a target other than Product or Category. Seed 601 names three products and
  // reads "Selected products (3)".
  std::string targetText = "All products";
  if (target == "Product") targetText = "Selected products (" + std::to_string(demoOffersTexts(body, "selectedProducts").size()) + ")";
  if (target == "Category") targetText = "Selected categories (" + std::to_string(demoOffersTexts(body, "selectedCategories").size()) + ")";
  // The whole body is kept under "payload" for the editor, and "active" is also copied to the top
  // level. The two copies have to change together, as the on/off switch does.
  return Json{{"id", id},
              {"name", body.value("name", std::string())},
              {"image_url", body.value("imageUrl", std::string())},
              {"type", type},
              {"value", value},
              {"active", body.value("active", false)},
              {"starts", body.value("starts", std::string())},
              {"ends", body.value("ends", std::string())},
              {"target", targetText},
              {"payload", body}};
}

// Builds a body in the form the editor would send, so that seeds and created promotions both go
// through demoOffersItem.
Json demoOffersBody(const char* name, const char* type, const char* deal, Json extra, const QDateTime& starts, const QDateTime& ends,
                    bool active) {
  Json body{{"name", name},
            {"type", type},
            {"imageUrl", ""},
            {"targetType", "All"},
            {"selectedProducts", Json::array()},
            {"selectedCategories", Json::array()},
            {"starts", demoOffersMoment(starts)},
            {"ends", demoOffersMoment(ends)},
            {"minOrder", 0.0},
            {"maxUses", 0},
            {"dealKind", deal},
            {"active", active},
            {"autoApply", active},
            {"stackable", false}};
  // The extras are laid over the defaults and win on a shared key: seed 601 turns minOrder from 0
  // into 100 and targetType from "All" into "Product".
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

// The dates are counted from the given moment, so the set keeps the same shape whenever the run
// starts: most offers run from nine this morning for 14 days, 605 lasts one hour tomorrow, and 607
// is switched on but starts only in 20 days.
Json demoSeedOffers(const QDateTime& now) {
  const QDateTime today(now.date(), QTime(9, 0), Qt::LocalTime);
  const QDateTime lunch(now.date().addDays(1), QTime(13, 0), Qt::LocalTime);
  const QDateTime later = today.addDays(14);
  Json offers = Json::array();
  // The ids 601 to 608 are given by hand. A further seed must also move the first free id in the
  // route setup, which is 609.
  const auto add = [&offers](int id, const Json& body) { offers.push_back(demoOffersItem(Json(id), body)); };
  add(601, demoOffersBody("Weekend 15% off", "Discount", "default",
                          {{"imageUrl", "/storage/demo/promotions/601.svg"}, {"targetType", "Product"},
                           {"selectedProducts", Json::array({"1101", "1102", "1104"})}, {"discountKind", "Percent"},
                           {"discountValue", 15.0}, {"minOrder", 100.0}, {"maxUses", 200}},
                          today, later, true));
  add(602, demoOffersBody("Buy 2 Get 1 Free", "Bundle", "buy_2_get_1",
                          {{"targetType", "Product"}, {"selectedProducts", Json::array({"1103"})}, {"bundleTitle", "Buy 2 Get 1 Free"},
                           {"buyQty", 2}, {"getQty", 1}},
                          today, later, true));
  add(603, demoOffersBody("50% off second item", "Discount", "second_discount",
                          {{"targetType", "Category"}, {"selectedCategories", Json::array({"Desserts"})}, {"discountKind", "Percent"},
                           {"discountValue", 50.0}, {"secondDiscountPercent", 50.0}},
                          today, later, true));
  add(604, demoOffersBody("Shawarma and juice combo", "Bundle", "combo_bundle",
                          {{"targetType", "Product"}, {"selectedProducts", Json::array({"1101", "1103"})},
                           {"bundleTitle", "Shawarma and juice combo"}, {"comboPrice", 120.0}},
                          today, later, true));
  add(605, demoOffersBody("Lunch happy hour", "Happy hour", "default",
                          {{"discountKind", "Amount"}, {"discountValue", 10.0}, {"stackable", true}}, lunch, lunch.addSecs(3600), true));
  add(606, demoOffersBody("Family pizza night", "Bundle", "default",
                          {{"targetType", "Product"}, {"selectedProducts", Json::array({"1102", "1105"})},
                           {"bundleTitle", "Family pizza night"}, {"bundleBenefit", "Free baklava box with two pizzas"}},
                          today, later, false));
  add(607, demoOffersBody("Ramadan nights", "Seasonal", "default",
                          {{"discountKind", "Percent"}, {"discountValue", 20.0}, {"maxUses", 500}}, today.addDays(20), today.addDays(50), true));
  add(608, demoOffersBody("Drinks 5 EGP off", "Discount", "default",
                          {{"targetType", "Category"}, {"selectedCategories", Json::array({"Drinks"})}, {"discountKind", "Amount"},
                           {"discountValue", 5.0}, {"minOrder", 50.0}},
                          today, later, true));
  return offers;
}

// The list's form of a stored promotion: without its stored settings.
Json demoOffersListed(const Json& stored) {
  Json listed = stored;
  listed.erase("payload");
  return listed;
}

// An id that is a string is read without the quotes dump() would add, so the result can be
// compared with the text taken from a path. The number 601 gives "601".
QString demoOffersIdOf(const Json& offer) {
  const Json& id = offer.at("id");
  return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
}

FakeResponse demoOffersNotFound() { return FakeResponse::json(404, Json{{"message", "Promotion not found."}}); }

FakeResponse demoOffersNameRequired() {
  return FakeResponse::json(422, Json{{"message", "The name field is required."}, {"errors", Json{{"name", Json::array({"The name field is required."})}}}});
}

// The key is checked before it is read because indexing a constant object by a missing key is not
// allowed. A name made only of spaces counts as missing.
bool demoOffersNamed(const Json& body) {
  return body.contains("name") && body["name"].is_string() && !QString::fromStdString(body["name"].get<std::string>()).trimmed().isEmpty();
}

}  // namespace

// Worked out afresh on each call from the shared catalogue, so a stock change shows in the next
// answer. Stock equal to the threshold counts as low. The dashboard reports the size of this same
// list.
Json demoSellerLowStock(DemoState& state) {
  Json low = Json::array();
  for (const Json& product : state.sellerProducts()) {
    const std::int64_t stock = product.value("stock", std::int64_t(0));
    const std::int64_t threshold = product.value("alertThreshold", std::int64_t(0));
    if (stock > threshold) continue;
    low.push_back(Json{{"id", product.value("id", Json(0))},
                       {"name", product.value("name", std::string())},
                       {"stock", stock},
                       {"min", threshold},
                       {"availableToday", product.value("availableToday", false)}});
  }
  return low;
}

void installDemoSellerStockAndOfferRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // A few groceries have run low beside the dishes that already had.
  for (Json& product : state->sellerProducts()) {
    // These groceries have a threshold of 5, so the new figures put them on the alert list beside
    // Baklava box (3 of 5) and Falafel sandwich (0 of 10), six in all. The change is made in the
    // shared catalogue, so the product routes show it too. The ids depend on the order of the
    // grocery table.
    const std::int64_t id = product.value("id", std::int64_t(0));
    if (id == 2004) product["stock"] = 2;
    if (id == 2014) product["stock"] = 4;
    if (id == 2024) product["stock"] = 1;
    if (id == 2038) product["stock"] = 0;
  }

  service.on("GET", QStringLiteral("/api/seller/inventory-alerts"), [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    // Another signed-in account gets an empty first page here, not the unauthenticated answer.
    const Json low = demoOffersSeller(state, request) ? demoSellerLowStock(*state) : Json::array();
    return FakeResponse::json(200, demoOffersPage("items", low, request, 10));
  });

  // The handlers below share this one array through the pointer, which also keeps it alive after
  // this function returns. It is seeded once, when the routes are installed.
  auto offers = std::make_shared<Json>(demoSeedOffers(state->now().toLocalTime()));
  auto nextId = std::make_shared<int>(609);
  // Returns a pointer into the shared array, which an insert or erase may leave dangling, so use
  // it within the request that looked it up. Null means no promotion has that id.
  const auto find = [offers](const QString& path) -> Json* {
    const QString id = QUrl::fromPercentEncoding(path.mid(QStringLiteral("/api/seller/promotions/").size()).toUtf8());
    for (Json& offer : *offers) {
      if (demoOffersIdOf(offer) == id) return &offer;
    }
    return nullptr;
  };

  service.on("GET", QStringLiteral("/api/seller/promotions"), [state, offers](const RecordedRequest& request) {
    if (!demoOffersSeller(state, request)) return demoUnauthenticated();
    Json listed = Json::array();
    // The stored settings are left out here; the route for a single promotion returns them under
    // "payload".
    for (const Json& offer : *offers) listed.push_back(demoOffersListed(offer));
    return FakeResponse::json(200, demoOffersPage("promotions", listed, request, 6));
  });
  service.on("GET", QStringLiteral("/api/seller/promotions/*"), [state, find](const RecordedRequest& request) {
    if (!demoOffersSeller(state, request)) return demoUnauthenticated();
    const Json* offer = find(request.path);
    if (!offer) return demoOffersNotFound();
    return FakeResponse::json(200, Json{{"promotion", *offer}});
  });
  service.on("POST", QStringLiteral("/api/seller/promotions"), [state, offers, nextId](const RecordedRequest& request) {
    if (!demoOffersSeller(state, request)) return demoUnauthenticated();
    // A body that cannot be read as JSON becomes an empty object and then fails the name check
    // with 422.
    const Json body = request.json().value_or(Json::object());
    if (!demoOffersNamed(body)) return demoOffersNameRequired();
    // The id is taken only after the name check, so a refused request uses none up. The new
    // promotion goes to the front and therefore heads page 1.
    const Json stored = demoOffersItem(Json((*nextId)++), body);
    offers->insert(offers->begin(), stored);
    return FakeResponse::json(201, Json{{"promotion", demoOffersListed(stored)}});
  });
  // A whole edit by PUT (or PATCH), or PATCH with only "active": the on/off switch.
  const auto change = [state, find](const RecordedRequest& request) {
    if (!demoOffersSeller(state, request)) return demoUnauthenticated();
    Json* offer = find(request.path);
    if (!offer) return demoOffersNotFound();
    const Json body = request.json().value_or(Json::object());
    // Only a lone boolean "active" counts as the switch, by PUT as well as PATCH. Any other body
    // is a whole edit, so {"active": "no"} is refused for want of a name.
    if (body.size() == 1 && body.contains("active") && body["active"].is_boolean()) {
      (*offer)["active"] = body["active"];
      (*offer)["payload"]["active"] = body["active"];
      (*offer)["payload"]["autoApply"] = body["active"];
    } else {
      // Checked before anything is replaced, so a refused edit leaves the promotion as it was. An
      // accepted one keeps its id and place but replaces the whole payload: a body without
      // "active" switches the promotion off.
      if (!demoOffersNamed(body)) return demoOffersNameRequired();
      *offer = demoOffersItem(offer->at("id"), body);
    }
    return FakeResponse::json(200, Json{{"promotion", demoOffersListed(*offer)}});
  };
  service.on("PUT", QStringLiteral("/api/seller/promotions/*"), change);
  service.on("PATCH", QStringLiteral("/api/seller/promotions/*"), change);
  service.on("DELETE", QStringLiteral("/api/seller/promotions/*"), [state, offers](const RecordedRequest& request) {
    if (!demoOffersSeller(state, request)) return demoUnauthenticated();
    const QString id = QUrl::fromPercentEncoding(request.path.mid(QStringLiteral("/api/seller/promotions/").size()).toUtf8());
    // Searches by itself, not through find, because erase needs an iterator and find gives a
    // pointer.
    const auto it = std::find_if(offers->begin(), offers->end(), [&id](const Json& offer) { return demoOffersIdOf(offer) == id; });
    if (it == offers->end()) return demoOffersNotFound();
    offers->erase(it);
    return FakeResponse::json(200, Json{{"message", "Promotion deleted."}});
  });
}

}  // namespace kivo::test
