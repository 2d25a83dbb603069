#pragma once

#include "core/network/cancel_token.h"
#include "core/network/paging.h"
#include "core/utils/json.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/product_image_codec.h"
#include "features/dashboard/data/seller/product_image_upload.h"
#include "features/dashboard/domain/seller/seller_activity_log_payload.h"
#include "features/dashboard/domain/seller/seller_bulk_update.h"
#include "features/dashboard/domain/seller/seller_cash_remittances_payload.h"
#include "features/dashboard/domain/seller/seller_catalogue_suggestions.h"
#include "features/dashboard/domain/seller/seller_customer_insight.h"
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"
#include "features/dashboard/domain/seller/seller_driver_performance_item.h"
#include "features/dashboard/domain/seller/seller_inventory_alert_item.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/domain/seller/pos/seller_pos_invoice_summary.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/seller_promotion.h"
#include "features/dashboard/domain/seller/seller_ratings_payload.h"
#include "features/dashboard/domain/seller/seller_return_refund_item.h"
#include "features/dashboard/domain/seller/seller_schedules_payload.h"
#include "features/dashboard/domain/seller/seller_staff_member.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// What a status change carries besides the status.
struct SellerStatusChangeOptions {
  std::optional<QString> deliveryManagementMode;  // "seller_managed" or "platform"; sent trimmed, not when blank
  std::optional<std::int64_t> prepMinutes;        // sent whenever given, 0 included
  std::optional<QString> cancelReason;            // sent trimmed, not when blank
};

// The optional parts of a delivery zone edit; only the given ones are sent.
struct SellerDeliveryZoneChanges {
  std::optional<QString> type;
  std::optional<QString> city;
  std::optional<QStringList> areas;
  std::optional<double> radiusKm;
  std::optional<double> min;
};

// What the product form saves; create and update send it as one body.
struct SellerProductInput {
  QString name;
  QString description;
  double price = 0.0;
  std::int64_t stock = 0;
  std::int64_t alertThreshold = 0;
  bool availableToday = false;
  QString sku;
  QStringList categories;
  QString section;
  QStringList images;
  bool isWeight = false;
  QString weightUnit = QStringLiteral("kg");
  std::optional<double> minWeight;
  std::optional<double> maxWeight;
  std::optional<double> weightStep;
  std::vector<ProductOptionGroup> optionGroups;
};

// What the promotion editor saves; the optional values are sent only when given.
struct SellerPromotionInput {
  QString name;
  QString type;
  QString imageUrl;  // sent trimmed, also when empty
  QString targetType;
  QStringList selectedProducts;
  QStringList selectedCategories;
  std::optional<QString> discountKind;
  std::optional<double> discountValue;
  std::optional<QString> bundleTitle;
  std::optional<QString> bundleBenefit;
  QString starts;  // trimmed, left out when blank
  QString ends;    // trimmed, left out when blank
  double minOrder = 0.0;
  std::int64_t maxUses = 0;
  QString dealKind;
  std::optional<double> comboPrice;
  std::optional<std::int64_t> bundleQuantity;
  std::optional<std::int64_t> buyQty;
  std::optional<std::int64_t> getQty;
  std::optional<double> secondDiscountPercent;
  bool active = false;  // also sent as "autoApply"
  bool stackable = false;
};

// A partial product edit; only the given fields are sent.
struct SellerProductFieldChanges {
  std::optional<std::int64_t> stock;
  std::optional<bool> availableToday;
  std::optional<QString> section;  // sets the section and the kitchen together; blank clears both
};

// The seller dashboard's endpoints under /seller. Holds only the HTTP client and keeps no state,
// so callers build one whenever they need it. Transport and HTTP failures reach the caller as
// the client's exceptions. Ids go into paths as one encoded segment each, so an id holding "/",
// "?" or ".." can never reach another resource.
class SellerPortalRepository {
public:
  // The codec prepares product pictures; the clock times the pauses and waits of the uploads.
  explicit SellerPortalRepository(KivoHttpClient& http, const ProductImageCodec& codec = ProductImageCodec::standard(),
                                  TimeSource& clock = TimeSource::system())
      : m_http(&http), m_codec(&codec), m_clock(&clock) {}

