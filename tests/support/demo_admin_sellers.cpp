// The demo administrator's sellers: 35 approved sellers over two pages of 30 (SLR-104 blocked, whose
// store is hidden),
// searched by name, e-mail or store, or only those whose store is in no delivery office; three of
// them in depth with documents and payout data, and the applications of two pending sellers
// (SEL-301 with its coordinates, SEL-302 without); an approved application joins the list. Block, unblock, edit and delete change the list
// for the run. The first fourteen own the stores that the delivery offices link (their numbers
// are the offices' seller ids). For admin@demo.kivo only.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoSellersAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  return demoAdminAccess(*state, request).refusal;
}

// Keeps the digits and drops everything else, so "SLR-104" and "SEL-104" both give "104". Sellers
// are matched by this number throughout. An id without digits gives an empty string, which
// toLongLong() turns into 0.
QString demoSellersDigits(const QString& id) {
  QString digits;
  for (const QChar c : id) {
    if (c.isDigit()) digits.append(c);
  }
  return digits;
}

// Typed document entries, shared by the sellers shown in depth and by the located application.
// Each call builds a new array, so one seller's entries can change without touching another's.
Json demoSellerDocuments() {
  return Json::array({Json{{"type", "national_id"}, {"url", "/storage/demo/sellers/national-id.svg"}},
                      Json{{"type", "profile_image"}, {"url", "/storage/demo/sellers/profile.svg"}},
                      Json{{"type", "store_place"}, {"url", "/storage/demo/sellers/store-front.svg"}}});
}

