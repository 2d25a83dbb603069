#pragma once

#include "core/utils/json.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

struct DemoAccount;
class DemoState;
struct DemoOfficeRecord;

// The staff demo accounts beside the seller, all with the demo password.
inline constexpr char kDemoAdminEmail[] = "admin@demo.kivo";
inline constexpr char kDemoDeliveryEmail[] = "delivery@demo.kivo";
inline constexpr char kDemoOfficeEmail[] = "office@demo.kivo";
inline constexpr char kDemoCaptainEmail[] = "captain@demo.kivo";
inline constexpr char kDemoSupportEmail[] = "support@demo.kivo";
// A delivery worker who drives for the demo office (office@demo.kivo).
inline constexpr char kDemoDriverEmail[] = "driver@demo.kivo";

// A staff account's user as the service reports it: verified, in Cairo, not blocked.
Json demoStaffUser(int id, const char* name, const char* email, Json roles);
// Adds the administrator, delivery worker, delivery-office manager, ride captain, customer
// service and office driver accounts to `state`; a delivery account's "phone" is the one its
// profile, the administration's records and the office show.
void addDemoStaffAccounts(DemoState& state);
// The sign-in account whose user is `userId`, respectively the one that delivers as the
// administration's delivery partner `partnerId` (its "delivery_profile"); null when none.
const DemoAccount* demoAccountOfUser(const DemoState& state, std::int64_t userId);
const DemoAccount* demoDeliveryPartnerAccount(const DemoState& state, std::int64_t partnerId);
// The demo captain's ride service under /api/captain/rides and the captain's ride steps under
// /api/customer/rides (demo_captain.cpp): an approved captain with figures and a licence alert,
// the online switch, two open requests and a third a minute after going online, skip, accept,
// arrival, start, the position, completion with change and cancellation of the demo ride.
void installDemoCaptainRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                              std::function<QDateTime()> now = {});
// One ride the demo captain ended, as the history lists it in each language.
struct DemoCaptainTrip {
  Json english;
  Json arabic;
  bool invoiced = false;  // settled in a weekly invoice; until then its commission stays open
};
// The demo captain's rides and settlements, which the home, the finance page and the history read
// alike: a ride ended now joins the history, counts in the day's figures and adds its commission
// (less the points discount the platform bears) to what is due.
struct DemoCaptainBook {
  std::function<QDateTime()> now;
  std::vector<DemoCaptainTrip> trips;  // newest first
  Json invoices = Json::array();
  qint64 earlierCompletedTrips = 0;  // completed before the trips kept here
  std::array<int, 5> earlierRatings{};  // one to five stars given on rides before those kept here
  void addTrip(Json english, Json arabic);
  // Every rating the captain has: "average" (to two decimals), "total", "positive_percentage" and
  // "stars_breakdown", as the ratings archive reads them; the home and the profile show the same.
  Json ratingSummary() const;
  // On the pending and rejected invoices and on the trips no invoice holds yet.
  double commissionDue() const;
  // The dashboard's today_earnings, today_trips_count, total_completed_trips and total_commission_due.
  Json dayFigures() const;
};
// The demo captain's account pages (demo_captain_account.cpp), installed with the ride service:
// settlement invoices with their trips and payment, payout requests, past rides, ratings and the
// profile with its vehicle, over the book it returns.
std::shared_ptr<DemoCaptainBook> installDemoCaptainAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                                                 std::function<QDateTime()> now = {});
// The demo delivery worker's orders under /api/delivery (demo_delivery.cpp): two offered, one on
// its way to the store, one on its way to the customer and seven completed, with their details
// and the map feed; accept, pickup, deliver and release change them.
void installDemoDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// Who works the administration's pages, and over which governorate (demo_admin.cpp): the super
// administrator over every governorate, a governorate administrator over their own.
struct DemoAdminAccess {
  std::optional<FakeResponse> refusal;  // the service's answer when the request may not use the page
  const DemoAccount* account = nullptr;
  std::int64_t governorateId = 0;  // a governorate administrator's; 0 for every governorate
  bool everyGovernorate() const { return governorateId == 0; }
  // Whether a record placed at `place` (a governorate's or a city's name) is within reach.
  bool reaches(const QString& place) const;
  bool reaches(const Json& record, const char* placeKey) const;
};
// The access of the request's account: 401 signed out; 403 "This account is blocked." for a
// blocked account and "This action is unauthorized." for one that is no administrator, or for a
// governorate administrator on the super administrator's own pages (`superOnly`).
DemoAdminAccess demoAdminAccess(const DemoState& state, const RecordedRequest& request, bool superOnly = false);
// What the administration's lists hold within an administrator's reach, which the figures of its
// home, its reports and the governorate administrators' oversight count (each set by the routes of
// its list; an empty one holds nothing).
struct DemoAdminLists {
  std::function<Json(const DemoAdminAccess&)> orders;    // the orders board's orders, in full
  std::function<Json(const DemoAdminAccess&)> products;  // the products list's rows
  // The stores list's stores, each as its page's "store" (orders and sales counted from the board)
  // with "delivered_orders".
  std::function<Json(const DemoAdminAccess&)> stores;
  std::function<Json(const DemoAdminAccess&)> customers;         // the customers list's rows
  std::function<Json(const DemoAdminAccess&)> deliveryPartners;  // the delivery partners list's rows
  // The accounts of the administration (super administrators, administrators, staff managers and
  // governorate administrators), each with "is_blocked"; a governorate administrator's those of
  // their governorate but the super administrators.
  std::function<Json(const DemoAdminAccess&)> administrators;
  // The revenue report's total over every period (demo_admin_finance.cpp).
  std::function<double()> revenue;
};
// The lists of `state`, made on first use (demo_admin.cpp).
DemoAdminLists& demoAdminLists(DemoState& state);
// What orders of the board (in full) count: each by its lane and step, by its payment, those placed
// on `today` (Cairo's date) and those waiting for a driver, and the money of the delivered ones.
struct DemoAdminOrderFigures {
  std::int64_t total = 0, today = 0;
  std::int64_t pending = 0, preparing = 0, onTheWay = 0, completed = 0, cancelled = 0;  // they add up to the total
  std::int64_t paymentsPending = 0, paid = 0, failed = 0, refunded = 0;
  std::int64_t unassigned = 0;  // to be delivered, ready, and no driver holds them
  double collected = 0, collectedInCash = 0, commission = 0, deliveryFees = 0;  // of the completed ones
};
DemoAdminOrderFigures demoAdminOrderFigures(const Json& orders, const QDate& today);
// The reach of the governorate administrator over `governorateId`, as their requests have it.
DemoAdminAccess demoGovernorateReach(std::int64_t governorateId);
// The demo administrator's dashboard figures at GET /api/admin/dashboard (demo_admin.cpp): the
// orders, products, stores, customers, delivery partners and administrators that the
// administration's lists hold within the administrator's reach, with the reporting block; the
// revenue is the revenue report's for the super administrator, the collected money of the
// governorate's orders for a governorate administrator (as their oversight record has it).
Json demoAdminDashboard(DemoState& state, const DemoAdminAccess& access);
void installDemoAdminRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The administrator's approvals (demo_admin_approvals.cpp): seven pending sellers (SEL-301..307)
// and three pending delivery partners (DLV-401..403) that approve and reject remove, about
// twenty-five activity log entries with search and entity filter, and the broadcasts, the first
// (41) awaiting approval until POST .../broadcast/41/approve.
void installDemoAdminApprovalRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// Records a change of the administration's pages in its activity log as the request's account made
// it (see DemoState::recordAdminAudit): the action code, the kind, id and label of what it touched
// and what it did in English and in Arabic; nothing when the log's routes are not installed.
void demoRecordAdminAudit(const DemoState& state, const RecordedRequest& request, const char* action, const char* entityType,
                          const std::string& entityId, const std::string& label, const std::string& english,
                          const std::string& arabic, Json details = Json::object());
