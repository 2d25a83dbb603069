#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"
#include "features/dashboard/domain/admin/orders/admin_entity_review.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A *strict text* below must be a text or null in the reply: another kind throws
// json::JsonReadError, which refuses the whole reply (it is never partly used).

// One line of an order.
struct AdminOrderLineItem {
  QString id;
  QString name;
  std::int64_t qty = 0;
  double price = 0.0;

  static AdminOrderLineItem fromJson(const Json& json);
  bool operator==(const AdminOrderLineItem&) const = default;
};

// An order line as the detail read gives it, with its product, notes, image and chosen options.
struct AdminOrderLineItemWithImage : AdminOrderLineItem {
  std::optional<std::int64_t> itemId;     // "itemId", else "item_id"
  std::optional<std::int64_t> productId;  // "productId", else "product_id"
  std::optional<QString> notes;           // strict text
  QString image;
  std::vector<SelectedProductOptionGroup> selectedOptions;  // "selectedOptions", else "selected_options"

  static AdminOrderLineItemWithImage fromJson(const Json& json);
  bool operator==(const AdminOrderLineItemWithImage&) const = default;
};

// The delivery office's assignment of the order. "acceptedAt" (else "accepted_at") and
// "deliveredAt" (else "delivered_at") must be strict texts too, although they are not kept.
struct AdminOrderDeliveryAssignment {
  QString officeName;
  QString driverName;
  QString assignedByName;
  QString supervisorName;
  std::optional<QString> assignedAt;  // strict text
  std::optional<QString> notes;       // strict text

  static AdminOrderDeliveryAssignment fromJson(const Json& json);
  bool operator==(const AdminOrderDeliveryAssignment&) const = default;
};

// One entry of the order's audit trail.
struct AdminOrderAuditEvent {
  QString action;
  QString label;
  QString actorName;
  QString actorRole;
  QString targetName;
  QString summary;
  Json details = Json::object();      // the raw detail object; empty when absent
  std::optional<QString> createdAt;   // strict text

  static AdminOrderAuditEvent fromJson(const Json& json);
  bool operator==(const AdminOrderAuditEvent&) const = default;
};

// One order in full, as the administration's order detail screen shows it. Keys are tried
// camelCase first unless noted; times stay the service's texts.
struct AdminOrderDetailsOrder {
  QString id;
  QString fulfillmentType = QStringLiteral("delivery");
  QString seller;
  QString customerId;
  QString customer;
  QString customerPhone;
  double total = 0.0;
  double customerTotal = 0.0;  // "customer_total", else "customerTotal", else "total"
  double totalDiscount = 0.0;
  std::optional<QString> discountReason;
  std::optional<QString> discountLabel;
  double platformFeeCustomer = 0.0;
  double platformFeeSeller = 0.0;
  double platformFeeDelivery = 0.0;
  std::optional<QString> paymentMethod;  // strict texts from here to deletedBy, except where noted
  std::optional<QString> paymentStatus;
  std::optional<QString> cashConfirmedAt;
  std::optional<QString> settledAt;
  std::int64_t itemsCount = 0;
  QString status;
  QString createdAt;
  QString placedAt;
  std::optional<QString> deliveredAt;  // "deliveredAt" only
  QString deliveryAddress;             // admin_json::parseDeliveryAddress of the order
  QString driver;                      // an object gives its bracketed text form
  QString driverPhone;
  std::optional<std::int64_t> driverId;
  std::optional<std::int64_t> prepMinutes;
  std::optional<QString> prepStartedAt;
  std::optional<QString> prepReadyAt;
  std::optional<QString> deliveryAssignedAt;
  std::optional<QString> deliveryPickedUpAt;
  std::optional<QString> customerNote;  // "customerNote", "customer_note", then "notes"
  std::optional<QString> confirmedAt;
  std::optional<QString> confirmedBy;
  std::optional<QString> cancelledAt;
  std::optional<QString> cancelReason;
  std::optional<QString> cancelledBy;  // "cancelledBy", "cancelled_by", then "cancelled_by_name"
  std::optional<QString> cancelledByRole;
  std::optional<QString> cancelledById;  // the text form of any kind
  std::optional<QString> deletedAt;
  std::optional<QString> deletedBy;
  std::optional<AdminOrderDeliveryAssignment> deliveryAssignment;
  std::vector<AdminOrderAuditEvent> auditTrail;
  // Positions: out of range or not finite reads as none.
  std::optional<double> sellerLat;
  std::optional<double> sellerLng;
  std::optional<QString> sellerLocationLabel;
  std::optional<double> customerLat;
  std::optional<double> customerLng;
  std::optional<QString> customerLocationLabel;
  // The driver's position, heading, time and phase fall back to "lat", "lng", "heading",
  // "updated_at" and "phase" of the "driver" object when the order has no key of its own.
  std::optional<double> driverLat;
  std::optional<double> driverLng;
  double driverHeading = 0.0;
  std::optional<QString> driverLocationUpdatedAt;
  std::optional<QString> driverPhase;
  // The object points of the first present of "driverTrack", "driver_track", "track" when one of
  // them holds a list; that first present one must then be the list (else JsonReadError).
  std::vector<Json> driverTrack;
  double deliveryFee = 0.0;  // "deliveryFee" only
  std::optional<AdminEntityReview> sellerReview;
  std::optional<AdminEntityReview> deliveryReview;
  std::optional<AdminEntityReview> orderReview;
  std::vector<AdminProductReviewItem> productReviews;    // "productReviews" only
  std::vector<AdminOrderLineItemWithImage> lineItems;    // "lineItems" only

  bool hasDiscount() const;

  // Also requires "confirmedByRole" (else "confirmed_by_role") and "deletedByRole" (else
  // "deleted_by_role") to be strict texts, without keeping them.
  static AdminOrderDetailsOrder fromJson(const Json& json);
  bool operator==(const AdminOrderDetailsOrder&) const = default;
};

// The reply of the order detail read and of the item update.
struct AdminOrderDetails {
  AdminOrderDetailsOrder order;  // from the reply's "order"; every field at its default without one

  static AdminOrderDetails fromJson(const Json& json);
  bool operator==(const AdminOrderDetails&) const = default;
};

}  // namespace kivo
