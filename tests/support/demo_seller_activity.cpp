// The demo store's activity log: twenty-two entries of every kind the store records (staff, cash,
// catalogue, promotions, orders, schedules, delivery zones, tags), newest first, with the service's
// filters by action group, actor and search text, over pages.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <algorithm>

namespace kivo::test {

namespace {

// One row of the log. The texts are plain C strings so that the table can be constexpr; actionKey
// is the group the filter compares, action the title that is shown.
struct DemoActivityEntry {
  const char* time;
  const char* actionKey;
  const char* action;
  const char* actor;
  const char* detail;
};

// The rows are answered in this order and nothing sorts them, so a new one belongs at its place in
// time. The groups are broad: promotions, zones, tags, schedules and the product import all count
// as "status", which makes thirteen of the twenty-two.
constexpr DemoActivityEntry kDemoActivityEntries[] = {
    {"2026-12-16 10:42", "status", "Order status updated", "Sara Hamed", "Order #7104 changed from pending to confirmed."},
    {"2026-12-16 10:31", "cash", "Order cash confirmed", "Sara Hamed", "Cash was confirmed for order #7093."},
    {"2026-12-16 10:05", "cash", "Cash remittance confirmed", "Store owner", "..Confirmed cash remittance for driver #71"},
    {"2026-12-16 09:48", "status", "Order status updated", "Mahmoud Tarek", "Order #7101 changed from preparing to out_for_delivery."},
    {"2026-12-16 09:30", "catalog", "Product updated", "Mahmoud Tarek", "Updated product Koshari Large (#3107)."},
    {"2026-12-16 09:12", "status", "Promotion status", "Store owner", "Family Friday -> enabled"},
    {"2026-12-16 08:55", "staff", "Staff permissions updated", "Store owner", "Sara Hamed permissions were updated by Store owner."},
    {"2026-12-16 08:40", "status", "Schedule updated", "Store owner", "Updated opening/closing hours"},
    {"2026-12-15 22:10", "status", "Status update", "System", "System closed the store after working hours."},
    {"2026-12-15 21:05", "status", "Delivery zone updated", "Store owner", "Downtown (Sadat City) - active"},
    {"2026-12-15 20:40", "catalog", "Bulk product update", "Mahmoud Tarek", "Updated 14 products in bulk."},
    {"2026-12-15 19:15", "catalog", "Products batch saved", "Mahmoud Tarek", "Updated 6 products from the bulk editor."},
    {"2026-12-15 18:02", "status", "Products imported", "Store owner", "Imported 12 suggested products"},
    {"2026-12-15 17:44", "catalog", "Product created", "Store owner", "Created product Lentil Soup (#3144)."},
    {"2026-12-15 16:20", "status", "Promotion created", "Store owner", "Created promotion Family Friday."},
    {"2026-12-15 15:05", "status", "Tag status", "Sara Hamed", "Spicy -> applied"},
    {"2026-12-15 14:30", "status", "Tag added", "Sara Hamed", "Added the tag Spicy."},
    {"2026-12-15 12:00", "status", "Schedule exception", "Store owner", "Added the exception Revolution Day on 2027-01-25."},
    {"2026-12-14 19:45", "status", "Delivery zone added", "Store owner", "Added the zone Industrial Area."},
    {"2026-12-14 18:10", "staff", "Staff suspended", "Store owner", "Nada Youssef was suspended by Store owner."},
    {"2026-12-14 11:25", "status", "Promotion deleted", "Store owner", "Deleted promotion Winter Soup Week."},
    {"2026-12-13 10:00", "staff", "Staff added", "Store owner", "Mahmoud Tarek was added to store staff by Store owner."},
};

// The unfiltered log fills three pages with this size: eight, eight and six rows.
constexpr int kDemoActivityPageSize = 8;

// The time goes out as the text of the table, without a zone or any conversion.
Json demoActivityJson(const DemoActivityEntry& entry) {
  return Json{{"time", entry.time},
              {"action", entry.action},
              {"actor", entry.actor},
              {"detail", entry.detail},
              {"actionKey", entry.actionKey}};
}

// The service's filters: "all" or blank is no filter; the search is found, in any case, in the
// action, the actor or the detail.
bool demoActivityMatches(const DemoActivityEntry& entry, const QString& action, const QString& actor, const QString& search) {
  // The group has to match its key exactly, in the same case; the label shown for it, such as
  // "Orders and store", finds nothing.
  if (!action.isEmpty() && action != QLatin1String("all") && action != QLatin1String(entry.actionKey)) return false;
  // The actor is compared whole, so "Sara" alone does not select the rows of Sara Hamed; the
  // search text can do that.
  if (!actor.isEmpty() && actor != QLatin1String("all") && actor != QString::fromUtf8(entry.actor)) return false;
  if (search.isEmpty()) return true;
  // The time and the group key are not searched. Looking for "spicy" finds two rows, the tag being
  // added and the tag being applied, both through their detail.
  for (const char* text : {entry.action, entry.actor, entry.detail}) {
    if (QString::fromUtf8(text).contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

void installDemoSellerActivityRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("GET", QStringLiteral("/api/seller/activity-log"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // A signed-in account other than the demo seller is refused with 403, apart from the answer
    // for nobody being signed in.
    if (account->email != QLatin1String(kDemoSellerEmail)) return FakeResponse::json(403, Json{{"message", "Forbidden."}});
    const QString action = request.queryValue("action").value_or(QString()).trimmed();
    const QString actor = request.queryValue("actor").value_or(QString()).trimmed();
    const QString search = request.queryValue("search").value_or(QString()).trimmed();
    // Filtering comes before paging, so the total and the last page count the matching rows only.
    Json matching = Json::array();
    for (const DemoActivityEntry& entry : kDemoActivityEntries) {
      if (demoActivityMatches(entry, action, actor, search)) matching.push_back(demoActivityJson(entry));
    }
    const int total = int(matching.size());
    // Rounds up: 22 rows give (22 + 7) / 8 = 3 pages. No rows would give 0, and the minimum of 1
    // keeps the range of the clamp below valid.
    const int last = std::max(1, (total + kDemoActivityPageSize - 1) / kDemoActivityPageSize);
    // Text that is no number reads as 0 and becomes page 1; a page past the end becomes the last
    // one.
    const int page = std::clamp(request.queryValue("page").value_or("1").toInt(), 1, last);
    Json logs = Json::array();
    // Page 3 of 22 rows runs from 16 up to min(22, 24) = 22, so six rows. Without matches the loop
    // does not run and the list stays empty.
    for (int i = (page - 1) * kDemoActivityPageSize; i < std::min(total, page * kDemoActivityPageSize); ++i) {
      logs.push_back(matching.at(std::size_t(i)));
    }
    Json actors = Json::array();
    // Listed in full whatever the filters are, so the choices do not shrink with the result. Each
    // name has to equal the actor in the table, because the filter compares them exactly.
    for (const char* name : {"Store owner", "Sara Hamed", "Mahmoud Tarek", "System"}) actors.push_back(name);
    // The keys are the actionKey values of the table; a new group has to be added in both places.
    const Json filters{{"actions", Json::array({Json{{"key", "staff"}, {"label", "Staff"}},
                                                Json{{"key", "cash"}, {"label", "Cash"}},
                                                Json{{"key", "catalog"}, {"label", "Catalog"}},
                                                Json{{"key", "status"}, {"label", "Orders and store"}}})},
                       {"actors", actors}};
    // The page reported is the one served after clamping, which can differ from the one asked for.
    return FakeResponse::json(200, Json{{"logs", logs},
                                        {"pagination", {{"current_page", page}, {"last_page", last},
                                                        {"per_page", kDemoActivityPageSize}, {"total", total}}},
                                        {"filters", filters}});
  });
}

}  // namespace kivo::test
