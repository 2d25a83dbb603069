/*
 * Turns order rows into the widgets of the orders board. The row's state and the viewer's
 * permissions decide the offers, which become the buttons of a table row or, on a card, a main
 * button and a menu; a group card frames several such cards, and OrdersTableCard is a plain
 * read-only table. A press hands the offer, a copy of the row and the reload to hooks.start, so
 * nothing is sent from here. Buttons and menu entries meet the busy state through the same
 * orderBusyKey strings. Deleted rows take grey in place of their lane and status colours.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::admin {

namespace {

QString boardItemText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

const QColor kDeletedStripeLight(0x6B, 0x72, 0x80);
const QColor kDeletedStripeDark(0x9C, 0xA3, 0xAF);

// The lighter grey goes with the dark theme, where the darker one would sink into the ground.
KivoColor deletedStripe() {
  return KivoColor::byBrightness(KivoColor::fixed(kDeletedStripeLight), KivoColor::fixed(kDeletedStripeDark));
}
KivoColor deletedBackground() {
  return KivoColor::byBrightness(KivoColor::fixed(QColor(0xF3, 0xF4, 0xF6)), KivoColor::fixed(QColor(0x1E, 0x22, 0x2A)));
}

// These strings end up in button object names, menu actions and busy keys, so changing one changes
// it in those places together. Some differ from their enumerators: assign gives "assign_delivery",
// reset gives "reset_delivery" and remove gives "delete".
QString offerName(AdminOrderOffer offer) {
  switch (offer) {
    case AdminOrderOffer::view: return QStringLiteral("view");
    case AdminOrderOffer::confirm: return QStringLiteral("confirm");
    case AdminOrderOffer::deliver: return QStringLiteral("deliver");
    case AdminOrderOffer::assign: return QStringLiteral("assign_delivery");
    case AdminOrderOffer::reset: return QStringLiteral("reset_delivery");
    case AdminOrderOffer::cancel: return QStringLiteral("cancel");
    case AdminOrderOffer::refund: return QStringLiteral("refund");
    case AdminOrderOffer::remove: return QStringLiteral("delete");
  }
  return {};
}

QString offerIcon(AdminOrderOffer offer) {
  switch (offer) {
    case AdminOrderOffer::view: return QStringLiteral("visibility");
    case AdminOrderOffer::confirm: return QStringLiteral("check_circle");
    case AdminOrderOffer::deliver: return QStringLiteral("done_all");
    case AdminOrderOffer::assign: return QStringLiteral("person_add");
    case AdminOrderOffer::reset: return QStringLiteral("local_shipping");
    case AdminOrderOffer::cancel: return QStringLiteral("cancel");
    case AdminOrderOffer::refund: return QStringLiteral("currency_exchange");
    case AdminOrderOffer::remove: return QStringLiteral("delete");
  }
  return {};
}

// The look of a board button by what it starts.
void styleOfferButton(QPushButton* button, AdminOrderOffer offer) {
  switch (offer) {
    case AdminOrderOffer::confirm: setRole(button, KivoRole::filledButton, KivoColor::fixed(QColor(0x16, 0xA3, 0x4A))); break;
    case AdminOrderOffer::deliver: setRole(button, KivoRole::filledButton, KivoColor::fixed(QColor(0x1F, 0x8C, 0x4D))); break;
    case AdminOrderOffer::remove: setRole(button, KivoRole::outlinedButton, KivoColor::error()); break;
    default: setRole(button, KivoRole::outlinedButton); break;
  }
  // Names the filled offers a second time, after the switch: an offer given the filled role there
  // has to be added here too, or its icon is drawn in the ordinary text colour on the coloured
  // ground.
  const bool filled = offer == AdminOrderOffer::confirm || offer == AdminOrderOffer::deliver;
  const KivoColor ink = filled ? KivoColor::fixed(Qt::white)
                               : (offer == AdminOrderOffer::remove ? KivoColor::error() : KivoColor::primaryText());
  button->setIcon(iconFor(offerIcon(offer), 16, ink));
}

// A button of an offer, kept by the board when an action can be busy on it.
QPushButton* offerButton(QWidget* parent, const AdminOrderOfferItem& item, const AdminOrderRow& row, SectionRefresh reload,
                         const AdminOrderBoardHooks& hooks, const QString& objectPrefix) {
  auto* button = new QPushButton(item.text, parent);
  button->setObjectName(objectPrefix + offerName(item.offer));
  button->setProperty("orderId", row.id);
  // Keeps the idle label on the button itself, where it stays readable after the visible text has
  // been changed.
  button->setProperty("adminIdleText", item.text);
  button->setCursor(Qt::PointingHandCursor);
  styleOfferButton(button, item.offer);
  button->setEnabled(item.enabled);
  const AdminOrderOffer offer = item.offer;
  // The handler owns copies of the row, the reload and the start hook, since the references passed
  // in may be gone by the time of a press. With the button as context the connection ends with it.
  QObject::connect(button, &QPushButton::clicked, button, [start = hooks.start, offer, row, reload] {
    if (start) start(offer, row, reload);
  });
  // View is left out because it is not tracked as busy, and a disabled button because it can start
  // nothing. The key is the one the card menu asks isBusy about.
  if (item.offer != AdminOrderOffer::view && item.enabled && hooks.keepButton) {
    hooks.keepButton(orderBusyKey(item.offer, row.numericId()), button);
  }
  return button;
}

QLabel* boardLabel(const QString& text, QWidget* parent, const char* name, int weight = QFont::Normal, int pixelSize = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // With the default automatic format a text that looks like markup would be rendered as such;
  // here it is shown letter by letter.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  label->setFont(font);
  return label;
}

// A badge keeps its whole label in a table cell or a crowded row.
AdminBadge* keepWhole(AdminBadge* badge) {
  // Polished first, since the style can change the font and padding the hint is computed from. The
  // hint then becomes the minimum, so a layout cannot squeeze the label, but a very long one stops
  // at kMaximumWidth.
  badge->ensurePolished();
  badge->setMinimumWidth(std::min(badge->sizeHint().width(), int(AdminBadge::kMaximumWidth)));
  return badge;
}

// A pill of the design's own colours.
AdminBadge* stylePill(const QString& text, const AdminPillStyle& style, bool bordered, QWidget* parent) {
  AdminBadgeLook look;
  look.background = KivoColor::fixed(style.background);
  look.foreground = KivoColor::fixed(style.foreground);
  look.icon = style.icon;
  look.outlined = bordered;
  return keepWhole(new AdminBadge(text, look, parent));
}

// A thin upright stripe in the lane colour.
QWidget* laneStripe(const KivoColor& color, QWidget* parent) {
  auto* stripe = new QWidget(parent);
  stripe->setObjectName(QStringLiteral("adminOrderStripe"));
  stripe->setFixedSize(4, 34);
  setRole(stripe, KivoRole::tintedBox, color, KivoShape{.radius = 2});
  return stripe;
}

KivoColor rowLaneColor(const AdminOrderRow& row) {
  // Tested first, so a deleted order loses its lane colour whatever its status code says.
  if (row.isDeletedOrAccountDeleted()) return deletedStripe();
  return KivoColor::fixed(laneColor(laneForStatus(row.statusCode)));
}

// The group frame's cards, in as many columns as its width takes.
class AdminOrderGroupGrid : public QWidget {
public:
  AdminOrderGroupGrid(int orderCount, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adminOrderGroupGrid"));
    // The callback turns a width into a list with one entry of 1 per column: three columns give
    // {1, 1, 1}. The order count goes in as well, so that groupCardColumns can take it into
    // account.
    auto* layout = new ResponsiveColumnsLayout(
        [orderCount](int width) { return std::vector<int>(std::size_t(groupCardColumns(width, orderCount)), 1); }, 8, 8, 8,
        this);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  int columns() const { return static_cast<ResponsiveColumnsLayout*>(layout())->columnsAt(width()); }
};

}  // namespace

QString orderBusyKey(AdminOrderOffer offer, std::int64_t numericId) {
  // Assign on order 57 gives "assign_delivery:57". A table button, a card button and a menu entry
  // for the same offer of one order build the same key, so a busy mark kept under it is common to
  // them; the offer in front keeps two actions on one order apart.
  return offerName(offer) + QLatin1Char(':') + QString::number(numericId);
}

QString orderBusyText(bool arabic) { return boardItemText(arabic, "Confirming...", "جارٍ التأكيد..."); }

// ---- Offers ------------------------------------------------------------------------------------

QList<AdminOrderOfferItem> orderTableOffers(const AdminOrderRow& row, const AdminOrderPermissions& can, bool arabic) {
  const auto t = [arabic](const char* english, const char* arabicText) { return boardItemText(arabic, english, arabicText); };
  // Two rules are mixed here. View, Cancel, Refund and Delete are in the list for each row,
  // switched off where not permitted, while the others are left out altogether. With no permission
  // at all the result is four items, of which View alone is enabled.
  QList<AdminOrderOfferItem> offers;
  offers.append({AdminOrderOffer::view, t("View", "عرض"), true});
  // Kept for both tests below, which exclude each other: Confirm order shows while the row can be
  // confirmed, Mark delivered once it cannot but can still be cancelled. Delivering has no
  // permission of its own here and goes by can.confirm.
  const bool confirmable = canConfirmRow(row);
  if (can.confirm && confirmable) offers.append({AdminOrderOffer::confirm, t("Confirm order", "تأكيد الطلب"), true});
  if (can.confirm && canCancelRow(row) && !confirmable) offers.append({AdminOrderOffer::deliver, t("Mark delivered", "تم التسليم"), true});
  if (can.assign && canAssignDeliveryRow(row)) {
    offers.append({AdminOrderOffer::assign, row.hasDriver ? t("Reassign", "تسكين على طيار آخر") : t("Assign", "تسكين على مندوب"), true});
  }
  if (can.assign && canResetDeliveryRow(row)) {
    // The Arabic label tells freeing a driver from sending the order out again; the English one is
    // the same for both.
    offers.append({AdminOrderOffer::reset,
                   arabic ? (row.hasDriver ? QStringLiteral("إلغاء حجز الطيار") : QStringLiteral("إعادة إرسال للمناديب"))
                          : QStringLiteral("Reset delivery"),
                   true});
  }
  offers.append({AdminOrderOffer::cancel, t("Cancel", "إلغاء"), can.cancel && canCancelRow(row)});
  offers.append({AdminOrderOffer::refund, t("Refund", "استرجاع"), can.refund && canRefundRow(row)});
  offers.append({AdminOrderOffer::remove, t("Delete", "حذف"), can.remove});
  return offers;
}

std::optional<AdminOrderOfferItem> orderCardPrimaryOffer(const AdminOrderRow& row, const AdminOrderPermissions& can,
                                                         bool arabic) {
  // The first match wins. A row that can be both confirmed and cancelled gets Confirm as its
  // button, and orderCardMenuOffers puts Mark delivered into the menu instead.
  if (can.confirm && canConfirmRow(row)) return AdminOrderOfferItem{AdminOrderOffer::confirm, boardItemText(arabic, "Confirm", "تأكيد")};
  if (can.confirm && canCancelRow(row)) {
    return AdminOrderOfferItem{AdminOrderOffer::deliver, boardItemText(arabic, "Mark delivered", "تم التسليم")};
  }
  return std::nullopt;
}

QList<AdminOrderOfferItem> orderCardMenuOffers(const AdminOrderRow& row, const AdminOrderPermissions& can, bool arabic) {
  const auto t = [arabic](const char* english, const char* arabicText) { return boardItemText(arabic, english, arabicText); };
  // Mark delivered is not among these tests, so it appears in the menu beside at least one other
  // entry and does not bring up a menu by itself.
  const bool shown = (can.cancel && canCancelRow(row)) || (can.refund && canRefundRow(row)) ||
                     (can.assign && canAssignDeliveryRow(row)) || (can.assign && canResetDeliveryRow(row)) || can.remove;
  QList<AdminOrderOfferItem> items;
  if (!shown) return items;
  // The counterpart of the card's main button: it is added when that button is Confirm and the row
  // can also be cancelled, so the card does not offer the delivery twice.
  if (can.confirm && canCancelRow(row) && canConfirmRow(row)) items.append({AdminOrderOffer::deliver, t("Mark delivered", "تم التسليم")});
  if (can.assign && canAssignDeliveryRow(row)) {
    items.append({AdminOrderOffer::assign,
                  row.hasDriver ? t("Reassign driver", "تسكين على طيار آخر") : t("Assign driver", "تسكين على مندوب")});
  }
  if (can.assign && canResetDeliveryRow(row)) {
    items.append({AdminOrderOffer::reset,
                  arabic ? (row.hasDriver ? QStringLiteral("إلغاء حجز الطيار (إعادة طرح)") : QStringLiteral("إعادة إرسال للمناديب"))
                         : QStringLiteral("Reset delivery")});
  }
  if (can.cancel && canCancelRow(row)) items.append({AdminOrderOffer::cancel, t("Cancel", "إلغاء")});
  if (can.refund && canRefundRow(row)) items.append({AdminOrderOffer::refund, t("Refund", "استرجاع")});
  if (can.remove) items.append({AdminOrderOffer::remove, t("Delete", "حذف")});
  return items;
}

// ---- Badges ------------------------------------------------------------------------------------

QWidget* orderStatusBadge(const AdminOrderRow& row, QWidget* context) {
  const bool arabic = prefersArabic(context);
  AdminBadge* badge = nullptr;
  // A deleted row shows its deletion in place of the order status; without a label from
  // deletedRowLabel the status pill is built.
  if (const auto deleted = deletedRowLabel(row, arabic)) {
    AdminBadgeLook look;
    look.background = KivoColor::byBrightness(KivoColor::fixed(QColor(0xE5, 0xE7, 0xEB)), KivoColor::fixed(QColor(0x37, 0x41, 0x51)));
    look.foreground = deletedStripe();
    look.icon = QStringLiteral("person_off");
    badge = keepWhole(new AdminBadge(*deleted, look, context));
  } else {
    badge = stylePill(orderStatusLabel(arabic, row.statusCode, row.fulfillmentType, row.hasDriver), orderStatusStyle(row.statusCode),
                      false, context);
  }
  badge->setObjectName(QStringLiteral("adminOrderStatusBadge"));
  return badge;
}

QWidget* orderPaymentBadge(const QString& paymentStatus, QWidget* context) {
  AdminBadge* badge = stylePill(paymentStatusLabel(paymentStatus, prefersArabic(context)), paymentStatusStyle(paymentStatus), true,
                                context);
  badge->setObjectName(QStringLiteral("adminOrderPaymentBadge"));
  return badge;
}

QWidget* orderFulfillmentBadge(const QString& type, QWidget* context) {
  AdminBadgeLook look;
  // Whatever isPickup turns down takes the delivery look, so a type unknown to it needs no case of
  // its own.
  if (isPickup(type)) {
    look.background = KivoColor::fixed(QColor(0xFB, 0xF1, 0xD6));
    look.foreground = KivoColor::fixed(QColor(0x8A, 0x6A, 0x10));
    look.icon = QStringLiteral("storefront");
  } else {
    look.background = KivoColor::primary().at(0.12);
    look.foreground = KivoColor::primaryText();
    look.icon = QStringLiteral("delivery_dining");
  }
  AdminBadge* badge = keepWhole(new AdminBadge(fulfillmentLabel(type, prefersArabic(context)), look, context));
  badge->setObjectName(QStringLiteral("adminOrderFulfillmentBadge"));
  return badge;
}

QWidget* adminSoftBadge(const QString& text, QWidget* context) {
  AdminBadgeLook look;
  look.icon = QStringLiteral("delivery_dining");
  look.outlined = true;
  look.background = KivoColor::secondary().at(0.16);
  look.foreground = KivoColor::strongText();
  AdminBadge* badge = keepWhole(new AdminBadge(text, look, context));
  badge->setObjectName(QStringLiteral("adminOrderSourceBadge"));
  return badge;
}

// ---- Table rows --------------------------------------------------------------------------------

QStringList orderTableColumns(bool arabic) {
  const auto t = [arabic](const char* english, const char* arabicText) { return boardItemText(arabic, english, arabicText); };
  // Ten headings in the order buildOrderTableRow returns its ten cells. A column added or moved
  // here has to be added or moved there too, or values stand under the wrong heading.
  return {t("Order ID", "معرف الطلب"), t("Seller", "البائع"),   t("Customer", "العميل"),
          t("Total", "الإجمالي"),      t("Items", "العناصر"),   t("Status", "الحالة"),
          t("Preparation time", "وقت التجهيز"), t("Payment status", "حالة الدفع"), t("Created", "تاريخ الإنشاء"),
          t("Actions", "إجراءات")};
}

// Gives the cells in the order of orderTableColumns, made with context as their parent. The offers
// come from hooks.can, and the buttons that can turn busy are handed to hooks.keepButton on the
// way.
QList<QWidget*> buildOrderTableRow(QWidget* context, const AdminOrderRow& row, SectionRefresh reload,
                                   const AdminOrderBoardHooks& hooks) {
  const bool arabic = prefersArabic(context);
  const bool deleted = row.isDeletedOrAccountDeleted();
  QList<QWidget*> cells;

  auto* idCell = new QWidget(context);
  idCell->setObjectName(QStringLiteral("adminOrderIdCell"));
  auto* idRow = new QHBoxLayout(idCell);
  idRow->setContentsMargins(0, 0, 0, 0);
  idRow->setSpacing(8);
  idRow->addWidget(laneStripe(rowLaneColor(row), idCell));
  auto* idColumn = new QVBoxLayout;
  idColumn->setSpacing(4);
  QLabel* id = boardLabel(bidiLtr(row.id), idCell, "adminOrderIdText", QFont::Bold);
  followReadingDirection(id);  // over the badges' start, not at their far end
  if (deleted) setLook(id, {.role = KivoRole::tintedText, .tint = deletedStripe()});
  idColumn->addWidget(id);
  auto* badges = new QHBoxLayout;
  badges->setSpacing(4);
  badges->addWidget(orderFulfillmentBadge(row.fulfillmentType, idCell));
  if (!row.sourceLabel.trimmed().isEmpty()) badges->addWidget(adminSoftBadge(row.sourceLabel, idCell));
  // Takes the spare width, so the badges stay at their natural size at the start of the line.
  badges->addStretch(1);
  idColumn->addLayout(badges);
  idRow->addLayout(idColumn);
  cells << idCell;

  cells << new AdminTextCell(row.seller, 140, {.bold = true}, context);
  // Asks about the account alone, not about deleted: an order that was deleted itself, with the
  // account still there, keeps the plain customer cell. The name gets 85 instead of 130 here to
  // leave room for the tag.
  if (row.isAccountDeleted) {
    auto* customer = new QWidget(context);
    auto* line = new QHBoxLayout(customer);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(new AdminTextCell(row.customer, 85, {.fontWeight = 600}, customer));
    auto* tag = boardLabel(boardItemText(arabic, "Deleted", "محذوف"), customer, "adminOrderDeletedTag", QFont::Bold, 11);
    setRole(tag, KivoRole::pill, deletedStripe(), KivoShape{.radius = 8, .padding = QMargins(6, 2, 6, 2)});
    line->addWidget(tag);
    cells << customer;
  } else {
    cells << new AdminTextCell(row.customer, 130, {.fontWeight = 600}, context);
  }

  auto* total = new QWidget(context);
  auto* totalColumn = new QVBoxLayout(total);
  totalColumn->setContentsMargins(0, 0, 0, 0);
  totalColumn->setSpacing(2);
  QLabel* amount = boardLabel(row.total, total, "adminOrderTotal", QFont::Bold);
  // An amount reads left to right in the Arabic layout as well, or the number and its currency
  // could change places.
  amount->setLayoutDirection(Qt::LeftToRight);
  totalColumn->addWidget(amount);
  if (row.hasDiscount()) {
    // value_or gives an empty text where no label is set, so the optional is not read unset.
    QLabel* discount = boardLabel(row.discountLabel.value_or(QString()), total, "adminOrderDiscount", QFont::DemiBold, 11);
    setLook(discount, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(QColor(0xB9, 0x1C, 0x1C))});
    totalColumn->addWidget(discount);
  }
  cells << total;

  AdminBadge* items = keepWhole(new AdminBadge(QString::number(row.itemsCount), {.outlined = true}, context));
  items->setObjectName(QStringLiteral("adminOrderItemsBadge"));
  cells << items;
  cells << orderStatusBadge(row, context);
  // The label is in the reader's language, so its direction follows the language, while the
  // creation time below keeps left to right for both.
  cells << new AdminTextCell(prepMinutesLabel(row.prepMinutes, arabic), 110, {.ltr = !arabic, .fontWeight = 600}, context);
  cells << orderPaymentBadge(row.paymentStatus, context);
  cells << new AdminTextCell(row.createdAt, 140, {.ltr = true, .fontWeight = 600}, context);

  QList<QWidget*> buttons;
  for (const AdminOrderOfferItem& item : orderTableOffers(row, hooks.can, arabic)) {
    buttons << offerButton(context, item, row, reload, hooks, QStringLiteral("adminOrderButton_"));
  }
  cells << new AdminActionBar(buttons, 780, context);

  if (deleted) {
    // The whole row reads grey: every cell takes the grey ground.
    for (QWidget* cell : cells) {
      // A badge has its own look, which the box role would replace, so badges keep their colours
      // on the grey row.
      if (qobject_cast<AdminBadge*>(cell)) continue;
      setRole(cell, KivoRole::tintedBox, deletedBackground(), KivoShape{.radius = 6});
    }
    // Marks the row through its first cell, so one look at that cell tells whether the row is a
    // deleted one.
    cells.first()->setProperty("adminDeletedRow", true);
  }
  return cells;
}

// ---- Cards -------------------------------------------------------------------------------------

QWidget* buildOrderCard(QWidget* parent, const AdminOrderRow& row, SectionRefresh reload, const AdminOrderBoardHooks& hooks,
                        bool isNested) {
  const bool arabic = prefersArabic(parent);
  const bool deleted = row.isDeletedOrAccountDeleted();
  const KivoColor lane = rowLaneColor(row);

  GlassCard::Options options;
  // No padding of the card itself, so the colour bar reaches both edges; the 12 at the sides comes
  // from the body layout instead.
  options.padding = QMargins(0, 0, 0, 0);
  options.borderRadius = 18;
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("adminOrderCard"));
  card->setProperty("orderId", row.id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(8);

  auto* bar = new QWidget(card->content());
  bar->setFixedHeight(4);
  setRole(bar, KivoRole::tintedBox, lane, KivoShape{.radius = 2});
  column->addWidget(bar);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 0, 12, 0);
  body->setSpacing(8);
  column->addLayout(body);

  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  QLabel* id = boardLabel(bidiLtr(row.id), card, "adminOrderCardId", QFont::Bold);
  setRole(id, KivoRole::pill, deleted ? deletedStripe() : KivoColor::primary(), KivoShape{.radius = 8, .padding = QMargins(8, 3, 8, 3)});
  head->addWidget(id);
  head->addWidget(orderFulfillmentBadge(row.fulfillmentType, card));
  head->addStretch(1);
  head->addWidget(orderStatusBadge(row, card));
  body->addLayout(head);

  auto* sellerLine = new QHBoxLayout;
  sellerLine->setSpacing(6);
  sellerLine->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 16, KivoColor::mutedText(), card));
  auto* seller = new ClampedTextLabel(row.seller, 1, card);
  seller->setObjectName(QStringLiteral("adminOrderCardSeller"));
  QFont sellerFont = seller->font();
  sellerFont.setBold(true);
  seller->setFont(sellerFont);
  // The stretch lets the seller's single line take the free width, so a long name is cut while the
  // date stays whole.
  sellerLine->addWidget(seller, 1);
  QLabel* created = boardLabel(row.createdAt, card, "adminOrderCardCreated", QFont::Normal, 11);
  setRole(created, KivoRole::mutedText);
  created->setLayoutDirection(Qt::LeftToRight);
  sellerLine->addWidget(created);
  body->addLayout(sellerLine);

  auto* customerLine = new QHBoxLayout;
  customerLine->setSpacing(6);
  customerLine->addWidget(new KivoIconLabel(row.isAccountDeleted ? QStringLiteral("person_off") : QStringLiteral("person"), 16,
                                            row.isAccountDeleted ? deletedStripe() : KivoColor::mutedText(), card));
  QString customerText = row.customer;
  // A missing and a blank governorate end alike, as an empty region, and then the separator is
  // left out with it.
  const QString region = row.governorate.value_or(QString()).trimmed();
  if (!region.isEmpty()) customerText += QStringLiteral(" • 📍 ") + region;
  QLabel* customer = boardLabel(customerText, card, "adminOrderCardCustomer", QFont::DemiBold);
  customer->setWordWrap(true);
  if (row.isAccountDeleted) {
    QFont struck = customer->font();
    struck.setStrikeOut(true);
    customer->setFont(struck);
    setLook(customer, {.role = KivoRole::tintedText, .tint = deletedStripe()});
  }
  customerLine->addWidget(customer, 1);
  if (row.isAccountDeleted) {
    QLabel* tag = boardLabel(boardItemText(arabic, "Deleted Account", "حساب محذوف"), card, "adminOrderDeletedTag", QFont::Bold, 11);
    setRole(tag, KivoRole::pill, deletedStripe(), KivoShape{.radius = 8, .padding = QMargins(6, 2, 6, 2)});
    customerLine->addWidget(tag);
  }
  body->addLayout(customerLine);

  // Captures card and body by reference, which holds because it is called within this function and
  // not stored.
  const auto noteBox = [&](const QString& text, const char* icon, QColor tint, const char* name) {
    auto* box = new QWidget(card);
    box->setObjectName(QString::fromLatin1(name));
    setRole(box, KivoRole::tintedBox, KivoColor::fixed(tint).at(0.14), KivoShape{.radius = 10});
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(6);
    // Top alignment keeps the icon beside the first line when the note wraps.
    line->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 16, KivoColor::fixed(tint), box), 0, Qt::AlignTop);
    auto* label = new QLabel(text.trimmed(), box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    line->addWidget(label, 1);
    body->addWidget(box);
  };
  // The optional is tested before it is read, and a note of blanks alone gets no box.
  if (row.notes && !row.notes->trimmed().isEmpty()) noteBox(*row.notes, "sticky_note_2", QColor(0xD9, 0x77, 0x06), "adminOrderCardNotes");
  if (row.deliveryNote && !row.deliveryNote->trimmed().isEmpty()) {
    noteBox(*row.deliveryNote, "local_shipping", QColor(0x25, 0x63, 0xEB), "adminOrderCardDeliveryNote");
  }

  auto* totalLine = new QHBoxLayout;
  totalLine->setSpacing(6);
  QLabel* total = boardLabel(row.total, card, "adminOrderCardTotal", QFont::Bold);
  total->setLayoutDirection(Qt::LeftToRight);
  totalLine->addWidget(total);
  // The singular is for exactly 1: a count of 0 reads "0 items" and 2 reads "2 items".
  QLabel* count = boardLabel(QStringLiteral("• ") + QString::number(row.itemsCount) + QLatin1Char(' ') +
                                 (row.itemsCount == 1 ? boardItemText(arabic, "item", "منتج") : boardItemText(arabic, "items", "منتجات")),
                             card, "adminOrderCardItems");
  setRole(count, KivoRole::mutedText);
  totalLine->addWidget(count);
  totalLine->addStretch(1);
  totalLine->addWidget(orderPaymentBadge(row.paymentStatus, card));
  body->addLayout(totalLine);

  // Tested as a whole first, so a row without discounts adds no empty layout with its spacing;
  // both chips can stand side by side.
  if (row.deliveryFeeDiscount > 0 || row.hasDiscount()) {
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    if (row.deliveryFeeDiscount > 0) {
      const QString amount = formatFixedDecimals(row.deliveryFeeDiscount, 2);
      // A coupon is named without its amount; otherwise a discount of 15 reads as 15.00 in the
      // chip.
      const QString text = row.isDeliveryCoupon ? boardItemText(arabic, "🎟️ Coupon", "🎟️ كوبون توصيل")
                           : arabic            ? QStringLiteral("🚚 خصم توصيل ") + amount + QStringLiteral(" ج.م")
                                               : QStringLiteral("🚚 Delivery discount ") + amount;
      QLabel* chip = boardLabel(text, card, "adminOrderCardDeliveryDiscount", QFont::DemiBold, 11);
      setRole(chip, KivoRole::pill, KivoColor::fixed(QColor(0xB4, 0x53, 0x09)), KivoShape{.radius = 8, .padding = QMargins(8, 2, 8, 2)});
      chips->addWidget(chip);
    }
    if (row.hasDiscount()) {
      QLabel* chip = boardLabel(row.discountLabel.value_or(QString()), card, "adminOrderCardDiscount", QFont::DemiBold, 11);
      setRole(chip, KivoRole::pill, KivoColor::fixed(QColor(0xB9, 0x1C, 0x1C)), KivoShape{.radius = 8, .padding = QMargins(8, 2, 8, 2)});
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    body->addLayout(chips);
  }

  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  // View is on the card for each row, whatever the permissions, and takes the spare width; the
  // main button and the menu button beside it get no stretch.
  QPushButton* view = offerButton(card, {AdminOrderOffer::view, boardItemText(arabic, "View", "عرض")}, row, reload, hooks,
                                  QStringLiteral("adminOrderCard_"));
  view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  actions->addWidget(view, 1);
  if (const auto primary = orderCardPrimaryOffer(row, hooks.can, arabic)) {
    actions->addWidget(offerButton(card, *primary, row, reload, hooks, QStringLiteral("adminOrderCard_")));
  }
  const QList<AdminOrderOfferItem> menuItems = orderCardMenuOffers(row, hooks.can, arabic);
  // No entries, no menu button, so a press cannot open an empty menu.
  if (!menuItems.isEmpty()) {
    auto* more = new QToolButton(card);
    more->setObjectName(QStringLiteral("adminOrderCardMore"));
    more->setIcon(iconFor(QStringLiteral("more_vert"), 20, KivoColor::strongText()));
    more->setToolTip(boardItemText(arabic, "More", "المزيد"));
    more->setPopupMode(QToolButton::InstantPopup);
    // The parent owns the menu; setMenu does not take ownership.
    auto* menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("adminOrderCardMenu"));
    const std::int64_t numericId = row.numericId();
    // Builds the entries at each opening, so isBusy is asked for the state of that moment; which
    // offers there are was settled when the card was built. Clearing first drops the last
    // opening's entries, which would otherwise pile up. The handler holds copies, since the
    // arguments may not live as long as the card.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, menuItems, row, reload, hooks, numericId] {
      menu->clear();
      for (const AdminOrderOfferItem& item : menuItems) {
        QAction* action = menu->addAction(item.text);
        action->setObjectName(offerName(item.offer));
        action->setData(offerName(item.offer));
        // Without an isBusy hook the entry stays enabled. The key is built as in offerButton, so
        // this entry and a button for the same offer agree on which action is meant.
        if (hooks.isBusy && hooks.isBusy(orderBusyKey(item.offer, numericId))) action->setEnabled(false);
        const AdminOrderOffer offer = item.offer;
        QObject::connect(action, &QAction::triggered, menu, [start = hooks.start, offer, row, reload] {
          if (start) start(offer, row, reload);
        });
      }
    });
    more->setMenu(menu);
    actions->addWidget(more);
  }
  body->addLayout(actions);

  // The property holds one of deleted, nested or plain, and deleted wins over nested.
  if (deleted) {
    setLook(card, {.role = KivoRole::none});
    card->setProperty("adminOrderCardLook", QStringLiteral("deleted"));
  } else {
    card->setProperty("adminOrderCardLook", isNested ? QStringLiteral("nested") : QStringLiteral("plain"));
  }
  return card;
}

QWidget* buildOrderGroupCard(QWidget* parent, const AdminOrderCardGroup& group, SectionRefresh reload,
                             const AdminOrderBoardHooks& hooks) {
  // One order needs no frame and gets its plain card. An empty group must not come here, because
  // the title below reads the first order's customer.
  if (group.orders.size() == 1) return buildOrderCard(parent, group.orders.front(), reload, hooks);
  const bool arabic = prefersArabic(parent);
  const bool allDeleted = group.allDeleted();
  auto* frame = new QWidget(parent);
  frame->setObjectName(QStringLiteral("adminOrderGroupCard"));
  // The frame turns grey with a border of 2 when the whole group is deleted; in a mixed group it
  // keeps the primary colour and the deleted cards show their own grey.
  setLook(frame, {.role = KivoRole::tintedBox,
                  .tint = allDeleted ? deletedStripe().at(0.10) : KivoColor::primary().at(0.06),
                  .side = allDeleted ? deletedStripe() : KivoColor::primary().at(0.35),
                  .shape = KivoShape{.radius = 18, .borderWidth = allDeleted ? 2.0 : 1.0}});
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(new KivoIconLabel(allDeleted ? QStringLiteral("person_off") : QStringLiteral("layers"), 18,
                                      allDeleted ? deletedStripe() : KivoColor::primaryText(), frame));
  QString title = QString::number(group.orders.size()) + QStringLiteral(" طلبات · ") + group.orders.front().customer;
  if (allDeleted) title += arabic ? QStringLiteral(" (حساب محذوف)") : QStringLiteral(" (Deleted)");
  QLabel* heading = boardLabel(title, frame, "adminOrderGroupTitle", QFont::Bold);
  heading->setWordWrap(true);
  header->addWidget(heading, 1);
  QLabel* total = boardLabel(group.formattedTotal(), frame, "adminOrderGroupTotal", QFont::ExtraBold);
  total->setLayoutDirection(Qt::LeftToRight);
  header->addWidget(total);
  column->addLayout(header);
  auto* grid = new AdminOrderGroupGrid(int(group.orders.size()), frame);
  for (const AdminOrderRow& order : group.orders) grid->layout()->addWidget(buildOrderCard(grid, order, reload, hooks, true));
  column->addWidget(grid);
  dropNestedShadows(frame);
  return frame;
}

// ---- The small orders table --------------------------------------------------------------------

OrdersTableCard::OrdersTableCard(const QString& title, const QStringList& columns, const QList<QStringList>& rows,
                                 std::function<void(int)> onRowTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("adminOrdersTableCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(boardLabel(title, card, "adminOrdersTableTitle", QFont::Bold));
  // Returns before the table exists: m_table is not set here and onRowTap is dropped, so code
  // using the table has to allow for a card without one.
  if (rows.isEmpty()) {
    QLabel* empty = boardLabel(pickText(parent ? parent : this, QStringLiteral("No results."), QStringLiteral("لا توجد نتائج.")), card,
                               "adminOrdersTableEmpty");
    setRole(empty, KivoRole::mutedText);
    column->addWidget(empty);
    return;
  }
  m_table = new QTableWidget(int(rows.size()), int(columns.size()), card);
  m_table->setObjectName(QStringLiteral("adminOrdersTable"));
  m_table->setHorizontalHeaderLabels(columns);
  QFont headerFont = m_table->horizontalHeader()->font();
  headerFont.setBold(true);
  m_table->horizontalHeader()->setFont(headerFont);
  // The same 48 goes into the height sum below, so the two have to change together.
  m_table->horizontalHeader()->setFixedHeight(48);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  // resizeRowsToContents keeps to these bounds: a row with one short line gets 56 and a long
  // wrapped one stops at 84.
  m_table->verticalHeader()->setMinimumSectionSize(56);
  m_table->verticalHeader()->setMaximumSectionSize(84);
  m_table->verticalHeader()->setDefaultSectionSize(56);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_table->setWordWrap(true);
  for (int r = 0; r < rows.size(); ++r) {
    // A row shorter than the headings is filled up with empty cells, and values beyond the last
    // heading are dropped: with four columns, a row of three leaves the fourth empty.
    for (int c = 0; c < columns.size(); ++c) m_table->setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
  }
  // Needs the items in place, and comes before the sum below, which reads the resulting row
  // heights.
  m_table->resizeRowsToContents();
  // Header, both frame edges, 4 spare and the rows. Three rows of 56 with a frame of 1 give 48 + 2
  // + 4 + 168 = 222; ten give 614, so the minimum stops at 560 and the rest can be scrolled to.
  int height = 48 + 2 * m_table->frameWidth() + 4;
  for (int r = 0; r < rows.size(); ++r) height += m_table->rowHeight(r);
  m_table->setMinimumHeight(std::min(height, 560));
  openTableRowsOnUserAct(m_table, std::move(onRowTap));
  column->addWidget(m_table);
}

}  // namespace kivo::admin