  // ---- Orders ----------------------------------------------------------------------------------

  // GET /seller/orders with page, per_page, delivered=false, and scope and source (trimmed) only
  // when they are not blank. A body without orders gives an empty page with a paging block of
  // zeros; an order whose typed texts have the wrong kind fails the whole page.
  QCoro::Task<PagedResponse<std::vector<SellerOrder>>> fetchOrders(int page, int perPage,
                                                                    std::optional<QString> scope = std::nullopt,
                                                                    QString source = QStringLiteral("all"));
  // GET /seller/orders/{id}.
  QCoro::Task<SellerOrder> fetchOrder(QString id);
  // Pages of 100 from page 1 until the paging block's last page, an empty page or page 20,
  // joined in order. A failing page fails the whole call.
  QCoro::Task<std::vector<SellerOrder>> fetchOrdersArchive(QString scope, QString source = QStringLiteral("all"));
  // PUT /seller/orders/{id}/status with {status (as given), delivery_management_mode,
  // prep_minutes, cancel_reason}.
  QCoro::Task<SellerOrder> updateOrderStatus(QString id, QString status,
                                             SellerStatusChangeOptions options = SellerStatusChangeOptions());
  // PUT /seller/orders/{id}/items with {reason (trimmed), items (as given)}.
  QCoro::Task<SellerOrder> updateOrderItems(QString id, Json items, QString reason);
  // The seller's tracking of the order; on any failure of that request, time-outs included, the
  // customer tracking of the same order. Only the second failure reaches the caller. The body is
  // returned as it came (an empty object when it is not one).
  QCoro::Task<Json> fetchOrderTracking(QString id);
  // POST /seller/orders/{id}/assign-delivery-driver; the driver id travels as a number when it is
  // decimal integer text, else as the text unchanged.
  QCoro::Task<void> assignDeliveryDriver(QString orderId, QString driverId);
  // POST /seller/orders/{id}/request-nearby-drivers with {}.
  QCoro::Task<void> requestNearbyDrivers(QString orderId);
  // POST /seller/orders/{id}/cash-confirm with {}.
  QCoro::Task<SellerOrder> confirmCashReceived(QString orderId);

  // ---- Delivery desk ---------------------------------------------------------------------------

