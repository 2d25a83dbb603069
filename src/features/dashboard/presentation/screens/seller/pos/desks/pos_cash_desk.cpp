/*
 * Lists the orders whose cash still needs following up, newest first, one card each with its
 * total, driver and two buttons. showOrders() rebuilds the desk from the list it is given: it
 * filters and sorts, shows the count, then fills a scroll area with cards from buildCard().
 * Confirming and refunding are passed to PosDeskActions with a copy of the order, so a card stays
 * as drawn until the desk is shown again with a new list.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_cash_desk.h"

#include "core/theme/kivo_role.h"

#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_actions.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

PosCashDesk::PosCashDesk(PosDeskActions* actions, QWidget* parent) : PosDeskView(actions, parent) {
  setObjectName(QStringLiteral("posCashDesk"));
}

void PosCashDesk::showOrders(const std::vector<LocalPosOrder>& orders) {
  QVBoxLayout* column = freshContent();
  QWidget* body = content();

  const std::vector<LocalPosOrder> desk = sortOrdersNewestFirst(cashDeskOrders(orders), m_actions->clock());
  // The count is taken after filtering, so ten orders of which three need follow-up read "Pending
  // 3". The chip is added before the empty check and therefore shows "Pending 0" above the empty
  // text.
  QLabel* pending = makeLocalDeskChip(pos_desk_colors::orange, posDeskText(this, "Pending ", "معلق ") + QString::number(desk.size()));
  pending->setObjectName(QStringLiteral("posCashPendingCount"));
  column->addWidget(makeDeskWrapRow({pending}, body));
  if (desk.empty()) {
    column->addWidget(makeDeskEmptyText(posDeskText(this, "No orders need cash follow-up right now.",
                                                 "لا توجد اوردرات تحتاج متابعة فلوس حالياً."),
                                        body),
                      1);
    return;
  }
  QScrollArea* scroll = makeDeskScrollArea(body);
  scroll->setObjectName(QStringLiteral("posCashScroll"));
  // Created without a parent because setWidget() below takes ownership of it. Its layout is put in
  // place before that call, as QScrollArea expects.
  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(10);
  for (const LocalPosOrder& order : desk) listColumn->addWidget(buildCard(order, list));
  // Takes up the spare height, so a few cards stay together at the top instead of spreading out.
  listColumn->addStretch(1);
  scroll->setWidget(list);
  // Has to follow setWidget(), which switches background filling on for the widget it receives;
  // set earlier, it would be undone and the list would paint over what lies behind it.
  list->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
}

QWidget* PosCashDesk::buildCard(const LocalPosOrder& order, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("posCashCard"));
  // All cards share one object name, so the order id is kept here to tell them apart.
  card->setProperty("orderId", order.id);
  setRole(card, KivoRole::outlinedBox, KivoColor::divider(), KivoShape{.radius = 14});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  column->addWidget(makeDeskBoldLine(dataRun(posQueueLabel(order.queueNumber, order.id)) + QStringLiteral("  ") + dataRun(order.customerName),
                                     card));
  column->addWidget(new QLabel(posDeskText(this, "Total", "الإجمالي") + QStringLiteral(": ") +
                                   PosStrings(posIsArabic(this)).egp(order.total),
                               card));
  const QString driver = order.assignedDriverName.trimmed();
  // The first chip is fixed text: the order's cash state is not looked at again, since the filter
  // in showOrders() already decided that the card belongs here. The second falls back to "No
  // driver" when the trimmed name is empty.
  column->addWidget(makeDeskWrapRow({makeLocalDeskChip(pos_desk_colors::orange, posDeskText(this, "Pending", "معلق")),
                                     makeLocalDeskChip(pos_desk_colors::blue, driver.isEmpty() ? posDeskText(this, "No driver", "بدون عامل")
                                                                                   : driver)},
                                    card));
  // This line is added only when the order carries a confirmation time; a blank one adds no row.
  if (!order.cashConfirmedAtIso.trimmed().isEmpty()) {
    const std::optional<QDateTime> at = pos_json::parseIso(order.cashConfirmedAtIso);
    const QDateTime shown = at ? at->toLocalTime() : m_actions->clock().now().toLocalTime();
    auto* confirmed = new QLabel(posDeskText(this, "Confirmed: ", "تم التأكيد: ") + formatPosWhen(shown),
                                 card);
    confirmed->setObjectName(QStringLiteral("posCashConfirmedAt"));
    column->addWidget(confirmed);
  }
  // A default QColor is invalid, so no particular colour is asked for and the button helper
  // decides.
  QPushButton* remitted = makeDeskFilledButton(QStringLiteral("paid"), posDeskText(this, "Confirm remitted", "تم التوريد"),
                                               QColor(), card);
  remitted->setObjectName(QStringLiteral("posCashConfirm"));
  // No status is passed along, so what the order's cash is set to is decided behind
  // setOrderCashStatus(). The handler owns a copy of the order because the list it came from is
  // local to showOrders().
  connect(remitted, &QPushButton::clicked, this, [this, order] { m_actions->setOrderCashStatus(order); });
  QPushButton* refund = makeDeskOutlinedButton(QStringLiteral("undo"), posDeskText(this, "Refund", "مرتجع"), card);
  refund->setObjectName(QStringLiteral("posCashRefund"));
  connect(refund, &QPushButton::clicked, this, [this, order] { m_actions->refundSavedOrder(order); });
  column->addWidget(makeDeskWrapRow({remitted, refund}, card));
  return card;
}

}  // namespace kivo