// The administrator's sellers, which the sellers pages and the delivery offices' store picker
// read alike: each row as GET /api/admin/sellers sends it, in order (its "id" SLR-101 and on, the
// seller's number its digits), each seller's page by the id, and `officeOf`, which tells the
// delivery office a seller's store is linked to by the seller's number ("" for none; set by the
// offices' routes). `storeFigures` gives the products and orders of the store a seller owns by the
// seller's number (none for a seller without one of the stores; set by the stores' routes), which
// the seller's row and page show.
struct DemoAdminSellerBook {
  Json rows = Json::array();
  QHash<QString, Json> details;
  std::function<std::string(std::int64_t)> officeOf;
  std::function<std::optional<std::pair<std::int64_t, std::int64_t>>(std::int64_t)> storeFigures;
  // Hides the store of a seller blocked by their number, or shows it again once unblocked (set by
  // the stores' routes).
  std::function<void(std::int64_t, bool blocked)> storeOfBlocked;
  // The row of the seller whose number is `number`, or none.
  Json* find(std::int64_t number);
};
// The administrator's sellers (demo_admin_sellers.cpp): 35 approved sellers over pages of 30
// (SLR-104 blocked, whose store is the hidden one; the first fourteen own the stores of the
// administration's list, which the other delivery offices link) with search and
// "unassigned_delivery_office" (only sellers whose store is in no office), three in depth
// (SLR-102, 103, 105) with documents and payout data, the applications SEL-301 (with coordinates)
// and SEL-302 (without), and block (which hides the seller's store), unblock, edit and delete,
// which change the list for the run.
std::shared_ptr<DemoAdminSellerBook> installDemoAdminSellerRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The administrator's ratings (demo_admin_ratings.cpp): the rated orders of the orders board with
// the reviews the board keeps on them (one with ticket 5003, the oldest without a review), with
// search and star filter, a governorate administrator's of their governorate; and 8 rated rides
// at GET /api/admin/rides/reviews (RD-9002 rated 2 with ticket 5007, RD-9006 cancelled).
void installDemoAdminRatingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The administrator's people (demo_admin_people.cpp): forty-five customers over pages of 30 with
// search, details, points, free delivery and delete; the administrator's own three orders for the
// profile page; the sign-in accounts of the governorate administrators gov.cairo@demo.kivo (3101)
// and gov.giza@demo.kivo (3102, blocked), whose oversight records are the regions'.
void installDemoAdminPeopleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The customer home page editor (demo_admin_home_content.cpp), over the regions' governorates and
// cities: ten banners, three sections and six stores under /api/admin/home-content, whose create,
// update, delete and image upload keep their changes.
void installDemoAdminHomeContentRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// What the delivery administration and the stores' pages read of the admin orders: the orders
// waiting for a driver, a driver's orders and a store's (by its name), each in full as the order
// detail sends it, newest first.
struct DemoAdminOrdersView {
  std::function<Json()> waitingOrders;
  std::function<Json(std::int64_t driverId)> driverOrders;
  std::function<Json(const std::string& seller)> sellerOrders;
};
// The platform's orders for admin@demo.kivo (demo_admin_orders.cpp): about forty orders over the
// board's lanes with their details and lane counts that follow the search, the order actions and
// delete, whose changes stay. Its drivers are delivery partners 41 to 43 of the delivery routes.
DemoAdminOrdersView installDemoAdminOrderRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo administrator's stores (demo_admin_stores.cpp): fourteen stores over two list pages
// (ST-104 hidden, one row sent twice on the first page), ST-101 wallet-billed and paused with
// products, orders and POS invoices, ST-103 on monthly invoices with one overdue, ST-102 without
// coordinates, and every store setting, which changes the stores' data. A store's orders tab lists
// its orders of the board (`orders`), which open there; store ST-1NN is seller SLR-1NN's, whose
// rows in `sellers` count the store's products and orders.
void installDemoAdminStoreRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                 std::shared_ptr<DemoAdminSellerBook> sellers, DemoAdminOrdersView orders);
// The delivery administration for admin@demo.kivo (demo_admin_delivery.cpp), over the orders'
// drivers and beside the approvals' decisions: 35 partners DLV-0011..0045 over every
// status (41 and 42 online, two over their cash limit, DLV-0044 blocked) with search, status filter,
// pages, block, unblock, delete, their details (41 and 42 with orders and documents) and wallet
// top-ups; the details of the pending applications DLV-401 (with a position) to 403; the fleet map
// of the three board drivers and the board's orders waiting for one; the pricing settings with
// four store overrides; and the Lucky Hour, whose commands change its status on the service's
// clock `now`.
void installDemoAdminDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, DemoAdminOrdersView orders,
                                    std::function<QDateTime()> now = {});
