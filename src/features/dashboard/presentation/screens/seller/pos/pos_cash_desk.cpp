/*
 * Draws the cash follow-up list from the orders it is handed and forwards clicks to the desk
 * actions. The constructor builds a fixed card; each showOrders call replaces the body inside it
 * with a count chip and either an empty text or a scrolled column of cards. A click changes
 * nothing in the widget itself, so the list stays as it is until showOrders is called again. The
 * actions object is not owned and is used without a null test, so it must outlive the desk.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cash_desk.h"

#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_desk_actions.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_desk_shared.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/receipt_texts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

const QColor kCashOrange(0xEF, 0x6C, 0x00);
const QColor kCashBlue(0x15, 0x65, 0xC0);

// The Arabic literals are UTF-8 bytes, so both languages go through fromUtf8; the widget given
// decides the language.
QString cashText(const QWidget* context, const char* english, const char* arabic) {
  return posIsArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

}  // namespace

PosCashDesk::PosCashDesk(PosDeskActions* actions, QWidget* parent) : QWidget(parent), m_actions(actions) {
  setObjectName(QStringLiteral("posCashDesk"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(this);
  outer->addWidget(card);
  m_column = new QVBoxLayout(card->content());
  m_column->setContentsMargins(0, 0, 0, 0);
}

void PosCashDesk::showOrders(const std::vector<LocalPosOrder>& orders) {
  // Deletion waits for the event loop, so a button of the old body whose click leads here is still
  // alive while its signal is being delivered.
  if (m_body) m_body->deleteLater();
  m_body = new QWidget(this);
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  m_column->addWidget(m_body, 1);

  // The chip counts the filtered orders, not all that were passed in: 8 orders of which 3 pass
  // cashDeskOrders show 3.
  const std::vector<LocalPosOrder> desk = sortOrdersNewestFirst(cashDeskOrders(orders), m_actions->clock());
  QLabel* pending = makeLocalDeskChip(kCashOrange, cashText(this, "Pending ", "معلق ") + QString::number(desk.size()));
  pending->setObjectName(QStringLiteral("posCashPendingCount"));
  column->addWidget(makeDeskWrapRow({pending}, m_body));
  if (desk.empty()) {
    column->addWidget(makeDeskEmptyText(cashText(this, "No orders need cash follow-up right now.",
                                                 "لا توجد اوردرات تحتاج متابعة فلوس حالياً."),
                                        m_body),
                      1);
    return;
  }
  auto* scroll = new QScrollArea(m_body);
  scroll->setObjectName(QStringLiteral("posCashScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Made without a parent because setWidget below hands it to the scroll area.
  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(10);
  for (const LocalPosOrder& order : desk) listColumn->addWidget(buildCard(order, list));
  // The stretch takes the spare height, so a few cards stay at the top at their natural size.
  listColumn->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

QWidget* PosCashDesk::buildCard(const LocalPosOrder& order, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("posCashCard"));
  card->setProperty("orderId", order.id);
  // QLabel derives from QFrame, so the selector names the card; a bare QFrame rule would draw the
  // border around its labels too.
  card->setStyleSheet(QStringLiteral("QFrame#posCashCard{border:1px solid %1;border-radius:14px;}")
                          .arg(cssColor(themeFor(parent).dividerColor)));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  auto* title = new QLabel(posQueueLabel(order.queueNumber, order.id) + QStringLiteral("  ") + order.customerName, card);
  QFont font = title->font();
  font.setWeight(QFont::ExtraBold);
  title->setFont(font);
  title->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(new QLabel(cashText(this, "Total", "الإجمالي") + QStringLiteral(": ") +
                                   PosStrings(posIsArabic(this)).egp(order.total),
                               card));
  const QString driver = order.assignedDriverName.trimmed();
  column->addWidget(makeDeskWrapRow({makeLocalDeskChip(kCashOrange, cashText(this, "Pending", "معلق")),
                                     makeLocalDeskChip(kCashBlue, driver.isEmpty() ? cashText(this, "No driver", "بدون عامل")
                                                                                   : driver)},
                                    card));
  // A blank confirmation time gives no line; a text that parseIso cannot read shows the current
  // time instead.
  if (!order.cashConfirmedAtIso.trimmed().isEmpty()) {
    const std::optional<QDateTime> at = pos_json::parseIso(order.cashConfirmedAtIso);
    const QDateTime shown = at ? at->toLocalTime() : m_actions->clock().now().toLocalTime();
    auto* confirmed = new QLabel(cashText(this, "Confirmed: ", "تم التأكيد: ") + formatPosWhen(shown),
                                 card);
    confirmed->setObjectName(QStringLiteral("posCashConfirmedAt"));
    column->addWidget(confirmed);
  }
  QPushButton* remitted = makeDeskFilledButton(QStringLiteral("paid"), cashText(this, "Confirm remitted", "تم التوريد"),
                                               QColor(), card);
  remitted->setObjectName(QStringLiteral("posCashConfirm"));
  // The order is captured by value, as the vector it came from may be gone by the time of the
  // click.
  connect(remitted, &QPushButton::clicked, this, [this, order] { m_actions->setOrderCashStatus(order); });
  QPushButton* refund = makeDeskOutlinedButton(QStringLiteral("undo"), cashText(this, "Refund", "مرتجع"), card);
  refund->setObjectName(QStringLiteral("posCashRefund"));
  connect(refund, &QPushButton::clicked, this, [this, order] { m_actions->refundSavedOrder(order); });
  column->addWidget(makeDeskWrapRow({remitted, refund}, card));
  return card;
}

}  // namespace kivo
