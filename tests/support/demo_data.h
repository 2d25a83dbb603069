#pragma once

#include "core/utils/json.h"
#include "support/fake_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kivo::test {

class FakeService;
struct RecordedRequest;
struct DemoOfficeRecord;
struct DemoAdminLists;

inline constexpr char kDemoPassword[] = "demo1234";
inline constexpr char kDemoCustomerEmail[] = "customer@demo.kivo";
inline constexpr char kDemoSellerEmail[] = "seller@demo.kivo";
inline constexpr char kDemoSessionCookie[] = "brevant_kivo_session";

struct DemoAccount {
  QString email;
  QString password;
  Json user;  // the body of GET /user for this account
};

// What the demo routes remember between requests: cookie sessions with their CSRF tokens and
// the bearer tokens handed out at sign-in.
class DemoState {
public:
  DemoState();

  const std::vector<DemoAccount>& accounts() const { return m_accounts; }
  void addAccount(DemoAccount account) { m_accounts.push_back(std::move(account)); }
  void setPassword(const QString& email, const QString& password) {
    for (DemoAccount& account : m_accounts) {
      if (account.email == email) account.password = password;
    }
  }
  // Changes a field of the body GET /user answers for the account.
  void setUserField(const QString& email, const char* key, Json value) {
    for (DemoAccount& account : m_accounts) {
      if (account.email == email) account.user[key] = std::move(value);
    }
  }
  const DemoAccount* accountFor(const QString& email, const QString& password) const;
  // The demo captain's record as the captain profile reads it (null until the captain routes
  // are installed); the vehicle edit changes it.
  Json captainProfile;
  // The demo captain's standing as the administration's record of captain 501 reads it: "is_online",
  // "rating_avg", "rating_count", "completed_trips_count" and "unpaid_commission_due", from the
  // captain's own pages (set by the captain routes, demo_captain.cpp).
  std::function<Json()> captainStanding;
  // The account whose live bearer token the request carries, or nullptr.
  const DemoAccount* signedInAccount(const RecordedRequest& request) const;
  // The user object of that account, for routes that change what GET /api/user reports.
  Json* signedInUser(const RecordedRequest& request);
  QByteArray bearerToken(const RecordedRequest& request) const;  // empty when none
  QByteArray issueToken(const DemoAccount& account);
  void revokeToken(const QByteArray& token);

  // The session the request's cookie names, or a new one; returns its id.
  QByteArray sessionFor(const RecordedRequest& request);
  QByteArray csrfToken(const QByteArray& sessionId) const;
  // Browser-style writes (those carrying Origin or Referer) must echo their session's token.
  bool csrfAccepted(const RecordedRequest& request) const;

  // The demo customer's orders, newest first, each the object GET /api/orders/{id} answers with
  // (what `CustomerOrderDetails` reads). The orders routes seed, list and change them; the
  // checkout adds the orders it places.
  Json& customerOrders() { return m_customerOrders; }
  // Orders a staff account placed as a customer, by account e-mail, each as the orders list
  // carries it: the customer orders list and the profile's figures serve these to that account
  // in place of the demo customer's (demo_admin_people.cpp seeds the administrator's three).
  QHash<QString, Json>& ownCustomerOrders() { return m_ownCustomerOrders; }

  // What a customer saved through the profile form, by account e-mail (demo_account.cpp); the
  // checkout sends the saved phone with its orders.
  struct CustomerProfile {
    QString phone;          // empty until one is saved
    QByteArray avatar;      // the uploaded picture, empty until one is sent
    QString avatarType;     // its content type
    int avatarVersion = 0;  // counts uploads, so every new picture has an address of its own
  };
  QHash<QString, CustomerProfile>& customerProfiles() { return m_customerProfiles; }

  // A customer's money, by account e-mail, seeded on first use: the wallet with its movements and
  // the reward points with their history, each newest first. The wallet, rewards, profile, rides
  // and checkout routes all read and change this one record, so what one page spends or earns
  // shows on every other.
  struct CustomerMoney {
    double walletBalance = 0;
    Json walletMovements = Json::array();  // as GET /api/customer/wallet lists them
    qint64 points = 0;
    Json pointsHistory = Json::array();  // as GET /api/customer/rewards lists them
    // A wallet movement (a negative amount takes from the wallet, described in both languages) and
    // a points movement, each changing the balance and heading its list.
    void moveWallet(double amount, const char* type, const std::string& description, const std::string& arabicDescription,
                    const QDateTime& at);
    void movePoints(qint64 change, const char* type, const std::string& description);
  };
  // The account's money, after the rides routes have settled what ended meanwhile on their clock
  // (a ride completed since the last request pays and earns now, not when its page next asks).
  CustomerMoney& customerMoney(const QString& email);
  std::function<void(const QString& email)> settleCustomerRides;  // set by the rides routes

