/*
 * Turns each delivery-office operation into a single HTTP request and, where the caller needs data
 * back, reads the reply into typed payloads. A call builds its path from a literal or through the
 * officePath helpers, fills a JSON body, query or multipart form, and awaits the client held in
 * m_http. Read operations pass the reply to a payload's fromJson or pick a named record, list or
 * page out of it, while the void operations drop the reply. Nothing here catches an exception, so
 * whatever the client throws reaches the awaiting caller. The methods do not call one another and
 * share only the client pointer, so this class imposes no order of calls.
 */
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "features/customer/data/picked_file_part.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/delivery_office_json_read.h"

#include <chrono>

using namespace std::chrono_literals;

namespace kivo {

using seller_portal::idSegment;
using seller_portal::putTrimmed;
using seller_portal::textArray;
using seller_portal::utf8;

namespace {

// Joins the office prefix, a collection, an id and optionally an action: "members", "42" and
// "approve" give /delivery-office/members/42/approve, and without an action the path ends at the
// id. Only the id passes through idSegment. The collection and the action are appended as they
// stand, so they must be plain literals that already suit a URL.
QString officePath(const char* collection, const QString& id, const char* action = nullptr) {
  QString path = QStringLiteral("/delivery-office/") + QLatin1String(collection) + QLatin1Char('/') + idSegment(id);
  if (action) path += QLatin1Char('/') + QLatin1String(action);
  return path;
}

// `rest` is appended raw, which lets a caller pass several segments such as "products/images". For
// the same reason a caller-supplied id must not go in through it; append that separately through
// idSegment, as officeZonePath does.
QString officeStorePath(const QString& sellerId, const char* rest) {
  return officePath("stores", sellerId) + QLatin1Char('/') + QLatin1String(rest);
}

// Store "7" and zone "3" give /delivery-office/stores/7/delivery-zones/3, with each id going
// through idSegment on its own.
QString officeZonePath(const QString& sellerId, const QString& zoneId) {
  return officeStorePath(sellerId, "delivery-zones") + QLatin1Char('/') + idSegment(zoneId);
}

// T cannot be deduced from the arguments, so each caller names the row type explicitly, together
// with the key that holds the list in the reply.
template <typename T>
std::vector<T> officeRecordList(const Json& data, std::string_view key) {
  return office_json::records<T>(office_json::asMap(data), key);
}

// The single-record counterpart of officeRecordList, for replies that wrap one object under a key
// such as "zone" or "ticket".
template <typename T>
T officeRecord(const Json& data, std::string_view key) {
  return office_json::record<T>(office_json::asMap(data), key);
}

// An absent value becomes an explicit JSON null, so the key stays in the body. The test is on the
// optional and not on the number, so a present 0 is sent as 0 and not as null.
Json officeNumberOrNull(const std::optional<double>& value) { return value ? Json(*value) : Json(); }

// Starting from Json::array() matters for an empty list: it then serialises as [], where a
// default-constructed Json would be null.
Json officeOptionGroupsJson(const std::vector<ProductOptionGroup>& groups) {
  Json array = Json::array();
  for (const ProductOptionGroup& group : groups) array.push_back(group.toJson());
  return array;
}

// Saving products waits as long as the seller's own catalogue does.
RequestOptions officeProductSaveOptions() {
  // Three minutes in each direction, used by both createStoreProduct and updateStoreProduct. The
  // image upload sets its own, longer limits.
  RequestOptions options;
  options.sendTimeout = 180s;
  options.receiveTimeout = 180s;
  return options;
}

}  // namespace

// ---- Office and members -------------------------------------------------------------------------

QCoro::Task<DeliveryOfficeContextPayload> DeliveryOfficeRepository::fetchMe() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/me"));
  co_return DeliveryOfficeContextPayload::fromJson(response.data);
}

QCoro::Task<DeliveryOfficeDashboardPayload> DeliveryOfficeRepository::fetchDashboard() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/dashboard"));
  co_return DeliveryOfficeDashboardPayload::fromJson(response.data);
}

QCoro::Task<std::vector<DeliveryOfficeMember>> DeliveryOfficeRepository::fetchMembers() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/members"));
  co_return officeRecordList<DeliveryOfficeMember>(response.data, "members");
}

