#pragma once

#include "core/network/paging.h"
#include "features/customer/domain/picked_file.h"
#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_dashboard_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_deductions_review_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The parts of a store's delivery area the office changes; only the given ones are sent.
struct DeliveryOfficeZoneChanges {
  std::optional<QString> name;
  std::optional<double> fee;
  std::optional<QString> eta;
  std::optional<bool> active;
};

// A new product of a linked store.
struct DeliveryOfficeProductInput {
  QString name;
  double price = 0.0;
  QString description;
  std::int64_t stock = 0;
  bool availableToday = false;
  QString sku;
  QString section;
  QStringList categories;
  QStringList images;
  std::optional<std::int64_t> alertThreshold;  // sent only when given
  std::vector<ProductOptionGroup> optionGroups;
};

// An edit of a linked store's product; only the given fields are sent, besides the availability.
struct DeliveryOfficeProductChanges {
  std::optional<QString> name;
  std::optional<QString> description;
  std::optional<double> price;
  std::optional<std::int64_t> stock;
  std::optional<QString> sku;
  std::optional<QString> section;
  std::optional<QStringList> categories;
  std::optional<QStringList> images;
  std::optional<std::int64_t> alertThreshold;
  std::optional<std::vector<ProductOptionGroup>> optionGroups;
};

// The delivery office's endpoints under /delivery-office. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it. Transport and HTTP failures reach the caller
// as the client's exceptions. Ids go into paths as one encoded segment each, so an id holding
// "/", "?" or ".." can never reach another resource. Ids of people, stores and settlements in
// bodies travel as numbers when they are decimal integer text, else as the text. A body that is
// not an object reads as an empty one.
class DeliveryOfficeRepository {
public:
  explicit DeliveryOfficeRepository(KivoHttpClient& http) : m_http(&http) {}

  // ---- Office and members ----------------------------------------------------------------------

  QCoro::Task<DeliveryOfficeContextPayload> fetchMe();
  QCoro::Task<DeliveryOfficeDashboardPayload> fetchDashboard();
  QCoro::Task<std::vector<DeliveryOfficeMember>> fetchMembers();
  // The member operations take the membership id, not the person's user id.
  QCoro::Task<DeliveryOfficeMemberDetailsPayload> fetchMemberDetails(QString memberId);
  // PUT /delivery-office/members/{id} with "role" and "status" as given, "shift_start" and
  // "shift_end" trimmed and only when not blank, then always "commission_rate" (the number typed,
  // else the text as typed, null when blank), "max_active_orders" (the integer typed, else the
  // trimmed text, null when blank) and "notes" (trimmed, null when blank).
  QCoro::Task<void> updateMember(QString memberId, QString role, QString status, QString shiftStart, QString shiftEnd,
                                 QString commissionRate, QString maxActiveOrders, QString notes);
  QCoro::Task<void> approveMember(QString memberId);
  QCoro::Task<void> rejectMember(QString memberId);
  QCoro::Task<void> removeMember(QString memberId);
  // {"amount", "action" ("topup" or "deduct")}, and the trimmed note as both "notes" and "reason"
  // when it is not blank.
  QCoro::Task<void> topupMemberWallet(QString memberId, QString action, double amount, QString note);
  QCoro::Task<void> toggleMemberOrderIntake(QString memberId, bool paused);

  // ---- Orders ----------------------------------------------------------------------------------

  // GET /delivery-office/orders with "status_group" and "source", each trimmed and sent only when
  // not blank; the rows under "orders" (none when it is not a list).
  QCoro::Task<std::vector<DeliveryOfficeOrderRow>> fetchOrders(QString statusGroup = {}, QString source = {});
  QCoro::Task<DeliveryOfficeOrderDetailsPayload> fetchOrderDetails(QString orderId);
  // {"delivery_id": the person's user id (never a membership id), "delivery_fee" when given,
  // "notes" trimmed when not blank}; also reassigns an order that has a driver.
  QCoro::Task<void> assignOrder(QString orderId, QString driverUserId, std::optional<double> deliveryFee = std::nullopt,
                                QString notes = {});
  // {"reason"} trimmed when not blank, else {}.
  QCoro::Task<void> unassignOrder(QString orderId, QString reason = {});
  QCoro::Task<void> confirmOrder(QString orderId, std::int64_t prepMinutes);
  QCoro::Task<void> toggleDriverPaidStore(QString orderId, bool paid);

  // ---- Settlements and remittances -------------------------------------------------------------

