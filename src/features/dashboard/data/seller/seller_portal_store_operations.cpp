// The store operations of SellerPortalRepository: stock alerts, point-of-sale invoices, returns
// and refunds, driver performance and working hours.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

namespace kivo {

using namespace seller_portal;

namespace {

// The stock level below which the service reports a product; the badge counts the same alerts.
constexpr int inventoryAlertThreshold = 5;
// Callers pick only the page of returns; the size stays fixed here, so page numbers keep meaning
// the same slices from one call to the next.
constexpr int returnsRefundsPageSize = 12;

}  // namespace

// The caller controls paging but not the stock threshold, which is the same constant in each
// request. Neither page nor perPage is range-checked here.
QCoro::Task<PagedResponse<std::vector<SellerInventoryAlertItem>>> SellerPortalRepository::fetchInventoryAlerts(int page,
                                                                                                              int perPage) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page)
      .add(QStringLiteral("per_page"), perPage)
      .add(QStringLiteral("threshold"), inventoryAlertThreshold);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/inventory-alerts"), std::move(options));
  co_return pageOf<SellerInventoryAlertItem>(response.data, "items");
}

// Asks for a plain list, not a page: the limit goes out as given, without clamping, and no paging
// block is handed back to the caller.
QCoro::Task<std::vector<SellerPosInvoiceSummary>> SellerPortalRepository::fetchPosInvoices(int limit) {
  RequestOptions options;
  options.query.add(QStringLiteral("limit"), limit);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/pos/invoices"), std::move(options));
  co_return listOf<SellerPosInvoiceSummary>(response.data, "invoices");
}

QCoro::Task<PagedResponse<std::vector<SellerReturnRefundItem>>> SellerPortalRepository::fetchReturnsRefunds(int page,
                                                                                                           QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), returnsRefundsPageSize);
  // Typed text such as "  shoes " is sent as "shoes", and a box holding only spaces gives the
  // unfiltered list.
  addTrimmed(options.query, QStringLiteral("search"), search);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/returns-refunds"), std::move(options));
  co_return pageOf<SellerReturnRefundItem>(response.data, "items");
}

QCoro::Task<std::vector<SellerDriverPerformanceItem>> SellerPortalRepository::fetchDriverPerformance() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/driver-performance"));
  co_return listOf<SellerDriverPerformanceItem>(response.data, "drivers");
}

QCoro::Task<SellerSchedulesPayload> SellerPortalRepository::fetchSchedules() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/schedules"));
  // asMap turns a body that is not an object into an empty one, so fromJson is always given an
  // object to read.
  co_return SellerSchedulesPayload::fromJson(seller_json::asMap(response.data));
}

// The reply is not read, so a caller that wants the hours as the service stored them has to call
// fetchSchedules afterwards.
QCoro::Task<void> SellerPortalRepository::updateSchedules(std::vector<SellerScheduleDay> days) {
  // Starting from an explicit array makes an empty vector go out as an empty list instead of null.
  // The days keep the caller's order.
  Json list = Json::array();
  for (const SellerScheduleDay& day : days) list.push_back(day.toJson());
  Json body = Json::object();
  body["days"] = std::move(list);
  co_await m_http->put(QStringLiteral("/seller/schedules"), std::move(body));
}

QCoro::Task<SellerScheduleException> SellerPortalRepository::addScheduleException(QString date, QString label,
                                                                                  QString note) {
  Json body = Json::object();
  // Label and date go as given, with neither trimming nor a blank test; only the note is optional
  // in the body.
  body["label"] = utf8(label);
  body["date"] = utf8(date);
  putTrimmed(body, "note", note);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/schedules/exceptions"), std::move(body));
  // The created entry sits under "exception" in the reply. Both levels pass through asMap, so a
  // value there that is not an object reaches fromJson as an empty object.
  co_return SellerScheduleException::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(response.data), "exception")));
}

}  // namespace kivo
