// The delivery administration of the demo platform for admin@demo.kivo: 35 delivery partners over
// every status with their details and wallets (an approved application joins them), the details of
// the pending applications, the live
// fleet map over the admin board's orders, the delivery pricing with four store overrides and the
// Lucky Hour, whose commands change its status on the service's clock. Every change stays for the
// run. The delivery offices live in demo_admin_offices.cpp.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace kivo::test {

namespace {

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoDeliveryAdminSignedIn(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // An empty optional means the request may go on. The route handlers in this file ask this before
  // they read or change anything and hand a refusal back as it is.
  return demoAdminAccess(*state, request).refusal;
}

// The error shape the handlers share: the given status with a JSON object that holds just a
// message.
FakeResponse demoDeliveryAdminRefused(int status, const char* message) {
  return FakeResponse::json(status, Json{{"message", message}});
}

// ---- Partners ----------------------------------------------------------------------------------

struct DemoPartner {
  // The plain number. Routes and JSON rows that need text build the "DLV-" key from it with
  // demoPartnerKey.
  int id = 0;
  std::string name;
  std::string phone;
  std::string region;
  // Kept apart from blocked: blocking leaves this value as it was, so an unblocked partner shows
  // the same availability as before.
  std::string availability;  // online, on_delivery, break, offline
  bool blocked = false;
  // For a partner with a sign-in account, demoPartnersFollowAccounts overwrites the wallet, cash
  // and rating with the account's figures, so a value stored here lasts only until the next such
  // call.
  double cashOnHand = 0;
  double wallet = 0;
  int completed = 0;
  double rating = 4.5;
  std::string vehicle;
  std::string appliedAt;
  // Left empty by the seed; an approved application brings its own address. demoPartnerDetail
  // fills in the generated one when this is empty.
  std::string email;  // "partner<id>@demo.kivo" when none is known
};

// The one list of partners that the handlers of installDemoPartnerRoutes share, so a block, a
// deletion or a wallet change made by one request is seen by the next.
struct DemoPartnerBook {
  std::vector<DemoPartner> partners;  // by id

  // A linear search that does not depend on the order of the list. The pointer goes into the
  // vector, so it holds only until a partner is added or erased; callers look the partner up again
  // for each request.
  DemoPartner* find(int id) {
    for (DemoPartner& partner : partners) {
      if (partner.id == id) return &partner;
    }
    return nullptr;
  }
};

// Cash above this marks a partner as over the limit. The pricing settings start with the same
// number under delivery_cash_on_hand_limit, but they are kept separately, and saving them does not
// move this constant.
constexpr double kDemoPartnerCashLimit = 2000;

// Pads the number to four digits: 41 gives "DLV-0041" and 401 gives "DLV-0401". The pending
// applications write theirs unpadded, as "DLV-401". Sixteen bytes hold the prefix, the longest int
// with its sign and the closing zero.
std::string demoPartnerKey(int id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "DLV-%04d", id);
  return buffer;
}

// Blocked hides the availability here, so a blocked partner is found under "blocked" and not under
// "offline" or "online" in the status filter.
std::string demoPartnerStatus(const DemoPartner& partner) { return partner.blocked ? "blocked" : partner.availability; }

// The comparison is strict: exactly 2000 is still within the limit, 2000.5 is over it.
bool demoPartnerOverLimit(const DemoPartner& partner) { return partner.cashOnHand > kDemoPartnerCashLimit; }

// Builds the same partners on each run: names, regions and vehicles come from the table, the
// figures are worked out from the id, and a few partners are then changed by hand to give the
// statuses and cash cases the pages need.
std::shared_ptr<DemoPartnerBook> demoPartnerSeed() {
  auto book = std::make_shared<DemoPartnerBook>();
  const struct {
    const char* name;
    const char* region;
    const char* vehicle;
  } people[] = {
      {"أحمد عبد الله", "الجيزة - الدقي", "موتوسيكل"},  {"Mostafa Hamdy", "Giza - Mohandessin", "Motorcycle"},
      {"محمد سامي", "القاهرة - مدينة نصر", "موتوسيكل"}, {"Hassan Ali", "Cairo - Heliopolis", "Bicycle"},
      {"إبراهيم فوزي", "الجيزة - الهرم", "موتوسيكل"},   {"Tarek Nabil", "Cairo - Maadi", "Motorcycle"},
      {"سيد عبد الرحمن", "القاهرة - شبرا", "موتوسيكل"}, {"Ali Gamal", "Giza - Faisal", "Car"},
      {"وليد منصور", "الجيزة - أكتوبر", "سيارة"},        {"Amr Salah", "Cairo - Zamalek", "Bicycle"},
      {"عمرو حسن", "القاهرة - العباسية", "موتوسيكل"},    {"Sherif Adel", "Giza - Dokki", "Motorcycle"},
      {"خالد يوسف", "القاهرة - المعادي", "موتوسيكل"},    {"Youssef Hany", "Cairo - Nasr City", "Motorcycle"},
      {"رامي شوقي", "الجيزة - العجوزة", "موتوسيكل"},     {"Bassem Fathy", "Giza - Haram", "Car"},
      {"هشام مجدي", "القاهرة - عين شمس", "موتوسيكل"},    {"Ayman Lotfy", "Cairo - Shubra", "Motorcycle"},
      {"مصطفى كمال", "الجيزة - بولاق", "موتوسيكل"},      {"Nader Samy", "Cairo - Downtown", "Bicycle"},
      {"شادي رأفت", "القاهرة - الزيتون", "موتوسيكل"},    {"Fady Magdy", "Giza - Imbaba", "Motorcycle"},
      {"حسام الدين", "الجيزة - الشيخ زايد", "سيارة"},    {"Ehab Mounir", "Cairo - Garden City", "Motorcycle"},
      {"زياد أشرف", "القاهرة - حلوان", "موتوسيكل"},      {"Marwan Tamer", "Giza - Agouza", "Motorcycle"},
      {"كريم سعد", "القاهرة - المقطم", "موتوسيكل"},      {"Hazem Reda", "Cairo - Abbassia", "Bicycle"},
      {"أسامة فريد", "الجيزة - المنيب", "موتوسيكل"},     {"Sayed Mahmoud", "Cairo - Shubra", "Motorcycle"},
      {"Omar Fathy", "Giza - Dokki", "Motorcycle"},      {"Karim Mostafa", "Giza - Mohandessin", "Motorcycle"},
      {"Mahmoud Samir", "Cairo - Maadi", "Motorcycle"},  {"سامح عادل", "القاهرة - مصر الجديدة", "موتوسيكل"},
      {"Adel Ramzy", "Giza - Haram", "Motorcycle"},
  };
  // The loop below counts to a literal 35, so a row added or removed here stops the build instead
  // of being skipped or read past the end.
  static_assert(std::size(people) == 35);
  for (int i = 0; i < 35; ++i) {
    DemoPartner partner;
    // The ids run from 11 for the first row to 45 for the last. The fixed ids further down and the
    // rich details of 41 and 42 depend on this numbering, so new rows belong at the end.
    partner.id = 11 + i;
    partner.name = people[i].name;
    partner.region = people[i].region;
    partner.vehicle = people[i].vehicle;
    // The sum stays at nine digits for these ids, which makes eleven with the prefix: id 11 gives
    // 100087109 and so "01100087109".
    partner.phone = "01" + std::to_string(100000000 + partner.id * 7919);
    partner.availability = "offline";
    // Gives 50 to 949, well under the limit, so that only the partners set by hand below are over
    // it. Id 11: 407 + 50 = 457.
    partner.cashOnHand = std::round((partner.id * 37) % 900 + 50.0);
    // Gives -150 to 549, so some partners start in debt. Id 11: 583 - 150 = 433.
    partner.wallet = std::round(((partner.id * 53) % 700) - 150.0);
    partner.completed = 20 + (partner.id * 13) % 400;
    // Steps from 3.8 to 4.9 with the remainder by 12: id 12 gets 3.8 and id 11 gets 4.9.
    partner.rating = 3.8 + (partner.id % 12) / 10.0;
    // The day runs from 10 to 27, so it has two digits and exists in both months. Id 11 is odd and
    // gives "2026-09-21 10:30".
    partner.appliedAt = "2026-" + std::string(partner.id % 2 ? "09" : "10") + "-" + std::to_string(10 + partner.id % 18) + " 10:30";
    book->partners.push_back(partner);
  }
  // Uses the result of find without a check, so it may be called only with ids from 11 to 45.
  const auto set = [&book](int id, const char* availability) { book->find(id)->availability = availability; };
  // The two the orders board offers as online drivers, and the one on a delivery.
  set(41, "online");
  set(42, "online");
  set(43, "on_delivery");
  // Together with 43 above and 19 below, this makes six partners on a delivery.
  for (int id : {12, 18, 27, 33}) set(id, "on_delivery");
  for (int id : {14, 29, 36}) set(id, "break");
  // Two carry more cash than the limit allows.
  set(19, "on_delivery");
  // One of the two over the limit is on a delivery and the other, 37, stays offline, so the cash
  // filter is seen to cut across the availabilities.
  book->find(19)->cashOnHand = 2350;
  book->find(37)->cashOnHand = 2810;
  // The one partner blocked from the start; its availability underneath stays "offline".
  book->find(44)->blocked = true;
  book->find(43)->phone = "01055556666";
  // One wallet in credit and one in debt for the two partners with rich details. With the floor of
  // -500 in demoPartnerDetail they have 920 and 320 left to use.
  book->find(41)->wallet = 420;
  book->find(42)->wallet = -180;
  return book;
}

