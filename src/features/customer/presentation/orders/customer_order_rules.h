#pragma once

#include "features/customer/domain/customer_order_details.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

class QWidget;

namespace kivo {

// The back action of the order page and the tracking page: pop when the router can, else the
// step the user jumped from, else the orders list.
void leaveOrderPage(const QWidget* page);

// "delivered" or "cancelled", trimmed and lower-cased: the order page polls no more.
bool isFinalOrderStatus(const QString& status);
// The poll's ten watched fields (status, payment and delivery milestones, readiness, the
// store's edit): when none changed the page keeps what it shows.
bool orderSnapshotChanged(const CustomerOrderDetails& shown, const CustomerOrderDetails& fetched);

bool canCancelOrder(const CustomerOrderDetails& order);
bool canPayRemaining(const CustomerOrderDetails& order);
// Offered when the service says so, or for a pickup order ready for collection whose ready time
// (if any) has come.
bool canConfirmPickup(const CustomerOrderDetails& order, const QDateTime& now);
// The tracking button: not for pickups, nor for the store's own delivery without a platform
// courier.
bool orderTrackingAvailable(const CustomerOrderDetails& order);
// "Store pickup" for a pickup order, else the delivery address or "—".
QString orderAddressLabel(const CustomerOrderDetails& order, bool arabic);

// The "message" of a map reply body of a request error; none for anything else.
std::optional<QString> serverMessageOf(std::exception_ptr error);
// A failure of the service client (no connection, time-out, error status).
bool isRequestError(std::exception_ptr error);

// The review form's inputs.
struct OrderReviewInputs {
  int orderRating = 0;
  QString orderComment;
  int sellerRating = 0;
  QString sellerComment;
  int deliveryRating = 0;
  QString deliveryComment;
  QMap<std::int64_t, int> productRatings;
  QMap<std::int64_t, QString> productComments;
};

struct OrderReviewSubmission {
  enum class Kind { order, seller, delivery, product };
  Kind kind = Kind::order;
  std::int64_t productId = 0;
  int rating = 0;
  QString comment;  // trimmed, sent also when empty
  bool operator==(const OrderReviewSubmission&) const = default;
};

// Something worth saving: an overall or seller rating, a delivery rating where a platform
// courier delivered, or a product rating.
bool hasAnyReviewSelection(const CustomerOrderDetails& order, const OrderReviewInputs& inputs);
// What one save sends, in order: overall, seller, delivery (with a platform courier), then one
// review per rated product, at the product's first line (a product on two lines is one review).
std::vector<OrderReviewSubmission> orderReviewSubmissions(const CustomerOrderDetails& order,
                                                          const OrderReviewInputs& inputs);

// The order's summary a support ticket carries, one line per fact and one per order line.
QString orderTicketMessage(const CustomerOrderDetails& order, bool arabic);

}  // namespace kivo
