/*
 * Draws the seller's active point-of-sale orders as cards per driver, with a tile and buttons for
 * each order. showOrders() starts from fresh content on each call, filters, sorts and groups the
 * list it is given, and has buildTile() make the tiles. The desk stores no orders and changes none
 * itself: its buttons hold copies of the orders as drawn and pass them to PosDeskActions. A change
 * therefore becomes visible with a later showOrders() call.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_active_orders_desk.h"

#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_actions.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

PosActiveOrdersDesk::PosActiveOrdersDesk(PosDeskActions* actions, QWidget* parent) : PosDeskView(actions, parent) {
  setObjectName(QStringLiteral("posActiveOrdersDesk"));
}

void PosActiveOrdersDesk::showOrders(const std::vector<LocalPosOrder>& orders) {
  QVBoxLayout* column = freshContent();
  QWidget* body = content();

  const TimeSource& clock = m_actions->clock();
  const std::vector<LocalPosOrder> targets = activeWorkspaceOrders(orders);
  // Returning here means "Complete all" is not offered when there is nothing to complete.
  if (targets.empty()) {
    column->addWidget(makeDeskEmptyText(posDeskText(this, "No active orders right now.", "لا توجد أوردرات شغالة الآن."),
                                        body),
                      1);
    return;
  }
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  QPushButton* completeAll = makeDeskFilledButton(QStringLiteral("done_all"),
                                                  posDeskText(this, "Complete all", "تم تنفيذ الجميع"), pos_desk_colors::green, body);
  completeAll->setObjectName(QStringLiteral("posActiveCompleteAll"));
  // The button keeps its own copy of the filtered list, so a press covers exactly the orders this
  // drawing was made from, across all drivers, and not one that arrives later.
  connect(completeAll, &QPushButton::clicked, this, [this, targets] { m_actions->completeAllSavedOrders(targets); });
  top->addWidget(completeAll);
  column->addLayout(top);

  const bool arabic = posIsArabic(this);
  QList<QWidget*> cards;
  // Sorting comes before grouping, and both use the same clock. Five active orders, three with one
  // driver and two with another, give two cards whose chips read "Total 3" and "Total 2".
  for (const PosOrderGroup& group : groupLocalOrdersByDriver(sortOrdersNewestFirst(targets, clock), clock)) {
    QList<QWidget*> tiles;
    for (const LocalPosOrder& order : group.orders) tiles << buildTile(order, body);
    const QString total = posDeskText(this, "Total ", "إجمالي ") + QString::number(group.orders.size());
    // The empty braces are the slot for per-driver buttons, which this desk does not use;
    // completing in bulk is done by the one button above the cards.
    cards << makeLocalOrderGroupCard(group.driverLabel(arabic), group.driverPhone, {makeLocalDeskChip(pos_desk_colors::teal, total)},
                                     {}, tiles, body);
  }
  column->addWidget(new PosOrderGroupGrid(cards, body), 1);
}

QWidget* PosActiveOrdersDesk::buildTile(const LocalPosOrder& order, QWidget* parent) {
  const bool arabic = posIsArabic(this);
  QList<QWidget*> rows;

  auto* head = new QWidget(parent);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(0, 0, 0, 0);
  // A name made up of spaces counts as missing, and the order id takes its place so the title
  // still identifies the customer's order.
  const QString name = order.customerName.trimmed().isEmpty() ? order.id : order.customerName;
  QLabel* title = makeDeskBoldLine(dataRun(posQueueLabel(order.queueNumber, order.id)) + QStringLiteral("  ") + dataRun(name), head);
  title->setObjectName(QStringLiteral("posActiveTileTitle"));
  headRow->addWidget(title, 1);
  if (isActiveOrderNearlyDone(order, m_actions->clock())) {
    QLabel* nearly = makeLocalDeskChip(pos_desk_colors::green, posDeskText(this, "Nearly done", "قارب يخلص"), head);
    nearly->setObjectName(QStringLiteral("posActiveNearlyDone"));
    headRow->addWidget(nearly);
  }
  rows << head;
  rows << new QLabel(posDeskText(this, "Total", "الإجمالي") + QStringLiteral(": ") + PosStrings(arabic).egp(order.total),
                     parent);

  QList<QWidget*> chips;
  // Whatever is not a delivery order is labelled as pickup; there is no third kind here.
  chips << (order.isDeliveryOrder() ? makeLocalDeskChip(pos_desk_colors::blue, posDeskText(this, "Delivery", "توصيل"))
                                    : makeLocalDeskChip(pos_desk_colors::purple, posDeskText(this, "Pickup", "استلام من المحل")));
  if (order.hasAssignedDriver()) chips << makeLocalDeskChip(pos_desk_colors::cyan, order.assignedDriverName.trimmed());
  // The cash chip takes both its colour and its wording from the order, and is left out when no
  // cash has to be confirmed.
  if (order.requiresCashConfirmation()) {
    chips << makeLocalDeskChip(activeOrderCashColor(order), activeOrderCashLabel(order, arabic));
  }
  rows << makeDeskWrapRow(chips, parent);
  if (!order.customerPhone.trimmed().isEmpty()) rows << new CopyablePhoneText(order.customerPhone, parent);

  // Only the wording depends on the order; the press leads to completeSavedOrder() in every case.
  QPushButton* primary = makeDeskFilledButton(QStringLiteral("check_circle"), activeOrderPrimaryLabel(order, arabic),
                                              pos_desk_colors::green, parent);
  primary->setObjectName(QStringLiteral("posActivePrimary"));
  // The order is captured by value because the reference points into a group that is gone once
  // showOrders() returns, long before a press. The other buttons of the tile do the same.
  connect(primary, &QPushButton::clicked, this, [this, order] { m_actions->completeSavedOrder(order); });
  // Builds one secondary button. The icon and object names are plain Latin-1, while the visible
  // texts go through posDeskText(), which picks the language.
  const auto outlined = [&](const char* objectName, const char* icon, const char* english, const char* arabicText,
                            std::function<void()> onPress) {
    QPushButton* button = makeDeskOutlinedButton(QString::fromLatin1(icon), posDeskText(this, english, arabicText), parent);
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
  // The object names repeat on each tile, so this property is what ties a tile to its order.
  tile->setProperty("orderId", order.id);
  return tile;
}

}  // namespace kivo
