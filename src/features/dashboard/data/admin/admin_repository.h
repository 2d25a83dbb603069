#pragma once

#include "core/network/paging.h"
#include "core/utils/json.h"
#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/approvals/admin_home_content.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"
#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/domain/admin/money/admin_revenue_details.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/domain/admin/orders/admin_order_lane_counts.h"
#include "features/dashboard/domain/admin/orders/admin_order_row.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"
#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"
#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// An order id as most order operations put it into their path: its ASCII digits, leading zeros
// kept ("#ORD-00123" -> "00123"), or the id trimmed when it has no digit ("abc " -> "abc").
QString cleanOrderId(const QString& id);

// The one message of every failed oversight read but a 404 (the service's own Arabic text).
inline constexpr char16_t governorateOversightFailureMessage[] = u"جاري العمل على معالجة المشكلة، يرجى المحاولة بعد قليل.";

// The broadcast history shown after a failure: no rows, page 1 of 1, 20 per page, total 0.
PagedResponse<std::vector<AdminBroadcastItem>> emptyBroadcastPage();

// The administration's endpoints under /admin. Holds only the HTTP client and keeps no state, so
// callers build one whenever they need it.
//
// Conventions of every operation:
// - Transport and HTTP failures reach the caller unchanged as the client's exceptions; nothing is
//   caught. A model that refuses its reply throws json::JsonReadError.
// - A reply that is not an object reads as {}: a page comes back empty with a paging block of
//   zeros, a record with its defaults, a count as 0.
// - Pages: GET with "page" and "per_page", then the filters; a text filter goes out trimmed and
//   only when it is not blank. Rows are read from the page's own key and "pagination".
// - Every id is one encoded path segment; an empty id (after cleaning) is refused with
//   std::invalid_argument before any request. Order ids go through cleanOrderId first, except
//   deleteOrder's, which is a number.
class AdminRepository {
public:
  explicit AdminRepository(KivoHttpClient& http) : m_http(&http) {}

  // ---- Order lists ------------------------------------------------------------------------------

  // GET /admin/orders with page, per_page, "search" and "status_group"; rows under "orders".
  QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> fetchOrders(int page, int perPage, QString search = {},
                                                                      QString statusGroup = {});
  // GET /admin/orders/lane-counts with "search" only; the counts under "counts".
  QCoro::Task<AdminOrderLaneCounts> fetchOrderLaneCounts(QString search = {});
  // GET /admin/ratings with page, per_page 20, "search", and "rating" only when above 0; rows
  // under "orders".
  QCoro::Task<PagedResponse<std::vector<AdminRatedOrderRow>>> fetchRatedOrders(int page,
                                                                               std::optional<int> rating = std::nullopt,
                                                                               QString search = {});

  // ---- One order --------------------------------------------------------------------------------

  // GET /admin/orders/{id}.
  QCoro::Task<AdminOrderDetails> fetchOrderDetails(QString orderId);
  // GET /admin/orders/{id}/tracking: the reply object unread ({} for any other reply); the
  // detail screen reads its "status", "track" and "driver".
  QCoro::Task<Json> fetchOrderTracking(QString orderId);
  // PUT /admin/orders/{id}/items with {"reason", "items"}, both as given; the order as it now is.
  QCoro::Task<AdminOrderDetails> updateOrderItems(QString orderId, Json items, QString reason);
  // POST /admin/orders/{id}/confirm with {"prep_minutes"}.
  QCoro::Task<void> confirmOrder(QString orderId, int prepMinutes);
  // POST /admin/orders/{id}/deliver with no body.
  QCoro::Task<void> deliverOrder(QString orderId);
  // POST /admin/orders/{id}/cancel with {"reason"} trimmed, or {} for a blank reason.
  QCoro::Task<void> cancelOrder(QString orderId, QString reason);
  // POST /admin/orders/{id}/refund with {"reason"} trimmed, or {} for a blank reason.
  QCoro::Task<void> refundOrder(QString orderId, QString reason);
  // POST /admin/orders/{id}/reset-delivery with {"reason"} trimmed, or {} for a blank reason; the
  // number of drivers offered the order (asInt of "candidates_count").
  QCoro::Task<std::int64_t> resetOrderDelivery(QString orderId, QString reason);
  // POST /admin/orders/{id}/assign-delivery with {"delivery_user_id"}: a number for decimal
  // integer text ("12"), else the text as given ("u-12", and "0x2A", which is never read as hex).
  QCoro::Task<void> assignOrderDelivery(QString deliveryUserId, QString orderId);
  // POST /admin/orders/{id}/insta/mark-paid with {"reference"} trimmed, or {} when there is no
  // reference or it is blank.
  QCoro::Task<void> markOrderInstaPaid(QString orderId, std::optional<QString> reference = std::nullopt);
  // DELETE /admin/orders/{id} with the number in decimal digits, never cleaned.
  QCoro::Task<void> deleteOrder(std::int64_t orderId);