// Fills the book in dependent steps: first the list rows, then one page record per row, then the
// extra fields laid over some of those records, and last the pending applications, which get a
// record but no row.
void demoSellersSeed(DemoAdminSellerBook& book) {
  const char* const names[] = {
      "Karim Adel",    "Mona Fathy",     "Hany Samir",    "Yasser Nabil",   "Reem Khaled",    "Omar Lotfy",    "Dina Mostafa",
      "Tarek Hassan",  "Sara Ibrahim",   "Ahmed Galal",   "Nour Hamdy",     "Walid Sobhy",    "Heba Anwar",    "Mahmoud Saad",
      "Laila Farouk",  "Sherif Emad",    "Aya Mansour",   "Mostafa Kamel",  "Salma Wagdy",    "Khaled Younes", "Rania Ezzat",
      "Hossam Fawzy",  "Nada Shawky",    "Amr Zaki",      "Yara Helmy",     "Bassem Ragab",   "Menna Sabry",   "Fady Naguib",
      "Eman Rashad",   "Ziad Osama",     "Hala Said",     "Islam Magdy",    "Noha Tawfik",    "Adel Sharaf",   "Marwa Nasser",
  };
  const char* const stores[] = {
      "Nile Fresh Market", "Sadat Bakery",       "Green Valley Pharmacy", "Delta Electronics",  "Cairo Spice House",
      "Happy Paws Pet Shop", "Zamalek Flowers",  "Al Amal Stationery",    "Fresh Juice Corner", "Menoufia Sweets",
      "Sunrise Mobile Care", "Golden Fork Kitchen", "Little Steps Toys",  "Pure Water Supplies", "Farouk Butchery",
      "Emad Optics",       "Aya Boutique",       "Kamel Hardware",        "Wagdy Perfumes",     "Younes Fish",
      "Ezzat Coffee",      "Fawzy Tyres",        "Shawky Dairy",          "Zaki Books",         "Helmy Cosmetics",
      "Ragab Grill",       "Sabry Kids",         "Naguib Tailoring",      "Rashad Herbs",       "Osama Gaming",
      "Said Home",         "Magdy Motors",       "Tawfik Crafts",         "Sharaf Nuts",        "Nasser Laundry",
  };
  // The bound must match the length of both arrays above, because names[i] and stores[i] are read
  // by the same index. The ids run from SLR-101 (i = 0) to SLR-135 (i = 34).
  for (int i = 0; i < 35; ++i) {
    const std::string id = "SLR-" + std::to_string(101 + i);
    std::string email = names[i];
    // "Karim Adel" becomes "karim.adel". The parameter is unsigned char because std::tolower is
    // undefined for negative char values.
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return c == ' ' ? '.' : char(std::tolower(c)); });
    email += "@demo.kivo";
    // The figures are spread by arithmetic, so every run seeds the same ones: i = 5 gives 6 + 85 %
    // 70 = 21 products and 265 orders. Products stay within 6 to 75 and orders below 520. Index 3
    // is SLR-104, the one blocked row.
    book.rows.push_back(Json{{"id", id},
                             {"name", names[i]},
                             {"email", email},
                             {"storeName", stores[i]},
                             {"products", 6 + (i * 17) % 70},
                             {"orders", (i * 53) % 520},
                             {"status", i == 3 ? "Blocked" : "Active"},
                             {"blockedUntil", nullptr},
                             {"blockedReason", i == 3 ? Json("Repeated late deliveries") : Json(nullptr)}});
  }
  // The page records are built from the finished rows, so both start with the same name, e-mail,
  // store and status. Fields the list does not carry get neutral values here; later changes have
  // to be written to both places.
  for (const Json& row : book.rows) {
    Json seller{{"id", row["id"]},       {"name", row["name"]},         {"email", row["email"]},
                {"phone", "N/A"},        {"storeName", row["storeName"]}, {"city", ""},
                {"address", ""},         {"products", row["products"]}, {"orders", row["orders"]},
                {"status", row["status"]}, {"docImages", Json::array()}, {"docItems", Json::array()}};
    // Records are keyed by the full id text, not by the number, so a page is found only under the
    // exact id, such as "SLR-102".
    book.details.insert(QString::fromStdString(row["id"].get<std::string>()), Json{{"seller", seller}});
  }
  // Three sellers in depth: a bank payout, a wallet payout and an InstaPay payout.
  const struct {
    const char* id;
    const char* phone;
    const char* city;
    const char* address;
    const char* activity;
    const char* method;
  } rich[] = {
      {"SLR-102", "01012345678", "Sadat City", "Market Street 4, 9th Area", "Bakery", "bank"},
      {"SLR-103", "01123456789", "Shebin El Kom", "Gamal Abdel Nasser St. 12", "Pharmacy", "wallet"},
      {"SLR-105", "01234567890", "Sadat City", "Industrial Zone, Block 7", "Spices", "insta"},
  };
  for (const auto& entry : rich) {
    // The ids above must be among the seeded ones: operator[] would otherwise create a new record
    // holding only these extra fields, with no row in the list.
    Json& seller = book.details[QString::fromLatin1(entry.id)]["seller"];
    seller["phone"] = entry.phone;
    seller["city"] = entry.city;
    seller["address"] = entry.address;
    seller["governorate"] = "Menoufia";
    seller["storeActivity"] = entry.activity;
    seller["storeActivityLabel"] = entry.activity;
    seller["description"] = "Serving the neighbourhood since 2019.";
    seller["nationalIdNumber"] = "29001011234567";
    seller["payoutMethod"] = entry.method;
    // Taken from the record, so the account holder matches the seeded seller name. A later edit of
    // the name does not change it.
    seller["payoutAccountName"] = seller["name"];
    // The method is a const char*, so it is wrapped in std::string to compare the text; a bare ==
    // would compare addresses. Each seller gets only the payout fields of their own method.
    if (std::string(entry.method) == "bank") seller["payoutBankAccount"] = "EG380019000500000000263180002";
    if (std::string(entry.method) == "wallet") {
      seller["payoutWalletProvider"] = "Vodafone Cash";
      seller["payoutWalletNumber"] = entry.phone;
    }
    if (std::string(entry.method) == "insta") seller["payoutInstaEmail"] = "spice.house@instapay";
    seller["docItems"] = demoSellerDocuments();
  }
  // Two pending applications of the approvals list: one placed on the map, one without a place.
  Json located{{"id", "SEL-301"},
               {"name", "مطعم أبو شقرة"},
               {"email", "abushakra@demo.kivo"},
               {"phone", "01098765432"},
               {"storeName", "أبو شقرة - المعادي"},
               {"city", "Sadat City"},
               {"address", "Tourist Area, Building 3"},
               {"line1", "Tourist Area, Building 3"},
               {"line2", "Ground floor"},
               {"governorate", "Menoufia"},
               {"country", "Egypt"},
               {"status", "pending"},
               {"products", 0},
               {"orders", 0},
               {"storeActivity", "restaurants"},
               {"storeActivityLabel", "مطاعم"},
               {"description", "Grills and Egyptian dishes."},
               {"nationalIdNumber", "28805051234567"},
               {"appliedAt", "2026-12-15 09:12"},
               {"payoutMethod", "Wallet"},
               {"payoutAccountName", "Abu Shakra Co."},
               {"payoutWalletProvider", "Vodafone Cash"},
               {"payoutWalletNumber", "01098765432"},
               {"latitude", 30.3662},
               {"longitude", 30.5094},
               {"docImages", Json::array()},
               {"docItems", demoSellerDocuments()}};
  // Stored as a page record only. The application can therefore be opened and edited by its id,
  // but it is not listed, and blocking or deleting it answers 404 until it is admitted.
  book.details.insert(QStringLiteral("SEL-301"), Json{{"seller", located}});
  // Unlike the first application, this one carries its documents as plain addresses in docImages
  // and leaves docItems empty, so both document forms occur in the demo data.
  Json unplaced{{"id", "SEL-302"},
                {"name", "Nile Pharmacy"},
                {"email", "nile.pharmacy@demo.kivo"},
                {"phone", "01511122233"},
                {"storeName", "Nile Pharmacy Zamalek"},
                {"city", "Shebin El Kom"},
                {"address", "Nile Corniche 18"},
                {"line1", "Nile Corniche 18"},
                {"governorate", "Menoufia"},
                {"country", "Egypt"},
                {"status", "pending"},
                {"products", 0},
                {"orders", 0},
                {"storeActivity", "pharmacy"},
                {"storeActivityLabel", "Pharmacy"},
                {"appliedAt", "2026-12-15 11:40"},
                {"payoutMethod", "bank"},
                {"payoutAccountName", "Nile Pharmacy LLC"},
                {"payoutBankAccount", "EG120003000100000000123456789"},
                {"latitude", 0},
                {"longitude", 0},
                {"docImages", Json::array({"/storage/demo/sellers/national-id.svg", "/storage/demo/sellers/profile.svg"})},
                {"docItems", Json::array()}};
  book.details.insert(QStringLiteral("SEL-302"), Json{{"seller", unplaced}});
}