// The short row of the lists. The caller passes the count of active orders, because it comes from
// the orders board and is not stored with the partner.
Json demoPartnerRow(const DemoPartner& partner, int activeOrders) {
  return Json{{"id", demoPartnerKey(partner.id)},
              {"full_name", partner.name},
              {"phone", partner.phone},
              {"region", partner.region},
              {"activeOrders", activeOrders},
              {"status", demoPartnerStatus(partner)},
              {"cashOnHand", partner.cashOnHand},
              {"cashOverLimit", demoPartnerOverLimit(partner)}};
}

// Both conditions must hold. An empty status or "all" lets everyone through, "cash_over_limit"
// tests the cash instead of the status, and any other value must equal demoPartnerStatus exactly,
// so an unknown status matches nobody.
bool demoPartnerMatches(const DemoPartner& partner, const QString& search, const QString& status) {
  if (!status.isEmpty() && status != u"all") {
    if (status == u"cash_over_limit") {
      if (!demoPartnerOverLimit(partner)) return false;
    } else if (QString::fromStdString(demoPartnerStatus(partner)) != status) {
      return false;
    }
  }
  if (search.isEmpty()) return true;
  // Key, name, phone and region are joined with spaces and searched as one text without regard to
  // case, so "dlv-0041", part of a phone number or "dokki" each find a partner.
  const QString haystack = QString::fromStdString(demoPartnerKey(partner.id) + " " + partner.name + " " + partner.phone + " " +
                                                  partner.region);
  return haystack.contains(search, Qt::CaseInsensitive);
}

// Open means not in one of these four closing statuses. A new or missing status therefore counts
// as open, which also keeps the partner from being deleted.
bool demoPartnerOrderOpen(const Json& order) {
  const std::string status = order.value("status", std::string());
  return status != "delivered" && status != "completed" && status != "cancelled" && status != "deleted";
}

// Counted afresh from the orders board on each call, so the figure follows changes to the orders.
// Without a driverOrders function the list is empty and the count is 0.
int demoPartnerActiveOrders(const DemoAdminOrdersView& orders, int id) {
  const Json list = orders.driverOrders ? orders.driverOrders(id) : Json::array();
  return int(std::count_if(list.begin(), list.end(), demoPartnerOrderOpen));
}

// Three documents for everyone, and the vehicle licence as a fourth when `vehicle` is set.
Json demoPartnerDocuments(bool vehicle) {
  Json items = Json::array({Json{{"type", "national_id"}, {"url", "/storage/demo/delivery/national-id.svg"}},
                            Json{{"type", "personal_image"}, {"url", "/storage/demo/delivery/personal.svg"}},
                            Json{{"type", "driving_license"}, {"url", "/storage/demo/delivery/driving-license.svg"}}});
  if (vehicle) items.push_back(Json{{"type", "vehicle_license"}, {"url", "/storage/demo/delivery/vehicle-license.svg"}});
  return items;
}