  // ---- Revenue and home content -----------------------------------------------------------------

  // GET /admin/revenue with "period" ("today", "7d", "month", "all") only when not blank.
  QCoro::Task<AdminRevenueDetails> fetchRevenueDetails(QString period);
  // GET /admin/home-content.
  QCoro::Task<AdminHomeContent> fetchHomeContent();
  // POST /admin/home-content/sections with {"name", "image_url", "store_ids", "sort_order",
  // "is_active"}; the section under the reply's "section".
  QCoro::Task<AdminHomeSection> createHomeSection(AdminHomeSectionInput section);
  // PUT /admin/home-content/sections/{id} with the same body.
  QCoro::Task<AdminHomeSection> updateHomeSection(QString sectionId, AdminHomeSectionInput section);
  // DELETE /admin/home-content/sections/{id}.
  QCoro::Task<void> deleteHomeSection(QString sectionId);
  // POST /admin/home-content/banners with {"title", "city", "governorate", "image_url",
  // "link_url", "sort_order", "is_active"}: city and governorate trimmed and only when not blank,
  // the other texts as given; the banner under the reply's "banner".
  QCoro::Task<AdminHomeBanner> createHomeBanner(AdminHomeBannerInput banner);
  // PUT /admin/home-content/banners/{id} with the same body.
  QCoro::Task<AdminHomeBanner> updateHomeBanner(QString bannerId, AdminHomeBannerInput banner);
  // DELETE /admin/home-content/banners/{id}.
  QCoro::Task<void> deleteHomeBanner(QString bannerId);
  // POST /admin/home-content/images with the one file part "image" (no content type of its own);
  // the reply's "url" trimmed, "" without one.
  QCoro::Task<QString> uploadHomeContentImage(QByteArray image, QString fileName);

  // ---- Stores: list, switches, detail, invoices and settings ------------------------------------
  // Store ids go into paths as given, except updateStoreLocation's (the store's digits).