  QCoro::Task<std::vector<DeliveryOfficeSettlement>> fetchSettlements();
  // A driver's own settlement to a receiver (`receiverUserId`), or a member's on behalf of a driver
  // (`deliveryId`). Keys in order: "settlement_date", "delivery_id" and "receiver_user_id" (each
  // only when not blank), "actual_amount" (only when given), "difference_reason" and "notes"
  // (trimmed, only when not blank).
  QCoro::Task<void> submitSettlement(QString settlementDate, std::optional<double> actualAmount, QString differenceReason,
                                     QString notes, QString deliveryId = {}, QString receiverUserId = {});
  // A manager's direct record of a driver's settlement; "actual_amount" is always sent.
  QCoro::Task<void> declareSettlement(QString driverUserId, QString settlementDate, double actualAmount,
                                      QString differenceReason, QString notes);
  QCoro::Task<void> supervisorConfirmSettlement(QString settlementId);
  QCoro::Task<void> submitSettlementToManager(QString settlementId);
  QCoro::Task<void> confirmSettlement(QString settlementId);
  QCoro::Task<void> confirmSettlementsBulk(QStringList settlementIds);
  // {"amount"}, and "reason" trimmed when not blank.
  QCoro::Task<void> applySettlementDeduction(QString settlementId, double amount, QString reason);
  // "period" and "source" are left out only when they are exactly "all" (not trimmed).
  QCoro::Task<DeliveryOfficeDeductionsReviewPayload> fetchDeductionsReview(QString period, QString source);
  QCoro::Task<DeliveryOfficeStoreRemittancePreview> fetchStoreRemittancePreview(QString sellerId);
  QCoro::Task<void> confirmStoreRemittance(QString sellerId, double actualAmount, QString notes);

  // ---- Stores ----------------------------------------------------------------------------------

  QCoro::Task<std::vector<DeliveryOfficeStoreRow>> fetchStores();
  // All three keys always, a missing number as null.
  QCoro::Task<void> updateStoreCommission(QString sellerId, std::optional<double> sellerCommissionPercent,
                                          bool collectCommissionFromDelivery, std::optional<double> productMarkupPercent);
  QCoro::Task<SellerDeliverySettingsPayload> fetchStoreDeliveryZones(QString sellerId);
  // An area rate: {"type": "area", "name", "city", "areas": [], "fee", "min": 0.0, "eta"}.
  QCoro::Task<SellerDeliveryZone> addStoreDeliveryZone(QString sellerId, QString name, QString city, QString eta, double fee);
  QCoro::Task<SellerDeliveryZone> updateStoreDeliveryZone(QString sellerId, QString zoneId, DeliveryOfficeZoneChanges changes);
  QCoro::Task<void> deleteStoreDeliveryZone(QString sellerId, QString zoneId);
  // Page `page` of 100, every availability.
  QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> fetchStoreProducts(QString sellerId, int page);
  QCoro::Task<SellerProductItem> createStoreProduct(QString sellerId, DeliveryOfficeProductInput product);
  QCoro::Task<SellerProductItem> updateStoreProduct(QString sellerId, QString productId, bool availableToday,
                                                    DeliveryOfficeProductChanges changes = DeliveryOfficeProductChanges());
  // One file part "images[]" per file, in order ("product-image" for a blank name); the
  // non-blank "url"s of the answer's "images". A file that cannot be read fails with
  // PickedFileError before anything is sent.
  QCoro::Task<QStringList> uploadStoreProductImages(QString sellerId, std::vector<PickedFile> files);

  // ---- Tickets ---------------------------------------------------------------------------------

  // Query in order: "page", "per_page", "q" and "status" (each trimmed, only when not blank).
  QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> fetchTickets(int page, int perPage, QString status,
                                                                               QString q = {});
  QCoro::Task<CustomerServiceTicket> fetchTicket(QString ticketId);
  // {"message" as given, "status" trimmed, also when empty}.
  QCoro::Task<CustomerServiceTicket> replyToTicket(QString ticketId, QString message, QString status);
  // {"message" trimmed}, and "status" trimmed when not blank.
  QCoro::Task<CustomerServiceTicket> addInternalNote(QString ticketId, QString message, QString status);
  QCoro::Task<CustomerServiceTicket> updateTicketStatus(QString ticketId, QString status);

  // ---- Reviews, settings and audit -------------------------------------------------------------

  QCoro::Task<std::vector<DeliveryOfficeReviewRow>> fetchReviews();
  // Both keys always, a missing value as null.
  QCoro::Task<void> updateOfficeSettings(std::optional<double> defaultCommissionRate,
                                         std::optional<std::int64_t> defaultMaxActiveOrders);
  QCoro::Task<std::vector<DeliveryOfficeAuditLogRow>> fetchAuditLogs();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
