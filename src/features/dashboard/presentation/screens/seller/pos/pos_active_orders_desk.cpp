/*
 * Draws the seller's active orders as one card per driver group with a tile for each order, and
 * turns button presses into calls on the shared PosDeskActions. Every showOrders call drops the
 * previous body widget and builds a new one from the list it receives, so an order lives on here
 * only as the copy held by a button's handler. The actions object also supplies the clock for
 * sorting, grouping and the nearly-done mark. Nothing redraws by itself: new orders, passing time
 * or another language show after the next showOrders.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_active_orders_desk.h"

#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_desk_actions.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

const QColor kActiveGreen(0x2E, 0x7D, 0x32);
const QColor kActiveTeal(0x00, 0x69, 0x5C);
const QColor kActiveBlue(0x15, 0x65, 0xC0);
const QColor kActivePurple(0x6A, 0x1B, 0x9A);
const QColor kActiveCyan(0x00, 0x83, 0x8F);

// The text is picked when the widget is built, in the language the context widget has then.
QString activeText(const QWidget* context, const char* english, const char* arabic) {
  return posIsArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

}  // namespace

// Builds only the card and its empty column; the first showOrders fills it. The actions pointer is
// stored as it is and used without a null check, so it must be valid while orders are drawn or
// buttons can be pressed.
PosActiveOrdersDesk::PosActiveOrdersDesk(PosDeskActions* actions, QWidget* parent) : QWidget(parent), m_actions(actions) {
  setObjectName(QStringLiteral("posActiveOrdersDesk"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(this);
  outer->addWidget(card);
  m_column = new QVBoxLayout(card->content());
  m_column->setContentsMargins(0, 0, 0, 0);
}

void PosActiveOrdersDesk::showOrders(const std::vector<LocalPosOrder>& orders) {
  // Deleted later, not at once, because a redraw may start from a click on a button inside this
  // very body, and that button must survive until its signal has returned.
  if (m_body) m_body->deleteLater();
  m_body = new QWidget(this);
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_column->addWidget(m_body, 1);

  const TimeSource& clock = m_actions->clock();
  // The same filtered list decides whether the desk is empty, feeds "Complete all" and is grouped
  // below, so the button covers the orders drawn.
  const std::vector<LocalPosOrder> targets = activeWorkspaceOrders(orders);
  if (targets.empty()) {
    column->addWidget(makeDeskEmptyText(activeText(this, "No active orders right now.", "لا توجد أوردرات شغالة الآن."),
                                        m_body),
                      1);
    return;
  }
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  QPushButton* completeAll = makeDeskFilledButton(QStringLiteral("done_all"),
                                                  activeText(this, "Complete all", "تم تنفيذ الجميع"), kActiveGreen, m_body);
  completeAll->setObjectName(QStringLiteral("posActiveCompleteAll"));
  // The list is copied into the handler because the local one ends with this call. The button
  // therefore acts on the orders as drawn, not on later changes.
  connect(completeAll, &QPushButton::clicked, this, [this, targets] { m_actions->completeAllSavedOrders(targets); });
  top->addWidget(completeAll);
  column->addLayout(top);

  const bool arabic = posIsArabic(this);
  QList<QWidget*> cards;
  // Sorting comes before grouping, and the tiles follow group.orders as it comes. A group of three
  // orders gives one card with three tiles and the chip "Total 3".
  for (const PosOrderGroup& group : groupLocalOrdersByDriver(sortOrdersNewestFirst(targets, clock), clock)) {
    QList<QWidget*> tiles;
    for (const LocalPosOrder& order : group.orders) tiles << buildTile(order, m_body);
    const QString total = activeText(this, "Total ", "إجمالي ") + QString::number(group.orders.size());
    cards << makeLocalOrderGroupCard(group.driverLabel(arabic), group.driverPhone, {makeLocalDeskChip(kActiveTeal, total)},
                                     {}, tiles, m_body);
  }
  column->addWidget(new PosOrderGroupGrid(cards, m_body), 1);
}

QWidget* PosActiveOrdersDesk::buildTile(const LocalPosOrder& order, QWidget* parent) {
  const bool arabic = posIsArabic(this);
  QList<QWidget*> rows;

  auto* head = new QWidget(parent);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(0, 0, 0, 0);
  // A name of only spaces counts as missing, and the order's id stands in for it.
  const QString name = order.customerName.trimmed().isEmpty() ? order.id : order.customerName;
  auto* title = new QLabel(posQueueLabel(order.queueNumber, order.id) + QStringLiteral("  ") + name, head);
  title->setObjectName(QStringLiteral("posActiveTileTitle"));
  title->setWordWrap(true);
  QFont font = title->font();
  font.setWeight(QFont::ExtraBold);
  title->setFont(font);
  headRow->addWidget(title, 1);
  if (isActiveOrderNearlyDone(order, m_actions->clock())) {
    QLabel* nearly = makeLocalDeskChip(kActiveGreen, activeText(this, "Nearly done", "قارب يخلص"), head);
    nearly->setObjectName(QStringLiteral("posActiveNearlyDone"));
    headRow->addWidget(nearly);
  }
  rows << head;
  rows << new QLabel(activeText(this, "Total", "الإجمالي") + QStringLiteral(": ") + PosStrings(arabic).egp(order.total),
                     parent);

  QList<QWidget*> chips;
  // The delivery or pickup chip is present on each tile; the driver and cash chips join it only
  // when they apply.
  chips << (order.isDeliveryOrder() ? makeLocalDeskChip(kActiveBlue, activeText(this, "Delivery", "توصيل"))
                                    : makeLocalDeskChip(kActivePurple, activeText(this, "Pickup", "استلام من المحل")));
  if (order.hasAssignedDriver()) chips << makeLocalDeskChip(kActiveCyan, order.assignedDriverName.trimmed());
  if (order.requiresCashConfirmation()) {
    chips << makeLocalDeskChip(activeOrderCashColor(order), activeOrderCashLabel(order, arabic));
  }
  rows << makeDeskWrapRow(chips, parent);
  if (!order.customerPhone.trimmed().isEmpty()) rows << new CopyablePhoneText(order.customerPhone, parent);

  QPushButton* primary = makeDeskFilledButton(QStringLiteral("check_circle"), activeOrderPrimaryLabel(order, arabic),
                                              kActiveGreen, parent);
  primary->setObjectName(QStringLiteral("posActivePrimary"));
  // Each handler holds its own copy of the order, since the reference points into a group that is
  // gone once showOrders returns.
  connect(primary, &QPushButton::clicked, this, [this, order] { m_actions->completeSavedOrder(order); });
  // Capturing by reference is fine here because this helper runs only within buildTile; what
  // outlives it is onPress, which is moved into the connection.
  const auto outlined = [&](const char* objectName, const char* icon, const char* english, const char* arabicText,
                            std::function<void()> onPress) {
    QPushButton* button = makeDeskOutlinedButton(QString::fromLatin1(icon), activeText(this, english, arabicText), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    connect(button, &QPushButton::clicked, this, std::move(onPress));
    return static_cast<QWidget*>(button);
  };
  rows << makeDeskWrapRow(
      {primary,
       outlined("posActiveEdit", "edit", "Edit", "تعديل", [this, order] { m_actions->reopenSavedOrder(order); }),
       outlined("posActiveReprint", "print", "Reprint", "إعادة طباعة", [this, order] { m_actions->reprintOrder(order); }),
       outlined("posActivePrintSections", "receipt", "Print sections", "طباعة الأقسام",
                [this, order] { m_actions->printOrderSections(order); }),
       outlined("posActiveCancel", "cancel", "Cancel", "إلغاء", [this, order] { m_actions->cancelSavedOrder(order); }),
       outlined("posActiveRefund", "undo", "Refund", "مرتجع", [this, order] { m_actions->refundSavedOrder(order); })},
      parent);
  QWidget* tile = makeLocalOrderTile(rows, parent);
  // Ties the tile to its order, so it can be found by id without reading the title.
  tile->setProperty("orderId", order.id);
  return tile;
}

}  // namespace kivo