  // GET /admin/stores with page, per_page 10, "search" and "status"; rows under "stores", the
  // first row of each id kept (ids compared as text, so 7 and "7" are one); paging as sent.
  QCoro::Task<PagedResponse<std::vector<AdminStoreRow>>> fetchStores(int page, QString search = {}, QString status = {});
  // POST /admin/stores/{id}/activate, no body.
  QCoro::Task<void> activateStore(QString storeId);
  // POST /admin/stores/{id}/deactivate, no body.
  QCoro::Task<void> deactivateStore(QString storeId);
  // DELETE /admin/stores/{user id in decimal}.
  QCoro::Task<void> deleteStoreByUserId(std::int64_t userId);
  // GET /admin/stores/{id}.
  QCoro::Task<AdminStoreDetails> fetchStoreDetails(QString storeId);
  // POST /admin/stores/{id}/pos-invoices/{invoice id}/mark-paid, no body.
  QCoro::Task<void> markStorePosInvoicePaid(QString storeId, QString invoiceId);
  // POST /admin/stores/{id}/monthly-invoices/{invoice id}/mark-paid, no body.
  QCoro::Task<void> markStoreMonthlyInvoicePaid(QString storeId, QString invoiceId);
  // PUT /admin/stores/{the store's digits}/location with {"lat", "lng"}, then "line1" and "city"
  // (untrimmed) only when given and not empty; the whole store detail as it now is.
  QCoro::Task<AdminStoreDetails> updateStoreLocation(QString storeId, double latitude, double longitude,
                                                     std::optional<QString> line1 = std::nullopt,
                                                     std::optional<QString> city = std::nullopt);
  // PUT /admin/stores/{id}/working-hours with {"custom_working_hours"} as given.
  QCoro::Task<void> updateStoreWorkingHours(QString storeId, QString workingHours);
  // PUT /admin/stores/{id}/pause-orders with {"orders_paused", "orders_pause_message"}, then
  // "orders_pause_image" whenever an image is given ("" too) and "orders_pause_until" only with a
  // time (isoDateTime: a local time without offset, another in UTC with "Z").
  QCoro::Task<void> updateStorePauseOrders(QString storeId, bool paused, QString message,
                                           std::optional<QString> image = std::nullopt,
                                           std::optional<QDateTime> until = std::nullopt);
  // POST /admin/stores/{id}/pause-orders/image with the one file part "image" (no content type
  // of its own); the reply's "url", else "path", trimmed; "" with neither.
  QCoro::Task<QString> uploadStorePauseOrdersImage(QByteArray image, QString fileName, QString storeId);
  // PUT /admin/stores/{id}/order-alert with {"order_alert_message"} as given.
  QCoro::Task<void> updateStoreOrderAlert(QString storeId, QString message);
  // PUT /admin/stores/{id}/pickup-settings with {"pickup_enabled"}.
  QCoro::Task<void> updateStorePickupSettings(QString storeId, bool enabled);
  // PUT /admin/stores/{id}/pos-settings with {"pos_enabled", "pos_commission_percent" (null for
  // none), "pos_requires_paid_invoice", "pos_payment_grace_days"}.
  QCoro::Task<void> updateStorePosSettings(QString storeId, bool enabled, std::optional<double> commissionPercent,
                                           bool paidInvoiceRequired, std::int64_t graceDays);
  // PUT /admin/stores/{id}/billing-settings with {"billing_mode", "billing_requires_paid_invoice",
  // "billing_payment_grace_days"}.
  QCoro::Task<void> updateStoreBillingSettings(QString storeId, QString billingMode, bool paidInvoiceRequired,
                                               std::int64_t graceDays);
  // PUT /admin/stores/{id}/catalog-sort with {"catalog_sort_index"}: null for none clears it.
  QCoro::Task<void> updateStoreCatalogSort(QString storeId, std::optional<std::int64_t> sortIndex);
  // PUT /admin/stores/{id}/commission with {"seller_commission_percent" (null for none),
  // "collect_commission_from_delivery"}, then "product_markup_percent" only when given.
  QCoro::Task<void> updateStoreCommission(QString storeId, std::optional<double> sellerCommissionPercent,
                                          bool collectFromDelivery, std::optional<double> productMarkupPercent);
  // POST /admin/stores/{id}/ratings with {"count", "average_rating"}, then "comment" trimmed
  // only when not blank.
  QCoro::Task<void> addStoreRatings(QString storeId, std::int64_t count, double averageRating, QString comment);

  // ---- Products of the platform and of one store ------------------------------------------------