QCoro::Task<DeliveryOfficeMemberDetailsPayload> DeliveryOfficeRepository::fetchMemberDetails(QString memberId) {
  const HttpResponse response = co_await m_http->get(officePath("members", memberId));
  co_return DeliveryOfficeMemberDetailsPayload::fromJson(response.data);
}

// Role and status are sent exactly as given. The commission rate and the order cap arrive as typed
// text and each take one of three forms: null when blank, a JSON number when the text parses, and
// otherwise the text itself. A cap of " 5 " is trimmed to "5" and sent as the number 5, while
// "five" goes out as the string "five".
QCoro::Task<void> DeliveryOfficeRepository::updateMember(QString memberId, QString role, QString status, QString shiftStart,
                                                         QString shiftEnd, QString commissionRate, QString maxActiveOrders,
                                                         QString notes) {
  Json body = Json::object();
  body["role"] = utf8(role);
  body["status"] = utf8(status);
  putTrimmed(body, "shift_start", shiftStart);
  putTrimmed(body, "shift_end", shiftEnd);
  // The blank test has to come first: without it an emptied field would reach the parser and could
  // fall through to the text branch, sending an empty string in place of null.
  if (commissionRate.trimmed().isEmpty()) {
    body["commission_rate"] = nullptr;
  } else if (const auto rate = json::parseDecimalNumber(commissionRate)) {
    body["commission_rate"] = *rate;
  } else {
    body["commission_rate"] = utf8(commissionRate);  // the service decides what a typed "12,5" means
  }
  // The cap is trimmed once up front, so the blank test, the parser and the text fallback all see
  // the same value. The commission rate above is handed on untrimmed.
  const QString cap = maxActiveOrders.trimmed();
  if (cap.isEmpty()) {
    body["max_active_orders"] = nullptr;
  } else if (const auto count = json::parseDecimalInteger(cap)) {
    body["max_active_orders"] = *count;
  } else {
    body["max_active_orders"] = utf8(cap);
  }
  const QString trimmedNotes = notes.trimmed();
  // The key is present even for blank notes, carrying null. Both branches are spelled as Json
  // because the conditional operator needs a common type.
  body["notes"] = trimmedNotes.isEmpty() ? Json() : Json(utf8(trimmedNotes));
  co_await m_http->put(officePath("members", memberId), std::move(body));
}

// Approving and rejecting are POST actions below the member's path and send no body; removeMember
// instead issues a DELETE on the member itself.
QCoro::Task<void> DeliveryOfficeRepository::approveMember(QString memberId) {
  co_await m_http->post(officePath("members", memberId, "approve"));
}

QCoro::Task<void> DeliveryOfficeRepository::rejectMember(QString memberId) {
  co_await m_http->post(officePath("members", memberId, "reject"));
}

QCoro::Task<void> DeliveryOfficeRepository::removeMember(QString memberId) { co_await m_http->del(officePath("members", memberId)); }

// The amount and the action go out as given, with no check on sign or spelling. A note that is not
// blank is written twice, under "notes" and under "reason", so both keys have to be kept in step.
// A blank one adds neither.
QCoro::Task<void> DeliveryOfficeRepository::topupMemberWallet(QString memberId, QString action, double amount, QString note) {
  Json body = Json::object();
  body["amount"] = amount;
  body["action"] = utf8(action);
  if (const QString trimmed = note.trimmed(); !trimmed.isEmpty()) {
    body["notes"] = utf8(trimmed);
    body["reason"] = utf8(trimmed);
  }
  co_await m_http->post(officePath("members", memberId, "topup-wallet"), std::move(body));
}

// Sends the wanted state and does not flip the current one, so repeating a call with the same
// `paused` sends the same request. toggleDriverPaidStore works likewise.
QCoro::Task<void> DeliveryOfficeRepository::toggleMemberOrderIntake(QString memberId, bool paused) {
  Json body = Json::object();
  body["paused"] = paused;
  co_await m_http->post(officePath("members", memberId, "order-intake"), std::move(body));
}

