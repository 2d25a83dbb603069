/*
 * Builds the demo seller's catalogue and monthly invoices and answers the product and
 * point-of-sale requests from them. DemoState holds both as JSON arrays that are filled on first
 * use and then handed out by reference, so a change made through one route is seen by the others
 * for the rest of the run. A product request filters the catalogue first and then cuts out a page.
 * A reported month is turned into an invoice and put at the front of the list, and the policy
 * reads its latest invoice from that front place.
 */
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kivo::test {

namespace {

// How priceDelta is to be read depends on the group's pricingMode: under "delta" the seeds give an
// amount on top of the product's price, under "absolute" a full price.
Json demoPosOptionValue(const char* id, const char* label, double price, bool isDefault = false) {
  return Json{{"id", id}, {"label", label}, {"priceDelta", price}, {"isDefault", isDefault}};
}

// Nothing checks that the selection rules agree, so the caller keeps them in step: the required
// groups below use a minimum of 1, the optional ones 0.
Json demoPosOptionGroup(const char* id, const char* name, const char* selection, const char* pricing, bool required,
                        int minSelect, int maxSelect, Json values) {
  return Json{{"id", id},           {"name", name},           {"selectionType", selection}, {"pricingMode", pricing},
              {"required", required}, {"minSelect", minSelect}, {"maxSelect", maxSelect},   {"values", std::move(values)}};
}

// No "images" key is written, so a product built here passes the missing_images filter until
// something adds pictures. The option groups start empty, and the caller replaces them where a
// product has some.
Json demoPosProduct(std::int64_t id, const char* name, double price, std::int64_t stock, std::int64_t alertThreshold,
                    const char* sku, QStringList categories, const char* section, const char* description,
                    bool availableToday = true) {
  Json categoryList = Json::array();
  for (const QString& category : categories) categoryList.push_back(category.toStdString());
  return Json{{"id", id},
              {"name", name},
              {"description", description},
              {"price", price},
              {"stock", stock},
              {"alertThreshold", alertThreshold},
              {"sku", sku},
              {"categories", categoryList},
              {"section", section},
              {"availableToday", availableToday},
              {"optionGroups", Json::array()}};
}

// The month's invoice the service works out from a reported total.
Json demoPosInvoice(const std::string& month, double grossSales, std::int64_t salesCount, const char* status) {
  // A fraction, not a percentage: 0.015 means 1.5%, and it is sent in this form under
  // commission_percent.
  constexpr double commission = 0.015;
  // Rounded to two decimals by way of hundredths. A total of 20350 gives 305.25.
  const double amount = std::round(grossSales * commission * 100) / 100;
  // The month arrives as yyyy-MM, and its first day plus one month and six days is the seventh of
  // the following month. A month that cannot be read gives an empty due date.
  const QDate first = QDate::fromString(QString::fromStdString(month) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
  const QString due = first.isValid() ? first.addMonths(1).addDays(6).toString(Qt::ISODate) + QStringLiteral("T00:00:00Z")
                                      : QString();
  // A paid invoice counts as paid on its due date; with another status paid_at is null.
  return Json{{"month", month},
              {"gross_sales", grossSales},
              {"sales_count", salesCount},
              {"commission_percent", commission},
              {"invoice_amount", amount},
              {"status", status},
              {"due_at", due.toStdString()},
              {"paid_at", std::string(status) == "paid" ? Json(due.toStdString()) : Json()}};
}

bool demoPosSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// The filters add up: a product must pass each one that was sent. An empty filter, or an
// availability word not handled here, shuts nothing out.
bool demoPosProductMatches(const Json& product, const RecordedRequest& request) {
  const QString availability = request.queryValue(QStringLiteral("availability")).value_or(QString()).trimmed();
  const bool available = product.value("availableToday", false);
  if (availability == QLatin1String("available") && !available) return false;
  if (availability == QLatin1String("unavailable") && available) return false;
  if (availability == QLatin1String("missing_images") && !product.value("images", Json::array()).empty()) return false;
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
  if (!search.isEmpty()) {
    const QString name = QString::fromStdString(product.value("name", std::string()));
    const QString sku = QString::fromStdString(product.value("sku", std::string()));
    // The search finds part of a name or sku in either case, so "shw" finds SHW-1101.
    if (!name.contains(search, Qt::CaseInsensitive) && !sku.contains(search, Qt::CaseInsensitive)) return false;
  }
  const QString category = request.queryValue(QStringLiteral("category")).value_or(QString()).trimmed();
  if (!category.isEmpty()) {
    bool found = false;
    for (const Json& entry : product.value("categories", Json::array())) {
      // A category must match as a whole, apart from case: "hot food" finds Hot food, "hot" does
      // not.
      if (entry.is_string() && QString::fromStdString(entry.get<std::string>()).compare(category, Qt::CaseInsensitive) == 0) {
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Zero, negative and unreadable values give the fallback, so page sizes and limits are at least 1.
int demoPosQueryInt(const RecordedRequest& request, const char* key, int fallback) {
  bool ok = false;
  const int value = request.queryValue(QString::fromLatin1(key)).value_or(QString()).toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

}  // namespace

// Returns a new catalogue of 108 products: eight dishes, 1101 to 1108, then a hundred groceries,
// 2001 to 2100. The promotion seeds and the low-stock changes refer to these ids, so renumbering
// or reordering would point them at other products.
Json demoSellerCatalogue() {
  const auto value = [](const char* id, const char* label, double price, bool isDefault = false) {
    return demoPosOptionValue(id, label, price, isDefault);
  };
  Json shawarma = demoPosProduct(1101, "Chicken shawarma", 95, 40, 8, "SHW-1101", {"Sandwiches", "Hot food"}, "Kitchen",
                                 "Grilled chicken, garlic sauce and pickles in fresh bread.");
  shawarma["optionGroups"] = Json::array(
      {demoPosOptionGroup("size", "Size", "single", "delta", true, 1, 1,
                          Json::array({value("regular", "Regular", 0, true), value("large", "Large", 20)})),
       demoPosOptionGroup("extras", "Extras", "multiple", "delta", false, 0, 2,
                          Json::array({value("garlic", "Garlic", 5), value("pickles", "Pickles", 0), value("cheese", "Cheese", 10)}))});
  Json pizza = demoPosProduct(1102, "Family pizza", 280, 12, 4, "PZA-1102", {"Pizza", "Hot food"}, "Kitchen",
                              "Family size, tomato sauce and mozzarella.");
  // With absolute pricing the default crust repeats the product's own price of 280. Change the two
  // together.
  pizza["optionGroups"] = Json::array({demoPosOptionGroup(
      "crust", "Crust", "single", "absolute", true, 1, 1,
      Json::array({value("thin", "Thin", 280, true), value("stuffed", "Stuffed", 340)}))});
  Json juice = demoPosProduct(1103, "Fresh orange juice", 45, 30, 5, "JCE-1103", {"Drinks"}, "Drinks",
                              "Squeezed to order.");
  juice["optionGroups"] = Json::array({demoPosOptionGroup(
      "sugar", "Sugar", "single", "delta", false, 0, 1,
      Json::array({value("none", "No sugar", 0), value("normal", "Normal", 0, true), value("extra", "Extra sweet", 2)}))});
  // Baklava box and Falafel sandwich are at or below their thresholds on purpose of the stock
  // alerts, and Roz bel laban is the one product here not available today.
  Json products = Json::array(
      {shawarma, pizza, juice,
       demoPosProduct(1104, "Koshari", 70, 50, 10, "KSH-1104", {"Hot food"}, "Kitchen", "Rice, lentils, pasta and spicy tomato sauce."),
       demoPosProduct(1105, "Baklava box", 60, 3, 5, "BKL-1105", {"Desserts"}, "Kitchen", "Twelve pieces with pistachio."),
       demoPosProduct(1106, "Mint lemonade", 35, 25, 5, "LMN-1106", {"Drinks"}, "Drinks", "Lemon, fresh mint and ice."),
       demoPosProduct(1107, "Falafel sandwich", 25, 0, 10, "FLF-1107", {"Sandwiches"}, "Kitchen", "Out until the next delivery."),
       demoPosProduct(1108, "Roz bel laban", 30, 14, 3, "RBL-1108", {"Desserts"}, "Kitchen", "Only sold at the counter.", false)});
  struct Grocery {
    const char* name;
    const char* category;
    double price;
  };
  const Grocery groceries[] = {
      {"Rice 1 kg", "Pantry", 38},      {"Pasta 400 g", "Pantry", 17},       {"Lentils 1 kg", "Pantry", 55},
      {"Sugar 1 kg", "Pantry", 32},     {"Salt 700 g", "Pantry", 8},         {"Sunflower oil 1 l", "Pantry", 85},
      {"Tomato paste", "Pantry", 14.5}, {"Tea 250 g", "Pantry", 62},         {"Coffee 200 g", "Pantry", 120},
      {"Milk 1 l", "Dairy", 36},        {"Yoghurt", "Dairy", 9.5},           {"White cheese 500 g", "Dairy", 58},
      {"Butter 200 g", "Dairy", 72},    {"Eggs x 30", "Dairy", 165},         {"Water 1.5 l", "Drinks", 7},
      {"Cola 1 l", "Drinks", 22},       {"Orange soda", "Drinks", 12},       {"Chips", "Snacks", 10},
      {"Biscuits", "Snacks", 6.5},      {"Chocolate bar", "Snacks", 15},     {"Dish soap", "Household", 28},
      {"Tissues", "Household", 19},     {"Detergent 1 kg", "Household", 95}, {"Bread loaf", "Bakery", 5},
      {"Toast bread", "Bakery", 25},
  };
  // Runs on through the four rounds without a reset, so ids and skus stay unique. The 25 groceries
  // take 2001 to 2025 in the first round, and 2026 is Rice again.
  std::int64_t id = 2001;
  for (int round = 0; round < 4; ++round) {
    for (const Grocery& grocery : groceries) {
      // Later rounds number the name from 2 and add the round to the price: Rice 1 kg costs 38,
      // and "Rice 1 kg (2)" costs 39.
      const QString name = round == 0 ? QString::fromUtf8(grocery.name)
                                      : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(grocery.name)).arg(round + 1);
      const std::string sku = "GR-" + std::to_string(id);
      // The stock is spread over 20 to 79 by the id, the same in each run: 2001 * 7 leaves 27
      // after division by 60, so 2001 has 47. That is well above the threshold of 5, so no grocery
      // starts out low.
      Json product = demoPosProduct(id, "", grocery.price + round, 20 + (id * 7) % 60, 5, sku.c_str(),
                                    {QString::fromUtf8(grocery.category)}, "", "");
      // Set afterwards because the builder takes its name as a plain character pointer, and this
      // one is put together as a QString.
      product["name"] = name.toStdString();
      product["description"] = "";
      products.push_back(std::move(product));
      ++id;
    }
  }
  return products;
}

Json& DemoState::sellerProducts() {
  // Not being an array marks the catalogue as not built yet. An array that has been emptied still
  // counts as built and is not filled again. Callers get the stored array itself, so their edits
  // last.
  if (!m_sellerProducts.is_array()) m_sellerProducts = demoSellerCatalogue();
  return m_sellerProducts;
}

Json& DemoState::sellerPosInvoices() {
  if (!m_sellerPosInvoices.is_array()) {
    const QDate today = now().toLocalTime().date();
    m_sellerPosInvoices = Json::array();
    // Goes back from last month, so the newest invoice comes first, the order that the policy and
    // the limited list rely on. The current month has no invoice until one is reported.
    for (int back = 1; back <= 3; ++back) {
      const std::string month = today.addMonths(-back).toString(QStringLiteral("yyyy-MM")).toStdString();
      // Last month gets 20350 from 149 sales and is still "issued"; the two months before it are
      // paid.
      m_sellerPosInvoices.push_back(demoPosInvoice(month, 18000.0 + back * 2350, 140 + back * 9, back == 1 ? "issued" : "paid"));
    }
  }
  return m_sellerPosInvoices;
}

Json demoSellerPosPolicy(DemoState& state) {
  // This call also fills the invoices on first use. The front one is reported as the latest, and
  // null stands in if the list is empty.
  const Json& invoices = state.sellerPosInvoices();
  return Json{{"enabled", true},
              {"commission_percent", 0.015},
              {"effective_commission_percent", 0.015},
              {"requires_paid_invoice", false},
              {"payment_grace_days", 7},
              {"can_operate", true},
              {"blocked_reason", Json()},
              {"latest_invoice", invoices.empty() ? Json() : invoices.front()}};
}

void installDemoSellerPosRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("GET", QStringLiteral("/api/seller/products"), [state](const RecordedRequest& request) {
    if (!demoPosSeller(state, request)) return demoUnauthenticated();
    Json matching = Json::array();
    for (const Json& product : state->sellerProducts()) {
      if (demoPosProductMatches(product, request)) matching.push_back(product);
    }
    const int perPage = demoPosQueryInt(request, "per_page", 20);
    const auto total = static_cast<int>(matching.size());
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    // A page past the end is held to the last one: with 108 products at 20 a page, page 9 answers
    // page 6, which holds the last eight.
    const int page = std::min(demoPosQueryInt(request, "page", 1), lastPage);
    Json items = Json::array();
    for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) items.push_back(matching.at(std::size_t(at)));
    return FakeResponse::json(200, Json{{"products", items},
                                        {"pagination", {{"current_page", page}, {"last_page", lastPage},
                                                        {"per_page", perPage}, {"total", total}}}});
  });

  service.on("GET", QStringLiteral("/api/seller/products/*"), [state](const RecordedRequest& request) {
    if (!demoPosSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/products/").size());
    for (const Json& product : state->sellerProducts()) {
      // Ids are compared as text, so only the plain decimal form matches; "01101" is not found.
      if (QString::number(product.value("id", std::int64_t(0))) == id) return FakeResponse::json(200, Json{{"product", product}});
    }
    return FakeResponse::json(404, Json{{"message", "Product not found."}});
  });

  service.on("GET", QStringLiteral("/api/seller/pos/invoices"), [state](const RecordedRequest& request) {
    if (!demoPosSeller(state, request)) return demoUnauthenticated();
    const int limit = demoPosQueryInt(request, "limit", 12);
    Json invoices = Json::array();
    for (const Json& invoice : state->sellerPosInvoices()) {
      // The list is newest first, so the limit drops the oldest invoices.
      if (int(invoices.size()) < limit) invoices.push_back(invoice);
    }
    return FakeResponse::json(200, Json{{"invoices", invoices}});
  });

  service.on("POST", QStringLiteral("/api/seller/pos/monthly-summary"), [state](const RecordedRequest& request) {
    if (!demoPosSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const Json month = body.value("invoice_month", Json());
    // The type is tested first because reading a string out of another JSON type throws. Adding
    // "-01" makes the month a full date, so a thirteenth month is refused with 422.
    if (!month.is_string() || QDate::fromString(QString::fromStdString(month.get<std::string>()) + QStringLiteral("-01"),
                                                QStringLiteral("yyyy-MM-dd"))
                                  .isNull()) {
      return FakeResponse::json(422, Json{{"message", "The invoice month field must be a month."},
                                          {"errors", {{"invoice_month", Json::array({"The invoice month field must be a month."})}}}});
    }
    const double gross = body.value("gross_sales", Json(0)).is_number() ? body["gross_sales"].get<double>() : 0.0;
    const std::int64_t count = body.value("sales_count", Json(0)).is_number() ? body["sales_count"].get<std::int64_t>() : 0;
    const Json invoice = demoPosInvoice(month.get<std::string>(), gross, count, "open");
    Json& invoices = state->sellerPosInvoices();
    // The new invoice goes first and an older one for the same month is dropped, so reporting a
    // month again replaces it, even one that was paid. It also becomes the policy's latest
    // invoice, whichever month it is for.
    Json kept = Json::array({invoice});
    for (const Json& existing : invoices) {
      if (existing.value("month", std::string()) != month.get<std::string>()) kept.push_back(existing);
    }
    // Assigned only after the loop, which is still reading the stored array through this
    // reference.
    invoices = kept;
    return FakeResponse::json(200, Json{{"invoice", invoice}, {"can_operate", true}});
  });
}

}  // namespace kivo::test