// The detail read of a partner; `rich` ones carry their orders, documents and payout data.
Json demoPartnerDetail(const DemoPartner& partner, const DemoAdminOrdersView& orders, bool rich) {
  const std::string key = demoPartnerKey(partner.id);
  // Unlike the list row, "status" is just "blocked" or "active" here and the availability has a
  // field of its own. The wallet may fall to -500, so the credit left is the balance plus 500: a
  // wallet of -180 leaves 320.
  Json delivery{{"id", key},
                {"name", partner.name},
                {"phone", partner.phone},
                {"region", partner.region},
                {"status", partner.blocked ? "blocked" : "active"},
                {"email", partner.email.empty() ? "partner" + std::to_string(partner.id) + "@demo.kivo" : partner.email},
                {"appliedAt", partner.appliedAt},
                {"vehicle", partner.vehicle},
                {"rating", partner.rating},
                {"wallet", partner.wallet},
                {"walletMinAllowedBalance", -500},
                {"walletCreditRemaining", partner.wallet + 500},
                {"completedDeliveries", partner.completed},
                {"activeOrders", demoPartnerActiveOrders(orders, partner.id)},
                {"cashOnHand", partner.cashOnHand},
                {"maxCashLimit", kDemoPartnerCashLimit},
                {"cashOverLimit", demoPartnerOverLimit(partner)},
                {"availabilityStatus", partner.availability},
                {"docImages", Json::array()},
                {"docItems", Json::array()}};
  // Stays empty for a partner without rich details, even when "activeOrders" above counts some.
  Json list = Json::array();
  if (rich) {
    // Takes what follows the "- " of the region: in "Giza - Dokki" the dash is at 5, so the text
    // from 7 on is "Dokki". This needs a region written with that separator, as the seeded ones
    // are.
    delivery["city"] = partner.region.substr(partner.region.find('-') + 2);
    // A fixed value that fits because the two partners read as rich, 41 and 42, both have a region
    // in Giza.
    delivery["governorate"] = "Giza";
    delivery["hasVehicleLicense"] = true;
    // Four digits and a ten-digit number make fourteen: id 41 gives "29501000000287".
    delivery["nationalIdNumber"] = "2950" + std::to_string(1000000000LL + partner.id * 7);
    delivery["vehicleLicenseNumber"] = "ج ق م " + std::to_string(4000 + partner.id);
    delivery["drivingLicenseNumber"] = "DL-" + std::to_string(880000 + partner.id);
    // Partner 41 is paid to a wallet and 42 by the other method, so both forms can be shown. The
    // fields of both methods are filled in either case, and the method tells which ones count.
    delivery["payoutMethod"] = partner.id == 41 ? "wallet" : "insta";
    delivery["payoutAccountName"] = partner.name;
    delivery["payoutWalletProvider"] = "Vodafone Cash";
    delivery["payoutWalletNumber"] = partner.phone;
    delivery["payoutInstaEmail"] = "partner" + std::to_string(partner.id) + "@instapay";
    delivery["docItems"] = demoPartnerDocuments(true);
    // A small step per id keeps the partners apart on a map: id 41 lands at 30.0671, 31.2314.
    delivery["latitude"] = 30.0384 + partner.id * 0.0007;
    delivery["longitude"] = 31.2109 + partner.id * 0.0005;
    // The function may be unset, and calling an empty std::function throws.
    if (orders.driverOrders) {
      for (const Json& order : orders.driverOrders(partner.id)) {
        // Renames the board's fields for this page: the numeric id becomes text and "createdAt"
        // becomes "date". No status is filtered out here, so closed orders that the board returns
        // are listed too, although "activeOrders" leaves them out.
        list.push_back(Json{{"id", std::to_string(order.value("id", 0))},
                            {"customer", order.value("customer", std::string())},
                            {"total", order.value("total", 0.0)},
                            {"status", order.value("status", std::string())},
                            {"date", order.value("createdAt", std::string())}});
      }
    }
  }
  return Json{{"delivery", delivery}, {"orders", list}};
}

// The pending applications of the approvals: DLV-401 with a position, DLV-402 without, 403 bare.
Json demoApplicationDetail(int id) {
  // The fields common to every application, with zero figures. The update calls below add the
  // personal data and replace a field that is already here, as "docItems" does for 401 and 402.
  Json delivery{{"id", "DLV-" + std::to_string(id)}, {"status", "pending"}, {"availabilityStatus", "offline"},
                {"rating", 0},                        {"wallet", 0},         {"completedDeliveries", 0},
                {"activeOrders", 0},                  {"cashOnHand", 0},     {"maxCashLimit", kDemoPartnerCashLimit},
                {"docImages", Json::array()},         {"docItems", Json::array()}};
  if (id == 401) {
    delivery.update(Json{{"name", "محمود سعيد"},
                         {"phone", "01012345678"},
                         {"region", "القاهرة - مدينة نصر"},
                         {"email", "mahmoud.saeed@demo.kivo"},
                         {"appliedAt", "2026-12-15 13:20"},
                         {"vehicle", "موتوسيكل"},
                         {"city", "مدينة نصر"},
                         {"governorate", "القاهرة"},
                         {"hasVehicleLicense", true},
                         {"nationalIdNumber", "29801011234567"},
                         {"vehicleLicenseNumber", "ن ص ر 7731"},
                         {"drivingLicenseNumber", "DL-557120"},
                         {"payoutMethod", "wallet"},
                         {"payoutAccountName", "محمود سعيد"},
                         {"payoutWalletProvider", "Vodafone Cash"},
                         {"payoutWalletNumber", "01012345678"},
                         {"docItems", demoPartnerDocuments(true)},
                         {"latitude", 30.0566},
                         {"longitude", 31.3301},
                         {"line1", "15 شارع مكرم عبيد"}});
  } else if (id == 402) {
    // The case without a vehicle licence: three documents instead of four, "N/A" for the numbers
    // and no latitude, longitude or address line at all, so a reader must cope with the missing
    // keys.
    delivery.update(Json{{"name", "Youssef Adel"},
                         {"phone", "01198765432"},
                         {"region", "Giza - Dokki"},
                         {"email", "youssef.adel@demo.kivo"},
                         {"appliedAt", "2026-12-14 09:05"},
                         {"vehicle", "Bicycle"},
                         {"city", "Dokki"},
                         {"governorate", "Giza"},
                         {"hasVehicleLicense", false},
                         {"nationalIdNumber", "30002021234567"},
                         {"vehicleLicenseNumber", "N/A"},
                         {"drivingLicenseNumber", "N/A"},
                         {"payoutMethod", "insta"},
                         {"payoutAccountName", "Youssef Adel"},
                         {"payoutInstaEmail", "youssef.adel@instapay"},
                         {"docItems", demoPartnerDocuments(false)}});
  } else {
    // Every id other than 401 and 402 ends here. There is no e-mail among these fields, so an
    // approved partner built from them gets the generated address.
    delivery.update(Json{{"name", "كريم فتحي"}, {"phone", "01234567890"}, {"vehicle", "سيارة"}, {"appliedAt", "2026-12-13 19:45"}});
  }
  return Json{{"delivery", delivery}, {"orders", Json::array()}};
}

// The minutes an order of the board has waited, on the board's own clock.
int demoFleetWaitingMinutes(const Json& order) {
  // A fixed moment instead of the service's clock, so the waiting times stay the same whenever the
  // demo is run.
  const QDateTime board(QDate(2026, 12, 17), QTime(13, 0), QTimeZone("Africa/Cairo"));
  const QDateTime created = QDateTime::fromString(QString::fromStdString(order.value("createdAt", std::string())),
                                                  QStringLiteral("yyyy-MM-dd hh:mm"));
  // A missing or unreadable creation time counts as no waiting at all.
  if (!created.isValid()) return 0;
  QDateTime placed = created;
  // setTimeZone keeps the clock reading and changes only the zone it is read in. Converting
  // instead would shift the time by the offset of the machine that runs the demo.
  placed.setTimeZone(QTimeZone("Africa/Cairo"));
  // Whole minutes, rounded down: an order placed at 12:47 has waited 780 seconds, which is 13
  // minutes. One placed after the board's moment gives 0 instead of a negative number.
  return int(std::max<qint64>(0, placed.secsTo(board) / 60));
}