// ---- Orders ---------------------------------------------------------------------------------------

QCoro::Task<std::vector<DeliveryOfficeOrderRow>> DeliveryOfficeRepository::fetchOrders(QString statusGroup, QString source) {
  // The two filters are independent, and a blank one is left out of the query altogether, so blank
  // arguments for both request the unfiltered endpoint.
  RequestOptions options;
  if (const QString trimmed = statusGroup.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("status_group"), trimmed);
  if (const QString trimmed = source.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("source"), trimmed);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/orders"), std::move(options));
  co_return officeRecordList<DeliveryOfficeOrderRow>(response.data, "orders");
}

QCoro::Task<DeliveryOfficeOrderDetailsPayload> DeliveryOfficeRepository::fetchOrderDetails(QString orderId) {
  const HttpResponse response = co_await m_http->get(officePath("orders", orderId));
  co_return DeliveryOfficeOrderDetailsPayload::fromJson(response.data);
}

// The order is named in the path and the driver in the body, as "delivery_id". Without a fee the
// key is left out, whereas a fee of 0 is still sent, because the test is on the optional.
QCoro::Task<void> DeliveryOfficeRepository::assignOrder(QString orderId, QString driverUserId, std::optional<double> deliveryFee,
                                                        QString notes) {
  Json body = Json::object();
  body["delivery_id"] = seller_json::bodyId(driverUserId);
  if (deliveryFee) body["delivery_fee"] = *deliveryFee;
  putTrimmed(body, "notes", notes);
  co_await m_http->post(officePath("orders", orderId, "assign"), std::move(body));
}

QCoro::Task<void> DeliveryOfficeRepository::unassignOrder(QString orderId, QString reason) {
  Json body = Json::object();
  putTrimmed(body, "reason", reason);
  co_await m_http->post(officePath("orders", orderId, "unassign"), std::move(body));
}

QCoro::Task<void> DeliveryOfficeRepository::confirmOrder(QString orderId, std::int64_t prepMinutes) {
  Json body = Json::object();
  body["prep_minutes"] = prepMinutes;
  co_await m_http->post(officePath("orders", orderId, "confirm"), std::move(body));
}

QCoro::Task<void> DeliveryOfficeRepository::toggleDriverPaidStore(QString orderId, bool paid) {
  Json body = Json::object();
  body["driver_paid_store"] = paid;
  co_await m_http->post(officePath("orders", orderId, "driver-paid"), std::move(body));
}

// ---- Settlements and remittances ------------------------------------------------------------------

QCoro::Task<std::vector<DeliveryOfficeSettlement>> DeliveryOfficeRepository::fetchSettlements() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/settlements"));
  co_return officeRecordList<DeliveryOfficeSettlement>(response.data, "settlements");
}

namespace {

// A blank id leaves the key out entirely, so no empty id is ever sent for a person. Otherwise the
// trimmed text goes through bodyId: " 42 " is handed over as "42". Both settlement forms below
// rely on this for their optional people.
void putPersonId(Json& body, const char* key, const QString& id) {
  if (const QString trimmed = id.trimmed(); !trimmed.isEmpty()) body[key] = seller_json::bodyId(trimmed);
}

}  // namespace

// Either person may be blank and is then omitted, and the same goes for an absent actual amount.
// The date is passed on as the caller wrote it, without trimming or reformatting, so the caller
// must already have it in the form the service expects.
QCoro::Task<void> DeliveryOfficeRepository::submitSettlement(QString settlementDate, std::optional<double> actualAmount,
                                                             QString differenceReason, QString notes, QString deliveryId,
                                                             QString receiverUserId) {
  Json body = Json::object();
  body["settlement_date"] = utf8(settlementDate);
  putPersonId(body, "delivery_id", deliveryId);
  putPersonId(body, "receiver_user_id", receiverUserId);
  if (actualAmount) body["actual_amount"] = *actualAmount;
  putTrimmed(body, "difference_reason", differenceReason);
  putTrimmed(body, "notes", notes);
  co_await m_http->post(QStringLiteral("/delivery-office/settlements/submit"), std::move(body));
}