  // The demo service's clock: the time the rides and the money routes go by.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

  // The demo seller's catalogue, each product as GET /api/seller/products lists it (with its
  // description), seeded by demoSellerCatalogue() on first use; the seller routes read and change it.
  Json& sellerProducts();
  // The demo seller's monthly point-of-sale invoices, newest first (demo_seller_pos.cpp keeps them).
  Json& sellerPosInvoices();
  // The demo store's customer reviews, newest first, as the ratings page lists them (seeded on
  // first use, demo_seller_insights.cpp); the home page's rating is theirs.
  Json& sellerReviews();
  // The demo store's orders as its order page reads them, the board's and the archive's, newest
  // first (set by demo_seller_board.cpp): the ratings, the customers' pages, the returns and the
  // drivers' cash name these orders.
  std::function<Json()> sellerOrders;
  // The demo store's order board as GET /api/seller/orders lists it, newest first (set by
  // demo_seller_board.cpp): the orders the home counts.
  std::function<Json()> sellerBoardOrders;

  // The signed-in customer's personal cart as GET /api/customer/cart answers it, and emptying it
  // (the storefront routes provide both; the checkout places its orders from them).
  std::function<Json(const DemoAccount& account)> customerCart;
  std::function<void(const DemoAccount& account)> emptyCustomerCart;

  // The steps of a ride, POST /api/customer/rides/{id}/<step>: the customer's (cancel,
  // change-vehicle, change-captain, confirm-captain, rate; demo_customer_rides.cpp sets it) and the
  // captain's (captain-start, captain-location, captain-complete; demo_captain.cpp), which share
  // the folder that routeDemoRideSteps serves. Held by the state, each holds it only weakly.
  std::function<FakeResponse(const RecordedRequest& request)> customerRideStep;
  std::function<FakeResponse(const RecordedRequest& request)> captainRideStep;
  bool rideStepsRouted = false;

  // A delivery account's money as its finance page reads it ("summary" of GET /api/delivery/finance)
  // with its profile's "rating_avg"; none for another account. The delivery home's figures are
  // these (demo_delivery_finance.cpp sets it).
  std::function<std::optional<Json>(const QString& email)> deliveryMoney;
  // Moves a delivery account's wallet by `amount` (negative takes from it) with a movement of that
  // description, as the administration's wallet operations do; false for an account without one.
  std::function<bool(const QString& email, double amount, const char* description)> moveDeliveryWallet;
  // The delivery worker's orders as their list sends them (set by demo_delivery.cpp): the orders the
  // finance page's movements and cash name.
  std::function<Json()> deliveryOrderRows;
  // A delivery account delivered the order of this row: its fee (less the platform's commission)
  // is a movement of the account's wallet and the cash it collected is owed to the store, or to
  // the office for an office driver (set by demo_delivery_finance.cpp).
  std::function<void(const QString& email, const Json& order)> deliveryDelivered;

  // Heads the demo office's audit log with a change the office's staff made (demo_office_support.cpp
  // sets it): its action code, who made it, whom or what it concerns, the order it touched (null
  // for none) and what it did, in English and in Arabic. Every change of the office's pages records
  // one.
  std::function<void(const char* action, const DemoAccount& actor, const std::string& target, Json orderId,
                     const std::string& english, const std::string& arabic)>
      recordOfficeAudit;

  // Heads the administration's activity log with a change an administrator made
  // (demo_admin_approvals.cpp sets it): the log's entry without its id, actor and time ("action",
  // "entity_type", "entity_id", "entity_label", "summary" in English, "summary_ar" and "details").
  // Every change of the administration's pages records one.
  std::function<void(const DemoAccount& actor, Json entry)> recordAdminAudit;

  // The platform's orders as the administration's orders board keeps them, in full, newest first
  // (set by demo_admin_orders.cpp): the ratings page lists those the customers rated.
  std::function<Json()> administrationOrders;
  // The administration's page (GET /api/admin/orders/{id}) of an order that another page of the
  // administration lists and the orders board does not hold: a delivery office's order, one of a
  // customer's history, one of a governorate's oversight. Each source reads the record that its
  // page lists and answers for its own orders only, none for another id.
  std::vector<std::function<std::optional<Json>(const QString& id)>> administrationOrderPages;