Json demoFleetMap(const DemoPartnerBook& book, const DemoAdminOrdersView& orders) {
  int online = 0, onDelivery = 0, onBreak = 0, overLimit = 0;
  for (const DemoPartner& partner : book.partners) {
    // Counted before blocked partners are skipped, so the cash of a blocked partner still shows in
    // this figure but not in the three others. Offline partners are in none of those three.
    if (demoPartnerOverLimit(partner)) ++overLimit;
    if (partner.blocked) continue;
    // Each comparison adds 1 or 0. The seed gives 2 online, 6 on a delivery and 3 on a break.
    online += partner.availability == "online";
    onDelivery += partner.availability == "on_delivery";
    onBreak += partner.availability == "break";
  }
  Json waiting = Json::array();
  // Without a waitingOrders function the map simply shows no waiting orders.
  if (orders.waitingOrders) {
    for (const Json& order : orders.waitingOrders()) {
      // The board's "seller" and "governorate" are given out as "store_name" and "city". A field
      // that an order lacks falls back to 0 or an empty text.
      waiting.push_back(Json{{"id", order.value("id", 0)},
                             {"store_name", order.value("seller", std::string())},
                             {"city", order.value("governorate", std::string())},
                             {"waiting_minutes", demoFleetWaitingMinutes(order)},
                             {"lat", order.value("seller_lat", 0.0)},
                             {"lng", order.value("seller_lng", 0.0)}});
    }
  }
  Json drivers = Json::array();
  // A second pass over the same partners: the summary above counts all of them, while only a few
  // get a marker.
  for (const DemoPartner& partner : book.partners) {
    // The three drivers the board assigns to.
    if (partner.id < 41 || partner.id > 43 || partner.blocked) continue;
    // The id is the plain number here and not the "DLV-" key. The position is worked out from it:
    // driver 41 stands at 30.081, 31.261.
    drivers.push_back(Json{{"id", partner.id},
                           {"name", partner.name},
                           {"availability_status", partner.availability},
                           {"active_orders_count", demoPartnerActiveOrders(orders, partner.id)},
                           {"lat", 30.04 + partner.id * 0.001},
                           {"lng", 31.22 + partner.id * 0.001}});
  }
  return Json{{"summary",
               {{"online_drivers", online}, {"on_delivery_drivers", onDelivery}, {"break_drivers", onBreak},
                {"cash_over_limit_drivers", overLimit}}},
              {"unassigned_orders", waiting},
              {"drivers", drivers}};
}

// The e-mail of the sign-in account that delivers as partner `id` (its delivery profile), or "".
QString demoPartnerAccount(const DemoState& state, int id) {
  const DemoAccount* account = demoDeliveryPartnerAccount(state, id);
  return account ? account->email : QString();
}

// A partner who signs in (delivery@demo.kivo, driver@demo.kivo) has the phone of their account and
// the wallet, the cash on hand and the rating of their own finance page.
void demoPartnersFollowAccounts(DemoPartnerBook& book, const DemoState& state) {
  // Copies the account's figures over the stored ones, so the account wins. The handlers call this
  // before they build an answer, which keeps the administration and the partner's own pages on the
  // same balance.
  for (DemoPartner& partner : book.partners) {
    const DemoAccount* account = demoDeliveryPartnerAccount(state, partner.id);
    // Partners without a sign-in account keep the values in the book, and their wallet is changed
    // there directly.
    if (!account) continue;
    // Each value falls back to the partner's present one, so a field the account does not have
    // leaves the book unchanged.
    partner.phone = account->user.value("phone", partner.phone);
    // The function may be unset or may know no money for this account; then just the phone is
    // taken over.
    const std::optional<Json> money = state.deliveryMoney ? state.deliveryMoney(account->email) : std::nullopt;
    if (!money) continue;
    partner.wallet = money->value("balance", partner.wallet);
    partner.cashOnHand = money->value("cash_on_hand", partner.cashOnHand);
    partner.rating = money->value("rating_avg", partner.rating);
  }
}

void installDemoPartnerRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, const DemoAdminOrdersView& orders) {
  // One book for all the handlers below. They hold it by shared pointer, so it lives as long as
  // they do.
  const std::shared_ptr<DemoPartnerBook> book = demoPartnerSeed();
  // An approved application delivers from now on under its own number, offline until it starts.
  state->admitDeliveryPartner = [weak = std::weak_ptr<DemoPartnerBook>(book)](const Json& application) {
    // The callback stored in the state holds the book weakly, so it does not keep it alive. Once
    // the book is gone the call does nothing.
    const std::shared_ptr<DemoPartnerBook> held = weak.lock();
    // Keeps the digits alone: "DLV-401" gives 401. A text without digits gives 0, which the next
    // line turns away.
    const int id = QString::fromStdString(application.value("id", std::string())).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toInt();
    // Approving the same application twice, or one whose number is already in the book, adds
    // nothing, so ids stay unique.
    if (!held || id == 0 || held->find(id)) return;
    // Read for the e-mail only; the other fields come from the application that was passed in.
    const Json detail = demoApplicationDetail(id)["delivery"];
    DemoPartner partner;
    partner.id = id;
    partner.name = application.value("name", std::string());
    partner.phone = application.value("phone", std::string());
    partner.region = application.value("region", std::string());
    partner.vehicle = application.value("vehicle", std::string());
    partner.appliedAt = application.value("appliedAt", std::string());
    partner.email = detail.value("email", std::string());
    partner.availability = "offline";
    // A newcomer has no ratings yet, so the default of 4.5 is replaced.
    partner.rating = 0;
    // From here on the GET of this number finds a partner in the book and no longer answers with
    // the pending application.
    held->partners.push_back(partner);
  };
  demoAdminLists(*state).deliveryPartners = [weak = std::weak_ptr<DemoPartnerBook>(book), orders](const DemoAdminAccess&) {
    // The same rows as the list route but without search or pages. The access argument is not
    // used, so nothing is narrowed down by it. If the book is gone the list is empty.
    Json rows = Json::array();
    if (const std::shared_ptr<DemoPartnerBook> held = weak.lock()) {
      for (const DemoPartner& partner : held->partners) rows.push_back(demoPartnerRow(partner, demoPartnerActiveOrders(orders, partner.id)));
    }
    return rows;
  };
  // Filters first and cuts the page afterwards, so the total and the last page describe the
  // matches and not the whole book.
  service.on("GET", QStringLiteral("/api/admin/delivery"), [state, book, orders](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    demoPartnersFollowAccounts(*book, *state);
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed();
    // Text that is no number becomes 0 and is raised to 1; a missing value means 30 rows and
    // anything above 100 is cut to 100.
    const int perPage = std::clamp(request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt(), 1, 100);
    Json matching = Json::array();
    for (const DemoPartner& partner : book->partners) {
      if (demoPartnerMatches(partner, search, status)) matching.push_back(demoPartnerRow(partner, demoPartnerActiveOrders(orders, partner.id)));
    }
    const int total = int(matching.size());
    // Division rounded up: 35 partners at 30 per page give (35 + 29) / 30 = 2. An empty result
    // still has one page, which also keeps the clamp below valid, as its lower bound may not
    // exceed the upper.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    // A page past the end becomes the last one instead of an empty answer.
    const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, last);
    Json rows = Json::array();
    // Page 2 of 35 rows at 30 per page takes the indexes 30 to 34. With no matches the loop does
    // not run.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matching[std::size_t(i)]);
    return FakeResponse::json(200, Json{{"delivery", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });
  // This needs its own route: in the wildcard handler below "fleet-map" would be read as a partner
  // key without digits and answered with 404.
  service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"), [state, book, orders](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    demoPartnersFollowAccounts(*book, *state);
    return FakeResponse::json(200, demoFleetMap(*book, orders));
  });
  // One partner: GET /{key}, DELETE /{id}, POST /{id}/block and /{id}/unblock. The approvals keep
  // their own exact paths for the applications' decisions.
  service.on("*", QStringLiteral("/api/admin/delivery/*"), [state, book, orders](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    demoPartnersFollowAccounts(*book, *state);
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);  // api admin delivery {id} step
    // Checked before parts[3] is read, since indexing past the end of the list is not allowed.
    if (parts.size() < 4) return demoDeliveryAdminRefused(404, "Delivery partner not found.");
    const QString key = parts[3];
    if (request.method == "GET" && parts.size() == 4) {
      // Reading accepts the key or the bare number: "DLV-0041" and "41" both find partner 41.
      const QString digits = QString(key).remove(QRegularExpression(QStringLiteral("[^0-9]")));
      DemoPartner* partner = digits.isEmpty() ? nullptr : book->find(digits.toInt());
      // An application is a partner once approved.
      for (int id : {401, 402, 403}) {
        // Applications need the exact unpadded key and are tried only when the book has no such
        // partner, so an approved one is shown as a partner.
        if (!partner && key == QStringLiteral("DLV-%1").arg(id)) return FakeResponse::json(200, demoApplicationDetail(id));
      }
      if (!partner) return demoDeliveryAdminRefused(404, "Delivery partner not found.");
      // Partners 41 and 42 are the two with orders, documents and payout data; the rest get the
      // plain detail.
      return FakeResponse::json(200, demoPartnerDetail(*partner, orders, partner->id == 41 || partner->id == 42));
    }
    // The actions take the number alone, unlike the read above: "41" works, while "DLV-0041" fails
    // the conversion and gets 404.
    bool numeric = false;
    const int id = key.toInt(&numeric);
    DemoPartner* partner = numeric ? book->find(id) : nullptr;
    if (!partner) return demoDeliveryAdminRefused(404, "Delivery partner not found.");
    if (request.method == "DELETE" && parts.size() == 4) {
      // A partner cannot be removed while the board still has open orders for them, which would
      // otherwise be left with a driver nobody can look up.
      if (demoPartnerActiveOrders(orders, id) > 0) {
        return demoDeliveryAdminRefused(422, "This partner still has orders on the way.");
      }
      // After this `partner` no longer points at the deleted entry, so nothing may use it from
      // here on; the answer is a fixed text.
      book->partners.erase(std::remove_if(book->partners.begin(), book->partners.end(),
                                          [id](const DemoPartner& one) { return one.id == id; }),
                           book->partners.end());
      return FakeResponse::json(200, Json{{"message", "Delivery partner deleted."}});
    }
    if (request.method == "POST" && parts.size() == 5 && parts[4] == u"block") {
      // A repeated block is refused with 422 instead of being passed over silently, and unblock
      // below does the same.
      if (partner->blocked) return demoDeliveryAdminRefused(422, "This partner is already blocked.");
      // Only the flag changes. The availability is kept for a later unblock, and running orders
      // are not touched.
      partner->blocked = true;
      return FakeResponse::json(200, Json{{"message", "Delivery partner blocked."}});
    }
    if (request.method == "POST" && parts.size() == 5 && parts[4] == u"unblock") {
      if (!partner->blocked) return demoDeliveryAdminRefused(422, "This partner is not blocked.");
      partner->blocked = false;
      return FakeResponse::json(200, Json{{"message", "Delivery partner unblocked."}});
    }
    // Reached for a partner that exists when the method or the step is none of those above.
    return demoDeliveryAdminRefused(404, "Not Found");
  });
  // The wallets, by the digits of each partner's key (leading zeros kept).
  for (const DemoPartner& seeded : book->partners) {
    // Copied as a plain number because the handlers outlive this loop and the vector may change by
    // then.
    const int id = seeded.id;
    // Drops the four characters "DLV-": partner 41 is reached under "0041" in the path.
    const QString digits = QString::fromStdString(demoPartnerKey(id)).mid(4);
    for (const char* action : {"topup", "adjust"}) {
      // Both actions share one handler and differ in the sign: "topup" adds the amount and
      // "adjust" takes it away.
      const bool debit = QLatin1String(action) == QLatin1String("adjust");
      service.on("POST", QStringLiteral("/api/admin/users/%1/wallet/%2").arg(digits, QLatin1String(action)),
                 [state, book, id, debit](const RecordedRequest& request) {
                   if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
                   // Looked up for each request, because the route stays registered after the
                   // partner is deleted; it then answers 404.
                   DemoPartner* partner = book->find(id);
                   if (!partner) return demoDeliveryAdminRefused(404, "User not found.");
                   const std::optional<Json> body = request.json();
                   // A missing body, one that is no object and one without an amount all become
                   // null here, so the single check below refuses them together.
                   const Json amount = body && body->is_object() && body->contains("amount") ? (*body)["amount"] : Json();
                   if (!amount.is_number() || amount.get<double>() <= 0) {
                     return demoDeliveryAdminRefused(422, "The amount must be greater than 0.");
                   }
                   // The amount itself is positive by now, so the action alone sets the direction:
                   // 50 gives +50 for a top-up and -50 for an adjustment.
                   const double change = debit ? -amount.get<double>() : amount.get<double>();
                   // A partner who signs in sees the operation among their own wallet's movements.
                   const QString email = demoPartnerAccount(*state, id);
                   // With an account behind the partner the money is moved there and not in the
                   // book, because the next refresh from the account would overwrite a change made
                   // only here.
                   if (!email.isEmpty() && state->moveDeliveryWallet) {
                     state->moveDeliveryWallet(email, change, debit ? "Wallet adjustment by the administration" : "Wallet top-up by the administration");
                     // Reads the new balance back, so that the answer below reports it. The call
                     // changes fields in place and adds or removes no partner, so `partner` stays
                     // valid.
                     demoPartnersFollowAccounts(*book, *state);
                   } else {
                     partner->wallet += change;
                   }
                   return FakeResponse::json(200, Json{{"message", "Wallet updated."}, {"balance", partner->wallet}});
                 });
    }
  }
}