// Differs from submitSettlement in that the amount is required and therefore always in the body,
// zero included, and there is no receiver. The driver's id travels under the same "delivery_id"
// key.
QCoro::Task<void> DeliveryOfficeRepository::declareSettlement(QString driverUserId, QString settlementDate, double actualAmount,
                                                              QString differenceReason, QString notes) {
  Json body = Json::object();
  body["settlement_date"] = utf8(settlementDate);
  putPersonId(body, "delivery_id", driverUserId);
  body["actual_amount"] = actualAmount;
  putTrimmed(body, "difference_reason", differenceReason);
  putTrimmed(body, "notes", notes);
  co_await m_http->post(QStringLiteral("/delivery-office/settlements/declare"), std::move(body));
}

// This step and the two after it each post to their own action on one settlement, without a body.
// No order between them is enforced here; a step taken at the wrong moment is for the service to
// judge.
QCoro::Task<void> DeliveryOfficeRepository::supervisorConfirmSettlement(QString settlementId) {
  co_await m_http->post(officePath("settlements", settlementId, "supervisor-confirm"));
}

QCoro::Task<void> DeliveryOfficeRepository::submitSettlementToManager(QString settlementId) {
  co_await m_http->post(officePath("settlements", settlementId, "submit-to-manager"));
}

QCoro::Task<void> DeliveryOfficeRepository::confirmSettlement(QString settlementId) {
  co_await m_http->post(officePath("settlements", settlementId, "confirm"));
}

// Ids keep their order and any duplicates, and each is converted by bodyId. An empty list still
// sends a request, with "settlement_ids" as [], so a caller that wants no request must check
// first.
QCoro::Task<void> DeliveryOfficeRepository::confirmSettlementsBulk(QStringList settlementIds) {
  Json ids = Json::array();
  for (const QString& id : settlementIds) ids.push_back(seller_json::bodyId(id));
  Json body = Json::object();
  body["settlement_ids"] = std::move(ids);
  co_await m_http->post(QStringLiteral("/delivery-office/settlements/confirm-bulk"), std::move(body));
}

// The amount goes out exactly as passed, so the caller decides its sign and range.
QCoro::Task<void> DeliveryOfficeRepository::applySettlementDeduction(QString settlementId, double amount, QString reason) {
  Json body = Json::object();
  body["amount"] = amount;
  putTrimmed(body, "reason", reason);
  co_await m_http->post(officePath("settlements", settlementId, "deduct"), std::move(body));
}

// Unlike fetchOrders, nothing is trimmed here and an empty string is not treated as "no filter":
// it is still added to the query. Callers have to pass "all" to leave a filter out.
QCoro::Task<DeliveryOfficeDeductionsReviewPayload> DeliveryOfficeRepository::fetchDeductionsReview(QString period, QString source) {
  RequestOptions options;
  // Only the exact "all" means no filter; the service judges any other spelling.
  if (period != QLatin1String("all")) options.query.add(QStringLiteral("period"), period);
  if (source != QLatin1String("all")) options.query.add(QStringLiteral("source"), source);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/deductions-review"), std::move(options));
  co_return DeliveryOfficeDeductionsReviewPayload::fromJson(response.data);
}

QCoro::Task<DeliveryOfficeStoreRemittancePreview> DeliveryOfficeRepository::fetchStoreRemittancePreview(QString sellerId) {
  RequestOptions options;
  // The store is named in the query here, not in the path. An id that parses as a decimal integer
  // is added as a 64-bit number and any other id as its text, so non-numeric ids still get
  // through.
  if (const auto number = json::parseDecimalInteger(sellerId)) {
    options.query.add(QStringLiteral("seller_id"), static_cast<qint64>(*number));
  } else {
    options.query.add(QStringLiteral("seller_id"), sellerId);
  }
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/delivery-office/store-remittances/preview"), std::move(options));
  co_return DeliveryOfficeStoreRemittancePreview::fromJson(response.data);
}

