/*
 * Places, reads, reviews and changes a customer's orders over HTTP. The free functions build paths
 * and JSON bodies and read the paged list; the coroutines send one request each and either parse
 * the reply into a domain type or return it as JSON passed through customer::objectOr. Checkout is
 * the branching case: the same body travels as JSON, or as a multipart form when a deposit receipt
 * comes with it.
 */
#include "features/customer/data/customer_orders_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "core/utils/json_read.h"
#include "features/customer/data/picked_file_part.h"
#include "features/customer/domain/customer_reading.h"

namespace kivo {

namespace {

// The tail is appended as it stands, so it must bring its own leading slash: order 42 with
// "/tracking" gives "/customer/orders/42/tracking". Without a tail the path names the order
// itself.
QString orderPath(std::int64_t orderId, const QString& tail = {}) {
  return QStringLiteral("/customer/orders/") + pathSegment(static_cast<qint64>(orderId)) + tail;
}

// Follows the same rules as checkoutBody for the fields they share, but carries no notes. A change
// to a shared field belongs in both, or the preview and the real checkout will describe different
// orders.
Json previewBody(const CheckoutPreviewRequest& request) {
  Json body = Json::object();
  body["payment_method"] = request.paymentMethod.toStdString();
  body["fulfillment_type"] = request.fulfillmentType.toStdString();
  if (request.deliveryAddressId) body["delivery_address_id"] = *request.deliveryAddressId;
  if (request.rewardPoints > 0) body["reward_points"] = request.rewardPoints;
  if (request.groupOrderCode && !request.groupOrderCode->isEmpty()) {
    body["group_order_code"] = request.groupOrderCode->toStdString();
  }
  return body;
}

// Returns a reference, not a copy, so the result must be used while the reply is alive. Both
// callers parse it before their response goes out of scope.
const Json& reviewOf(const Json& reply) { return customer::objectAt(customer::objectOr(reply), "review"); }

}  // namespace

// A reply that is not an object gives a default page, and the requested page number is not used
// then. Otherwise a 0 in "meta" counts as not given: with page 3 requested, 5 rows and zeros in
// "meta", the result is current page 3, last page 3 and total 5.
Paginated<CustomerOrderSummary> customerOrdersFromResponse(const Json& reply, int requestedPage) {
  Paginated<CustomerOrderSummary> page;
  if (!reply.is_object()) return page;
  if (const Json* rows = json::find(reply, "data"); rows && rows->is_array()) {
    page.data.reserve(rows->size());
    for (const Json& row : *rows) page.data.push_back(CustomerOrderSummary::fromJson(row));
  }
  const Json& meta = customer::objectAt(reply, "meta");
  const std::int64_t currentPage = json::readIntLenient(meta, "current_page");
  const std::int64_t lastPage = json::readIntLenient(meta, "last_page");
  const std::int64_t total = json::readIntLenient(meta, "total");
  // The order matters: the last page falls back on the current page settled just above, and the
  // total on the rows already read.
  page.currentPage = currentPage != 0 ? currentPage : requestedPage;
  page.lastPage = lastPage != 0 ? lastPage : page.currentPage;
  page.total = total != 0 ? total : static_cast<std::int64_t>(page.data.size());
  return page;
}

// Optional values are left out instead of being sent empty or null. Reward points go only when
// above 0, and the group order code is tested for emptiness without trimming, unlike the notes.
Json checkoutBody(const CheckoutRequest& request) {
  Json body = Json::object();
  body["payment_method"] = request.paymentMethod.toStdString();
  body["fulfillment_type"] = request.fulfillmentType.toStdString();
  if (request.deliveryAddressId) body["delivery_address_id"] = *request.deliveryAddressId;
  if (const QString notes = request.notes.trimmed(); !notes.isEmpty()) body["notes"] = notes.toStdString();
  Json bySeller = Json::object();
  // JSON object keys are strings, so the seller id is written in decimal. Notes of " ring twice "
  // for seller 7 and "  " for seller 9 become {"7": "ring twice"}.
  for (const auto& [sellerId, note] : request.notesBySeller) {
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) bySeller[std::to_string(sellerId)] = trimmed.toStdString();
  }
  // With no note left after trimming, the key is omitted, so the server never sees an empty object
  // here.
  if (!bySeller.empty()) body["notes_by_seller"] = std::move(bySeller);
  if (request.rewardPoints > 0) body["reward_points"] = request.rewardPoints;
  if (request.groupOrderCode && !request.groupOrderCode->isEmpty()) {
    body["group_order_code"] = request.groupOrderCode->toStdString();
  }
  return body;
}

// The page number is used twice: in the query, and as the fallback when the reply does not state
// its current page.
QCoro::Task<Paginated<CustomerOrderSummary>> CustomerOrdersRepository::fetchOrders(int page, int perPage) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/orders"), std::move(options));
  co_return customerOrdersFromResponse(response.data, page);
}

QCoro::Task<CustomerOrderDetails> CustomerOrdersRepository::fetchOrderDetails(std::int64_t orderId) {
  const HttpResponse response = co_await m_http->get(orderPath(orderId));
  co_return CustomerOrderDetails::fromJson(response.data);
}

QCoro::Task<Json> CustomerOrdersRepository::fetchTracking(std::int64_t orderId) {
  const HttpResponse response = co_await m_http->get(orderPath(orderId, QStringLiteral("/tracking")));
  co_return customer::objectOr(response.data);
}

