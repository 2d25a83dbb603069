/*
 * Decides which saved orders each desk shows, puts them in order, groups them by driver, and
 * builds the widgets that draw them. The desk filters keep the input order; grouping then sorts
 * the orders inside each group and after that the groups themselves. On the widget side, rows go
 * into tiles, tiles into group cards, and cards into the grid, each container becoming the parent
 * of what it is given. The free functions keep no state between calls and take the time from the
 * clock passed in. Only the grid and the desk view hold state: the last placement and the current
 * body.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"

#include "core/theme/kivo_role.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "core/widgets/queued_snack_bar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace kivo {

namespace {

constexpr int kDeskGroupGap = 12;

// Two orders share a group exactly when these keys are equal. The name " Ali " with phone "010"
// gives "assigned:ali|010", so "ali" with "010" joins it, while the same name with another phone
// does not. Without a name the order's id makes the key, and any phone on the order is ignored.
QString deskDriverGroupKey(const LocalPosOrder& order) {
  const QString name = order.assignedDriverName.trimmed();
  if (name.isEmpty()) return QStringLiteral("unassigned:") + order.id;
  return QStringLiteral("assigned:") + name.toLower() + QLatin1Char('|') + order.assignedDriverPhone.trimmed().toLower();
}

}  // namespace

QDateTime activeOrderCreatedAt(const LocalPosOrder& order, const TimeSource& clock) {
  const std::optional<QDateTime> parsed = pos_json::parseIso(order.createdAtIso);
  // The fallback reads the clock at each call, so an order whose time does not parse has no fixed
  // creation time; code that compares it several times should take the value once.
  return parsed ? *parsed : clock.now();
}

bool isActiveOrderNearlyDone(const LocalPosOrder& order, const TimeSource& clock) {
  const qint64 elapsedMs = activeOrderCreatedAt(order, clock).msecsTo(clock.now());
  // Integer division drops the started minute: 899,999 ms gives 14 and is not nearly done, 900,000
  // ms gives 15 and is. A creation time in the future gives a negative value, hence false.
  return elapsedMs / 60000 >= 15;
}

std::vector<LocalPosOrder> sortOrdersNewestFirst(std::vector<LocalPosOrder> orders, const TimeSource& clock) {
  std::vector<std::pair<qint64, LocalPosOrder>> keyed;
  keyed.reserve(orders.size());
  for (LocalPosOrder& order : orders) {
    // Each key is taken once before sorting, so an order with an unreadable time keeps one value
    // through all comparisons, and no date is parsed again while sorting. It must be read before
    // the next line moves the order away.
    const qint64 at = activeOrderCreatedAt(order, clock).toMSecsSinceEpoch();
    keyed.emplace_back(at, std::move(order));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<LocalPosOrder> sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
  return sorted;
}

std::vector<LocalPosOrder> activeWorkspaceOrders(const std::vector<LocalPosOrder>& orders) {
  std::vector<LocalPosOrder> result;
  for (const LocalPosOrder& order : orders) {
    // Only delivered orders are dropped here; whether an order is still open is not checked, so
    // the caller has to pass open ones.
    if (!order.isDeliveryDelivered()) result.push_back(order);
  }
  return result;
}

std::vector<LocalPosOrder> deliveryDeskOrders(const std::vector<LocalPosOrder>& orders) {
  std::vector<LocalPosOrder> result;
  for (const LocalPosOrder& order : orders) {
    if (order.isDeliveryOrder() && !order.isDeliveryDelivered()) result.push_back(order);
  }
  return result;
}

std::vector<LocalPosOrder> cashDeskOrders(const std::vector<LocalPosOrder>& orders) {
  std::vector<LocalPosOrder> result;
  for (const LocalPosOrder& order : orders) {
    // The delivery desk requires the opposite delivered state, so an order is never on both desks:
    // marking it delivered takes it off that one and, if it is unpaid cash, brings it here. Every
    // cash status other than "paid" keeps it listed.
    if (order.isDeliveryOrder() && order.isCashOrder() && order.isDeliveryDelivered() &&
        order.normalizedCashStatus() != QLatin1String("paid")) {
      result.push_back(order);
    }
  }
  return result;
}

// The first match wins, so the order of the checks matters: a paid order that is also delivered
// reads "Cash paid", not "Cash pending".
QString activeOrderCashLabel(const LocalPosOrder& order, bool arabic) {
  if (!order.requiresCashConfirmation()) return bilingualText(arabic, "No cash follow-up", "لا يحتاج توريد");
  if (order.normalizedCashStatus() == QLatin1String("paid")) return bilingualText(arabic, "Cash paid", "فلوس مدفوعة");
  if (order.isDeliveryDelivered()) return bilingualText(arabic, "Cash pending", "فلوس معلقة");
  if (order.isOutForDelivery()) return bilingualText(arabic, "With driver", "مع السائق");
  return bilingualText(arabic, "Awaiting delivery", "بانتظار التسليم");
}

// Runs the same checks in the same order as activeOrderCashLabel, apart from its first one. Change
// both together, or a chip's colour will no longer match its words.
QColor activeOrderCashColor(const LocalPosOrder& order) {
  if (order.normalizedCashStatus() == QLatin1String("paid")) return pos_desk_colors::green;
  if (order.isDeliveryDelivered()) return pos_desk_colors::orange;
  if (order.isOutForDelivery()) return pos_desk_colors::blue;
  return pos_desk_colors::purple;
}

// The label names the next step, not the present state. Out for delivery is tested before the
// driver, so an order already on its way with a driver offers "Delivered" instead of "Out for
// delivery" again.
QString activeOrderPrimaryLabel(const LocalPosOrder& order, bool arabic) {
  if (!order.isDeliveryOrder()) return bilingualText(arabic, "Complete", "إنهاء");
  if (order.isOutForDelivery()) return bilingualText(arabic, "Delivered", "تم التسليم");
  if (order.hasAssignedDriver()) return bilingualText(arabic, "Out for delivery", "خرج للتوصيل");
  return bilingualText(arabic, "Delivery", "التوصيل");
}

QString PosOrderGroup::driverLabel(bool arabic) const {
  return hasAssignedDriver() ? driverName : bilingualText(arabic, "Unassigned", "بدون تعيين");
}

std::vector<PosOrderGroup> groupLocalOrdersByDriver(const std::vector<LocalPosOrder>& orders, const TimeSource& clock) {
  std::vector<PosOrderGroup> groups;
  // Holds positions in `groups`, not pointers, because the vector may move its elements as it
  // grows.
  std::map<QString, std::size_t> groupOfKey;
  for (const LocalPosOrder& order : orders) {
    const QString key = deskDriverGroupKey(order);
    const auto found = groupOfKey.find(key);
    if (found != groupOfKey.end()) {
      groups[found->second].orders.push_back(order);
      continue;
    }
    groupOfKey.emplace(key, groups.size());
    // The group shows the name and phone as spelled in the first order met; later orders with
    // other capitals join without changing it. A group starts with one order, so it is never empty
    // and front() below is valid.
    groups.push_back(PosOrderGroup{order.assignedDriverName.trimmed(), order.assignedDriverPhone.trimmed(), {order}});
  }
  // Has to come before the groups are sorted, since that comparison takes front() as the newest
  // order of a group.
  for (PosOrderGroup& group : groups) group.orders = sortOrdersNewestFirst(std::move(group.orders), clock);
  std::stable_sort(groups.begin(), groups.end(), [&clock](const PosOrderGroup& a, const PosOrderGroup& b) {
    // The driver test outranks time: driver groups with newest orders at 10:00 and 10:30 and an
    // unassigned order at 11:00 come out as 10:30, 10:00, 11:00.
    if (a.hasAssignedDriver() != b.hasAssignedDriver()) return a.hasAssignedDriver();
    return activeOrderCreatedAt(a.orders.front(), clock) > activeOrderCreatedAt(b.orders.front(), clock);
  });
  return groups;
}

// The result must stay 1 or more, as PosOrderGroupGrid::place divides by it.
int posOrderGroupColumns(int width) {
  if (width >= 1180) return 3;
  if (width >= 760) return 2;
  return 1;
}

QLabel* makeLocalDeskChip(const QColor& color, const QString& label, QWidget* parent) {
  auto* chip = new QLabel(label, parent);
  chip->setObjectName(QStringLiteral("posDeskChip"));
  QFont font = chip->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  font.setWeight(QFont::ExtraBold);
  chip->setFont(font);
  setLook(chip, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(color).at(0.12), .ink = KivoColor::fixed(color),
                         .side = KivoColor::fixed(color).at(0.28), .shape = {.radius = 12, .padding = QMargins(10, 4, 10, 4)}});
  // Maximum makes the size hint the upper limit, so a layout cannot stretch the chip beyond its
  // label.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

QLabel* makeDeskBoldLine(const QString& text, QWidget* parent) {
  // A line of values (the queue label, then the customer's name) reads in the page's direction.
  auto* label = new QLabel(inReadingDirection(parent, text), parent);
  QFont font = label->font();
  font.setWeight(QFont::ExtraBold);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

QLabel* makeDeskEmptyText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("posDeskEmpty"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::Bold);
  label->setFont(font);
  return label;
}

PosOrderGroupGrid::PosOrderGroupGrid(QList<QWidget*> cards, QWidget* parent) : QWidget(parent), m_cards(std::move(cards)) {
  setObjectName(QStringLiteral("posOrderGroupGrid"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_scroll = makeDeskScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("posOrderGroupScroll"));
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_inner = new QWidget;
  m_inner->setObjectName(QStringLiteral("posOrderGroupInner"));
  // The cards become children of the inner widget, which keeps them alive when place() deletes and
  // rebuilds the layout.
  for (QWidget* card : m_cards) card->setParent(m_inner);
  m_scroll->setWidget(m_inner);
  // Must follow setWidget, which turns the widget's background filling on; set earlier, it would
  // be undone and the panel behind would be covered.
  m_inner->setAutoFillBackground(false);
  layout->addWidget(m_scroll);
  // Gives the cards a layout before the first resize event. The starting value of 0 columns never
  // equals a real count, so this call is not skipped.
  place(width());
}

void PosOrderGroupGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place(event->size().width());
}

void PosOrderGroupGrid::place(int width) {
  const int columns = posOrderGroupColumns(width);
  // A resize that changes only the height stops here; any change of width rebuilds the layout.
  if (columns == m_columns && width == m_placedWidth) return;
  m_columns = columns;
  m_placedWidth = width;
  // A widget holds one layout at a time, so the old one has to go before the new one is made.
  // Deleting it frees its items but not the cards, and leaves no stretch factors from a wider
  // arrangement.
  delete m_inner->layout();
  auto* grid = new QGridLayout(m_inner);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kDeskGroupGap);
  grid->setVerticalSpacing(kDeskGroupGap);
  // Fills row by row: with 3 columns, the card at index 4 lands in row 1, column 1.
  for (int i = 0; i < m_cards.size(); ++i) grid->addWidget(m_cards[i], i / columns, i % columns, Qt::AlignTop);
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
  // Rounds up to the number of filled rows, which is also the index of the first empty row; its
  // stretch takes the spare height and keeps the cards at the top. 7 cards in 3 columns give (7 +
  // 2) / 3 = 3, after rows 0 to 2.
  grid->setRowStretch(int((m_cards.size() + columns - 1) / columns), 1);
}

QWidget* makeLocalOrderGroupCard(const QString& title, const QString& driverPhone, QList<QWidget*> chips,
                                 QList<QWidget*> actions, QList<QWidget*> tiles, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("posOrderGroupCard"));
  setRole(card, KivoRole::outlinedBox, KivoColor::divider(), KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  auto* heading = new QLabel(title, card);
  heading->setObjectName(QStringLiteral("posOrderGroupTitle"));
  QFont font = heading->font();
  font.setWeight(QFont::ExtraBold);
  heading->setFont(font);
  column->addWidget(heading);
  if (!driverPhone.trimmed().isEmpty()) {
    auto* phone = new CopyablePhoneText(driverPhone, card);
    phone->setObjectName(QStringLiteral("posOrderGroupPhone"));
    column->addWidget(phone);
  }
  // An empty list adds no row at all, as an empty one would still cost the column's spacing.
  if (!chips.isEmpty()) column->addWidget(makeDeskWrapRow(chips, card));
  if (!actions.isEmpty()) column->addWidget(makeDeskWrapRow(actions, card));
  for (QWidget* tile : tiles) {
    tile->setParent(card);
    column->addWidget(tile);
  }
  return card;
}

QWidget* makeLocalOrderTile(QList<QWidget*> rows, QWidget* parent) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(QStringLiteral("posOrderTile"));
  setRole(tile, KivoRole::softBox, KivoColor::onSurface().at(0.04), KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(6);
  for (QWidget* row : rows) {
    row->setParent(tile);
    column->addWidget(row);
  }
  return tile;
}

QScrollArea* makeDeskScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the viewport; the group grid relies on this to share out
  // its columns.
  scroll->setWidgetResizable(true);
  scroll->setAutoFillBackground(false);
  // The viewport is a widget with its own background, so clearing only the scroll area is not
  // enough. Content given later through setWidget needs the same, after that call.
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QWidget* makeDeskWrapRow(QList<QWidget*> members, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* flow = new KivoFlowLayout(row, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* member : members) {
    member->setParent(row);
    flow->addWidget(member);
  }
  return row;
}

QPushButton* makeDeskFilledButton(const QString& icon, const QString& label, const QColor& color, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  // A colour of its own carries a white label; the theme's primary its own label colour.
  const KivoColor fill = color.isValid() ? KivoColor::fixed(color) : KivoColor::primary();
  const KivoColor text = color.isValid() ? KivoColor::fixed(Qt::white) : KivoColor::onPrimaryFill();
  // The icon is drawn in the label's colour, so the two stay alike whichever fill was chosen.
  if (!icon.isEmpty()) button->setIcon(iconFor(icon, 18, text));
  setLook(button, KivoLook{.role = KivoRole::filledButton, .tint = fill, .ink = text, .disabledFill = fill.at(0.35),
                           .shape = {.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 800}});
  return button;
}

QPushButton* makeDeskOutlinedButton(const QString& icon, const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  // The primary colour's label and a border of it at 50 %; the dark theme's grey accent would make
  // an enabled button look disabled, so there it takes the text colour.
  const KivoColor ink = KivoColor::byBrightness(KivoColor::primaryText(), KivoColor::onSurface().at(0.87));
  const KivoColor side = KivoColor::byBrightness(KivoColor::primary().at(0.5), KivoColor::onSurface().at(0.35));
  if (!icon.isEmpty()) button->setIcon(iconFor(icon, 18, ink));
  setLook(button, KivoLook{.role = KivoRole::outlinedButton, .ink = ink, .side = side,
                           .shape = {.radius = 12, .padding = QMargins(13, 7, 13, 7), .weight = 700}});
  return button;
}

QString posDeskText(const QWidget* context, const char* english, const char* arabic) {
  return bilingualText(posIsArabic(context), english, arabic);
}

PosDeskView::PosDeskView(PosDeskActions* actions, QWidget* parent) : QWidget(parent), m_actions(actions) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(this);
  outer->addWidget(card);
  m_column = new QVBoxLayout(card->content());
  m_column->setContentsMargins(0, 0, 0, 0);
}

QVBoxLayout* PosDeskView::freshContent() {
  // Deletion waits for the event loop because a redraw can start from a button inside the old
  // body, which must outlive its own click handler. content() returns the new body at once, so
  // widgets of the previous drawing must not be kept.
  if (m_body) m_body->deleteLater();
  m_body = new QWidget(this);
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Adding it to the column moves the body from this view to the card's content; the stretch lets
  // it fill the height.
  m_column->addWidget(m_body, 1);
  return column;
}

void showPosSnack(QWidget* context, const QString& message) {
  // isVisible is also false while a parent is hidden, so a message for a desk on a hidden page is
  // dropped, not kept for later.
  if (!context || !context->isVisible()) return;
  showQueuedPlainSnackBar(context, message, std::chrono::milliseconds(3000));
}

// The strings are taken by value so that they live in the coroutine's frame while the dialog is
// open. Mind the order: here the confirm label comes first and the title last, the reverse of
// kivoConfirm, and as all are QString the compiler will not catch a swap.
QCoro::Task<bool> confirmLocalOrderAction(QWidget* context, QString confirmLabel, QString message, QString title) {
  co_return co_await kivoConfirm(context, title, message, confirmLabel);
}

}  // namespace kivo
