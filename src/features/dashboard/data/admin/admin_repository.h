#pragma once

#include "core/network/paging.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/admin/admin_home_content.h"
#include "features/dashboard/domain/admin/admin_order_details.h"
#include "features/dashboard/domain/admin/admin_order_lane_counts.h"
#include "features/dashboard/domain/admin/admin_order_row.h"
#include "features/dashboard/domain/admin/admin_rated_order_row.h"
#include "features/dashboard/domain/admin/admin_revenue_details.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// An order id as most order operations put it into their path: its ASCII digits, leading zeros
// kept ("#ORD-00123" -> "00123"), or the id trimmed when it has no digit ("abc " -> "abc").
QString cleanOrderId(const QString& id);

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

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