// The ride service for admin@demo.kivo (demo_admin_rides.cpp): twelve rides over every status and
// trip scope with counts that follow the search, the fleet figures, eight captains over every
// status with documents, reviews and rating breakdowns (one blocked by customers), the settings,
// invoices and payout requests; cancel, assign, captain status and captain edits keep changes.
void installDemoAdminRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The platform's accounts as the administration lists them (demo_admin_users.cpp): the demo
// sign-in accounts and twenty more (office staff and drivers, four delivery accounts in no office,
// a staff manager, a governorate administrator, a customer). Each entry is the row
// GET /api/admin/users sends plus "delivery_office_id" (null when in no office), which the list
// leaves out. Routes that change accounts change `users`, so every screen reads the same book.
struct DemoAdminUserBook {
  Json users = Json::array();
  Json* find(std::int64_t id);
};
// GET /api/admin/users for admin@demo.kivo over the book: "search" in name, e-mail and phone (any
// case), "role" one of the roles, "unassigned_delivery_office" only accounts in no office, "page"
// and "per_page" (15 by default) with the "pagination" block.
std::shared_ptr<DemoAdminUserBook> installDemoAdminUserRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The delivery offices for admin@demo.kivo (demo_admin_offices.cpp): three offices with search,
// create and edit, the first the demo office's record (Cairo Express: three staff and seven
// drivers, one awaiting approval, one paused, one suspended); the details of each with members,
// linked stores, orders, settlements and the wallet operations; adding, approving and removing
// members (over `users`), wallet top-ups and deductions, linking and unlinking the stores of
// `sellers` (which it tells which office each store is linked to); and every office's settlements
// with their open accounts, past close-outs and the close-out itself. Every change stays for the run.
// Marks the accounts of `users` that are members of the demo office's record as the office's, and
// those it no longer holds as in no office (demo_admin_offices.cpp).
void demoOfficeMarkAccounts(const DemoOfficeRecord& record, DemoAdminUserBook& users);
void installDemoAdminOfficeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users, std::shared_ptr<DemoAdminSellerBook> sellers);
// The administrator's money and inbox pages (demo_admin_finance.cpp): the revenue report for each
// period, twelve wallet top-ups over pages of 5 with search and status filter (pending ones with
// a receipt picture, one without an amount) whose mark-paid keeps its change, and nine contact
// messages over pages of 5 with search whose status changes stay.
void installDemoAdminFinanceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The delivery worker's money and account pages (demo_delivery_finance.cpp), for the demo
// delivery worker and the office driver, each with a wallet of their own: about twelve wallet
// movements over three statuses, top-up requests (a card request answers with a payment intent),
// two stores' due, remitted and confirmed cash with remitting, four feedbacks with replies, and
// the profile with payout details and two documents; and the office manager's profile.
void installDemoDeliveryFinanceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo office's daily settlements (demo_office_members.cpp), over the office's members: eight
// settlements over every status, one of the office driver's dated today; a driver's declaration
// to a manager or supervisor; the staff's steps, deductions and bulk confirmation. Its staff and
// drivers read them (a driver only their own), everybody else gets 403. It also keeps the office's
// members list (which the assign dialog offers) with each member's page and the staff's changes to
// memberships.
void installDemoOfficeMemberRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The office's deductions review (demo_office_deductions.cpp).
void installDemoOfficeDeductionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo office's tickets, settings, reviews and audit log (demo_office_support.cpp): twenty-five
// tickets over two pages in every status (some without subject or order, one escalated), the first
// with the customer's, the staff's and an internal message; replies, notes and status changes that
// stay (a closed ticket is not reopened), the open count the badge reads; the office's defaults
// with their change, eight reviews and a dozen audit entries. Other users get 403.
void installDemoOfficeSupportRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo delivery office of office@demo.kivo under /api/delivery-office (demo_delivery_office.cpp):
// the home page's figures, three alerts (one of a kind the client does not know) and seven orders
// waiting for a driver; the orders of the three status groups with their details (items, a review,
// the customer's position) and the stores' requests filter; assign (to the office's drivers),
// unassign, confirm and the driver-paid flag, whose changes stay.
// Other users get 403.
void installDemoDeliveryOfficeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// How the office's audit entries write an amount ("620.00") and a rate or a count without trailing
// zeros ("12.5"); demo_office_support.cpp.
std::string demoAuditAmount(double amount);
std::string demoAuditFigure(double value);
// Records a change of the office's pages in its audit log as the request's account made it (see
// DemoState::recordOfficeAudit); nothing when the log's routes are not installed.
void demoRecordOfficeAudit(const DemoState& state, const RecordedRequest& request, const char* action, const std::string& target,
                           Json orderId, const std::string& english, const std::string& arabic);