  // GET /seller/delivery-requests with page, per_page, then scope and the four period bounds
  // (each trimmed, only when not blank) and all=1 only when `all`.
  QCoro::Task<PagedResponse<std::vector<SellerOrder>>> fetchDeliveryRequests(
      int page, int perPage, QString scope, std::optional<QString> fromDate = std::nullopt,
      std::optional<QString> toDate = std::nullopt, std::optional<QString> fromTime = std::nullopt,
      std::optional<QString> toTime = std::nullopt, bool all = false);
  // The number of open delivery requests: a real rounded, a text only as integer text, else 0.
  QCoro::Task<std::int64_t> fetchDeliveryRequestsOpenCount();
  // POST /seller/delivery-requests; the zone id (when not blank) as a number when it is integer
  // text; the texts trimmed and left out when blank.
  QCoro::Task<SellerOrder> createDeliveryRequest(std::optional<QString> deliveryZoneId, QString destinationArea,
                                                 QString idempotencyKey, QString storeOrderNumber, double deliveryFee,
                                                 double orderAmount);
  // POST /seller/delivery-requests/{id}/cancel with {}.
  QCoro::Task<SellerOrder> cancelDeliveryRequest(QString requestId);
  // POST /seller/delivery-requests/{id}/driver-paid with {driver_paid_store}.
  QCoro::Task<SellerOrder> toggleDriverPaidStore(bool paid, QString requestId);
  QCoro::Task<std::vector<SellerInternalDriver>> fetchDeliveryDrivers();
  // POST /seller/delivery-drivers; answers the store's updated driver list.
  QCoro::Task<std::vector<SellerInternalDriver>> addDeliveryDriver(QString fullName, QString phone);
  QCoro::Task<void> removeDeliveryDriver(QString driverId);
  QCoro::Task<SellerDeliverySettingsPayload> fetchDeliverySettings();
  // POST /seller/delivery-settings/zones with {type, name, city, areas (only for the type exactly
  // "area"), radiusKm (only for exactly "radius", null when none), fee, min, eta}.
  QCoro::Task<SellerDeliveryZone> addDeliveryZone(std::optional<QString> city, QString eta, QString name, QString type,
                                                  double fee, double minimumOrder, QStringList areas = {},
                                                  std::optional<double> radiusKm = std::nullopt);
  // PATCH /seller/delivery-settings/zones/{id} with {type, name, city, areas, radiusKm, fee, min,
  // eta}, the optional ones only when given.
  QCoro::Task<SellerDeliveryZone> updateDeliveryZone(QString zoneId, QString name, double fee, QString eta,
                                                     SellerDeliveryZoneChanges changes = SellerDeliveryZoneChanges());
  QCoro::Task<SellerDeliveryZone> updateDeliveryZoneActive(bool active, QString zoneId);
  QCoro::Task<void> deleteDeliveryZone(QString zoneId);
  QCoro::Task<SellerDeliveryOpsPayload> fetchDeliveryOps();
  QCoro::Task<SellerCashRemittancesPayload> fetchCashRemittances();
  // POST /seller/cash-remittances/confirm for one driver's orders or one order. Both inputs are
  // trimmed; when both are blank it fails with std::invalid_argument before any request.
  QCoro::Task<SellerCashRemittanceConfirmResponse> confirmCashRemittance(std::optional<QString> deliveryId,
                                                                         std::optional<QString> orderId);

  // ---- Store operations ------------------------------------------------------------------------

  // GET /seller/inventory-alerts with page, per_page and threshold=5.
  QCoro::Task<PagedResponse<std::vector<SellerInventoryAlertItem>>> fetchInventoryAlerts(int page, int perPage);
  QCoro::Task<std::vector<SellerPosInvoiceSummary>> fetchPosInvoices(int limit);
  // GET /seller/returns-refunds with page, per_page=12 and the search trimmed, when not blank.
  QCoro::Task<PagedResponse<std::vector<SellerReturnRefundItem>>> fetchReturnsRefunds(int page, QString search);
  QCoro::Task<std::vector<SellerDriverPerformanceItem>> fetchDriverPerformance();
  QCoro::Task<SellerSchedulesPayload> fetchSchedules();
  // PUT /seller/schedules with {days: [...]}, each day written back as read.
  QCoro::Task<void> updateSchedules(std::vector<SellerScheduleDay> days);
  // POST /seller/schedules/exceptions with {label, date, note (trimmed, not when blank)}.
  QCoro::Task<SellerScheduleException> addScheduleException(QString date, QString label, QString note);

  // ---- Catalogue -------------------------------------------------------------------------------
  // Saving, merging and batch-saving products wait up to 180 s to send and to receive.