QCoro::Task<CustomerOrderReviews> CustomerOrdersRepository::fetchOrderReviews(std::int64_t orderId) {
  const HttpResponse response = co_await m_http->get(orderPath(orderId, QStringLiteral("/reviews")));
  co_return CustomerOrderReviews::fromJson(response.data);
}

// The order goes in the path and the product in the body. A nullopt comment leaves the key out,
// whereas an empty string is still sent as an empty comment.
QCoro::Task<CustomerProductReview> CustomerOrdersRepository::submitProductReview(std::int64_t orderId,
                                                                                 std::int64_t productId, int rating,
                                                                                 std::optional<QString> comment) {
  Json body = Json::object();
  body["product_id"] = productId;
  body["rating"] = rating;
  if (comment) body["comment"] = comment->toStdString();
  const HttpResponse response = co_await m_http->post(orderPath(orderId, QStringLiteral("/reviews/product")), body);
  co_return CustomerProductReview::fromJson(reviewOf(response.data));
}

// Shared by the delivery, seller and order reviews. The kind becomes the last part of the path
// without escaping, so it must be a plain word such as "seller". The comment is sent even when
// empty, unlike in submitProductReview.
QCoro::Task<CustomerOrderReview> CustomerOrdersRepository::submitReview(std::int64_t orderId, QString kind, int rating,
                                                                        QString comment) {
  Json body = Json::object();
  body["rating"] = rating;
  body["comment"] = comment.toStdString();
  const HttpResponse response = co_await m_http->post(orderPath(orderId, QStringLiteral("/reviews/") + kind), body);
  co_return CustomerOrderReview::fromJson(reviewOf(response.data));
}

// Not a coroutine itself: it hands on the task of submitReview. That works because submitReview
// takes its texts by value, so the task does not refer to this call's parameters after it returns.
QCoro::Task<CustomerOrderReview> CustomerOrdersRepository::submitDeliveryReview(std::int64_t orderId, int rating,
                                                                                QString comment) {
  return submitReview(orderId, QStringLiteral("delivery"), rating, std::move(comment));
}

QCoro::Task<CustomerOrderReview> CustomerOrdersRepository::submitSellerReview(std::int64_t orderId, int rating,
                                                                              QString comment) {
  return submitReview(orderId, QStringLiteral("seller"), rating, std::move(comment));
}

QCoro::Task<CustomerOrderReview> CustomerOrdersRepository::submitOrderReview(std::int64_t orderId, int rating,
                                                                             QString comment) {
  return submitReview(orderId, QStringLiteral("order"), rating, std::move(comment));
}

QCoro::Task<Json> CustomerOrdersRepository::previewCheckout(CheckoutPreviewRequest request) {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/orders/preview"), previewBody(request));
  co_return customer::objectOr(response.data);
}

QCoro::Task<Json> CustomerOrdersRepository::checkoutRaw(CheckoutRequest request) {
  // Built once for both branches, so adding a receipt changes the encoding but not which order
  // fields are sent.
  const Json body = checkoutBody(request);
  if (!request.depositReceipt) {
    const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/orders"), body);
    co_return customer::objectOr(response.data);
  }
  MultipartForm form;
  // Form fields hold only text, so each value is converted: a delivery_address_id of 12 goes out
  // as "12". The one nested object checkoutBody can produce, "notes_by_seller", is passed to
  // addFields as pairs of seller id and note.
  for (auto it = body.begin(); it != body.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    if (it->is_object()) {
      QList<QPair<QString, QString>> entries;
      for (auto entry = it->begin(); entry != it->end(); ++entry) {
        entries.append({QString::fromStdString(entry.key()), json::toText(entry.value())});
      }
      form.addFields(key, entries);
    } else {
      form.addField(key, json::toText(*it));
    }
  }
  // Added after the order's texts, and to the form only; the JSON body has no key for the receipt.
  addPickedFile(form, QStringLiteral("deposit_receipt"), *request.depositReceipt, QStringLiteral("upload"));
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/orders"), form);
  co_return customer::objectOr(response.data);
}

// The reply is ignored, so completing without an exception is the only sign of success the caller
// gets. The same holds for cancel.
QCoro::Task<void> CustomerOrdersRepository::reorder(std::int64_t orderId) {
  co_await m_http->post(orderPath(orderId, QStringLiteral("/reorder")));
}

QCoro::Task<void> CustomerOrdersRepository::cancel(std::int64_t orderId) {
  co_await m_http->post(orderPath(orderId, QStringLiteral("/cancel")));
}

QCoro::Task<Json> CustomerOrdersRepository::payRemainingRaw(std::int64_t orderId) {
  const HttpResponse response = co_await m_http->post(orderPath(orderId, QStringLiteral("/pay-remaining")));
  co_return customer::objectOr(response.data);
}

// The reply is read as full order details, just as in fetchOrderDetails, so the caller gets the
// order from this call without a second request.
QCoro::Task<CustomerOrderDetails> CustomerOrdersRepository::confirmPickup(std::int64_t orderId) {
  const HttpResponse response = co_await m_http->post(orderPath(orderId, QStringLiteral("/confirm-pickup")));
  co_return CustomerOrderDetails::fromJson(response.data);
}

}  // namespace kivo