  // GET /admin/products with page, per_page 30, "search" and "status"; rows under "products".
  QCoro::Task<PagedResponse<std::vector<AdminProductRow>>> fetchProducts(int page, QString search = {},
                                                                          QString status = {});
  // GET /admin/products/{id}.
  QCoro::Task<AdminProductDetails> fetchProductDetails(QString productId);
  // PUT /admin/products/{id} with all eleven keys: "name", "description", "category", "sku",
  // "section" (as given), "price", "stock_quantity", "is_active", "requires_deposit",
  // "deposit_amount", "option_groups"; the product as saved.
  QCoro::Task<AdminProductDetails> updateProduct(QString productId, AdminProductUpdateInput product);
  // POST /admin/products/{id}/activate, no body.
  QCoro::Task<void> activateProduct(std::int64_t productId);
  // POST /admin/products/{id}/deactivate, no body.
  QCoro::Task<void> deactivateProduct(std::int64_t productId);
  // DELETE /admin/products/{id}.
  QCoro::Task<void> deleteProduct(std::int64_t productId);
  // POST /admin/products/bulk-activate with {"ids"}; nothing for no ids. When that request fails
  // in any way, every id is activated on its own, all at once; the call then fails with the first
  // of their failures to arrive, once all have ended (the bulk failure itself is not reported).
  QCoro::Task<void> bulkActivateProducts(std::vector<std::int64_t> productIds);
  // The same with /admin/products/bulk-deactivate and deactivateProduct.
  QCoro::Task<void> bulkDeactivateProducts(std::vector<std::int64_t> productIds);
  // POST /admin/products/bulk-delete with {"ids"}, also for no ids; no fallback.
  QCoro::Task<void> bulkDeleteProducts(std::vector<std::int64_t> productIds);
  // POST /admin/products/{id}/ratings with {"count", "average_rating"}, then "comment" trimmed
  // only when not blank.
  QCoro::Task<void> addProductRatings(std::int64_t productId, std::int64_t count, double averageRating, QString comment);
  // GET /admin/stores/{the store's digits}/products: the first present of "products", "items",
  // "data"; none unless that is a list.
  QCoro::Task<std::vector<AdminStoreProductSummary>> fetchStoreProducts(QString storeId);
  // POST /admin/stores/{id}/products/bulk with {"products"} as given, waiting 180 s to send and
  // 180 s to receive; the reply object unread. No products: no request, and {"count": 0}.
  QCoro::Task<Json> createStoreProductsBulk(std::vector<Json> products, QString storeId);
  // POST /admin/stores/{id}/products/images with one file part "images[]" per file, in order, no
  // content type of their own and no text field; of each element of the reply's "images" list
  // its "path", else its "url", trimmed, empty ones dropped. No files: no request, no images.
  QCoro::Task<QStringList> uploadStoreProductImages(std::vector<AdminProductImageFile> files, QString storeId);

  // ---- Sellers, delivery workers and their applications -----------------------------------------
  // Numeric ids are a row's numericId, written in decimal; text ids go into paths as given.

  // GET /admin/sellers with page, per_page, "search", and "unassigned_delivery_office" true only
  // when asked for; rows under "sellers".
  QCoro::Task<PagedResponse<std::vector<AdminSellerRow>>> fetchSellers(int page, int perPage, QString search = {},
                                                                        bool unassignedDeliveryOffice = false);
  // GET /admin/sellers/{id}.
  QCoro::Task<AdminSellerDetails> fetchSellerDetails(QString sellerId);
  // GET /admin/delivery with page, per_page, "search", and "status" as given unless it is absent,
  // empty or "all"; rows under "delivery". A row whose "cashOnHand" is no number fails the call.
  QCoro::Task<PagedResponse<std::vector<AdminDeliveryRow>>> fetchDelivery(int page, int perPage, QString search = {},
                                                                           std::optional<QString> status = std::nullopt);
  // GET /admin/delivery/{id}.
  QCoro::Task<AdminDeliveryDetails> fetchDeliveryDetails(QString deliveryId);
  // GET /admin/pending/sellers with page and per_page 5; rows under "sellers".
  QCoro::Task<PagedResponse<std::vector<AdminPendingSellerRow>>> fetchPendingSellers(int page);
  // GET /admin/pending/delivery with page and per_page 5; rows under "delivery".
  QCoro::Task<PagedResponse<std::vector<AdminPendingDeliveryRow>>> fetchPendingDelivery(int page);
  // GET /admin/delivery/fleet-map: the reply object unread ({} for any other reply).
  QCoro::Task<Json> fetchDeliveryFleetMap();
  // POST /admin/sellers/{id}/approve, no body.
  QCoro::Task<void> approveSeller(std::int64_t sellerId);
  // POST /admin/sellers/{id}/reject, no body.
  QCoro::Task<void> rejectSeller(std::int64_t sellerId);
  // POST /admin/sellers/{id}/block with "permanent", then "until" (isoDateTime) and "reason"
  // (trimmed) only when given and not blank.
  QCoro::Task<void> blockSeller(std::int64_t sellerId, bool permanent, std::optional<QString> reason = std::nullopt,
                                std::optional<QDateTime> until = std::nullopt);
  // POST /admin/sellers/{id}/unblock, no body.
  QCoro::Task<void> unblockSeller(std::int64_t sellerId);
  // DELETE /admin/sellers/{id}.
  QCoro::Task<void> deleteSeller(std::int64_t sellerId);
  // PUT /admin/sellers/{id} with {"name", "email", "phone", "store_name"}, as given (untrimmed),
  // phone and store name null when absent.
  QCoro::Task<void> updateSeller(QString sellerId, QString name, QString email, std::optional<QString> phone = std::nullopt,
                                 std::optional<QString> storeName = std::nullopt);
  // POST /admin/delivery/{id}/approve, no body.
  QCoro::Task<void> approveDelivery(std::int64_t deliveryId);
  // POST /admin/delivery/{id}/reject, no body.
  QCoro::Task<void> rejectDelivery(std::int64_t deliveryId);
  // POST /admin/delivery/{id}/block with the body of blockSeller.
  QCoro::Task<void> blockDelivery(std::int64_t deliveryId, bool permanent, std::optional<QString> reason = std::nullopt,
                                  std::optional<QDateTime> until = std::nullopt);
  // POST /admin/delivery/{id}/unblock, no body.
  QCoro::Task<void> unblockDelivery(std::int64_t deliveryId);
  // DELETE /admin/delivery/{id}.
  QCoro::Task<void> deleteDelivery(std::int64_t deliveryId);

