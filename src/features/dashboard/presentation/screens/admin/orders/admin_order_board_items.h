#pragma once

// The orders board's rows and cards: the table row's cells and buttons, the order card with its
// menu, the frame of a multi-order group, the badges both use, and the small orders table of the
// customer and delivery-worker pages.

#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_actions.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;
class QTableWidget;

namespace kivo::admin {

// What a board button or menu item starts: an action of the runner, or the delete flow.
enum class AdminOrderOffer { view, confirm, deliver, assign, reset, cancel, refund, remove };

// The busy mark of one action of one order ("refund:1024").
QString orderBusyKey(AdminOrderOffer offer, std::int64_t numericId);

// One button or menu item an order offers: what it starts, its text and whether it takes presses
// (before any busy mark).
struct AdminOrderOfferItem {
  AdminOrderOffer offer;
  QString text;
  bool enabled = true;
  bool operator==(const AdminOrderOfferItem&) const = default;
};
// The table row's buttons, in order.
QList<AdminOrderOfferItem> orderTableOffers(const AdminOrderRow& row, const AdminOrderPermissions& can, bool arabic);
// The card's filled button (none when it has neither), and its more menu in order (empty: no
// menu button).
std::optional<AdminOrderOfferItem> orderCardPrimaryOffer(const AdminOrderRow& row, const AdminOrderPermissions& can,
                                                         bool arabic);
QList<AdminOrderOfferItem> orderCardMenuOffers(const AdminOrderRow& row, const AdminOrderPermissions& can, bool arabic);
// "Confirming..." / "جارٍ التأكيد...": every busy button's text.
QString orderBusyText(bool arabic);

// What the rows and cards need of the board.
struct AdminOrderBoardHooks {
  AdminOrderPermissions can;
  std::function<bool(const QString& busyKey)> isBusy;
  // The board keeps the button to show its busy mark while the action runs.
  std::function<void(const QString& busyKey, QPushButton* button)> keepButton;
  std::function<void(AdminOrderOffer offer, const AdminOrderRow& row, SectionRefresh reload)> start;
};

QStringList orderTableColumns(bool arabic);
QList<QWidget*> buildOrderTableRow(QWidget* context, const AdminOrderRow& row, SectionRefresh reload,
                                   const AdminOrderBoardHooks& hooks);
QWidget* buildOrderCard(QWidget* parent, const AdminOrderRow& row, SectionRefresh reload, const AdminOrderBoardHooks& hooks,
                        bool isNested = false);
// A plain card for one order, the group frame for more.
QWidget* buildOrderGroupCard(QWidget* parent, const AdminOrderCardGroup& group, SectionRefresh reload,
                             const AdminOrderBoardHooks& hooks);

// The badges.
QWidget* orderStatusBadge(const AdminOrderRow& row, QWidget* context);
QWidget* orderPaymentBadge(const QString& paymentStatus, QWidget* context);
QWidget* orderFulfillmentBadge(const QString& type, QWidget* context);
QWidget* adminSoftBadge(const QString& text, QWidget* context);

// A glass card with a bold title and a table of texts ("No results." / "لا توجد نتائج." without
// rows): heading row 48 high, rows 56 to 84, scrolled sideways; a tapped row calls `onRowTap`
// with its index.
class OrdersTableCard : public QWidget {
  Q_OBJECT
public:
  OrdersTableCard(const QString& title, const QStringList& columns, const QList<QStringList>& rows,
                  std::function<void(int)> onRowTap = {}, QWidget* parent = nullptr);
  QTableWidget* table() const { return m_table; }

private:
  QTableWidget* m_table = nullptr;
};

}  // namespace kivo::admin
