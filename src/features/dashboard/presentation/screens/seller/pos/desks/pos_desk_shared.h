#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class TimeSource;

// ---- What the desks read of the saved orders ----------------------------------------------------

// The order's creation time, or the current time when it does not read (such an order sorts as
// the newest and is never nearly done).
QDateTime activeOrderCreatedAt(const LocalPosOrder& order, const TimeSource& clock);
// 15 whole minutes or more since the order was created.
bool isActiveOrderNearlyDone(const LocalPosOrder& order, const TimeSource& clock);
// Newest first by creation time; orders of the same time keep their order.
std::vector<LocalPosOrder> sortOrdersNewestFirst(std::vector<LocalPosOrder> orders, const TimeSource& clock);

// The open orders not yet delivered (the active desk), in the given order.
std::vector<LocalPosOrder> activeWorkspaceOrders(const std::vector<LocalPosOrder>& orders);
// The delivery orders not yet delivered (the delivery desk).
std::vector<LocalPosOrder> deliveryDeskOrders(const std::vector<LocalPosOrder>& orders);
// The delivered delivery orders paid in cash whose cash is not yet paid (the cash desk).
std::vector<LocalPosOrder> cashDeskOrders(const std::vector<LocalPosOrder>& orders);

// The cash follow-up of a delivery order paid in cash, as its chip reads and is coloured.
QString activeOrderCashLabel(const LocalPosOrder& order, bool arabic);
QColor activeOrderCashColor(const LocalPosOrder& order);
// The label of an active tile's green button: complete, delivered, out for delivery or delivery.
QString activeOrderPrimaryLabel(const LocalPosOrder& order, bool arabic);

// The orders of one delivery driver, or one unassigned order.
struct PosOrderGroup {
  QString driverName;   // trimmed; empty for an unassigned order
  QString driverPhone;  // trimmed
  std::vector<LocalPosOrder> orders;  // newest first

  bool hasAssignedDriver() const { return !driverName.trimmed().isEmpty(); }
  QString driverLabel(bool arabic) const;
};

// Orders of one driver (name and phone alike, ignoring case and surrounding blanks) share a group;
// every unassigned order is a group of its own. Groups with a driver come first, each kind by
// its newest order, newest first. `orders` is sorted newest first already.
std::vector<PosOrderGroup> groupLocalOrdersByDriver(const std::vector<LocalPosOrder>& orders, const TimeSource& clock);

// Columns of the group card grid for the width: 3 from 1180, 2 from 760, else 1.
int posOrderGroupColumns(int width);

// ---- Shared views ----------------------------------------------------------------------------------

// The colours the desks give meaning to.
namespace pos_desk_colors {
inline const QColor green{0x2E, 0x7D, 0x32};
inline const QColor orange{0xEF, 0x6C, 0x00};
inline const QColor blue{0x15, 0x65, 0xC0};
inline const QColor purple{0x6A, 0x1B, 0x9A};
inline const QColor teal{0x00, 0x69, 0x5C};
inline const QColor red{0xC6, 0x28, 0x28};
inline const QColor cyan{0x00, 0x83, 0x8F};
}  // namespace pos_desk_colors

// The English or the Arabic text, by the widget's language.
QString posDeskText(const QWidget* context, const char* english, const char* arabic);

class PosDeskActions;

// A desk's view: a panel filling the page whose content is drawn again from the orders each time
// they change.
class PosDeskView : public QWidget {
  Q_OBJECT
public:
  PosDeskView(PosDeskActions* actions, QWidget* parent);
  virtual void showOrders(const std::vector<LocalPosOrder>& orders) = 0;

protected:
  // Drops what was drawn and gives the column of a fresh content.
  QVBoxLayout* freshContent();
  QWidget* content() const { return m_body; }

  PosDeskActions* m_actions;

private:
  QVBoxLayout* m_column = nullptr;
  QWidget* m_body = nullptr;
};

// A fully rounded label chip: the colour at 12 % as fill, at 28 % as border, the label in the
// colour in small extra-bold type.
QLabel* makeLocalDeskChip(const QColor& color, const QString& label, QWidget* parent = nullptr);

// A wrapping line in extra-bold type (an order's title).
QLabel* makeDeskBoldLine(const QString& text, QWidget* parent = nullptr);
// A bold centred message in place of an empty list.
QLabel* makeDeskEmptyText(const QString& text, QWidget* parent = nullptr);

// Group cards in 1, 2 or 3 columns by the width (12 apart both ways), in reading order; the
// grid scrolls vertically by itself.
class PosOrderGroupGrid : public QWidget {
  Q_OBJECT
public:
  explicit PosOrderGroupGrid(QList<QWidget*> cards, QWidget* parent = nullptr);
  int columns() const { return m_columns; }
  QList<QWidget*> cards() const { return m_cards; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place(int width);

  QScrollArea* m_scroll = nullptr;
  QWidget* m_inner = nullptr;
  QList<QWidget*> m_cards;
  int m_columns = 0;
  int m_placedWidth = -1;
};

// A bordered rounded card of one group: the title in extra-bold, the driver phone when not blank,
// the chips, the action buttons, then the tiles.
QWidget* makeLocalOrderGroupCard(const QString& title, const QString& driverPhone, QList<QWidget*> chips,
                                 QList<QWidget*> actions, QList<QWidget*> tiles, QWidget* parent = nullptr);
// A full-width rounded box of one order's rows.
QWidget* makeLocalOrderTile(QList<QWidget*> rows, QWidget* parent = nullptr);
// A scroll area that shows the panel behind it (its own content goes in with setWidget).
QScrollArea* makeDeskScrollArea(QWidget* parent = nullptr);
// A row of widgets side by side, wrapping, 8 apart.
QWidget* makeDeskWrapRow(QList<QWidget*> members, QWidget* parent = nullptr);
// The desks' buttons: filled in `color` (invalid: the theme's accent), or outlined.

QPushButton* makeDeskFilledButton(const QString& icon, const QString& label, const QColor& color,
                                  QWidget* parent = nullptr);
QPushButton* makeDeskOutlinedButton(const QString& icon, const QString& label, QWidget* parent = nullptr);

// A 3-second snack bar in the window of `context`, queued behind the one showing; nothing when
// the context is not shown.
void showPosSnack(QWidget* context, const QString& message);

// The confirmation of a saved-order action: "Cancel" and the filled `confirmLabel`; true only
// when the confirming button was pressed.
QCoro::Task<bool> confirmLocalOrderAction(QWidget* context, QString confirmLabel, QString message, QString title);

}  // namespace kivo