  // ---- Delivery offices and their settlements ---------------------------------------------------
  // Nothing here is paged. Ids in bodies are numbers when they are decimal integer text, else the
  // text; ids in paths go as given.

  // GET /admin/delivery-offices with "search" only when not blank; the rows under "offices".
  QCoro::Task<std::vector<AdminDeliveryOfficeRow>> fetchDeliveryOffices(QString search = {});
  // GET /admin/delivery-offices/{id}.
  QCoro::Task<AdminDeliveryOfficeDetails> fetchDeliveryOfficeDetails(QString officeId);
  // POST /admin/delivery-offices with all eight keys: "name" as given, "code" trimmed or null
  // when blank, the four rates, "default_max_active_orders" or null, "is_active".
  QCoro::Task<void> createDeliveryOffice(AdminDeliveryOfficeInput office);
  // PUT /admin/delivery-offices/{id} with the body of createDeliveryOffice.
  QCoro::Task<void> updateDeliveryOffice(QString officeId, AdminDeliveryOfficeInput office);
  // POST /admin/delivery-offices/{id}/members with all eight keys: "user_id" (a number or the
  // text), "role" and "status" as given, "commission_rate" and "max_active_orders" or null,
  // "shift_start" and "shift_end" as given or null when blank, "notes" trimmed or null.
  QCoro::Task<void> addDeliveryOfficeMember(QString officeId, AdminDeliveryOfficeMemberInput member);
  // POST /admin/delivery-offices/{office id}/members/{member id}/approve, no body.
  QCoro::Task<void> approveDeliveryOfficeMember(QString memberId, QString officeId);
  // DELETE /admin/delivery-offices/{office id}/members/{member id}.
  QCoro::Task<void> removeDeliveryOfficeMember(QString memberId, QString officeId);
  // POST /admin/delivery-offices/{office id}/members/{member id}/topup-wallet with "amount",
  // "action" ("topup" or "deduct", as given), then "reason" and "notes" trimmed, each only when
  // not blank.
  QCoro::Task<void> topupDeliveryOfficeMemberWallet(QString officeId, QString memberId, QString action, double amount,
                                                    QString reason, QString notes);
  // POST /admin/delivery-offices/{id}/stores with {"seller_id"} (a number or the text).
  QCoro::Task<void> attachStoreToDeliveryOffice(QString officeId, QString sellerId);
  // DELETE /admin/delivery-offices/{office id}/stores/{seller id}.
  QCoro::Task<void> detachStoreFromDeliveryOffice(QString officeId, QString sellerId);
  // GET /admin/delivery-office-settlements with "office_id", "status", "q", each trimmed and
  // only when not blank.
  QCoro::Task<AdminDeliveryOfficeSettlementsPayload> fetchDeliveryOfficeSettlements(QString officeId = {},
                                                                                    QString search = {},
                                                                                    QString status = {});
  // POST /admin/delivery-office-settlements/close with "office_id" (a number or the text), then
  // "settlement_ids" (each a number or the text) only when there are any, then "notes" trimmed
  // only when not blank.
  QCoro::Task<void> closeDeliveryOfficeSettlement(QString officeId, QStringList settlementIds, QString notes);

