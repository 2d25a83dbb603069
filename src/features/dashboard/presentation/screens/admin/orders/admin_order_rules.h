#pragma once

#include "core/utils/egp_amount.h"

// What the orders board and the order page decide from an order without drawing it: its lane,
// which actions it offers, the badges' words and colours, the grouping of cards and the facts of
// the order page. Comparisons are on trimmed, lower-cased texts unless said otherwise.

#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/domain/admin/orders/admin_order_row.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::admin {

// ---- Lanes and sections ------------------------------------------------------------------------

enum class AdminOrderLane { active, completed, cancelled };
inline constexpr AdminOrderLane kAdminOrderLanes[] = {AdminOrderLane::active, AdminOrderLane::completed,
                                                      AdminOrderLane::cancelled};
// "active", "completed", "cancelled": the status group the lane lists.
QString laneName(AdminOrderLane lane);
QString laneLabel(AdminOrderLane lane, bool arabic);
QString laneIcon(AdminOrderLane lane);
QColor laneColor(AdminOrderLane lane);
// The lane an order's status colours it with: cancelled and deleted, completed and delivered,
// everything else active.
AdminOrderLane laneForStatus(const QString& status);

enum class AdminOrdersSection { stores, rides, split };
QString sectionName(AdminOrdersSection section);
// The stored section: "rides" and "split" give those, anything else stores.
AdminOrdersSection sectionFromStored(const QString& stored);
// The stored view mode: "cards" gives cards, any other non-empty text table, blank none.
std::optional<AdminCollectionViewMode> viewModeFromStored(const QString& stored);

inline constexpr char kOrdersViewModeKey[] = "admin.orders.view_mode";
inline constexpr char kOrdersSectionKey[] = "admin.orders.section_view_mode";

// ---- Row tests ---------------------------------------------------------------------------------

bool canConfirmRow(const AdminOrderRow& row);
bool canCancelRow(const AdminOrderRow& row);
bool canRefundRow(const AdminOrderRow& row);
bool canResetDeliveryRow(const AdminOrderRow& row);
bool canAssignDeliveryRow(const AdminOrderRow& row);

// The administrator's rights over orders on the board.
struct AdminOrderPermissions {
  bool confirm = false;  // "orders.deliver", also marking delivered
  bool cancel = false;
  bool refund = false;
  bool remove = false;  // "orders.delete"
  bool assign = false;  // "delivery.reassign", also resetting
};

// ---- Badges ------------------------------------------------------------------------------------

struct AdminPillStyle {
  QColor background;
  QColor foreground;
  QString icon;
};
AdminPillStyle orderStatusStyle(const QString& status);
// The deleted label of a row, or none for a row that is not deleted.
std::optional<QString> deletedRowLabel(const AdminOrderRow& row, bool arabic);
QString paymentStatusLabel(const QString& status, bool arabic);
AdminPillStyle paymentStatusStyle(const QString& status);
QString fulfillmentLabel(const QString& type, bool arabic);
bool isPickup(const QString& type);
// "N/A" for none or below 1, else the minutes with " min" / " دقيقة".
QString prepMinutesLabel(std::optional<std::int64_t> minutes, bool arabic);

// ---- Card groups -------------------------------------------------------------------------------

// The orders of one card: one order, or the orders of the page that share a group key.
struct AdminOrderCardGroup {
  std::vector<AdminOrderRow> orders;
  double totalAmount() const;
  // "EGP " and the total with two decimals, in both languages.
  QString formattedTotal() const;
  bool allDeleted() const;
};
// The page's orders as cards in page order: a keyed order joins the card of its key, made where
// the key was first seen.
std::vector<AdminOrderCardGroup> groupOrderCards(const std::vector<AdminOrderRow>& orders);
// Columns of a group frame's cards: 3 from 1050 px with 3 orders or more, 2 from 640, else 1.
int groupCardColumns(int innerWidth, int orderCount);

// ---- The order page ----------------------------------------------------------------------------

bool canConfirmOrder(const AdminOrderDetailsOrder& order);
bool canDeliverOrder(const AdminOrderDetailsOrder& order);
bool canRefundOrder(const AdminOrderDetailsOrder& order);
bool canResetDelivery(const AdminOrderDetailsOrder& order);
bool canMarkInstaPaid(const AdminOrderDetailsOrder& order);
bool canEditOrderItems(const AdminOrderDetailsOrder& order);
// A driver for the status label: an id above 0 and a name neither blank nor "N/A".
bool orderHasNamedDriver(const AdminOrderDetailsOrder& order);
// "EGP " and two decimals.
inline QString orderMoney(double amount) { return formatEgpAmount(amount); }
std::optional<QString> cancelledByLabel(const AdminOrderDetailsOrder& order);

struct AdminOrderFact {
  QString key;  // what the chip shows, for tests and taps: "status", "seller", ...
  QString label;
  QString value;
};
// The header's fact chips in order; `distance` is the live tracking's store-to-customer distance
// text, shown after the preparation time when there is one.
QList<AdminOrderFact> orderFacts(const AdminOrderDetailsOrder& order, bool arabic,
                                 const std::optional<QString>& distance = std::nullopt);

struct AdminTimelineEvent {
  QString label;
  QString time;
};
QList<AdminTimelineEvent> orderTimeline(const AdminOrderDetailsOrder& order, bool arabic);

// "Size: Large | Extras: Cheese, Olives".
QString orderLineOptionSummary(const AdminOrderLineItemWithImage& line);
// id " • Qty " n " • EGP " price / id " • الكمية " n " • " price " جنيه".
QString orderLineCaption(const AdminOrderLineItemWithImage& line, bool arabic);
// The line's product: product_id, else the digits of its id; taps only when above 0.
std::int64_t orderLineProductId(const AdminOrderLineItemWithImage& line);

}  // namespace kivo::admin