  // The demo delivery office's one record, which demoOfficeRecord() seeds on first use
  // (demo_dashboard.h): the office's pages and the administration's read and change it.
  std::shared_ptr<DemoOfficeRecord> officeRecord;
  // What the administration's lists hold, which its home, reports and oversight count
  // (demoAdminLists(), demo_dashboard.h).
  std::shared_ptr<DemoAdminLists> adminLists;

  // Approving an application of the approvals makes its seller one of the Sellers list, its
  // courier one of the delivery partners (set by the sellers', respectively the partners' routes;
  // the application's row of the approvals list).
  std::function<void(const Json& application)> admitSeller;
  std::function<void(const Json& application)> admitDeliveryPartner;

  // The demo customer's support tickets as the customer's routes keep them (newest first, each
  // with its "messages"), seeded on first use; the customer-service desk reads and answers them
  // (demo_support_tickets.cpp sets it).
  std::function<std::vector<Json>*()> customerSupportTickets;

private:
  std::vector<DemoAccount> m_accounts;
  QHash<QByteArray, QString> m_tokens;       // bearer token -> account e-mail
  QHash<QByteArray, QByteArray> m_sessions;  // session id -> CSRF token
  int m_nextTokenId = 1;
  Json m_customerOrders = Json::array();
  QHash<QString, Json> m_ownCustomerOrders;
  Json m_sellerProducts;
  Json m_sellerPosInvoices;
  Json m_sellerReviews;
  QHash<QString, CustomerProfile> m_customerProfiles;
  QHash<QString, CustomerMoney> m_customerMoney;
  bool m_settlingRides = false;
};

// Serves POST /api/customer/rides/* once for `state`, handing each step to the captain's steps
// (those named "captain-...") or to the customer's; a step without its kind installed is 404.
void routeDemoRideSteps(FakeService& service, const std::shared_ptr<DemoState>& state);

// Every demo area below, over one shared state. A route that two areas register throws a
// std::logic_error naming it (routes registered after the installation replace as usual). The
// rides, the captain's day and the money they move go by `now` (the system clock when empty).
void installDemoData(FakeService& service, std::function<QDateTime()> now = {});

// GET /sanctum/csrf-cookie at the backend base.
void installDemoSessionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// POST /api/auth/login, GET /api/user, POST /api/auth/logout.
void installDemoAuthRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// GET /api/app/version-check.
void installDemoAppRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The storefront: the catalogue under /api/catalog and /api/products, and the signed-in
// customer's cart, favourites and group-order rooms (demo_storefront.cpp).
// The service's answer to a request without a signed-in account.
FakeResponse demoUnauthenticated();
// A field of a form or JSON body, trimmed: a multipart part's text, else the JSON value (a text
// as it is, anything else in its JSON form); "" when absent.
QString demoFormField(const RecordedRequest& request, const char* name);
// Whether the request asks for Arabic ("accept-language" ar): the texts the service writes for
// the client to show as they come follow it.
bool demoAnswersInArabic(const RecordedRequest& request);

// A wallet top-up request as the demo reads it: a refused amount or method, or a card top-up
// (a payment intent named `intentPrefix` and the next number), ends with `answer`; a transfer
// gives its amount and the description its movement carries.
struct DemoTopupRequest {
  std::optional<FakeResponse> answer;
  double amount = 0;
  const char* description = "";
};
DemoTopupRequest readDemoTopupRequest(const RecordedRequest& request, const std::string& intentPrefix, int& nextIntent);

// The bundle discount, applied deals and both kinds of suggestion of a demo cart with these
// products (demo_cart.cpp).
Json demoCartExtras(const std::vector<qint64>& productIds, double subtotal);

void installDemoStorefrontRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The signed-in customer's delivery addresses, GET and POST /api/addresses, kept for the run; and
// GET /reverse, a reverse geocoder in the first public geocoder's form that answers with Cairo
// streets (demo_addresses.cpp).
void installDemoAddressRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);

// The checkout preview of the cart and order placement (demo_checkout.cpp).
void installDemoCheckoutRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);