  // ---- Pricing settings, store delivery pricing and delivery zones ------------------------------

  // GET /admin/pricing-settings.
  QCoro::Task<AdminPricingSettings> fetchPricingSettings();
  // PUT /admin/pricing-settings with the 21 flat keys of AdminPricingSettings::toJson; the
  // settings as saved. Every key is sent, fallen-back ones too (see fallbackKeys).
  QCoro::Task<AdminPricingSettings> updatePricingSettings(AdminPricingSettings settings);
  // PUT /admin/stores/{seller id}/delivery-pricing with "free_delivery_today",
  // "free_delivery_min_order_amount" and "delivery_discount_percent", each always (null for
  // none); the override under the reply's "store_delivery_pricing".
  QCoro::Task<AdminStoreDeliveryPricing> updateStoreDeliveryPricing(std::int64_t sellerId, bool freeDeliveryToday,
                                                                    std::optional<double> freeDeliveryMinOrderAmount,
                                                                    std::optional<double> deliveryDiscountPercent);
  // GET /admin/stores/{id}/delivery-zones: the zones, cities and areas of the store.
  QCoro::Task<SellerDeliverySettingsPayload> fetchStoreDeliveryZones(QString storeId);
  // POST /admin/stores/{id}/delivery-zones with "name" trimmed, "fee", "type" "area", "min", then
  // "eta" trimmed only when given, then "active" true; the zone under the reply's "zone".
  QCoro::Task<SellerDeliveryZone> addStoreDeliveryZone(QString storeId, QString name, double fee, double min,
                                                       std::optional<QString> eta = std::nullopt);
  // PUT /admin/stores/{store id}/delivery-zones/{zone id} with only the given changes, in the
  // order "name" (trimmed), "fee", "min", "eta" (trimmed), "active"; the zone under "zone".
  QCoro::Task<SellerDeliveryZone> updateStoreDeliveryZone(QString storeId, QString zoneId, AdminDeliveryZoneChanges changes);
  // DELETE /admin/stores/{store id}/delivery-zones/{zone id}.
  QCoro::Task<void> deleteStoreDeliveryZone(QString storeId, QString zoneId);

  // ---- Customers, staff users and wallets -------------------------------------------------------
  // Texts of the user accounts go out as given, untrimmed; passwords exactly as typed.

  // GET /admin/customers with page, per_page 30 and "search"; rows under "customers". A row whose
  // "image_url" is no text fails the call (json::JsonReadError).
  QCoro::Task<PagedResponse<std::vector<AdminCustomerRow>>> fetchCustomers(int page, QString search = {});
  // GET /admin/customers/{id}; fails like fetchCustomers on a bad "image_url".
  QCoro::Task<AdminCustomerDetails> fetchCustomerDetails(QString customerId);
  // DELETE /admin/customers/{id}.
  QCoro::Task<void> deleteCustomer(std::int64_t customerId);
  // POST /admin/customers/{id}/free-delivery with {"enabled"}.
  QCoro::Task<void> updateCustomerFreeDelivery(QString customerId, bool enabled);
  // POST /admin/customers/{the id's digits, or the id when it has none}/points with {"points",
  // "direction": "credit"}, then "reason" trimmed only when not blank. Points are only added.
  QCoro::Task<void> adjustCustomerPoints(QString customerId, std::int64_t points, QString reason);
  // GET /admin/users with page, per_page, "search", "role" (each trimmed, only when not blank) and
  // "unassigned_delivery_office" true only when asked for; rows under "users".
  QCoro::Task<PagedResponse<std::vector<AdminUserRow>>> fetchUsers(int page, QString search = {},
                                                                    AdminUserQuery query = AdminUserQuery());
  // POST /admin/users with "name", "email", "password", "phone" when given, "email_verified",
  // "roles", "governorate_id" and "governorate" when given; the user under the reply's "user"
  // (a row of defaults without one).
  QCoro::Task<AdminUserRow> createUser(AdminUserCreateInput user);
  // PUT /admin/users/{id} with "name", "email", "password" when given and not blank, "phone" when
  // given, "roles", then both "governorate_id" and "governorate" as null for a clear, else each
  // only when given; the user under the reply's "user".
  QCoro::Task<AdminUserRow> updateUser(AdminUserUpdateInput user);
  // DELETE /admin/users/{id}.
  QCoro::Task<void> deleteUser(std::int64_t userId);
  // POST /admin/users/{id}/assign-role with {"role"} as given; the user under the reply's "user".
  QCoro::Task<AdminUserRow> assignRoleToUser(std::int64_t userId, QString role);
  // A credit: POST /admin/users/{id}/wallet/topup with "amount", then "description" trimmed only
  // when given and not blank. No direction: the path says it.
  QCoro::Task<void> topupWallet(QString userId, double amount, std::optional<QString> description = std::nullopt);
  // A debit: POST /admin/users/{id}/wallet/adjust with "amount", "direction": "debit", then
  // "description" as for topupWallet. The amount is the positive size of the movement.
  QCoro::Task<void> adjustWallet(QString userId, double amount, std::optional<QString> description = std::nullopt);