// A seller's row or page record with the figures of the store they own, which are the store's.
Json demoSellerShown(const DemoAdminSellerBook& book, Json seller) {
  // The seller's number is also the store's number: "SLR-104" asks for the figures of store 104.
  const std::int64_t number = demoSellersDigits(QString::fromStdString(seller.value("id", std::string()))).toLongLong();
  // The hook is optional and may also have no figures for a store. In both cases the seller keeps
  // the products and orders already stored in the record.
  if (const auto figures = book.storeFigures ? book.storeFigures(number) : std::nullopt) {
    seller["products"] = figures->first;
    seller["orders"] = figures->second;
  }
  return seller;
}

// The page is taken by value, so the store's figures go into the answer only and the stored record
// keeps its own. A page without a seller passes through unchanged.
Json demoSellerPage(const DemoAdminSellerBook& book, Json page) {
  if (page.contains("seller")) page["seller"] = demoSellerShown(book, page["seller"]);
  return page;
}

bool demoSellerMatches(const Json& row, const QString& search) {
  // No search text means no filter, so every row matches.
  if (search.isEmpty()) return true;
  // The id is searched as well, so "104" finds SLR-104. A match anywhere in a field is enough, and
  // upper or lower case makes no difference.
  for (const char* key : {"name", "email", "storeName", "id"}) {
    if (QString::fromStdString(row.value(key, std::string())).contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Works one seller's path. GET and PUT look up the page record by exact id, so they also reach
// pending applications; block, unblock and delete need a list row and find it by number. Access is
// not checked here: the route must do that before calling.
FakeResponse demoSellersAction(DemoAdminSellerBook& book, const RecordedRequest& request) {
  // "/api/admin/sellers/SLR-104/block" splits into "SLR-104" and "block". QStringList::value()
  // returns an empty string for an absent part, so parts.value(1) can be read on a short path.
  const QStringList parts = request.path.mid(QStringLiteral("/api/admin/sellers/").size()).split(QLatin1Char('/'));
  const QString head = parts.value(0);
  if (request.method == "GET" && parts.size() == 1) {
    const auto found = book.details.constFind(head);
    if (found == book.details.constEnd()) return FakeResponse::json(404, Json{{"message", "Seller not found"}});
    return FakeResponse::json(200, demoSellerPage(book, *found));
  }
  if (request.method == "PUT" && parts.size() == 1) {
    const auto found = book.details.find(head);
    if (found == book.details.end()) return FakeResponse::json(404, Json{{"message", "Seller not found"}});
    // A request without a readable JSON body is treated as an empty object, which has the same
    // effect as sending none of the fields.
    const Json body = request.json().value_or(Json::object());
    Json& seller = (*found)["seller"];
    // An edit replaces all the fields read here rather than merging them: one that is absent or
    // not a string becomes empty, and the phone falls back to "N/A". Fields not read here, such as
    // the city or payout data, stay as they were.
    const auto text = [&body](const char* key) { return body.value(key, Json()).is_string() ? body[key] : Json(""); };
    seller["name"] = text("name");
    seller["email"] = text("email");
    seller["phone"] = body.value("phone", Json()).is_string() ? body["phone"] : Json("N/A");
    seller["storeName"] = text("store_name");
    // The list has its own copy of these fields, so the matching row is updated too. A pending
    // application has no row, and then the loop changes nothing.
    for (Json& row : book.rows) {
      if (row["id"] == seller["id"]) {
        row["name"] = seller["name"];
        row["email"] = seller["email"];
        row["storeName"] = seller["storeName"];
      }
    }
    return FakeResponse::json(200, demoSellerPage(book, *found));
  }
  // From here on the seller must be in the list. The lookup goes by number, so an id with other
  // letters but the same digits reaches the same row.
  Json* row = book.find(demoSellersDigits(head).toLongLong());
  if (!row) return FakeResponse::json(404, Json{{"message", "Seller not found"}});
  // The key is taken from the row and not from the path, because the path may spell the id
  // differently while the page records need the exact text.
  const QString key = QString::fromStdString((*row)["id"].get<std::string>());
  if (request.method == "DELETE" && parts.size() == 1) {
    book.details.remove(key);
    // The id is copied before erasing. remove_if moves entries within the container while it
    // compares, so a reference into the row could change its value midway.
    const Json id = (*row)["id"];
    book.rows.erase(std::remove_if(book.rows.begin(), book.rows.end(), [&id](const Json& entry) { return entry["id"] == id; }),
                    book.rows.end());
    return FakeResponse::json(200, Json{{"message", "Seller deleted"}});
  }
  if (request.method == "POST" && (parts.value(1) == QLatin1String("block") || parts.value(1) == QLatin1String("unblock"))) {
    const bool blocking = parts.value(1) == QLatin1String("block");
    // The reason and end date are kept only when blocking and only if they are strings; otherwise
    // they become null. Unblocking therefore clears both, whatever the body holds.
    const Json body = request.json().value_or(Json::object());
    (*row)["status"] = blocking ? "Blocked" : "Active";
    (*row)["blockedReason"] = blocking && body.value("reason", Json()).is_string() ? body["reason"] : Json(nullptr);
    (*row)["blockedUntil"] = blocking && body.value("until", Json()).is_string() ? body["until"] : Json(nullptr);
    // The page record repeats the status and must follow the row. The contains() check keeps
    // operator[] from creating a record where there is none.
    if (book.details.contains(key)) book.details[key]["seller"]["status"] = (*row)["status"];
    // Passes the block on to the store with the same number, if a hook is set: true when blocking,
    // false when unblocking.
    if (book.storeOfBlocked) book.storeOfBlocked(demoSellersDigits(key).toLongLong(), blocking);
    return FakeResponse::json(200, Json{{"message", "OK"}});
  }
  return FakeResponse::json(404, Json{{"message", "Not Found"}});
}

}  // namespace

// Returns the first row whose id has this number, or null. The pointer leads into rows, so it must
// not be used after a row is added or erased.
Json* DemoAdminSellerBook::find(std::int64_t number) {
  for (Json& row : rows) {
    if (demoSellersDigits(QString::fromStdString(row["id"].get<std::string>())).toLongLong() == number) return &row;
  }
  return nullptr;
}

// The routes share ownership of the book, and it is also returned to the caller. Its hooks
// (storeFigures, officeOf, storeOfBlocked) are tested at each use, so they can be set after this
// call and the routes still work without them.
std::shared_ptr<DemoAdminSellerBook> installDemoAdminSellerRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoAdminSellerBook>();
  demoSellersSeed(*book);
  // An approved application is a seller of the list from now on, under its own number.
  state->admitSeller = [weak = std::weak_ptr<DemoAdminSellerBook>(book)](const Json& application) {
    // The callback holds only a weak pointer, so storing it in the state does not keep the book
    // alive; once the book is gone, it does nothing.
    const std::shared_ptr<DemoAdminSellerBook> held = weak.lock();
    const QString applied = QString::fromStdString(application.value("id", std::string()));
    const QString number = demoSellersDigits(applied);
    // An application without digits is ignored, and so is one whose number is already in the list.
    // Approving the same application twice therefore adds only one seller.
    if (!held || number.isEmpty() || held->find(number.toLongLong())) return;
    // The number is kept and the prefix changes: SEL-301 joins the list as SLR-301.
    const std::string id = "SLR-" + number.toStdString();
    Json row{{"id", id},
             {"name", application.value("name", Json(""))},
             {"email", application.value("email", Json(""))},
             {"storeName", application.value("storeName", Json(""))},
             {"products", 0},
             {"orders", 0},
             {"status", "Active"},
             {"blockedUntil", nullptr},
             {"blockedReason", nullptr}};
    // take() removes the record from under the application's id, so the old page answers 404
    // afterwards. If there was no record, the result is not an object and the seller starts from
    // an empty one.
    const Json pending = held->details.take(applied);
    Json seller = pending.is_object() ? pending.value("seller", Json::object()) : Json::object();
    // The row's values replace those of the application, turning "pending" into "Active". The rest
    // of the record, such as address, documents and payout data, carries over.
    for (const char* key : {"name", "email", "storeName", "products", "orders", "status"}) seller[key] = row[key];
    seller["id"] = id;
    if (!seller.contains("docItems")) seller["docItems"] = Json::array();
    if (!seller.contains("docImages")) seller["docImages"] = Json::array();
    // The row is moved only now, because the loop above still reads from it.
    held->rows.push_back(std::move(row));
    held->details.insert(QString::fromStdString(id), Json{{"seller", std::move(seller)}});
  };
  service.on("GET", QStringLiteral("/api/admin/sellers"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoSellersAdmin(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString unassigned = request.queryValue(QStringLiteral("unassigned_delivery_office")).value_or(QString());
    // Only the exact texts "true" and "1" switch the filter on; any other value leaves the list
    // unfiltered.
    const bool onlyUnassigned = unassigned == QLatin1String("true") || unassigned == QLatin1String("1");
    const auto inAnOffice = [&book](const Json& row) {
      const std::int64_t number = demoSellersDigits(QString::fromStdString(row["id"].get<std::string>())).toLongLong();
      // Without the office hook no seller counts as being in an office, so the filter then keeps
      // everyone.
      return book->officeOf && !book->officeOf(number).empty();
    };
    // toInt() gives 0 for text that is not a number, so together with max() a missing, malformed,
    // zero or negative page means page 1. A malformed page size likewise becomes 1, while a
    // missing one is 30.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
    const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt());
    Json matching = Json::array();
    for (const Json& row : book->rows) {
      // Filtering comes before paging, so the total and the last page count the matches and not
      // all sellers.
      if (demoSellerMatches(row, search) && !(onlyUnassigned && inAnOffice(row))) matching.push_back(demoSellerShown(*book, row));
    }
    const int total = int(matching.size());
    Json slice = Json::array();
    // With 35 matches and 30 per page, page 2 takes the indexes 30 to 34. A page past the end
    // gives an empty list, not an error.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) slice.push_back(matching[std::size_t(i)]);
    // Rounds up: (35 + 29) / 30 = 2 pages. An empty result still reports one page.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    return FakeResponse::json(200, Json{{"sellers", slice},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });
  // The approvals' own decision paths are exact and so win over this folder.
  service.on("*", QStringLiteral("/api/admin/sellers/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoSellersAdmin(state, request)) return *refused;
    const QStringList parts = request.path.mid(QStringLiteral("/api/admin/sellers/").size()).split(QLatin1Char('/'));
    const Json* row = book->find(demoSellersDigits(parts.value(0)).toLongLong());
    // The name is copied before the action runs, since a delete erases the row. An edit is
    // therefore logged under the name the seller had before it. Afterwards the row pointer is only
    // tested for null, never followed.
    const std::string name = row ? row->value("name", std::string()) : std::string();
    FakeResponse answer = demoSellersAction(*book, request);
    // Reads, failed requests (404 / 100 is 4, not 2) and edits of pending applications, which have
    // no row, leave no entry in the log.
    if (request.method == "GET" || answer.status / 100 != 2 || !row) return answer;
    // Every change made on the sellers' pages joins the administration's activity log.
    const QString step = request.method == "DELETE" ? QStringLiteral("delete") : request.method == "PUT" ? QStringLiteral("update") : parts.value(1);
    // Links the step to its log code and to the opening of the sentence in both languages; the
    // seller's name is appended below.
    const struct {
      const char* step;
      const char* code;
      const char* english;
      const char* arabic;
    } changes[] = {{"block", "seller.blocked", "Blocked the seller ", "تم حظر البائع "},
                   {"unblock", "seller.unblocked", "Unblocked the seller ", "تم رفع الحظر عن البائع "},
                   {"update", "seller.updated", "Updated the seller ", "تم تعديل بيانات البائع "},
                   {"delete", "seller.deleted", "Deleted the seller ", "تم حذف البائع "}};
    for (const auto& change : changes) {
      if (step != QLatin1String(change.step)) continue;
      // The log gets the bare number, "104" for SLR-104, and the request's body as the details, or
      // an empty object if there is none.
      demoRecordAdminAudit(*state, request, change.code, "seller", demoSellersDigits(parts.value(0)).toStdString(), name,
                           change.english + name + ".", change.arabic + name + ".", request.json().value_or(Json::object()));
    }
    return answer;
  });
  return book;
}

}  // namespace kivo::test
