/*
 * Registers the fake service's seller routes for categories, products, pictures and option
 * templates, and prepares the demo data behind them. Products live in the shared DemoState, so a
 * change made through one route shows up wherever that state is read; categories, uploads and
 * templates live in a DemoCatalogue that the handlers own together through a shared pointer.
 * Installing first dresses the seeded products and collects their categories, then adds the
 * handlers. A handler typically checks the account, reads the JSON body with an empty object as
 * fallback, changes the shared data in place and answers with the stored result.
 */
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace kivo::test {

namespace {

// What the catalogue routes keep for the run beside the products: the store's categories, the
// uploaded pictures and the option templates.
struct DemoCatalogue {
  // Kept free of duplicates and sorted; code that adds a label must check for it and sort again,
  // as the list is served in this order.
  QStringList categories;
  QHash<QString, QPair<QByteArray, QByteArray>> uploads;  // path -> bytes, content type
  // Goes up by one for each stored picture and is part of its path, so two uploads with the same
  // file name get different paths.
  int nextUpload = 1;
  Json templates = Json::array();
  // Starts at 3 because the seeded templates take ids 1 and 2.
  int nextTemplate = 3;
};

// False both when nobody is signed in and when another account is, so the routes that use it give
// the same unauthenticated answer in both cases.
bool demoCatalogueSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// Local time to the minute, in the same text form as the seeded dates such as "2026-05-02 18:30",
// so seeded and edited entries read alike.
std::string demoCatalogueNow(const DemoState& state) {
  return state.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// The price is a difference added to the product's price, matching the "delta" pricing mode of the
// seeded groups; 0 means the choice costs nothing extra.
Json demoTemplateValue(const char* id, const char* label, double price, bool isDefault = false) {
  return Json{{"id", id}, {"label", label}, {"priceDelta", price}, {"isDefault", isDefault}};
}

// A template as the service answers it: its groups with their counts.
Json demoTemplate(Json id, const std::string& name, Json groups, const std::string& updatedAt) {
  // Both counts are derived here from the groups, so create, update and seeding cannot store
  // counts that disagree with them. A group without "values" counts as zero; the seeded drink
  // sizes have 3 cup sizes and 2 ice choices, giving groupsCount 2 and valuesCount 5.
  std::int64_t values = 0;
  for (const Json& group : groups) values += std::int64_t(group.value("values", Json::array()).size());
  return Json{{"id", std::move(id)},
              {"name", name},
              {"optionGroups", groups},
              {"groupsCount", groups.size()},
              {"valuesCount", values},
              {"updatedAt", updatedAt}};
}

// The seeds cover the three kinds of group: a required single choice (minSelect 1, maxSelect 1),
// an optional single choice (0 to 1) and a multiple choice with a limit below its number of values
// (at most 3 of 4).
Json demoSeedTemplates() {
  Json sizes = Json::array({Json{{"id", "size"},
                                 {"name", "Cup size"},
                                 {"selectionType", "single"},
                                 {"pricingMode", "delta"},
                                 {"required", true},
                                 {"minSelect", 1},
                                 {"maxSelect", 1},
                                 {"values", Json::array({demoTemplateValue("small", "Small", 0, true),
                                                         demoTemplateValue("medium", "Medium", 5),
                                                         demoTemplateValue("large", "Large", 10)})}},
                            Json{{"id", "ice"},
                                 {"name", "Ice"},
                                 {"selectionType", "single"},
                                 {"pricingMode", "delta"},
                                 {"required", false},
                                 {"minSelect", 0},
                                 {"maxSelect", 1},
                                 {"values", Json::array({demoTemplateValue("no-ice", "No ice", 0),
                                                         demoTemplateValue("extra-ice", "Extra ice", 0)})}}});
  Json extras = Json::array({Json{{"id", "extras"},
                                  {"name", "Sandwich extras"},
                                  {"selectionType", "multiple"},
                                  {"pricingMode", "delta"},
                                  {"required", false},
                                  {"minSelect", 0},
                                  {"maxSelect", 3},
                                  {"values", Json::array({demoTemplateValue("cheese", "Cheese", 10),
                                                          demoTemplateValue("fries", "Fries inside", 8),
                                                          demoTemplateValue("sauce", "Garlic sauce", 3),
                                                          demoTemplateValue("spicy", "Spicy", 0)})}}});
  return Json::array({demoTemplate(1, "Drink sizes", sizes, "2026-03-10 14:20"),
                      demoTemplate(2, "Sandwich extras", extras, "2026-04-02 09:05")});
}

// The pictures and order counts some of the seeded products carry.
void demoDressCatalogue(Json& products) {
  // An order count above zero makes the delete route refuse the product, so these three ids are
  // the seeded examples of that refusal. Products not listed keep the count they already carry.
  const QHash<std::int64_t, std::int64_t> orders{{1101, 38}, {1102, 14}, {1104, 9}};
  const QSet<std::int64_t> pictured{1101, 1102, 1103, 1104, 1105, 1106};
  for (Json& product : products) {
    const std::int64_t id = product.value("id", std::int64_t(0));
    if (pictured.contains(id)) {
      product["images"] = Json::array({"/storage/demo/products/" + std::to_string(id) + ".svg"});
    }
    if (orders.contains(id)) product["orders"] = orders.value(id);
    // The rating and the date are written on every product, replacing what was there: 4.7 for
    // 1101, 4.2 for 1102 and 0.0 for the rest.
    product["rating"] = id == 1101 ? 4.7 : id == 1102 ? 4.2 : 0.0;
    product["updated_at"] = "2026-05-02 18:30";
  }
}

// Gives an empty list when the key is missing or is not an array, and passes over entries that are
// not strings, so callers need no checks of their own.
QStringList demoJsonTexts(const Json& body, const char* key) {
  QStringList texts;
  if (const auto it = body.find(key); it != body.end() && it->is_array()) {
    for (const Json& entry : *it) {
      if (entry.is_string()) texts << QString::fromStdString(entry.get<std::string>());
    }
  }
  return texts;
}

// The product fields a create or full update carries, written over `product`.
void demoApplyProductBody(Json& product, const Json& body, const DemoState& state) {
  // Only these keys are copied, so a body cannot change the id, the orders or the rating. A key
  // that is absent leaves the stored value as it is.
  for (const char* key : {"name", "description", "price", "stock", "alertThreshold", "availableToday", "sku", "categories",
                          "section", "images", "isWeight", "weightUnit", "optionGroups", "requiresDeposit", "depositAmount"}) {
    if (body.contains(key)) product[key] = body[key];
  }
  // A null description is stored as an empty string, so that reading it back as text works. This
  // must follow the copy above, which has just stored the null.
  if (body.contains("description") && body["description"].is_null()) product["description"] = "";
  // Unlike the fields above, a missing weight limit is removed. A product stored with a minWeight
  // of 0.25 loses it when the next full body leaves that key out.
  for (const char* key : {"minWeight", "maxWeight", "weightStep"}) {
    if (body.contains(key)) {
      product[key] = body[key];
    } else {
      product.erase(key);
    }
  }
  product["updated_at"] = demoCatalogueNow(state);
}

// Carries the text twice, as the general message and under "errors" by field, so a form can show
// it beside the name. Shared by create and full update to keep their answers the same.
FakeResponse demoProductNameRequired() {
  return FakeResponse::json(422, Json{{"message", "Product name is required."},
                                      {"errors", Json{{"name", Json::array({"Product name is required."})}}}});
}

}  // namespace

// Changes the products in the state before adding routes, so the seeded products must already be
// there. The category list is collected once: a product added later with a new category does not
// extend it.
void installDemoSellerCatalogueRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto catalogue = std::make_shared<DemoCatalogue>();
  demoDressCatalogue(state->sellerProducts());
  catalogue->templates = demoSeedTemplates();
  for (const Json& product : state->sellerProducts()) {
    for (const QString& category : demoJsonTexts(product, "categories")) {
      if (!catalogue->categories.contains(category)) catalogue->categories << category;
    }
  }
  // Plain QString order compares character codes, so capitals come before small letters: "Zebra"
  // sorts ahead of "apple".
  std::sort(catalogue->categories.begin(), catalogue->categories.end());

  service.on("GET", "/api/seller/product-categories", [state, catalogue](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    Json list = Json::array();
    for (const QString& category : catalogue->categories) list.push_back(category.toStdString());
    return FakeResponse::json(200, Json{{"categories", list}});
  });
  service.on("POST", "/api/seller/product-categories", [state, catalogue](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // A label that is not a string becomes an empty one and gets the same 422 as a missing or
    // blank label. Trimming comes first, so " Drinks " and "Drinks" are one category.
    const QString label = body.value("label", Json("")).is_string()
                              ? QString::fromStdString(body["label"].get<std::string>()).trimmed()
                              : QString();
    if (label.isEmpty()) return FakeResponse::json(422, Json{{"message", "The label field is required."}});
    // Adding a known label still answers 201 but leaves the list unchanged. The comparison is
    // case-sensitive, so "drinks" is added beside "Drinks".
    if (!catalogue->categories.contains(label)) {
      catalogue->categories << label;
      std::sort(catalogue->categories.begin(), catalogue->categories.end());
    }
    return FakeResponse::json(201, Json{{"message", "Category added."}});
  });

  service.on("POST", "/api/seller/products", [state](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // The type check must come first: reading a number or null as std::string would throw instead
    // of giving the 422.
    if (!body.value("name", Json("")).is_string() || QString::fromStdString(body.value("name", std::string())).trimmed().isEmpty()) {
      return demoProductNameRequired();
    }
    // One above the highest id in use, or 1 for an empty catalogue: with 1106 as the highest, the
    // new product gets 1107. The number is worked out afresh each time, so deleting the highest
    // product frees its id for reuse.
    std::int64_t next = 1;
    for (const Json& product : state->sellerProducts()) next = std::max(next, product.value("id", std::int64_t(0)) + 1);
    // These fields are set here because the body copy leaves them out. Zero orders also means a
    // new product can be deleted.
    Json product{{"id", next}, {"orders", 0}, {"rating", 0}};
    demoApplyProductBody(product, body, *state);
    Json& products = state->sellerProducts();
    // Goes to the front, so the newest product is first in the list.
    products.insert(products.begin(), product);
    return FakeResponse::json(201, Json{{"product", product}});
  });

  // Full updates from the product form, and the partial ones (section, stock, availability) of the
  // list, the inventory and the printer screens.
  service.on("PUT", "/api/seller/products/*", [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    // What follows the prefix is the id, compared as text with the stored number. "01101" or a
    // word therefore matches no product and ends in the 404.
    const QString id = request.path.mid(QStringLiteral("/api/seller/products/").size());
    const Json body = request.json().value_or(Json::object());
    for (Json& product : state->sellerProducts()) {
      if (QString::number(product.value("id", std::int64_t(0))) != id) continue;
      // The presence of "name" decides between the two kinds of update. A full update with a null
      // or blank name is refused before anything is written, so the stored product stays whole.
      if (body.contains("name")) {
        if (!body["name"].is_string() || QString::fromStdString(body["name"].get<std::string>()).trimmed().isEmpty()) {
          return demoProductNameRequired();
        }
        demoApplyProductBody(product, body, *state);
      } else {
        // A value of the wrong type is ignored rather than refused: a stock of 2.5 leaves the old
        // number, yet the answer is still 200 and the date moves on.
        if (body.contains("section") && body["section"].is_string()) product["section"] = body["section"];
        if (body.contains("stock") && body["stock"].is_number_integer()) product["stock"] = body["stock"];
        if (body.contains("availableToday") && body["availableToday"].is_boolean()) product["availableToday"] = body["availableToday"];
        product["updated_at"] = demoCatalogueNow(*state);
      }
      return FakeResponse::json(200, Json{{"product", product}});
    }
    return FakeResponse::json(404, Json{{"message", "Product not found."}});
  });

  service.on("DELETE", "/api/seller/products/*", [state](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/products/").size());
    Json& products = state->sellerProducts();
    for (auto it = products.begin(); it != products.end(); ++it) {
      if (QString::number(it->value("id", std::int64_t(0))) != id) continue;
      // Orders are checked before erasing, so a refused product stays as it was; 1101 with its 38
      // orders gets this 422.
      if (it->value("orders", std::int64_t(0)) > 0) {
        return FakeResponse::json(422, Json{{"error", "PRODUCT_IN_ORDERS"},
                                            {"message", "This product is used in orders and cannot be deleted."}});
      }
      // Erasing invalidates the iterator, so the handler returns right after it instead of going
      // on with the loop.
      products.erase(it);
      return FakeResponse::json(200, Json{{"message", "Product deleted."}});
    }
    return FakeResponse::json(404, Json{{"message", "Product not found."}});
  });

  // Pictures: kept for the run and served under /storage/demo/uploads/.
  service.on("POST", "/api/seller/products/images", [state, catalogue](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    Json images = Json::array();
    for (const MultipartPart& part : request.parts) {
      // Plain form fields have no file name and are passed over, as are empty files. If nothing is
      // left the answer is a 422, and no upload number has been used.
      if (part.filename.isEmpty() || part.body.isEmpty()) continue;
      // Takes the text after the last dot, so "photo.JPEG" gives "jpeg". A name without a dot
      // gives the whole name: "picture" has 7 characters, over the limit of 5, and becomes "jpg".
      QString extension = QString::fromUtf8(part.filename).section(QLatin1Char('.'), -1).toLower();
      if (extension.isEmpty() || extension.size() > 5) extension = QStringLiteral("jpg");
      const QString path = QStringLiteral("/storage/demo/uploads/%1.%2").arg(catalogue->nextUpload++).arg(extension);
      QByteArray type = part.contentType;
      // Without a declared type, the type is found from the bytes themselves, not from the
      // extension, which may be the fallback.
      if (type.isEmpty()) type = QMimeDatabase().mimeTypeForData(part.body).name().toLatin1();
      catalogue->uploads.insert(path, {part.body, type});
      images.push_back(path.toStdString());
    }
    if (images.empty()) return FakeResponse::json(422, Json{{"message", "Choose at least one picture."}});
    return FakeResponse::json(200, Json{{"images", images}});
  });
  service.on("GET", "/storage/demo/uploads/*", [catalogue](const RecordedRequest& request) {
    // The request path is the very key the upload stored and returned, so no part of it is cut off
    // before the lookup.
    const auto it = catalogue->uploads.constFind(request.path);
    if (it == catalogue->uploads.constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    return FakeResponse::text(200, it->first, it->second);
  });

  // The picture lookup by SKU knows the dishes of the seeded catalogue.
  service.on("POST", "/api/seller/products/import-image-from-sku", [state](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // Trimmed and upper-cased to match the keys below, so " shw-1101 " finds SHW-1101.
    const QString sku = QString::fromStdString(body.value("sku", std::string())).trimmed().toUpper();
    static const QHash<QString, QString> known{{QStringLiteral("SHW-1101"), QStringLiteral("1101")},
                                               {QStringLiteral("PZA-1102"), QStringLiteral("1102")},
                                               {QStringLiteral("JCE-1103"), QStringLiteral("1103")},
                                               {QStringLiteral("KSH-1104"), QStringLiteral("1104")},
                                               {QStringLiteral("BKL-1105"), QStringLiteral("1105")}};
    // An unknown SKU is a normal result, not an error: the answer is 200 with a null image, which
    // the caller has to tell apart from an object.
    if (!known.contains(sku)) return FakeResponse::json(200, Json{{"image", nullptr}});
    const std::string path = "/storage/demo/products/" + known.value(sku).toStdString() + ".svg";
    return FakeResponse::json(200, Json{{"image", Json{{"path", path},
                                                       {"source_url", "https://pictures.kivo.example/" + sku.toStdString()},
                                                       {"source_name", "Kivo picture library"}}}});
  });

  service.on("GET", "/api/seller/product-option-templates", [state, catalogue](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"templates", catalogue->templates}});
  });
  // Create and update share this handler so that they check and store a template alike; no id
  // means create, an id means replace that template.
  const auto storeTemplate = [state, catalogue](const RecordedRequest& request, std::optional<QString> id) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const std::string name = body.value("name", Json("")).is_string() ? body["name"].get<std::string>() : std::string();
    if (QString::fromStdString(name).trimmed().isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The name field is required."}});
    }
    const Json groups = body.value("optionGroups", Json::array()).is_array() ? body["optionGroups"] : Json::array();
    if (!id) {
      const Json stored = demoTemplate(catalogue->nextTemplate++, name, groups, demoCatalogueNow(*state));
      // New templates go to the front, while an updated one keeps its place in the list.
      catalogue->templates.insert(catalogue->templates.begin(), stored);
      return FakeResponse::json(201, Json{{"template", stored}});
    }
    for (Json& item : catalogue->templates) {
      const Json& itemId = item["id"];
      // Ids are compared as text because the path is text. A string id is read directly, since
      // dump() would put quotes around it; the number 3 dumps as "3".
      const QString text = itemId.is_string() ? QString::fromStdString(itemId.get<std::string>()) : QString::fromStdString(itemId.dump());
      if (text != *id) continue;
      // The id is copied into the call's argument before the item is overwritten, so the reference
      // into that same item is still good when it is read.
      item = demoTemplate(itemId, name, groups, demoCatalogueNow(*state));
      return FakeResponse::json(200, Json{{"template", item}});
    }
    return FakeResponse::json(404, Json{{"message", "Template not found."}});
  };
  service.on("POST", "/api/seller/product-option-templates",
             [storeTemplate](const RecordedRequest& request) { return storeTemplate(request, std::nullopt); });
  service.on("PUT", "/api/seller/product-option-templates/*", [storeTemplate](const RecordedRequest& request) {
    return storeTemplate(request, request.path.mid(QStringLiteral("/api/seller/product-option-templates/").size()));
  });
  service.on("DELETE", "/api/seller/product-option-templates/*", [state, catalogue](const RecordedRequest& request) {
    if (!demoCatalogueSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/product-option-templates/").size());
    // The list is rebuilt without the template and stored only once a match is known, so a 404
    // leaves the stored list untouched.
    Json kept = Json::array();
    bool found = false;
    for (const Json& item : catalogue->templates) {
      const QString text = item["id"].is_string() ? QString::fromStdString(item["id"].get<std::string>())
                                                  : QString::fromStdString(item["id"].dump());
      if (text == id) {
        found = true;
      } else {
        kept.push_back(item);
      }
    }
    if (!found) return FakeResponse::json(404, Json{{"message", "Template not found."}});
    catalogue->templates = kept;
    return FakeResponse::json(200, Json{{"message", "Template deleted."}});
  });
}

}  // namespace kivo::test