// What the office's routes answer anyone but the office's manager: 401 signed out, else 403 with
// the service's words; none for the manager.
std::optional<FakeResponse> demoOfficeManagerRefusal(const DemoState& state, const RecordedRequest& request);
// The demo office's linked stores (demo_office_stores.cpp): four stores with their commission
// arrangement, area rates, catalogues, product editing and uploads, and the commission invoice
// of the bakery with its history. Other users get 403.
void installDemoOfficeStoreRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// One order of the demo office: its row as the office's lists send it, and what its page adds.
// Every office page that lists an order lists this record of it.
struct DemoOfficeOrder {
  Json row;
  Json detail;
  bool invoiced = false;  // on a store's settled commission invoice already
};
// One store the demo office links: its row as both stores lists send it (its commission among
// it), and what the office keeps of it (delivery areas, catalogue, past settlements of its
// commission invoice and where the open one starts, "" for a store never settled). The invoice's
// orders are the record's delivered orders of the store in the open period.
struct DemoOfficeStore {
  Json row;
  Json zones = Json::array();
  Json cities = Json::array();
  Json products = Json::array();
  Json history = Json::array();
  std::string periodFrom;
};
// The demo delivery office of office@demo.kivo, Cairo Express (7): the one record of its settings,
// people, linked stores, orders, drivers' days and wallet operations that its own pages and the
// administration's office pages read and change alike.
struct DemoOfficeRecord {
  // The demo service's clock (DemoState::now), which the record's times go by.
  std::function<QDateTime()> now;
  // The administration's row of it ("id" "7", name, code, rates and defaults), which its settings
  // page shows too.
  Json office;
  // Each member as both members lists send it: "id", "user_id", "role", "status", "user" (the
  // account's "id", "name", "phone" and "email"), wallet, shift, commission and limits.
  Json members = Json::array();
  std::vector<DemoOfficeStore> stores;
  std::vector<DemoOfficeOrder> orders;
  // The drivers' days along the settlement chain, each naming the orders it counts by their ids
  // ("order_ids"); a close-out by the administration sets a day's "admin_settlement_id".
  Json settlements = Json::array();
  Json charging = Json::array();  // the wallet operations on its drivers, newest first
  std::int64_t nextMember = 81;
  int nextSettlement = 660;
  int nextStoreItem = 9000;