// ---- Pricing -----------------------------------------------------------------------------------

struct DemoPricingBook {
  // One object with the keys of kDemoPricingKeys; it is replaced as a whole when the settings are
  // saved.
  Json pricing;
  // One record per store, found by "seller_id". The routes to change them are registered from this
  // list.
  Json stores = Json::array();
  // Text in Cairo time. A saved change of the general settings writes it anew in the same format.
  std::string updatedAt = "2026-12-16 18:42:05";
};

// Every one of these must be in the body of a save, so a partial update is refused. Keys that are
// not listed here are ignored and cannot enter the settings.
const char* const kDemoPricingKeys[] = {
    "delivery_base_fee", "delivery_base_km", "delivery_extra_per_km", "delivery_long_distance_start_km",
    "delivery_long_distance_per_km", "delivery_discount_order2", "delivery_discount_order3", "delivery_discount_order4plus",
    "seller_fee_percent", "delivery_platform_fee_flat", "customer_fee_under_200", "customer_fee_200_to_500",
    "customer_fee_500_to_1500", "customer_fee_above_1500_percent", "delivery_cash_on_hand_limit",
    "seller_delivery_pending_cash_confirmation_limit", "reward_points_per_egp", "reward_order_earn_points_per_egp",
    "reward_referrer_points", "reward_referred_points", "reward_free_delivery_points"};

std::shared_ptr<DemoPricingBook> demoPricingSeed() {
  auto book = std::make_shared<DemoPricingBook>();
  // Values with a decimal point are stored as floating-point numbers and the others as integers; a
  // save stores each number in the form in which it was sent.
  book->pricing = Json{{"delivery_base_fee", 20.0},
                       {"delivery_base_km", 3.0},
                       {"delivery_extra_per_km", 4.5},
                       {"delivery_long_distance_start_km", 7.0},
                       {"delivery_long_distance_per_km", 6.0},
                       {"delivery_discount_order2", 0.15},
                       {"delivery_discount_order3", 0.25},
                       {"delivery_discount_order4plus", 0.5},
                       {"seller_fee_percent", 0.0125},
                       {"delivery_platform_fee_flat", 0.5},
                       {"customer_fee_under_200", 2.0},
                       {"customer_fee_200_to_500", 5.0},
                       {"customer_fee_500_to_1500", 10.0},
                       {"customer_fee_above_1500_percent", 0.01},
                       {"delivery_cash_on_hand_limit", 2000.0},
                       {"seller_delivery_pending_cash_confirmation_limit", 6000.0},
                       {"reward_points_per_egp", 100},
                       {"reward_order_earn_points_per_egp", 1.0},
                       {"reward_referrer_points", 500},
                       {"reward_referred_points", 100},
                       {"reward_free_delivery_points", 1000}};
  // The four stores cover the combinations of the two nullable fields: 101 has only a minimum
  // amount, 102 only a discount, 103 both and 105 neither. Null means that the store has set no
  // value of its own.
  book->stores = Json::array({
      Json{{"seller_id", 101}, {"id", "ST-101"}, {"name", "Nile Fresh Market"}, {"free_delivery_today", true},
           {"free_delivery_min_order_amount", 300}, {"delivery_discount_percent", nullptr}},
      Json{{"seller_id", 102}, {"id", "ST-102"}, {"name", "Sadat Bakery"}, {"free_delivery_today", false},
           {"free_delivery_min_order_amount", nullptr}, {"delivery_discount_percent", 0.2}},
      Json{{"seller_id", 103}, {"id", "ST-103"}, {"name", "Green Valley Pharmacy"}, {"free_delivery_today", false},
           {"free_delivery_min_order_amount", 450.5}, {"delivery_discount_percent", 0.125}},
      Json{{"seller_id", 105}, {"id", "ST-105"}, {"name", "Cairo Spice House"}, {"free_delivery_today", false},
           {"free_delivery_min_order_amount", nullptr}, {"delivery_discount_percent", nullptr}},
  });
  return book;
}

// The reading and the saving of the settings share this answer, so a client can take the reply to
// a save as its new state.
Json demoPricingReply(const DemoPricingBook& book) {
  return Json{{"pricing", book.pricing}, {"store_delivery_pricing", book.stores}, {"updated_at", book.updatedAt}};
}

// A number, or null when the key is null; a message when it is refused.
std::optional<std::string> demoPricingNumber(const Json& body, const char* key, bool nullable, Json& value) {
  // The key must be there even when null is allowed. It is tested first because reading a missing
  // key of a constant JSON object is undefined.
  if (!body.contains(key)) return std::string("The ") + key + " field is required.";
  const Json& given = body[key];
  // Null is passed on as a value of its own, which lets a client clear a store's setting.
  if (given.is_null() && nullable) {
    value = nullptr;
    return std::nullopt;
  }
  // Zero is allowed, negative numbers and numbers written as text are not. On a refusal `value` is
  // left as it was.
  if (!given.is_number() || given.get<double>() < 0) return std::string("The ") + key + " must be a number of at least 0.";
  value = given;
  return std::nullopt;
}

void installDemoPricingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::function<QDateTime()> now) {
  // Shared by the general settings and the store routes, so the GET shows the changes of both.
  const std::shared_ptr<DemoPricingBook> book = demoPricingSeed();
  service.on("GET", QStringLiteral("/api/admin/pricing-settings"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, demoPricingReply(*book));
  });
  service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), [state, book, now](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) return demoDeliveryAdminRefused(422, "The body must be a JSON object.");
    // The checks fill a copy. If the tenth key is refused, the nine accepted before it are dropped
    // with the copy and the settings stay as they were.
    Json pricing = book->pricing;
    for (const char* key : kDemoPricingKeys) {
      Json value;
      if (const std::optional<std::string> refused = demoPricingNumber(*body, key, false, value)) {
        // The message is copied into the answer while `refused` still exists, so the pointer from
        // c_str stays valid long enough.
        return demoDeliveryAdminRefused(422, refused->c_str());
      }
      pricing[key] = value;
    }
    book->pricing = pricing;
    // Stamped from the service's clock and converted to Cairo time, so a test with a fixed clock
    // gets a fixed text.
    book->updatedAt = now().toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return FakeResponse::json(200, demoPricingReply(*book));
  });
  for (const Json& store : book->stores) {
    // Taken by value for the handler, which finds its record again by this number. Each store gets
    // an exact path of its own, so a store outside the list has no route here.
    const std::int64_t sellerId = store["seller_id"].get<std::int64_t>();
    service.on("PUT", QStringLiteral("/api/admin/stores/%1/delivery-pricing").arg(sellerId),
               [state, book, sellerId](const RecordedRequest& request) {
                 if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
                 const std::optional<Json> body = request.json();
                 // The order matters: the body must exist and be an object with this key before
                 // its type can be read. Text such as "true" or the number 1 is refused.
                 if (!body || !body->is_object() || !(*body).contains("free_delivery_today") ||
                     !(*body)["free_delivery_today"].is_boolean()) {
                   return demoDeliveryAdminRefused(422, "The free delivery today field must be true or false.");
                 }
                 Json amount, discount;
                 // Null is accepted for both fields, but leaving one out is an error: the client
                 // sends the full set each time.
                 if (const auto refused = demoPricingNumber(*body, "free_delivery_min_order_amount", true, amount)) {
                   return demoDeliveryAdminRefused(422, refused->c_str());
                 }
                 if (const auto refused = demoPricingNumber(*body, "delivery_discount_percent", true, discount)) {
                   return demoDeliveryAdminRefused(422, refused->c_str());
                 }
                 // The discount is a share of 1, so 0.2 stands for 20 percent, and sending 20 is
                 // refused. Null skips the test.
                 if (discount.is_number() && discount.get<double>() > 1) {
                   return demoDeliveryAdminRefused(422, "The delivery discount percent may not be greater than 1.");
                 }
                 // Nothing is written before all the checks have passed, so a refused request
                 // leaves the record whole.
                 for (Json& record : book->stores) {
                   if (record["seller_id"] != Json(sellerId)) continue;
                   record["free_delivery_today"] = (*body)["free_delivery_today"];
                   record["free_delivery_min_order_amount"] = amount;
                   record["delivery_discount_percent"] = discount;
                   // Answers with the changed record alone, while the general settings return the
                   // entire list.
                   return FakeResponse::json(200, Json{{"message", "Store delivery pricing updated."}, {"store_delivery_pricing", record}});
                 }
                 return demoDeliveryAdminRefused(404, "Store not found.");
               });
  }
}

// ---- Lucky Hour --------------------------------------------------------------------------------

struct DemoLuckyHour {
  int id = 0;
  std::string title;
  QDateTime start;
  // The hour no longer runs at this very moment: demoLuckyAdvance removes it as soon as the clock
  // reaches the end.
  QDateTime end;
  // Empty when the hour was not given a governorate; the status then leaves the key out instead of
  // sending null.
  std::optional<int> governorateId;
  bool notify = true;
};

struct DemoLuckyBook {
  // At most one hour runs at a time. A scheduled one whose start has come waits while another is
  // running.
  std::optional<DemoLuckyHour> active;
  // Must stay sorted, because demoLuckyAdvance looks at the front alone to find what begins next.
  std::vector<DemoLuckyHour> upcoming;  // by start
  // Counts up for quick and scheduled hours alike, so an id is not given out twice. The hour
  // seeded at installation takes 31 and the next one 32.
  int nextId = 31;
};