  // ---- Governorates, cities and governorate administrators --------------------------------------

  // GET /admin/governorates: its "governorates" objects when that is a non-empty list. Otherwise,
  // after any failure or a malformed governorate too, GET /catalog/all-governorates: the objects
  // of a bare list or of its "governorates" list, even none. Never fails: none when both fail.
  QCoro::Task<std::vector<GovernorateItem>> fetchGovernorates();
  // POST /admin/governorates/{id}/toggle, no body.
  QCoro::Task<void> toggleGovernorate(std::int64_t governorateId);
  // POST /admin/cities/{id}/toggle, no body.
  QCoro::Task<void> toggleCity(std::int64_t cityId);
  // POST /admin/governorates/{id}/cities with "name_ar", "name_en" when given and not empty,
  // "center_latitude" and "center_longitude" only when both are given, "radius_km", "is_active"
  // true. Names go out as given.
  QCoro::Task<void> addCityToGovernorate(std::int64_t governorateId, QString nameAr, std::optional<QString> nameEn,
                                         std::optional<double> centerLatitude, std::optional<double> centerLongitude,
                                         double radiusKm);
  // POST /admin/governorates/{id}/assign-admin with the given keys of "user_id", "name", "email",
  // "password", "phone", in this order, as given; the reply object unread ({} for another reply).
  QCoro::Task<Json> assignGovernorateAdmin(std::int64_t governorateId, AdminGovernorateAdminInput admin);
  // DELETE /admin/governorates/{governorate id}/admins/{user id}.
  QCoro::Task<void> removeGovernorateAdmin(std::int64_t governorateId, std::int64_t userId);
  // GET /admin/governorate-admins: its "admins" objects when that is a list, even none. Otherwise,
  // or after any failure, one row per administrator of the governorates (fetchGovernorates' two
  // sources), in order, with every figure 0 and marked fromFallback (its block state is unknown).
  // Fails only when the governorates cannot be read either, with the list's own error when it
  // had one.
  QCoro::Task<std::vector<GovernorateAdminSummaryItem>> fetchGovernorateAdmins();
  // GET /admin/governorate-admins/{id}/oversight. A 404 gives GovernorateAdminOversightData::
  // notFound(id); any other failure, of the request or of the reading, throws StateError with
  // governorateOversightFailureMessage.
  QCoro::Task<GovernorateAdminOversightData> fetchGovernorateAdminOversight(std::int64_t adminId);
  // POST /admin/governorate-admins/{id}/toggle-block, no body; the new state: the reply's
  // "is_blocked" exactly true.
  QCoro::Task<bool> toggleGovernorateAdminBlock(std::int64_t adminId);

  // ---- Broadcasts -------------------------------------------------------------------------------