  std::string id() const { return office.value("id", std::string()); }
  Json* member(std::int64_t memberId);
  // The active or other membership of an account, or null.
  const Json* memberOfAccount(std::int64_t userId) const;
  DemoOfficeStore* store(std::int64_t sellerId);
  const DemoOfficeStore* store(std::int64_t sellerId) const;
  // The order whose id is `id`, or null.
  DemoOfficeOrder* order(const std::string& id);
  const DemoOfficeOrder* order(const std::string& id) const;
  // The members as they are shown: each account's own name and phone, and a delivery account's
  // wallet that of its own finance page.
  Json shownMembers(const DemoState& state) const;
  // A driver's day as the settlement lists send it: with the rows of the orders it counts.
  Json shownSettlement(const Json& day) const;
  // "now" on the record's clock moved by `seconds`, as the office's ISO times are written.
  std::string isoIn(qint64 seconds) const;
};
// Whether an office order row is delivered (its completed group: "delivered" or "completed").
bool demoOfficeOrderDelivered(const Json& row);
// The commission rate, in percent, that a linked store's card shows and its invoice charges: the
// seller commission (stored as a fraction of one, or as a percentage above 1), none while the
// commission is collected from the driver's wallet instead.
double demoOfficeStoreRate(const Json& storeRow);
// The record of `state`, seeded on first use (demo_delivery_office.cpp) from the parts below; every
// office route installs it, so the accounts' office memberships read as its members from the start.
DemoOfficeRecord& demoOfficeRecord(DemoState& state);
// A delivered order of a driver's day, delivered `minutesAgo` before now by `driver` (whose user id
// is `driverId`), as the record keeps it (demo_delivery_office.cpp).
DemoOfficeOrder demoOfficeDayOrder(const DemoOfficeRecord& record, int id, const char* store, const char* customer, const char* address,
                                   double total, double fee, const std::string& driver, const Json& driverId, qint64 minutesAgo);
