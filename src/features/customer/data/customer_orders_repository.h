#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_order_details.h"
#include "features/customer/domain/customer_order_reviews.h"
#include "features/customer/domain/customer_order_summary.h"
#include "features/customer/domain/paginated.h"
#include "features/customer/domain/picked_file.h"

#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace kivo {

class KivoHttpClient;

// What the checkout sends for a preview: "payment_method", "fulfillment_type",
// "delivery_address_id" (when given), "reward_points" (above 0), "group_order_code" (when not
// empty, unchanged).
struct CheckoutPreviewRequest {
  QString paymentMethod;    // "cash", "insta", "card" or "wallet"
  QString fulfillmentType;  // "delivery" or "pickup"
  std::optional<std::int64_t> deliveryAddressId;
  std::int64_t rewardPoints = 0;
  std::optional<QString> groupOrderCode;
};

// An order to place: the preview's values, the notes and an optional deposit receipt.
struct CheckoutRequest : CheckoutPreviewRequest {
  QString notes;                                        // sent trimmed when not blank
  QList<QPair<std::int64_t, QString>> notesBySeller;    // seller id to note, blank notes left out
  std::optional<PickedFile> depositReceipt;             // sends a multipart form when given
};

// The customer's order endpoints under /customer/orders. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it. Transport and HTTP failures reach the caller
// as the client's exceptions.
class CustomerOrdersRepository {
public:
  explicit CustomerOrdersRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /customer/orders with page and per_page; the reply read by customerOrdersFromResponse.
  QCoro::Task<Paginated<CustomerOrderSummary>> fetchOrders(int page, int perPage);
  QCoro::Task<CustomerOrderDetails> fetchOrderDetails(std::int64_t orderId);
  // The reply object as it is (empty when the reply is not an object).
  QCoro::Task<Json> fetchTracking(std::int64_t orderId);
  QCoro::Task<CustomerOrderReviews> fetchOrderReviews(std::int64_t orderId);
  // "comment" only when one is given.
  QCoro::Task<CustomerProductReview> submitProductReview(std::int64_t orderId, std::int64_t productId, int rating,
                                                         std::optional<QString> comment = std::nullopt);
  // "rating" and "comment" (always, also when empty).
  QCoro::Task<CustomerOrderReview> submitDeliveryReview(std::int64_t orderId, int rating, QString comment);
  QCoro::Task<CustomerOrderReview> submitSellerReview(std::int64_t orderId, int rating, QString comment);
  QCoro::Task<CustomerOrderReview> submitOrderReview(std::int64_t orderId, int rating, QString comment);
  // POST /customer/orders/preview; the reply object.
  QCoro::Task<Json> previewCheckout(CheckoutPreviewRequest request);
  // POST /customer/orders as JSON, or with a receipt as a multipart form whose parts keep the
  // JSON order, one "notes_by_seller[<id>]" part per note and the file "deposit_receipt" last.
  // A receipt that cannot be read fails with PickedFileError before anything is sent.
  QCoro::Task<Json> checkoutRaw(CheckoutRequest request);
  QCoro::Task<void> reorder(std::int64_t orderId);
  QCoro::Task<void> cancel(std::int64_t orderId);
  QCoro::Task<Json> payRemainingRaw(std::int64_t orderId);
  // The updated order.
  QCoro::Task<CustomerOrderDetails> confirmPickup(std::int64_t orderId);

private:
  QCoro::Task<CustomerOrderReview> submitReview(std::int64_t orderId, QString kind, int rating, QString comment);

  KivoHttpClient* m_http;
};

// One page of orders from an order-list reply: the rows under "data", the page numbers under
// "meta", each falling back to the requested page, the current page and the row count when 0.
// A reply that is not an object gives an empty first-and-last page.
Paginated<CustomerOrderSummary> customerOrdersFromResponse(const Json& reply, int requestedPage);

// The JSON body of a checkout without its receipt, keys in the order they are sent.
Json checkoutBody(const CheckoutRequest& request);

}  // namespace kivo