  // GET /seller/products with page, per_page, then search, availability and category trimmed and
  // only when not blank (so availability "all" goes unless the caller blanks it).
  QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> fetchProducts(
      int page, int perPage, QString search = {}, QString availability = QStringLiteral("all"), QString category = {});
  QCoro::Task<SellerProductItem> fetchProduct(QString id);
  // POST /seller/products; a blank description is left out.
  QCoro::Task<SellerProductItem> createProduct(SellerProductInput product);
  // PUT /seller/products/{id}; a blank description is sent as null, which clears it.
  QCoro::Task<SellerProductItem> updateProduct(QString id, SellerProductInput product);
  // PUT /seller/products/{id} with only the given fields.
  QCoro::Task<SellerProductItem> updateProductFields(QString id, SellerProductFieldChanges changes);
  QCoro::Task<SellerProductItem> setProductAvailability(QString id, bool availableToday);
  QCoro::Task<void> deleteProduct(QString id);
  // The text form of every entry of "categories", untrimmed, empty ones kept.
  QCoro::Task<QStringList> fetchProductCategories();
  QCoro::Task<void> addProductCategory(QString label);
  // PATCH /seller/products/move-section with {product_ids, section (trimmed)}.
  QCoro::Task<std::vector<SellerProductItem>> moveProductsToSection(QStringList productIds, QString section);
  // POST /seller/products/merge with {targetProductId, sourceProductIds, mergeStock: true}.
  QCoro::Task<SellerProductItem> mergeProducts(QStringList sourceProductIds, QString targetProductId);
  // PATCH /seller/products/batch-save with {products: the caller's list, unchanged}.
  QCoro::Task<std::vector<SellerProductItem>> batchSaveProducts(Json products);
  QCoro::Task<std::vector<SellerDuplicateProductGroup>> fetchDuplicateProducts();
  // GET /seller/stock-history with page, per_page=12, the search trimmed (when not blank) and
  // action=all.
  QCoro::Task<PagedResponse<std::vector<SellerStockHistoryItem>>> fetchStockHistory(int page, QString search = {});

  // ---- Product pictures ------------------------------------------------------------------------

  // One address per picked file, in order. Files above 2 MiB are re-encoded as JPEG until they
  // fit (or a side reaches 1400 px); the rest go unchanged. Batches of four, equal pictures of a
  // batch sent once, 1.2 s apart; a batch refused with 429 is sent again, at most five times,
  // after its Retry-After plus 1 s (else 65 s). Uploads wait up to 600 s to send and to receive.
  // Cancelling ends the waits and the requests. A reply without addresses, or with too few that
  // cannot be matched, fails with a StateError.
  QCoro::Task<QStringList> uploadProductImages(std::vector<PickedProductImage> files,
                                               std::optional<CancelToken> cancel = std::nullopt);

  // The bulk import's pictures as "data:image/jpeg;base64,..." addresses, one per file: each
  // decodable picture scaled to at most 640 px and encoded as a JPEG of at most 32 KiB where the
  // quality ladder and shrinking allow; an undecodable file of at most 32 KiB goes unchanged, a
  // larger one fails with the StateError "Image could not be decoded for bulk import.".
  QStringList encodeProductImagesForBulkImport(const std::vector<PickedProductImage>& files) const;
  // POST /seller/products/bulk with {products: the caller's list}; 180 s time-outs. No products
  // answer {"count": 0} without a request.
  QCoro::Task<Json> createProductsBulk(Json products);
  // POST /seller/products/preview-images-from-sku with {overwriteExisting}; 600 s time-outs.
  QCoro::Task<SellerBulkUpdateOperation> previewSkuImagesForStore(bool overwriteExisting);
  QCoro::Task<SellerBulkUpdateOperationStatus> fetchBulkUpdateStatus(QString operationId);
  // POST /seller/products/apply-sku-image-review with {selections: [{product_id, image_url}]};
  // 600 s time-outs. Answers the "updated" count.
  QCoro::Task<std::int64_t> applySkuImageReview(std::vector<SellerSkuImagePreviewCandidate> selections);
  // POST /seller/products/import-image-from-sku with {sku (trimmed), name (trimmed, when not
  // blank)}; none when the reply holds no "image" object.
  QCoro::Task<std::optional<SellerStoredProductImageResult>> importProductImageBySku(QString name, QString sku);

  // ---- Option templates and suggested products ------------------------------------------------

