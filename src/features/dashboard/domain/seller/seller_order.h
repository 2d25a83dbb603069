#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_order_item.h"
#include "features/dashboard/domain/seller/seller_review_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The seller's view of one customer order or delivery request, as every seller endpoint returns
// it. Times stay the service's texts; money is in Egyptian pounds as sent.
struct SellerOrder {
  QString id;
  QString displayId;
  QString source = QStringLiteral("app");  // "app" or "shop"
  std::optional<QString> cashSettlementMode;
  QString storeOrderAlertMessage;
  QString fulfillmentType = QStringLiteral("delivery");         // "delivery" or "pickup"
  QString deliveryManagementMode = QStringLiteral("platform");  // "platform" or "seller_managed"
  QString customerName;
  QString phone;
  QString address;
  double total = 0.0;
  double platformFeeSeller = 0.0;
  QString paymentMethod;
  QString status;
  QString createdAt;
  QString createdAtIso;
  std::optional<QString> cancelledAt;
  std::optional<QString> cancelledAtIso;
  std::vector<SellerOrderItem> items;
  std::optional<QString> deliveryUserId;
  std::optional<QString> driverName;
  std::optional<QString> driverPhone;
  std::optional<QString> cashConfirmedAt;
  std::optional<std::int64_t> prepMinutes;
  std::optional<QString> prepReadyAt;
  std::optional<QString> prepDriverNotifiedAt;
  std::optional<QString> prepReadyNotifiedAt;
  std::optional<QString> notes;
  std::optional<QString> sellerEditReason;
  std::optional<SellerReviewItem> sellerReview;
  std::optional<QString> deliveryNote;
  std::optional<QString> deliveryProofImage;
  bool manualDepositRequired = false;
  std::optional<QString> manualDepositReceiptUrl;
  std::optional<double> sellerLat;
  std::optional<double> sellerLng;
  std::optional<QString> sellerLocationLabel;
  std::optional<double> customerLat;
  std::optional<double> customerLng;
  std::optional<QString> customerLocationLabel;
  std::optional<QString> storeOrderNumber;
  bool driverPaidStore = false;
  double deliveryFee = 0.0;
  double subtotal = 0.0;

  // Reads every alias the service uses and never fails on a missing or malformed value, except
  // that "deliveryProofImage" and a review's "reply" must be texts: any other kind throws
  // json::JsonReadError, failing the whole response that held the order.
  static SellerOrder fromJson(const Json& json);
  bool operator==(const SellerOrder&) const = default;
};

}  // namespace kivo
