/*
 * Loads the seller's home page figures and, when asked, replaces today's order count and revenue
 * with its own recount. The recount walks the order list twice, once per value of the delivered
 * flag, merges both results by order id and sums them. Both walks share one clock reading, and a
 * failed recount leaves the loaded figures as they were.
 */
#include "features/dashboard/data/seller/seller_dashboard_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

#include <algorithm>
#include <exception>

namespace kivo {

namespace {

constexpr int todayOrdersPageSize = 100;

// The last page of the reply's paging block: "last_page", else "lastPage"; 0 when unreadable.
std::int64_t lastPageOf(const Json& body) {
  const Json& pagination = seller_json::asMap(seller_json::at(body, "pagination"));
  return seller_json::asInt(seller_json::firstPresent(pagination, {"last_page", "lastPage"}));
}

// Whether the order was created on `today` in local time; an order without a readable date is not.
bool createdOn(const SellerOrder& order, const QDate& today) {
  // The ISO stamp is preferred; the other field is read when it is blank, not when it fails to
  // parse.
  QString stamp = order.createdAtIso.trimmed();
  if (stamp.isEmpty()) stamp = order.createdAt.trimmed();
  const std::optional<QDateTime> created = seller_json::parseDateTime(Json(stamp.toStdString()));
  // The day is compared after conversion to local time: 22:30 UTC on the 4th is 00:30 on the 5th
  // at UTC+2 and counts for the 5th.
  return created && created->toLocalTime().date() == today;
}

}  // namespace

QCoro::Task<SellerDashboardStats> SellerDashboardRepository::fetchDashboard(bool recompute) {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/dashboard"));
  // This check stands outside the recount's error handling, so a bad dashboard reply reaches the
  // caller as an error.
  if (!response.data.is_object()) throw StateError(QStringLiteral("Unexpected dashboard response"));
  const SellerDashboardStats stats = SellerDashboardStats::fromJson(response.data);
  if (!recompute) co_return stats;
  const std::optional<TodayFigures> today = co_await recomputeTodayStats();
  co_return today ? stats.copyWith(today->ordersToday, today->revenueToday) : stats;
}

QCoro::Task<std::optional<SellerDashboardRepository::TodayFigures>> SellerDashboardRepository::recomputeTodayStats() {
  try {
    // Read once and handed to both walks, so that a recount running over midnight does not mix two
    // days.
    const QDateTime now = TimeSource::system().now().toLocalTime();
    std::vector<SellerOrder> merged = co_await fetchOrdersForToday(false, now);
    const std::vector<SellerOrder> delivered = co_await fetchOrdersForToday(true, now);
    // A later copy of an order replaces the earlier one in its place.
    for (const SellerOrder& order : delivered) {
      // Matching by id keeps an order that turns up in both walks from being counted twice.
      const auto same = std::find_if(merged.begin(), merged.end(), [&](const SellerOrder& o) { return o.id == order.id; });
      if (same != merged.end()) {
        *same = order;
      } else {
        merged.push_back(order);
      }
    }
    TodayFigures figures;
    for (const SellerOrder& order : merged) {
      // Cancelled orders add to neither figure: totals of 10, 20 and a cancelled 5 give 2 orders
      // and 30 in revenue.
      if (sellerOrderStatusCode(order.status) == QLatin1String("cancelled")) continue;
      ++figures.ordersToday;
      figures.revenueToday += order.total;
    }
    co_return figures;
  } catch (const std::exception&) {
    co_return std::nullopt;  // the service's own figures stand
  }
}

QCoro::Task<std::vector<SellerOrder>> SellerDashboardRepository::fetchOrdersForToday(bool delivered, QDateTime now) {
  std::vector<SellerOrder> result;
  for (int page = 1;; ++page) {
    RequestOptions options;
    options.query.add(QStringLiteral("page"), page)
        .add(QStringLiteral("per_page"), todayOrdersPageSize)
        .add(QStringLiteral("delivered"), delivered);
    const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/orders"), std::move(options));
    const Json& body = seller_json::asMap(response.data);
    const std::vector<SellerOrder> orders = seller_portal::listOf<SellerOrder>(body, "orders");
    if (orders.empty()) break;
    bool keptOne = false;
    for (const SellerOrder& order : orders) {
      if (!createdOn(order, now.date())) continue;
      result.push_back(order);
      keptOne = true;
    }
    // A page without an order of today ends the walk, which relies on newer orders being listed
    // first. An unreadable last page counts as 0, so the walk stops after page 1; with a last page
    // of 3 it ends after page 3 at the latest.
    if (!keptOne || page >= lastPageOf(body)) break;
  }
  co_return result;
}

}  // namespace kivo