// The store's id sits in the body, converted by bodyId, because this endpoint has no id in its
// path.
QCoro::Task<void> DeliveryOfficeRepository::confirmStoreRemittance(QString sellerId, double actualAmount, QString notes) {
  Json body = Json::object();
  body["seller_id"] = seller_json::bodyId(sellerId);
  body["actual_amount"] = actualAmount;
  putTrimmed(body, "notes", notes);
  co_await m_http->post(QStringLiteral("/delivery-office/store-remittances/confirm"), std::move(body));
}

// ---- Stores ---------------------------------------------------------------------------------------

QCoro::Task<std::vector<DeliveryOfficeStoreRow>> DeliveryOfficeRepository::fetchStores() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/stores"));
  co_return officeRecordList<DeliveryOfficeStoreRow>(response.data, "stores");
}

// All three settings are sent on every call, and a missing percentage is sent as null instead of
// being left out. With 12.5 and no markup the body holds 12.5 and null, so a caller changing one
// value must also pass the current value of the others.
QCoro::Task<void> DeliveryOfficeRepository::updateStoreCommission(QString sellerId, std::optional<double> sellerCommissionPercent,
                                                                  bool collectCommissionFromDelivery,
                                                                  std::optional<double> productMarkupPercent) {
  Json body = Json::object();
  body["seller_commission_percent"] = officeNumberOrNull(sellerCommissionPercent);
  body["collect_commission_from_delivery"] = collectCommissionFromDelivery;
  body["product_markup_percent"] = officeNumberOrNull(productMarkupPercent);
  co_await m_http->put(officeStorePath(sellerId, "commission"), std::move(body));
}

// Reuses the seller's own delivery settings payload, so a change to that type's parsing also
// affects what the office sees for a store.
QCoro::Task<SellerDeliverySettingsPayload> DeliveryOfficeRepository::fetchStoreDeliveryZones(QString sellerId) {
  const HttpResponse response = co_await m_http->get(officeStorePath(sellerId, "delivery-zones"));
  co_return SellerDeliverySettingsPayload::fromJson(office_json::asMap(response.data));
}

// The caller sets only the name, city, eta and fee. The zone always starts as type "area" with an
// empty list of areas and a minimum of 0.
QCoro::Task<SellerDeliveryZone> DeliveryOfficeRepository::addStoreDeliveryZone(QString sellerId, QString name, QString city,
                                                                               QString eta, double fee) {
  Json body = Json::object();
  body["type"] = "area";
  body["name"] = utf8(name);
  body["city"] = utf8(city);
  body["areas"] = Json::array();
  body["fee"] = fee;
  body["min"] = 0.0;
  body["eta"] = utf8(eta);
  const HttpResponse response = co_await m_http->post(officeStorePath(sellerId, "delivery-zones"), std::move(body));
  co_return officeRecord<SellerDeliveryZone>(response.data, "zone");
}

// A partial update: a field is sent only when its optional is set. Set but empty text still goes
// out as "", and `active` set to false is sent as false, since the tests look at presence and not
// at the value. With no changes at all the body is {}.
QCoro::Task<SellerDeliveryZone> DeliveryOfficeRepository::updateStoreDeliveryZone(QString sellerId, QString zoneId,
                                                                                  DeliveryOfficeZoneChanges changes) {
  Json body = Json::object();
  if (changes.name) body["name"] = utf8(*changes.name);
  if (changes.fee) body["fee"] = *changes.fee;
  if (changes.eta) body["eta"] = utf8(*changes.eta);
  if (changes.active) body["active"] = *changes.active;
  const HttpResponse response = co_await m_http->put(officeZonePath(sellerId, zoneId), std::move(body));
  co_return officeRecord<SellerDeliveryZone>(response.data, "zone");
}

QCoro::Task<void> DeliveryOfficeRepository::deleteStoreDeliveryZone(QString sellerId, QString zoneId) {
  co_await m_http->del(officeZonePath(sellerId, zoneId));
}

// The page size is fixed at 100 and availability at "all"; only the page varies. One call fetches
// one page, so a caller wanting the whole catalogue has to keep asking for further pages.
QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> DeliveryOfficeRepository::fetchStoreProducts(QString sellerId, int page) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 100).add(QStringLiteral("availability"),
                                                                                          QStringLiteral("all"));
  const HttpResponse response = co_await m_http->get(officeStorePath(sellerId, "products"), std::move(options));
  co_return seller_portal::pageOf<SellerProductItem>(response.data, "products");
}

