#pragma once

#include "core/theme/kivo_color.h"

#include "features/customer/domain/selected_product_option_group.h"
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace kivo {

struct KivoTheme;

// The order vocabulary and the small pure rules that every seller order screen shares: the
// board, the order detail, the archive, receipts and the point of sale read orders through them.
namespace seller {

// ---- Statuses --------------------------------------------------------------------------------

// One of "pending", "awaiting_payment", "confirmed", "preparing", "assigned_to_delivery",
// "picked_up", "out_for_delivery", "delivered", "cancelled" for every spelling the service uses;
// an unknown text holding "_" comes back lower-cased, any other unknown text trimmed as it is,
// a blank one as "".
QString sellerOrderStatusCode(const QString& status);
// The label of a status; an unknown one is the input itself, a blank one "N/A" / "غير متاح".
QString sellerOrderStatusText(const QString& status, bool arabic);
// As the cards and details show it: pickup orders read "Ready for pickup" and "Picked up by
// customer" where delivery orders read "Waiting delivery" and "Picked up".
QString sellerOrderDisplayStatusText(const QString& status, bool arabic,
                                     const QString& fulfillmentType = QStringLiteral("delivery"));

// A status badge's fill and text, as colours of the theme.
struct StatusBadgeColors {
  KivoColor background;
  KivoColor foreground;
  bool operator==(const StatusBadgeColors&) const = default;
};
StatusBadgeColors sellerOrderStatusBadgeColors(const QString& status);
// The soft brand surface at one of two opacities, by the theme's brightness.
QColor softSurfaceColor(const KivoTheme& theme, double alphaLight = 0.7, double alphaDark = 0.3);
KivoColor softSurfaceTint(double alphaLight = 0.7, double alphaDark = 0.3);

bool isOpenSellerOrder(const SellerOrder& order);
bool isPickupOrder(const SellerOrder& order);

// ---- Lines -----------------------------------------------------------------------------------

// "Size: Large • Extras: Cheese، Olives • Note: no onions" ("، " in both languages).
QString sellerItemSelectionSummary(const SellerOrderItem& item, bool arabic);
QString sellerItemSelectionSummaryForGroups(const std::vector<SelectedProductOptionGroup>& groups);
// The board card's shorter form: "Size: Large | Extras: Cheese, Olives".
QString sellerOrderCardItemSummary(const SellerOrderItem& item);

// ---- Money and errors ------------------------------------------------------------------------

// "EGP 1,250", "EGP 12.50", "1,250 جنيه": no decimals for whole amounts, else two, unless given.
QString formatSellerEgp(double amount, bool arabic, std::optional<int> fractionDigits = std::nullopt);
// formatSellerEgp for a text on the page (moneyRun): an Arabic page reads the figure, its sign
// beside it, then " جنيه".
QString sellerMoneyRun(double amount, bool arabic, std::optional<int> fractionDigits = std::nullopt);
// "+ EGP 2.50", "- EGP 3", "EGP 0".
QString formatSignedDelta(double amount, bool arabic);
// The service's signals that a store account is pending or inactive ("seller account pending",
// "…seller_account_inactive…", "store is locked", ...), compared trimmed and ignoring case.
bool isSellerSuspensionSignal(const QString& text);
// The seller wording of a known service message (whole-text matches, then the store-suspension
// group by containment); any other text trimmed, as it came.
QString localizeKnownError(const QString& text, bool arabic);
// What seller screens tell the user about a failure.
QString formatSellerError(std::exception_ptr error, bool arabic);

// ---- Paging ----------------------------------------------------------------------------------

// The page numbers the page bar offers, ascending; 0 stands for a "..." gap between two of them.
QList<int> sellerPageButtons(int currentPage, int pageCount);

// ---- Board rules -----------------------------------------------------------------------------

enum class SellerOrdersLane { pending, confirmed, delivery };
bool orderMatchesLane(const SellerOrder& order, SellerOrdersLane lane);
QString sellerLaneLabel(SellerOrdersLane lane, bool arabic);

// A confirmed order whose timed preparation runs and whose ready notice has not gone out.
bool hasPendingPreparationWindow(const SellerOrder& order);
// The status the board's main button moves an order to; the current code when it offers none.
QString nextSellerStatusCode(const SellerOrder& order);
bool canAdvanceSellerOrder(const SellerOrder& order);
// The board's own status wording (store-driver states), else the display status text.
QString boardDisplayStatusText(const SellerOrder& order, bool arabic);

bool hasActiveInternalDrivers(const std::vector<SellerInternalDriver>& drivers);
// A delivery order ready to leave, with an active store driver to give it to.
bool shouldChooseStoreDriver(const SellerOrder& order, const std::vector<SellerInternalDriver>& drivers);
// The same order with no active store driver: a service driver is requested.
bool shouldRequestPlatformDriver(const SellerOrder& order, const std::vector<SellerInternalDriver>& drivers);

// Whether a load refetches the store's drivers: never in the background; silent loads only once
// 120 s have passed since the last fetch of a non-empty list; always otherwise.
bool shouldRefreshDrivers(bool silent, bool appResumed, bool haveDrivers, const std::optional<QDateTime>& fetchedAt,
                          const QDateTime& now);
// A store-managed cash order settled outside the platform whose cash is not confirmed yet.
bool sellerManagedCashAwaitsConfirmation(const SellerOrder& order);
// The board completes a seller-managed cash delivery by confirming the cash itself.
bool shouldAutoConfirmSellerManagedCash(const SellerOrder& before, const SellerOrder& after, const QString& target);

// ---- Times -----------------------------------------------------------------------------------

// "5 minutes ago", "an hour ago", "منذ 3 أيام", "now": none for anything else or a count below 1.
std::optional<QDateTime> parseRelativeCreatedAt(const QString& text, const QDateTime& now);
// One creation-time text: relative, epoch seconds (10-12 digits) or milliseconds (13 and more),
// ISO 8601, then the usual display patterns; in local time. None when nothing reads.
std::optional<QDateTime> parseOrderCreatedAt(const QString& text, const QDateTime& now);
// The ISO creation text when it reads, else the display one.
std::optional<QDateTime> parseBestOrderCreatedAt(const SellerOrder& order, const QDateTime& now);
// "26:03:04"; a negative wait counts as zero.
QString waitingDurationText(std::chrono::milliseconds duration);

// ---- Store alert messages --------------------------------------------------------------------

// 31-bit hash over the UTF-16 code units: h = (h * 31 + c) & 0x7fffffff.
std::int64_t storeAlertHash(const QString& text);
// "seller_order_alert_ack.<order id>.<hash>.<length>".
QString orderAlertAckKey(const QString& orderId, const QString& message);

// The trimmed, non-empty ids of the page's pending orders, in page order.
QStringList pendingSellerOrderIds(const std::vector<SellerOrder>& orders);

}  // namespace seller
}  // namespace kivo