// Text without an offset, used for the scheduled hours. The running hour is given in UTC instead.
QString demoLuckyLocal(const QDateTime& moment) {
  return moment.toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Brings the book to `moment`: an hour that ended goes, a scheduled one whose start came begins.
void demoLuckyAdvance(DemoLuckyBook& book, const QDateTime& moment) {
  // Ending comes before starting, so that an hour which follows directly can begin in the same
  // call. No timer does this: the book moves on only when a request calls it.
  if (book.active && book.active->end <= moment) book.active.reset();
  // A loop because several hours may have passed since the last request. With 10:00 to 11:00 and
  // 12:00 to 13:00 scheduled and the clock at 12:30, the first is dropped and the second becomes
  // active.
  while (!book.active && !book.upcoming.empty() && book.upcoming.front().start <= moment) {
    // Copied before the erase, which would leave a reference to the front pointing at something
    // else.
    DemoLuckyHour next = book.upcoming.front();
    book.upcoming.erase(book.upcoming.begin());
    // An hour that began and ended unseen is discarded, and the loop goes on with the next.
    if (next.end > moment) book.active = next;
  }
}

// Expects a book already brought to the same `moment`; otherwise an hour that is over could still
// be reported as running.
Json demoLuckyStatus(const DemoLuckyBook& book, const QDateTime& moment) {
  Json data{{"is_active", book.active.has_value()}, {"active", nullptr}, {"upcoming", Json::array()}};
  if (book.active) {
    // One order about every three minutes of the hour.
    const int orders = int(book.active->start.secsTo(moment) / 180);
    data["active"] = Json{{"id", book.active->id},
                          {"title", book.active->title},
                          {"starts_at", book.active->start.toUTC().toString(Qt::ISODate).toStdString()},
                          {"ends_at", book.active->end.toUTC().toString(Qt::ISODate).toStdString()},
                          {"orders_count", std::max(0, orders)}};
  }
  for (const DemoLuckyHour& hour : book.upcoming) {
    // These times are Cairo clock readings without an offset, unlike the UTC times of the active
    // hour above, so a reader has to treat the two differently.
    Json entry{{"id", hour.id}, {"title", hour.title}, {"starts_at", demoLuckyLocal(hour.start).toStdString()},
               {"ends_at", demoLuckyLocal(hour.end).toStdString()}, {"send_notification", hour.notify}};
    if (hour.governorateId) entry["governorate_id"] = *hour.governorateId;
    data["upcoming"].push_back(entry);
  }
  // A fixed list sent with each status, with the ids that a scheduled hour can name as its
  // governorate.
  const Json governorates = Json::array({Json{{"id", 1}, {"name_ar", "القاهرة"}, {"name_en", "Cairo"}, {"is_active", true}},
                                         Json{{"id", 2}, {"name_ar", "الجيزة"}, {"name_en", "Giza"}, {"is_active", true}},
                                         Json{{"id", 3}, {"name_ar", "الإسكندرية"}, {"name_en", "Alexandria"}, {"is_active", true}}});
  return Json{{"data", data}, {"governorates", governorates}};
}

std::optional<QDateTime> demoLuckyMoment(const Json& body, const char* key) {
  // Missing, not a text and unreadable all give an empty result, and the caller answers them with
  // one message.
  if (!body.contains(key) || !body[key].is_string()) return std::nullopt;
  // A time with "Z" or an offset keeps it. "2026-12-20T19:00:00" carries none, so it is taken as
  // 19:00 in Cairo whatever the zone of the machine.
  QDateTime moment = QDateTime::fromString(QString::fromStdString(body[key].get<std::string>()), Qt::ISODateWithMs);
  if (!moment.isValid()) return std::nullopt;
  // Written without an offset: the shop's own wall clock.
  if (moment.timeSpec() == Qt::LocalTime) moment.setTimeZone(QTimeZone("Africa/Cairo"));
  return moment;
}

void installDemoLuckyHourRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::function<QDateTime()> now) {
  // Shared by the handlers below and kept in memory, so started, scheduled and cancelled hours
  // last as long as the routes.
  auto book = std::make_shared<DemoLuckyBook>();
  {
    // Tomorrow evening's hour is already on the schedule.
    const QDateTime today = now().toTimeZone(QTimeZone("Africa/Cairo"));
    // Tomorrow is counted from the date in Cairo, which near midnight can differ from the date in
    // UTC. This is worked out once, when the routes are installed.
    const QDateTime start(today.date().addDays(1), QTime(19, 0), QTimeZone("Africa/Cairo"));
    book->upcoming.push_back(DemoLuckyHour{book->nextId++, "ساعة الحظ المسائية", start, start.addSecs(3600), std::nullopt, true});
  }
  service.on("GET", QStringLiteral("/api/admin/lucky-hour"), [state, book, now](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    // Read once, so that the advance and the status are worked out for the same moment.
    const QDateTime moment = now();
    demoLuckyAdvance(*book, moment);
    return FakeResponse::json(200, demoLuckyStatus(*book, moment));
  });
  service.on("POST", QStringLiteral("/api/admin/lucky-hour/quick-start"), [state, book, now](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    const QDateTime moment = now();
    // Without this an hour that has already ended would still count as running and block the new
    // one.
    demoLuckyAdvance(*book, moment);
    if (book->active) return demoDeliveryAdminRefused(422, "A Lucky Hour is already running.");
    const std::optional<Json> body = request.json();
    // Anything without a usable duration becomes null, which the next check refuses along with
    // text and fractions such as 30.5.
    const Json minutes = body && body->is_object() && body->contains("duration_minutes") ? (*body)["duration_minutes"] : Json();
    if (!minutes.is_number_integer() || minutes.get<int>() < 1 || minutes.get<int>() > 240) {
      return demoDeliveryAdminRefused(422, "The duration must be between 1 and 240 minutes.");
    }
    // The body can be used without a further check: a missing one would have left `minutes` null
    // and been refused above.
    const bool notify = body->value("send_notification", false);
    // Starts at the moment of the request: 30 minutes end it 1800 seconds later. It goes straight
    // to active and does not pass through the schedule.
    book->active = DemoLuckyHour{book->nextId++, "ساعة حظ فورية", moment, moment.addSecs(60LL * minutes.get<int>()), std::nullopt, notify};
    return FakeResponse::json(200, Json{{"message", "Lucky Hour started."}, {"id", book->active->id}});
  });
  service.on("POST", QStringLiteral("/api/admin/lucky-hour/schedule"), [state, book, now](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) return demoDeliveryAdminRefused(422, "The body must be a JSON object.");
    const std::optional<QDateTime> start = demoLuckyMoment(*body, "starts_at");
    const std::optional<QDateTime> end = demoLuckyMoment(*body, "ends_at");
    if (!start || !end) return demoDeliveryAdminRefused(422, "The start and end must be dates with times.");
    if (*end <= *start) return demoDeliveryAdminRefused(422, "The end must come after the start.");
    // Only the end is held against the clock. A start in the past is accepted as long as the hour
    // is not over, and such an hour can begin at once.
    if (*end <= now()) return demoDeliveryAdminRefused(422, "The end must lie in the future.");
    // The id is taken after the checks, so a refused request uses up no number.
    DemoLuckyHour hour{book->nextId++, "ساعة حظ مجدولة", *start, *end, std::nullopt, body->value("send_notification", false)};
    // A governorate that is missing or no integer is passed over without an error, and the hour is
    // kept without one.
    if (body->contains("governorate_id") && (*body)["governorate_id"].is_number_integer()) hour.governorateId = (*body)["governorate_id"].get<int>();
    book->upcoming.push_back(hour);
    // The new hour was added at the end, so the order by start that demoLuckyAdvance relies on has
    // to be restored before that call.
    std::sort(book->upcoming.begin(), book->upcoming.end(), [](const DemoLuckyHour& a, const DemoLuckyHour& b) { return a.start < b.start; });
    // If the start has already come and nothing else is running, the hour becomes active within
    // this request.
    demoLuckyAdvance(*book, now());
    // Uses the local copy, since the entry may just have moved from the schedule to active.
    return FakeResponse::json(200, Json{{"message", "Lucky Hour scheduled."}, {"id", hour.id}});
  });
  service.on("POST", QStringLiteral("/api/admin/lucky-hour/*"), [state, book, now](const RecordedRequest& request) {
    if (auto refused = demoDeliveryAdminSignedIn(state, request)) return *refused;
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);  // api admin lucky-hour {id} step
    // An id and a step must follow the three fixed parts of the path, so parts[3] and parts[4]
    // exist below.
    if (parts.size() != 5) return demoDeliveryAdminRefused(404, "Not Found");
    demoLuckyAdvance(*book, now());
    // Text that is no number gives 0, which matches no hour because the ids begin at 31.
    const int id = parts[3].toInt();
    if (parts[4] == u"cancel") {
      // One command serves both cases: a running hour is stopped, a scheduled one is taken off the
      // list, and the message tells which it was. The book was advanced first, so an hour that has
      // just begun counts as running.
      if (book->active && book->active->id == id) {
        book->active.reset();
        return FakeResponse::json(200, Json{{"message", "Lucky Hour stopped."}});
      }
      const auto found = std::find_if(book->upcoming.begin(), book->upcoming.end(), [id](const DemoLuckyHour& h) { return h.id == id; });
      if (found == book->upcoming.end()) return demoDeliveryAdminRefused(404, "Lucky Hour not found.");
      // Removing an entry keeps the rest in order, so no new sorting is needed.
      book->upcoming.erase(found);
      return FakeResponse::json(200, Json{{"message", "Lucky Hour cancelled."}});
    }
    if (parts[4] == u"notify") {
      // Only the hour that is running now can be announced; a scheduled or finished one gets 422.
      // The command changes nothing in the book.
      if (!book->active || book->active->id != id) return demoDeliveryAdminRefused(422, "This Lucky Hour is not running.");
      return FakeResponse::json(200, Json{{"message", "Notification sent."}});
    }
    return demoDeliveryAdminRefused(404, "Not Found");
  });
}

}  // namespace

void installDemoAdminDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, DemoAdminOrdersView orders,
                                    std::function<QDateTime()> now) {
  // An empty clock falls back to the one of the state, copied at this point. There must be a
  // usable clock by now, because installing the Lucky Hour reads it at once to place tomorrow's
  // hour.
  if (!now) now = state->now;
  // Each of the three parts builds its own book when it is installed, so calling this again for
  // another service starts from fresh data.
  installDemoPartnerRoutes(service, state, orders);
  installDemoPricingRoutes(service, state, now);
  installDemoLuckyHourRoutes(service, state, now);
}

}  // namespace kivo::test