// The product keys use camelCase ("availableToday", "optionGroups"), unlike the snake_case of the
// other bodies here, and must stay spelled that way. Every field is sent even when empty, except
// the alert threshold, which is left out when unset.
QCoro::Task<SellerProductItem> DeliveryOfficeRepository::createStoreProduct(QString sellerId, DeliveryOfficeProductInput product) {
  Json body = Json::object();
  body["name"] = utf8(product.name);
  body["price"] = product.price;
  body["description"] = utf8(product.description);
  body["stock"] = product.stock;
  body["availableToday"] = product.availableToday;
  body["sku"] = utf8(product.sku);
  body["section"] = utf8(product.section);
  body["categories"] = textArray(product.categories);
  body["images"] = textArray(product.images);
  if (product.alertThreshold) body["alertThreshold"] = *product.alertThreshold;
  body["optionGroups"] = officeOptionGroupsJson(product.optionGroups);
  const HttpResponse response = co_await m_http->post(officeStorePath(sellerId, "products"), std::move(body), officeProductSaveOptions());
  co_return officeRecord<SellerProductItem>(response.data, "product");
}

// Partial like the zone update, with one exception: "availableToday" is a plain argument and is
// sent each time. Changing only the price to 9.5 on an available product sends {"price": 9.5,
// "availableToday": true}, so the caller must pass the product's current availability to leave it
// unchanged.
QCoro::Task<SellerProductItem> DeliveryOfficeRepository::updateStoreProduct(QString sellerId, QString productId, bool availableToday,
                                                                             DeliveryOfficeProductChanges changes) {
  Json body = Json::object();
  if (changes.name) body["name"] = utf8(*changes.name);
  if (changes.description) body["description"] = utf8(*changes.description);
  if (changes.price) body["price"] = *changes.price;
  if (changes.stock) body["stock"] = *changes.stock;
  body["availableToday"] = availableToday;
  if (changes.sku) body["sku"] = utf8(*changes.sku);
  if (changes.section) body["section"] = utf8(*changes.section);
  if (changes.categories) body["categories"] = textArray(*changes.categories);
  if (changes.images) body["images"] = textArray(*changes.images);
  if (changes.alertThreshold) body["alertThreshold"] = *changes.alertThreshold;
  // An unset optional leaves the option groups out, while a set but empty list sends []. The two
  // must not be merged, as only the second states that the product has no groups.
  if (changes.optionGroups) body["optionGroups"] = officeOptionGroupsJson(*changes.optionGroups);
  // The product id is appended through idSegment outside officeStorePath, whose last argument is
  // added raw.
  const HttpResponse response = co_await m_http->put(officeStorePath(sellerId, "products") + QLatin1Char('/') + idSegment(productId),
                                                     std::move(body), officeProductSaveOptions());
  co_return officeRecord<SellerProductItem>(response.data, "product");
}

// All files travel in one form, each under the repeated field name "images[]", and the call
// answers the URLs from the reply. It does not attach them to a product; the caller passes them on
// in a product's `images`.
QCoro::Task<QStringList> DeliveryOfficeRepository::uploadStoreProductImages(QString sellerId, std::vector<PickedFile> files) {
  MultipartForm form;
  for (const PickedFile& file : files) addPickedFile(form, QStringLiteral("images[]"), file, QStringLiteral("product-image"));
  RequestOptions options;
  // Ten minutes each way, well above the product save limit, because a single request carries all
  // the pictures.
  options.sendTimeout = 600s;
  options.receiveTimeout = 600s;
  const HttpResponse response = co_await m_http->post(officeStorePath(sellerId, "products/images"), std::move(form), std::move(options));
  QStringList urls;
  const Json* images = json::find(office_json::asMap(response.data), "images");
  // A reply without "images", or with something other than an array there, gives an empty list and
  // no error, so the caller has to check the result's size.
  if (images && images->is_array()) {
    for (const Json& image : *images) {
      const QString url = office_json::text(office_json::asMap(image), {"url"});
      // Entries with a blank url are skipped, so the list can be shorter than the files sent and
      // positions need not match them. Trimming serves only this test; the url is kept as
      // received.
      if (!url.trimmed().isEmpty()) urls.append(url);
    }
  }
  co_return urls;
}