  // POST /admin/notifications/broadcast. With image bytes that are not empty: a form with the
  // fields "title", "message", "audience", "url" (trimmed, when not blank), "scheduled_at" (when
  // given), then the file part "image" (no content type of its own); the image URL is not sent.
  // Otherwise JSON with the same keys and "image_url" (trimmed, when not blank) before
  // "scheduled_at". The time goes in UTC with milliseconds and "Z".
  QCoro::Task<AdminBroadcastResult> broadcastNotification(AdminBroadcastInput broadcast);
  // GET /admin/notifications/broadcast with "page" and "status" (as given, when not empty), no
  // per_page; rows under "broadcasts". Never fails: any failure gives emptyBroadcastPage().
  QCoro::Task<PagedResponse<std::vector<AdminBroadcastItem>>> fetchBroadcastNotifications(
      int page, std::optional<QString> status = std::nullopt);
  // The same request, its failures passed on, for a screen that must not show a failure as an
  // empty list.
  QCoro::Task<PagedResponse<std::vector<AdminBroadcastItem>>> fetchBroadcastNotificationsOrFail(
      int page, std::optional<QString> status = std::nullopt);
  // POST /admin/notifications/broadcast/{id}/approve, no body.
  QCoro::Task<void> approveBroadcastNotification(std::int64_t broadcastId);
  // POST /admin/notifications/broadcast/{id}/reject with {"reason"} trimmed, or {} when blank.
  QCoro::Task<void> rejectBroadcastNotification(std::int64_t broadcastId, QString reason);
  // POST /admin/notifications/broadcast/cancel-pending, no body; the reply's "canceled" (asInt).
  QCoro::Task<std::int64_t> cancelPendingBroadcastNotifications();
  // POST /admin/notifications/broadcast/process-due, no body; the reply object unread.
  QCoro::Task<Json> processDueBroadcastNotifications();

  // ---- Lucky hour -------------------------------------------------------------------------------

  // GET /admin/lucky-hour: the reply object unread (its "data" and "governorates").
  QCoro::Task<Json> fetchLuckyHourStatus();
  // POST /admin/lucky-hour/schedule with "starts_at", "ends_at" (local time with milliseconds and
  // no offset), "governorate_id" when given, "min_order_subtotal" 0.0, "send_notification".
  QCoro::Task<void> scheduleLuckyHour(QDateTime start, QDateTime end, std::optional<std::int64_t> governorateId,
                                      bool sendNotification);
  // POST /admin/lucky-hour/quick-start with "duration_minutes", "min_order_subtotal" 0.0,
  // "send_notification".
  QCoro::Task<void> quickStartLuckyHour(std::int64_t durationMinutes, bool sendNotification);
  // POST /admin/lucky-hour/{id}/cancel, no body.
  QCoro::Task<void> stopLuckyHour(std::int64_t luckyHourId);
  // POST /admin/lucky-hour/{id}/notify, no body.
  QCoro::Task<void> sendLuckyHourPush(std::int64_t luckyHourId);

  // ---- Wallet top-ups, contact inbox and audit log ----------------------------------------------

  // GET /admin/wallet-topups with page, per_page 5, "search" and "status"; rows under "topups".
  QCoro::Task<PagedResponse<std::vector<AdminWalletTopupRow>>> fetchWalletTopups(int page, QString search = {},
                                                                                  QString status = {});
  // POST /admin/wallet-topups/{id}/mark-paid with "amount" when given, then "reference" and
  // "note" trimmed, each only when not blank ({} with none); the top-up under the reply's "topup".
  QCoro::Task<CustomerServiceWalletTopup> markWalletTopupPaid(QString topupId, std::optional<double> amount,
                                                              QString note, QString reference);
  // GET /admin/contact with page, per_page 5 and "search"; rows under "messages".
  QCoro::Task<PagedResponse<std::vector<AdminContactMessage>>> fetchContactMessages(int page, QString search = {});
  // PUT /admin/contact/{id}/status with {"status"} as given.
  QCoro::Task<void> updateContactStatus(std::int64_t messageId, QString status);
  // GET /admin/audit-logs with page, per_page 10, "search", then "entity_type"; rows under "logs".
  QCoro::Task<PagedResponse<std::vector<AdminAuditLogRow>>> fetchAuditLogs(QString entityType, int page,
                                                                           QString search = {});

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