// An order the office keeps as the administration's order page reads it (GET /api/admin/orders/{id}):
// its store, customer, total, driver, lines and times; the office is Cairo's.
Json demoOfficeOrderForAdministration(const DemoOfficeOrder& order);
// The record's parts, each seeded where its pages live: the stores (demo_office_stores.cpp), the
// drivers' days and the wallet operations (demo_office_members.cpp).
void demoSeedOfficeStores(DemoOfficeRecord& record);
void demoSeedOfficeDays(DemoOfficeRecord& record);
// A member of the record for the account `user` ("id", "name", "phone", "email").
Json demoOfficeNewMember(std::int64_t id, const Json& user, const std::string& role, const std::string& status);
// The office membership the signed-in account of `member` reads about itself (GET /api/user's
// "delivery_office_context"): the office's name, and the membership's role, status and commission;
// a removed member is in the office no more.
void demoOfficeShareMembership(DemoState& state, const DemoOfficeRecord& record, const Json& member, bool removed = false);
// Moves the wallet of `member` by `amount` (negative takes from it) and heads the record's wallet
// operations with it, done by `actor` ("name", "email", "role"): a delivery account's own wallet when it
// has one. Gives the balance after.
double demoOfficeMoveWallet(DemoState& state, DemoOfficeRecord& record, Json& member, double amount, const std::string& reason,
                            const std::string& notes, const Json& actor);
// What the delivery worker's home reads of the orders of demo_delivery.cpp: the offered rows as
// the list sends them, whether an order is under way, and every order the lists hold, each its
// row with its "timeline" and the "trip_km" from the store to the customer.
struct DemoDeliveryOrdersView {
  std::function<Json()> offeredRows;
  std::function<bool()> hasActiveOrder;
  std::function<Json()> orders;
};
// The seller id of a store the demo's orders come from, by its name (the delivery office's linked
// stores, the others it delivers for, the demo seller's store); 0 for another name.
std::int64_t demoStoreSellerId(const std::string& store);
// The demo delivery worker's home under /api/delivery (demo_delivery_home.cpp), installed with the
// orders, for the office driver too: the dashboard of an online worker with the month's figures,
// the shift, performance, six months of operations and the offered orders, each one's availability
// switch and breaks that stick, and the recorded path of the order on its way to the customer.
void installDemoDeliveryHomeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   DemoDeliveryOrdersView orders);
// The notifications a staff account starts with, newest first, as {id, title, message, url,
// minutes_ago, read}; an empty list for any other account.
Json demoStaffNotificationSeeds(const QString& email);

}  // namespace kivo::test