// ---- Tickets --------------------------------------------------------------------------------------

QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> DeliveryOfficeRepository::fetchTickets(int page, int perPage,
                                                                                                      QString status, QString q) {
  // Paging values are passed on as given, while the search text and the status go through
  // addTrimmed.
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("q"), q);
  seller_portal::addTrimmed(options.query, QStringLiteral("status"), status);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/tickets"), std::move(options));
  co_return seller_portal::pageOf<CustomerServiceTicket>(response.data, "tickets");
}

QCoro::Task<CustomerServiceTicket> DeliveryOfficeRepository::fetchTicket(QString ticketId) {
  const HttpResponse response = co_await m_http->get(officePath("tickets", ticketId));
  co_return officeRecord<CustomerServiceTicket>(response.data, "ticket");
}

// The message is sent exactly as typed, spaces included. The status is trimmed but always present,
// so a blank one goes out as "". The updated ticket is read from the reply, so the caller need not
// fetch it again.
QCoro::Task<CustomerServiceTicket> DeliveryOfficeRepository::replyToTicket(QString ticketId, QString message, QString status) {
  Json body = Json::object();
  body["message"] = utf8(message);
  body["status"] = utf8(status.trimmed());
  const HttpResponse response = co_await m_http->post(officePath("tickets", ticketId, "reply"), std::move(body));
  co_return officeRecord<CustomerServiceTicket>(response.data, "ticket");
}

// The treatment is the reverse of replyToTicket's: here the message is trimmed, and the status
// goes through putTrimmed instead of being set directly.
QCoro::Task<CustomerServiceTicket> DeliveryOfficeRepository::addInternalNote(QString ticketId, QString message, QString status) {
  Json body = Json::object();
  body["message"] = utf8(message.trimmed());
  putTrimmed(body, "status", status);
  const HttpResponse response = co_await m_http->post(officePath("tickets", ticketId, "internal-note"), std::move(body));
  co_return officeRecord<CustomerServiceTicket>(response.data, "ticket");
}

// Changes the status without a message. The trimmed text is sent even when blank, and the ticket
// comes back as it stands in the reply.
QCoro::Task<CustomerServiceTicket> DeliveryOfficeRepository::updateTicketStatus(QString ticketId, QString status) {
  Json body = Json::object();
  body["status"] = utf8(status.trimmed());
  const HttpResponse response = co_await m_http->post(officePath("tickets", ticketId, "status"), std::move(body));
  co_return officeRecord<CustomerServiceTicket>(response.data, "ticket");
}

// ---- Reviews, settings and audit ------------------------------------------------------------------

QCoro::Task<std::vector<DeliveryOfficeReviewRow>> DeliveryOfficeRepository::fetchReviews() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/reviews"));
  co_return officeRecordList<DeliveryOfficeReviewRow>(response.data, "reviews");
}

// Both defaults are written together, with null for an absent one. Saving only one of them
// therefore requires passing the other's current value too, or null is sent in its place.
QCoro::Task<void> DeliveryOfficeRepository::updateOfficeSettings(std::optional<double> defaultCommissionRate,
                                                                 std::optional<std::int64_t> defaultMaxActiveOrders) {
  Json body = Json::object();
  body["default_max_active_orders"] = defaultMaxActiveOrders ? Json(*defaultMaxActiveOrders) : Json();
  body["default_commission_rate"] = officeNumberOrNull(defaultCommissionRate);
  co_await m_http->put(QStringLiteral("/delivery-office/settings"), std::move(body));
}

// The path spells the name with a hyphen, but the reply's key uses an underscore, so the two
// strings cannot be shared.
QCoro::Task<std::vector<DeliveryOfficeAuditLogRow>> DeliveryOfficeRepository::fetchAuditLogs() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/audit-logs"));
  co_return officeRecordList<DeliveryOfficeAuditLogRow>(response.data, "audit_logs");
}

}  // namespace kivo