// The notifications of the demo customer and the demo seller (about 25 each, a new unread order
// notification for the seller every two minutes): list, unread count, read, read-all, delete
// (demo_notifications.cpp).
void installDemoNotificationRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   std::function<QDateTime()> now = {});
// The demo customer's orders under /api/customer/orders (list, details, reviews, tracking, the
// order actions), over DemoState::customerOrders() (demo_customer_orders.cpp); a ticket about an
// order is the support tickets' (demo_support_tickets.cpp).
void installDemoCustomerOrderRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's order board (demo_seller_board.cpp): beside the orders above, orders in every
// lane (pickup and delivery, one out for delivery with both positions, a note, a deposit receipt,
// a store alert message, one awaiting payment, one waiting for a platform driver), three store
// drivers (one busy, one free, one inactive) added and removed for the run, one order's detail,
// the delivery operations over the board's delivery orders, two drivers' cash remittances in the
// store's settlement mode with their confirmation, and the status, driver, nearby-driver and cash
// endpoints, whose changes stay.
void installDemoSellerBoardRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::function<QDateTime()> now = {});
// The demo seller's catalogue as first seeded: the board's dishes with option groups (single and
// multiple choice, delta and absolute prices), SKUs, stock, alert thresholds, categories and
// sections, then about 100 plain grocery products without a section (demo_seller_pos.cpp).
Json demoSellerCatalogue();
// The demo seller's products at or below their alert threshold, as the inventory alerts list them
// (demo_seller_offers.cpp).
Json demoSellerLowStock(DemoState& state);
// The profile's point-of-sale policy ("pos" of GET /api/seller-profiles/me) over the invoices kept.
Json demoSellerPosPolicy(DemoState& state);
// The point of sale of the demo seller: GET /api/seller/products (paged, with availability,
// search and category), GET /api/seller/products/{id} with its description, GET
// /api/seller/pos/invoices and POST /api/seller/pos/monthly-summary (demo_seller_pos.cpp).
void installDemoSellerPosRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's catalogue editing (demo_seller_catalogue.cpp): pictures and order counts on a
// few products, the store's categories (GET, POST), product create, full update and delete (a
// product with orders is refused with "error": "PRODUCT_IN_ORDERS"), picture uploads kept and
// served under /storage/demo/uploads/ for the run, a picture lookup by SKU that knows the dishes'
// SKUs, and two option templates with create, update and delete. Installed after the point-of-sale
// and printing routes, whose partial product updates it keeps.
void installDemoSellerCatalogueRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's catalogue tools (demo_seller_catalogue_tools.cpp): 60 grocery suggestions over
// pages of 24 (three already added) and their import, the bulk edit's batch save, the import's
// bulk create-or-update by SKU or name, three pairs of duplicates and their merge, and a picture
// lookup by SKU that completes on its third poll with /storage/demo pictures, and its apply.
void installDemoSellerCatalogueToolRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's low stock and offers (demo_seller_offers.cpp): GET /api/seller/inventory-alerts
// worked out from the catalogue (stock at or below the alert threshold, which is "min"), paged,
// with a few groceries run low; and eight promotions over the pages of six (every template, one
// with a picture, one paused, one of an unknown type), each with its stored "payload", with
// create, update (PUT or PATCH), the on/off switch (PATCH {active}) and delete kept for the run.
void installDemoSellerStockAndOfferRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo customer's 25 support tickets with their conversations: list, page, reply, creation
// and delete, which tickets about an order refuse with 405 (demo_support_tickets.cpp).
void installDemoSupportTicketRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The customer-service desk of support@demo.kivo under /api/customer-service (demo_customer_service.cpp):
// figures and activity, the demo customer's tickets with desk-only top-up tickets, replies that
// reach the customer, notes, status, assignment, agents (one id twice), and wallet top-ups, one
// pending InstaPay and one that answers 404, with receipts under /api/files/. Installed after the
// customer's support tickets; "/admin/tickets" reads the same desk for admin@demo.kivo.
void installDemoCustomerServiceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// What the desk's home and tickets read of its customers and orders: the customer that a new
// ticket names by e-mail (any case), in the desk's detail shape, or none; how many customers the
// list holds; and every order the desk holds, newest first.
struct DemoDeskBook {
  std::function<std::optional<Json>(const QString& email)> customerByEmail;
  std::function<std::size_t()> customerCount;
  std::function<std::vector<Json>()> orders;
};
// The desk's 25 customers (block, password, phone) and their orders, its own 30 and the demo
// customer's (list with search and the delivered filter, detail, InstaPay confirmation, delivery
// reset), demo_customer_service_accounts.cpp; installed by installDemoCustomerServiceRoutes.
DemoDeskBook installDemoCustomerServiceAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's profile for the receipts and printing: store name, logo and the
// point-of-sale printer configuration on the demo queues "Front" and "Kitchen", which
// PUT /api/seller-profiles/me replaces (with the store's open state, read back by
// GET /api/seller/dashboard with the home page's figures and latest orders), the wallet below its
// allowed minimum; product sections by PATCH /api/seller/products/move-section on the shared
// catalogue, whose PUT /api/seller/products/{id} sets one product's (demo_seller_printing.cpp).
void installDemoSellerPrintingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo store's money (demo_seller_money.cpp): GET /api/seller/finance with the wallet of the
// profile (-620 against a minimum of -500) and its transactions, and the top-up requests (a card
// request answers with a "stripe" object; a transfer request adds a pending top-up for the run).
void installDemoSellerMoneyRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo store's staff under /api/seller/staff (demo_seller_staff.cpp): three members, one of
// them suspended; every change stays for the run.
void installDemoSellerStaffRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo customer's profile (GET /api/customer/profile, POST and DELETE /api/profile/me, the
// uploaded avatar), rewards, wallet with top-up requests and password change (demo_account.cpp).
void installDemoAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The applications to deliver and to open a store, POST /api/customer/apply/delivery and
// /api/customer/apply/seller: the phone "01000000000" is refused (422), any other application
// leaves the signed-in user with a pending application of that kind (demo_applications.cpp).
void installDemoApplicationRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The captain sign-up (demo_rides.cpp): the signed-in user's captain
// profile, POST /api/customer/rides/upload-image ({"path": …}, the bytes served back under
// /storage/captains/) and POST /api/customer/rides/captain-register, after which the profile
// answers "pending" with the record and the user's captain status is "pending".
void installDemoRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The customer's rides (demo_customer_rides.cpp): the status with the tariff and a surge from
// 16:00 to 20:00 Cairo time, POST /api/customer/rides/estimate (KIVO20 takes 20%, at most 20),
// POST /api/customer/rides/request (now, or later from 15 minutes ahead) and GET
// /api/customer/rides/active, whose ride takes its next step every 20 s on `now` until completed.
void installDemoCustomerRideRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   std::function<QDateTime()> now = {});
// The developer company's profile for the company page: GET /api/app/company-info and the older
// GET /api/app/contact-info (demo_public_pages.cpp).
void installDemoPublicPageRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's delivery requests desk (demo_seller_delivery.cpp): two active requests (one
// waiting, one with its driver), forty delivered ones over the last days and one cancelled, listed
// by scope and paged, the Delivered filter by creation date and time, creation (one request per
// idempotency key), cancel and the driver-paid flag; five zones of the three kinds (one switched
// off) with add, edit, switch and delete; the cities with Sadat City in both languages. Installed
// after the dashboard routes, whose open count of requests it replaces by the active ones kept.
void installDemoSellerDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo store's activity log (demo_seller_activity.cpp): twenty-two entries of every kind,
// filtered by action group, actor and search text, eight to a page.
void installDemoSellerActivityRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo store's customer reports (demo_seller_insights.cpp): twelve ratings over pages of six
// with the distribution and the replies sent, saved replies kept for the run, six customers with
// their orders, pages of staff activity, stock movements and returns, three offers' figures and the
// store drivers' performance.
void installDemoSellerInsightRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo store's rating over every review it holds: "avg" to one decimal, "total" and the
// "distribution" of the stars in percent, five stars first (demo_seller_insights.cpp).
Json demoSellerRatingSummary(DemoState& state);
// The demo store's week of opening hours with two exceptions (demo_seller_schedules.cpp); the saved
// week and the added exceptions stay for the run.
void installDemoSellerScheduleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state);
// The demo seller's generated orders at `elapsedSeconds` after the start (newest first), which the
// order board serves among its own: a new pending order every two minutes, so the order alerts and
// the background notifier have something to announce; the older active ones are on their way
// (confirmed, preparing, out for delivery...).
Json demoSellerOrdersAt(qint64 elapsedSeconds, const QDateTime& start);
// The id of the demo seller's `n`-th generated order (the first is 1).
qint64 demoSellerGeneratedOrderId(qint64 n);
// The demo seller's board's own orders in every lane, newest first, placed minutes before `start`.
Json demoBoardOrders(const QDateTime& start);
// Its past orders of the last months, from the app and from the shop's point of sale, newest first.
Json demoArchiveOrders(const QDateTime& start);

}  // namespace kivo::test
