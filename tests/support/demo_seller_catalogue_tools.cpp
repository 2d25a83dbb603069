// The demo seller's catalogue tools: the suggested products of a grocery, the batch save of the
// bulk edit, the bulk create-or-update of the import, duplicate groups and their merge, and the
// picture lookup by SKU as a job that completes after a few polls.

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace kivo::test {

namespace {

// Shared by the handlers below through one pointer, so the flags and poll counts set by one
// request are seen by the next. The products themselves are in DemoState.
struct DemoCatalogueTools {
  // Changed during the run: importing a suggestion sets its "alreadyAdded" flag here, and later
  // listings show it.
  Json suggestions = Json::array();
  QHash<QString, int> jobPolls;  // operation id -> polls answered
  // Filled together with jobPolls under the same id when a job starts; it keeps the choice made
  // then, as the polls do not repeat it.
  QHash<QString, bool> jobOverwrite;
  int nextJob = 1;
};

bool demoToolsSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// The form in which names and SKUs are compared: trimmed, in lower case and with each run of
// blanks made one space. "Dish  soap" and "dish soap" both give "dish soap". A value that is not a
// string gives an empty key, which callers must treat as no key rather than as a match.
QString demoToolsKey(const Json& value) {
  const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.trimmed().toLower().replace(blanks, QStringLiteral(" "));
}

// Brings ids to one text form, so a request may send 1201 or "1201" for the same product. Null,
// fractions and other types give an empty text.
QString demoToolsId(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
  return {};
}

// Returns a pointer into the products array, or null if no id matches. Inserting, erasing or
// replacing the array makes the pointer invalid, so use it before such a change or look the
// product up again.
Json* demoToolsProduct(const std::shared_ptr<DemoState>& state, const QString& id) {
  for (Json& product : state->sellerProducts()) {
    if (demoToolsId(product["id"]) == id) return &product;
  }
  return nullptr;
}

// One above the highest id, or 1 when there are no products. It must be asked for again after each
// insert, or two new products would share an id.
std::int64_t demoToolsNextId(const std::shared_ptr<DemoState>& state) {
  std::int64_t next = 1;
  for (const Json& product : state->sellerProducts()) next = std::max(next, product.value("id", std::int64_t(0)) + 1);
  return next;
}

// Builds the 60 suggestions from the table, deriving the other fields from the position. The same
// position gives the same values in every run, so tests can rely on them; moving a row changes the
// id, SKU, stock and flags of the rows it passes.
Json demoSuggestions() {
  struct Item {
    const char* name;
    const char* category;
    double price;
  };
  const Item items[] = {
      {"Basmati rice 5 kg", "Pantry", 310},  {"Brown lentils 1 kg", "Pantry", 58}, {"Chickpeas 500 g", "Pantry", 34},
      {"Fava beans can", "Pantry", 16.5},    {"Olive oil 500 ml", "Pantry", 175},  {"Corn oil 1.5 l", "Pantry", 120},
      {"Vermicelli 350 g", "Pantry", 14},    {"Macaroni 1 kg", "Pantry", 36},      {"Black tea 100 bags", "Pantry", 85},
      {"Instant coffee 100 g", "Pantry", 140}, {"Honey 450 g", "Pantry", 95},      {"Halawa 500 g", "Pantry", 72},
      {"Full cream milk 1 l", "Dairy", 38},  {"Labneh 250 g", "Dairy", 42},        {"Feta cheese 500 g", "Dairy", 64},
      {"Cheddar slices", "Dairy", 55},       {"Greek yoghurt", "Dairy", 22},       {"Cream 200 ml", "Dairy", 30},
      {"Sparkling water", "Drinks", 9},      {"Mango juice 1 l", "Drinks", 32},    {"Guava juice 1 l", "Drinks", 30},
      {"Energy drink", "Drinks", 35},        {"Iced tea", "Drinks", 18},           {"Malt drink", "Drinks", 15},
      {"Salted peanuts", "Snacks", 20},      {"Popcorn", "Snacks", 12},            {"Wafer bar", "Snacks", 7},
      {"Date cookies", "Snacks", 25},        {"Crackers", "Snacks", 11},           {"Potato sticks", "Snacks", 8.5},
      {"Bleach 1 l", "Household", 24},       {"Floor cleaner", "Household", 48},   {"Garbage bags", "Household", 30},
      {"Sponges x 3", "Household", 15},      {"Aluminium foil", "Household", 45},  {"Kitchen towels", "Household", 38},
      {"Baladi bread x 5", "Bakery", 5},     {"Croissant", "Bakery", 12},          {"Rusk 200 g", "Bakery", 28},
      {"Pita bread", "Bakery", 10},          {"Baguette", "Bakery", 15},           {"Sesame simit", "Bakery", 8},
      {"Tomatoes 1 kg", "Vegetables", 18},   {"Cucumbers 1 kg", "Vegetables", 15}, {"Potatoes 1 kg", "Vegetables", 14},
      {"Onions 1 kg", "Vegetables", 12},     {"Green pepper", "Vegetables", 20},   {"Carrots 1 kg", "Vegetables", 13},
      {"Bananas 1 kg", "Fruits", 30},        {"Oranges 1 kg", "Fruits", 22},       {"Apples 1 kg", "Fruits", 65},
      {"Grapes 1 kg", "Fruits", 45},         {"Mangoes 1 kg", "Fruits", 70},       {"Watermelon", "Fruits", 60},
      {"Frozen peas", "Frozen", 40},         {"Frozen okra", "Frozen", 38},        {"Chicken nuggets", "Frozen", 120},
      {"Beef burgers x 4", "Frozen", 160},   {"Ice cream tub", "Frozen", 85},      {"Frozen molokhia", "Frozen", 25},
  };
  Json list = Json::array();
  int index = 0;
  for (const Item& item : items) {
    // Raised before use, so positions run from 1: the first item is "sg-1" with SKU "SG-1001".
    ++index;
    // Every third suggestion has no picture, so both cases appear on a page.
    const bool pictured = index % 3 != 0;
    // Remainders spread the values. Pictures run from 1001 to 1008: position 7 gives 1000 + 7 + 1
    // = 1008 and position 8 gives 1000 + 0 + 1 = 1001. Stock stays between 20 and 34, and every
    // fifth item has a rating and reviews. Positions 2, 5 and 13 (lentils, olive oil, milk) start
    // as already added, so importing them counts as skipped.
    list.push_back(Json{{"id", "sg-" + std::to_string(index)},
                        {"name", item.name},
                        {"description", std::string("Suggested for groceries: ") + item.name + "."},
                        {"sku", "SG-" + std::to_string(1000 + index)},
                        {"category", item.category},
                        {"categories", Json::array({item.category})},
                        {"images", pictured ? Json::array({"/storage/demo/products/" + std::to_string(1000 + (index % 8) + 1) + ".svg"})
                                            : Json::array()},
                        {"price", item.price},
                        {"stock", 20 + index % 15},
                        {"alertThreshold", index % 4 == 0 ? 0 : 5},
                        {"availableToday", true},
                        {"requiresDeposit", false},
                        {"depositAmount", 0},
                        {"alreadyAdded", index == 2 || index == 5 || index == 13},
                        {"rating", index % 5 == 0 ? 4.5 : 0.0},
                        {"reviews", index % 5 == 0 ? 12 : 0}});
  }
  return list;
}

// Three pairs of products the demo reports as duplicates.
void demoSeedDuplicates(const std::shared_ptr<DemoState>& state) {
  Json& products = state->sellerProducts();
  for (const Json& product : products) {
    // Finding the first seed means the pairs are already there, so installing the routes again on
    // the same state does not add them twice.
    if (product.value("id", std::int64_t(0)) == 1201) return;
  }
  struct Pair {
    std::int64_t id;
    const char* name;
    const char* sku;
    double price;
    std::int64_t stock;
  };
  // The names in a pair differ just by case or by blanks, so they share a key. In the milk and
  // soap pairs the second product has no SKU, which leaves the name as what ties them together.
  const Pair seeds[] = {{1201, "Milk 1 l", "DUP-MILK", 36, 4},      {1202, "milk 1 L", "", 35, 6},
                        {1203, "Chips", "DUP-CHIPS", 10, 12},        {1204, "CHIPS", "DUP-CHIPS-2", 10, 3},
                        {1205, "Dish soap", "DUP-SOAP", 28, 2},      {1206, "Dish  soap", "", 27, 9}};
  // Appended at the end, so the existing products keep their places at the front.
  for (const Pair& seed : seeds) {
    products.push_back(Json{{"id", seed.id},     {"name", seed.name},           {"description", ""},
                            {"price", seed.price}, {"stock", seed.stock},       {"sku", seed.sku},
                            {"availableToday", true}, {"categories", Json::array({"Duplicates"})}, {"images", Json::array()},
                            {"orders", 0},       {"rating", 0},                 {"updated_at", "2026-05-02 18:30"}});
  }
}

Json demoDuplicateGroups(const std::shared_ptr<DemoState>& state) {
  // A QHash has no dependable order, so the keys are also kept in the order in which they first
  // appear; the groups then come out the same way each time.
  QStringList order;
  QHash<QString, Json> groups;
  for (const Json& product : state->sellerProducts()) {
    // Only the seeded ids take part. Other products that happen to share a name, such as ones
    // created during a test, are not reported.
    if (product.value("id", std::int64_t(0)) < 1201 || product.value("id", std::int64_t(0)) > 1206) continue;
    const QString key = demoToolsKey(product["name"]);
    if (!groups.contains(key)) {
      order << key;
      groups.insert(key, Json::array());
    }
    groups[key].push_back(product);
  }
  Json list = Json::array();
  for (const QString& key : order) {
    // After a merge or a rename a key may have a single product left, and that is no longer a
    // duplicate. Merging 1202 into 1201 makes the milk group disappear.
    if (groups[key].size() < 2) continue;
    // The name shown is that of the group's first product in catalogue order, in its original
    // spelling rather than as the key.
    list.push_back(Json{{"displayName", groups[key][0]["name"]}, {"products", groups[key]}});
  }
  return list;
}

}  // namespace

// Adds the duplicate pairs to the state's products as soon as it is called, so other product
// routes on the same state see them too. The suggestions and jobs belong to this installation and
// start anew with it.
void installDemoSellerCatalogueToolRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto tools = std::make_shared<DemoCatalogueTools>();
  tools->suggestions = demoSuggestions();
  demoSeedDuplicates(state);

  service.on("GET", "/api/seller/products/suggestions", [state, tools](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const QString q = request.queryValue("q").value_or(QString()).trimmed().toLower();
    Json matching = Json::array();
    for (const Json& item : tools->suggestions) {
      // Matches part of the name in lower case, so "ice" finds "Iced tea" but also "Basmati rice 5
      // kg" and the juices. An empty search returns everything.
      if (q.isEmpty() || demoToolsKey(item["name"]).contains(q)) matching.push_back(item);
    }
    // Text that is not a number reads as 0 and is raised to 1, which also keeps the division below
    // from dividing by zero.
    const int perPage = std::max(1, request.queryValue("per_page").value_or("24").toInt());
    const int total = int(matching.size());
    // Rounds up: 60 items at 24 a page give (60 + 23) / 24 = 3. With no matches it is still 1,
    // because std::clamp needs an upper bound that is not below the lower one.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    // A page outside the range is moved to the nearest one instead of failing: page 9 of 3 answers
    // page 3, and the answer reports the page really served.
    const int page = std::clamp(request.queryValue("page").value_or("1").toInt(), 1, lastPage);
    Json items = Json::array();
    // The end is cut to the total, so a short last page stays in bounds: page 3 of 60 items covers
    // positions 48 to 59, which is 12 items.
    for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) items.push_back(matching[std::size_t(at)]);
    return FakeResponse::json(200, Json{{"products", items},
                                        {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
  });

  service.on("POST", "/api/seller/products/import-suggestions", [state, tools](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    int created = 0;
    int skipped = 0;
    for (const Json& entry : body.value("products", Json::array())) {
      Json* suggestion = nullptr;
      for (Json& item : tools->suggestions) {
        // An entry without an id compares as null, which equals none of the text ids, and so ends
        // up as skipped.
        if (item["id"] == entry.value("id", Json())) suggestion = &item;
      }
      // Unknown and already added suggestions are counted but do not stop the rest. As the flag is
      // set at once, an id sent twice in one request is created the first time and skipped the
      // second.
      if (!suggestion || suggestion->value("alreadyAdded", false)) {
        ++skipped;
        continue;
      }
      (*suggestion)["alreadyAdded"] = true;
      Json product{{"id", demoToolsNextId(state)}, {"orders", 0}, {"rating", 0}, {"updated_at", "2026-05-02 18:30"}};
      // The values come from the request entry, not from the stored suggestion, so a price or
      // stock the seller changed before importing is what gets saved. A field the entry leaves out
      // is missing from the product as well.
      for (const char* key : {"name", "description", "sku", "categories", "price", "stock", "alertThreshold", "availableToday",
                              "requiresDeposit", "depositAmount", "images"}) {
        if (entry.contains(key)) product[key] = entry[key];
      }
      Json& products = state->sellerProducts();
      products.insert(products.begin(), product);
      ++created;
    }
    return FakeResponse::json(200, Json{{"created", created}, {"skipped", skipped}});
  });

  service.on("PATCH", "/api/seller/products/batch-save", [state](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    Json saved = Json::array();
    for (const Json& row : body.value("products", Json::array())) {
      Json* product = demoToolsProduct(state, demoToolsId(row.value("id", Json())));
      // A row with an unknown id is passed over and is absent from the answer, so a caller can see
      // from the returned products which rows were saved.
      if (!product) continue;
      // Only the bulk edit's fields are copied. A SKU in the row is ignored, and a field that is
      // missing from the row keeps its stored value.
      for (const char* key : {"name", "description", "price", "stock", "availableToday", "categories", "images"}) {
        if (row.contains(key)) (*product)[key] = row[key];
      }
      saved.push_back(*product);
    }
    return FakeResponse::json(200, Json{{"products", saved}});
  });

  // The import: an entry with a known SKU, else a known name, updates that product.
  service.on("POST", "/api/seller/products/bulk", [state](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    int created = 0;
    int updated = 0;
    for (const Json& entry : body.value("products", Json::array())) {
      Json* match = nullptr;
      const QString sku = demoToolsKey(entry.value("sku", Json("")));
      const QString name = demoToolsKey(entry.value("name", Json("")));
      for (Json& product : state->sellerProducts()) {
        // The empty check matters: without it an entry with no SKU would match a product that has
        // none, such as the seeded 1202.
        if (!sku.isEmpty() && demoToolsKey(product.value("sku", Json(""))) == sku) match = &product;
      }
      // The name is tried even when the entry has a SKU, as long as no product has that SKU. An
      // unknown SKU with the name "dish soap" finds 1205, the first in catalogue order of the two
      // products with that key.
      if (!match) {
        for (Json& product : state->sellerProducts()) {
          if (!match && !name.isEmpty() && demoToolsKey(product.value("name", Json(""))) == name) match = &product;
        }
      }
      if (!match) {
        // Starts with the fields an import row may lack; the copy below then writes the row's own
        // values over them, pictures included. The new product can be matched by later rows, so
        // two rows with the same new name count as one created and one updated.
        Json product{{"id", demoToolsNextId(state)}, {"orders", 0}, {"rating", 0}, {"images", Json::array()}};
        Json& products = state->sellerProducts();
        products.insert(products.begin(), product);
        // Taken after the insert, since inserting can move the array's elements and would leave an
        // earlier pointer invalid.
        match = &products.front();
        ++created;
      } else {
        ++updated;
      }
      // Copies what the row carries, with no list of allowed fields; fields the row does not name
      // stay as they were.
      for (auto it = entry.begin(); it != entry.end(); ++it) (*match)[it.key()] = it.value();
      (*match)["updated_at"] = "2026-05-02 18:30";
    }
    return FakeResponse::json(200, Json{{"created", created}, {"updated", updated}, {"count", created + updated}});
  });

  service.on("GET", "/api/seller/products/duplicates", [state](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    // Worked out from the current products on each request, so merges, deletions and renames show
    // up at the next call.
    return FakeResponse::json(200, Json{{"groups", demoDuplicateGroups(state)}});
  });

  service.on("POST", "/api/seller/products/merge", [state](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    Json* target = demoToolsProduct(state, demoToolsId(body.value("targetProductId", Json())));
    // Checked before anything changes, so an unknown target leaves both the products and their
    // stock as they were.
    if (!target) return FakeResponse::json(404, Json{{"message", "Product not found."}});
    QSet<QString> sources;
    for (const Json& id : body.value("sourceProductIds", Json::array())) sources.insert(demoToolsId(id));
    std::int64_t stock = target->value("stock", std::int64_t(0));
    // Kept as text of its own because the target pointer does not survive replacing the array
    // further down, while the id is still needed there.
    const QString targetId = demoToolsId((*target)["id"]);
    Json kept = Json::array();
    for (const Json& product : state->sellerProducts()) {
      const QString id = demoToolsId(product["id"]);
      // The target is kept even when it is also listed as a source; otherwise it would vanish and
      // its stock would be counted twice. Source ids that match no product have no effect. Merging
      // 1202 into 1201 gives 4 + 6 = 10 in stock.
      if (id != targetId && sources.contains(id)) {
        stock += product.value("stock", std::int64_t(0));
      } else {
        kept.push_back(product);
      }
    }
    state->sellerProducts() = kept;
    // Looked up again because the old pointer referred to the replaced array. It is not null, as
    // the loop above keeps the target.
    Json* merged = demoToolsProduct(state, targetId);
    (*merged)["stock"] = stock;
    return FakeResponse::json(200, Json{{"product", *merged}});
  });

  service.on("POST", "/api/seller/products/preview-images-from-sku", [state, tools](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // Starting a job just records it under a fresh id, the first being "sku-preview-1". The lookup
    // itself happens when the job is polled.
    const QString id = QStringLiteral("sku-preview-%1").arg(tools->nextJob++);
    tools->jobPolls.insert(id, 0);
    tools->jobOverwrite.insert(id, body.value("overwriteExisting", false));
    return FakeResponse::json(200, Json{{"operation_id", id.toStdString()}, {"message", "Looking up pictures by SKU."}});
  });

  service.on("GET", "/api/seller/products/bulk-update/*", [state, tools](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/products/bulk-update/").size());
    if (!tools->jobPolls.contains(id)) return FakeResponse::json(404, Json{{"message", "Operation not found."}});
    // Each request for the job counts as a poll, so progress depends on the number of calls and
    // not on time. Polls 1 and 2 answer "running"; the third and later ones answer "completed".
    const int polls = ++tools->jobPolls[id];
    if (polls < 3) return FakeResponse::json(200, Json{{"status", "running"}, {"message", "Scanning products."}});
    const bool overwrite = tools->jobOverwrite.value(id);
    Json candidates = Json::array();
    int withSku = 0;
    int eligible = 0;
    // The result is computed from the products as they are at this poll, not as they were when the
    // job began. It only proposes pictures; products change when the chosen ones are sent to the
    // apply route.
    for (const Json& product : state->sellerProducts()) {
      if (demoToolsKey(product.value("sku", Json(""))).isEmpty()) continue;
      ++withSku;
      const Json images = product.value("images", Json::array());
      const bool hasImages = images.is_array() && !images.empty();
      // Products that already have a picture are eligible only if the job was started with
      // overwriteExisting.
      if (hasImages && !overwrite) continue;
      ++eligible;
      // Goes on instead of leaving the loop, so that the counts cover the whole catalogue while
      // the list stops at 6. With 9 eligible products the answer has eligible 9 and matched 6.
      if (candidates.size() >= 6) continue;
      // Numbered by the candidates already in the list, so the pictures run from 1001 to 1006
      // whatever the products' own ids are.
      const std::int64_t picture = 1001 + std::int64_t(candidates.size());
      // The id is sent as text; the apply route accepts it in that form because it compares ids
      // through demoToolsId.
      candidates.push_back(Json{{"product_id", demoToolsId(product["id"]).toStdString()},
                                {"product_name", product.value("name", Json(""))},
                                {"sku", product.value("sku", Json(""))},
                                {"current_image_url", hasImages ? images[0] : Json()},
                                {"candidate_image_url", "/storage/demo/products/" + std::to_string(picture) + ".svg"},
                                {"source_url", "https://pictures.kivo.example/sku"},
                                {"source_name", "Kivo picture library"}});
    }
    return FakeResponse::json(200, Json{{"status", "completed"},
                                        {"message", ""},
                                        {"scanned", int(state->sellerProducts().size())},
                                        {"matched", int(candidates.size())},
                                        {"total_with_sku", withSku},
                                        {"eligible", eligible},
                                        {"candidates", candidates}});
  });

  service.on("POST", "/api/seller/products/apply-sku-image-review", [state](const RecordedRequest& request) {
    if (!demoToolsSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    int updated = 0;
    for (const Json& selection : body.value("selections", Json::array())) {
      Json* product = demoToolsProduct(state, demoToolsId(selection.value("product_id", Json())));
      // A selection with an unknown product or without a picture text is passed over and not
      // counted, so "updated" can be lower than the number of selections sent.
      if (!product || !selection.value("image_url", Json()).is_string()) continue;
      (*product)["images"] = Json::array({selection["image_url"]});
      // Counted after the chosen picture has replaced the product's whole list of pictures, not
      // been added to it.
      ++updated;
    }
    return FakeResponse::json(200, Json{{"updated", updated}});
  });
}

}  // namespace kivo::test