  QCoro::Task<std::vector<SellerProductOptionTemplate>> fetchProductOptionTemplates();
  // POST /seller/product-option-templates with {name, optionGroups}.
  QCoro::Task<SellerProductOptionTemplate> createProductOptionTemplate(QString name,
                                                                      std::vector<ProductOptionGroup> optionGroups);
  // PUT /seller/product-option-templates/{id} with {name, optionGroups}: the whole template.
  QCoro::Task<SellerProductOptionTemplate> updateProductOptionTemplate(QString id, QString name,
                                                                      std::vector<ProductOptionGroup> optionGroups);
  QCoro::Task<void> deleteProductOptionTemplate(QString id);
  // GET /seller/products/suggestions with activity (trimmed, always), q (trimmed, when not
  // blank), page and per_page=24. A suggestion whose "image" is not a text fails the page
  // (json::JsonReadError).
  QCoro::Task<PagedResponse<std::vector<SellerSuggestedProduct>>> fetchSuggestedProducts(QString activity, int page,
                                                                                          QString query = {});
  // POST /seller/products/import-suggestions with {products: the caller's list}. No products
  // answer {"created": 0, "skipped": 0} without a request.
  QCoro::Task<Json> importSuggestedProducts(Json products);

  // ---- Promotions ------------------------------------------------------------------------------

  // GET /seller/promotions with page and per_page=6.
  QCoro::Task<PagedResponse<std::vector<SellerPromotionItem>>> fetchPromotions(int page);
  QCoro::Task<SellerPromotionDetails> fetchPromotionDetails(QString id);
  QCoro::Task<SellerPromotionItem> createPromotion(SellerPromotionInput promotion);
  // PUT /seller/promotions/{id}; only after a 404 or 405 the same body once more with PATCH.
  QCoro::Task<SellerPromotionItem> updatePromotion(QString id, SellerPromotionInput promotion);
  // PATCH /seller/promotions/{id} with {active}.
  QCoro::Task<SellerPromotionItem> updatePromotionActive(QString id, bool active);
  QCoro::Task<void> deletePromotion(QString id);
  QCoro::Task<std::vector<SellerPromotionAnalyticsItem>> fetchPromotionAnalytics();

  // ---- Insights and staff activity ---------------------------------------------------------------
  // Titles, bodies and replies go as typed; filters trimmed and left out when blank.

  // GET /seller/ratings with page and per_page=6.
  QCoro::Task<SellerRatingsPayload> fetchRatings(int page);
  // POST /seller/reviews/{id}/reply with {"reply"}; the reply body is not read.
  QCoro::Task<void> replyToSellerReview(QString reviewId, QString reply);
  // GET /seller/activity-log with page, per_page=8, then search, action and actor.
  QCoro::Task<SellerActivityLogPayload> fetchActivityLog(int page, QString search = {}, QString action = {},
                                                         QString actor = {});
  QCoro::Task<std::vector<SellerCustomerInsightItem>> fetchCustomerInsights();
  QCoro::Task<SellerCustomerInsightDetails> fetchCustomerInsightDetails(QString customerId);
  QCoro::Task<std::vector<SellerSavedReplyItem>> fetchSavedReplies();
  // POST /seller/saved-replies with {title, body, usage_context: "ratings"}.
  QCoro::Task<SellerSavedReplyItem> createSavedReply(QString title, QString body);
  // PUT /seller/saved-replies/{id} with {title, body, usage_context: "ratings"}.
  QCoro::Task<SellerSavedReplyItem> updateSavedReply(QString id, QString title, QString body);
  QCoro::Task<void> deleteSavedReply(QString id);
  // GET /seller/staff-activity with page, per_page=12, then actor and action.
  QCoro::Task<SellerStaffActivityPayload> fetchStaffActivity(int page, QString actor = {}, QString action = {});

private:
  KivoHttpClient* m_http;
  const ProductImageCodec* m_codec;
  TimeSource* m_clock;
};

}  // namespace kivo
