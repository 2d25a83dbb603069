// The home's last section, the orders offered now (a table when the section is wide, cards with
// the taken order's route map when it is narrow), and the home's own accept flow.

#include "features/dashboard/presentation/screens/delivery/home/delivery_home_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_inline_route_map.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using namespace delivery;

namespace {

// Content made for its width: built again, on a later turn, whenever the width crosses
// `threshold` (wide from the threshold on).
class HomeWidthSwitch : public QWidget {
public:
  using Builder = std::function<QWidget*(bool wide, QWidget* parent)>;
  // `initialWide`: the guess for the first build, before the width is known.
  HomeWidthSwitch(int threshold, bool initialWide, Builder build, std::function<void()> beforeRebuild, QWidget* parent)
      : QWidget(parent), m_threshold(threshold), m_build(std::move(build)), m_beforeRebuild(std::move(beforeRebuild)) {
    // The first content is built here, inside the constructor, so the builder must be able to run
    // before the switch stands in a page. A wrong guess is put right by the first resize that
    // shows the other side of the threshold.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    place(initialWide);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool wide = width() >= m_threshold;
    // One rebuild at most is waiting at a time, however many resizes arrive before it runs.
    if (wide == m_wide || m_pending) return;
    m_pending = true;
    // Replacing the children inside their own resize would disturb the layout pass that is under
    // way, so it waits for the event loop. With `this` as context the timer does nothing once the
    // switch is destroyed.
    QTimer::singleShot(0, this, [this] {
      m_pending = false;
      // The width is measured again because it may have moved on. With a threshold of 700 and
      // narrow content, a resize to 710 followed by one to 690 in the same turn builds nothing.
      const bool now = width() >= m_threshold;
      if (now != m_wide) place(now);
    });
  }

private:
  // The order matters: `m_beforeRebuild` runs while the old content is still whole, so its owner
  // can take out widgets it wants to keep, and only then is that content given up. It does not run
  // for the first build, when there is nothing to replace.
  void place(bool wide) {
    m_wide = wide;
    if (m_content) {
      if (m_beforeRebuild) m_beforeRebuild();
      // deleteLater leaves the old content alive until the event loop gets to it. Hidden, it takes
      // no room beside the new one in the meantime.
      m_content->hide();
      m_content->deleteLater();
    }
    m_content = m_build(wide, this);
    layout()->addWidget(m_content);
  }

  int m_threshold;
  Builder m_build;
  std::function<void()> m_beforeRebuild;
  bool m_wide = false;
  bool m_pending = false;
  QWidget* m_content = nullptr;
};

// A surface in the order's match colours that opens the order when tapped outside its buttons.
class HomeMatchSurface : public QWidget {
public:
  HomeMatchSurface(std::optional<QString> matchType, int radius, bool bordered, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), m_match(std::move(matchType)), m_radius(radius), m_bordered(bordered), m_onTap(std::move(onTap)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both colours are looked up at each paint from this widget's own theme, so nothing has to be
    // updated when the theme changes.
    painter.setBrush(deliveryMatchCardColor(this, m_match));
    painter.setPen(m_bordered ? QPen(deliveryMatchBorderColor(this, m_match), 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
  }
  // Accepting keeps the press here; by default QWidget ignores it and it would travel on to the
  // parent. Presses on an enabled button inside are taken by that button and do not start a tap.
  void mousePressEvent(QMouseEvent* event) override {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A tap needs a left press and a left release, both on this surface. Dragging out before
    // letting go cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    // The callback comes last, after `m_pressed` is cleared, because it may open another page; no
    // member is touched after it.
    if (tap && m_onTap) m_onTap();
  }

private:
  std::optional<QString> m_match;
  int m_radius;
  bool m_bordered;
  std::function<void()> m_onTap;
  bool m_pressed = false;
};

// An offered order as a card: the details with the Accept button and the two figure boxes, the
// boxes on the trailing side from an inner width of 460 on, side by side under the details below it.
class HomeOfferedOrderCard : public HomeMatchSurface {
public:
  HomeOfferedOrderCard(std::optional<QString> matchType, std::function<void()> onTap, QWidget* parent)
      : HomeMatchSurface(std::move(matchType), 18, true, std::move(onTap), parent) {
    setObjectName(QStringLiteral("deliveryHomeOrderCard"));
  }

  // All four widgets are required, since arrange() uses them unchecked. The card starts stacked,
  // and a resize to enough width moves the figures to the side. Before this call resizeEvent
  // leaves the card alone.
  void setParts(QWidget* details, QWidget* accept, QWidget* amount, QWidget* fee) {
    m_details = details;
    m_accept = accept;
    m_amount = amount;
    m_fee = fee;
    arrange(false);
  }
  bool figuresOnTheSide() const { return m_side; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    HomeMatchSurface::resizeEvent(event);
    // The limit applies to the inner width, so the padding of both sides, 28 px, comes off first:
    // a limit of 460 is met from a card width of 488.
    const bool side = width() - 2 * kPadding >= DeliveryHomeScreen::kCardSideFiguresFromWidth;
    if (side != m_side && m_details) arrange(side);
  }

private:
  static constexpr int kPadding = 14;

  void arrange(bool side) {
    m_side = side;
    // A widget holds one layout at a time, and a new one is refused while the old one is
    // installed, so the old one is deleted at once and not later. On the first call there is none,
    // and deleting null does nothing.
    delete layout();
    // The inner layouts go with the old top one; the widgets stay, re-parented to this card.
    if (side) {
      auto* row = new QHBoxLayout(this);
      row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
      row->setSpacing(14);
      auto* details = new QVBoxLayout;
      details->setSpacing(10);
      details->addWidget(m_details);
      details->addWidget(m_accept);
      // The stretch takes the spare height when the figures are taller, which keeps the details
      // and the button together at the top.
      details->addStretch(1);
      row->addLayout(details, 1);
      auto* figures = new QVBoxLayout;
      figures->setSpacing(8);
      figures->addWidget(m_amount);
      figures->addWidget(m_fee);
      figures->addStretch(1);
      row->addLayout(figures);
      m_amount->setFixedWidth(170);
      m_fee->setFixedWidth(170);
    } else {
      auto* column = new QVBoxLayout(this);
      column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
      column->setSpacing(10);
      column->addWidget(m_details);
      auto* figures = new QHBoxLayout;
      figures->setSpacing(8);
      // setFixedWidth(170) in the side form set both the least and the greatest width. Both must
      // be lifted here, or the boxes would stay 170 wide after the card narrows. Freed, they share
      // the row evenly: a card of 388 has 360 inside, less the gap of 8, so 176 each.
      m_amount->setMinimumWidth(0);
      m_amount->setMaximumWidth(QWIDGETSIZE_MAX);
      m_fee->setMinimumWidth(0);
      m_fee->setMaximumWidth(QWIDGETSIZE_MAX);
      figures->addWidget(m_amount, 1);
      figures->addWidget(m_fee, 1);
      column->addLayout(figures);
      column->addWidget(m_accept);
    }
  }

  QWidget* m_details = nullptr;
  QWidget* m_accept = nullptr;
  QWidget* m_amount = nullptr;
  QWidget* m_fee = nullptr;
  bool m_side = false;
};

// An id of nothing but spaces counts as missing and shows a dash, so the row or card keeps
// something in the id's place.
QString homeDisplayId(const DeliveryAvailableOrder& order) {
  const QString id = order.displayId.trimmed();
  return id.isEmpty() ? QStringLiteral("—") : latinRun(id);
}

QLabel* homeOrdersLabel(const QString& text, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  // The texts include what the service sends. By default QLabel guesses the format, and a store
  // name holding something like "<b>" could be read as markup instead of being shown as written.
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
  }
  return label;
}

}  // namespace

// The section has a head and, below it, either a line saying there are no orders or a
// HomeWidthSwitch. The switch calls buildOfferedOrders() now and again whenever the width crosses
// the table's threshold, without the rest of the page being rebuilt.
QWidget* DeliveryHomeScreen::buildOfferedOrdersCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  auto* title = homeOrdersLabel(deliveryLang(arabic, "Available orders", "الطلبات المتاحة"), content, true);
  QFont titleFont = title->font();
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::Black);
  title->setFont(titleFont);
  head->addWidget(title);
  if (dashboard.hasActiveOrder) {
    auto* chip = new QLabel(deliveryLang(arabic, "Has active order", "لديه طلب نشط"), content);
    chip->setObjectName(QStringLiteral("deliveryHomeHasActiveOrder"));
    setRole(chip, KivoRole::pill, KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)));
    head->addWidget(chip);
  }
  head->addStretch(1);
  auto* all = new QPushButton(deliveryLang(arabic, "View all", "عرض الكل"), content);
  all->setObjectName(QStringLiteral("deliveryHomeOrdersAll"));
  setRole(all, KivoRole::outlinedButton);
  all->setEnabled(isActive());
  connect(all, &QPushButton::clicked, this, [this] { open(QStringLiteral("/delivery/orders")); });
  head->addWidget(all);
  column->addLayout(head);

  if (dashboard.availableOrders.items.empty()) {
    auto* none = new QLabel(deliveryLang(arabic, "No available orders right now.", "لا توجد طلبات متاحة حالياً."), content);
    none->setObjectName(QStringLiteral("deliveryHomeNoOrders"));
    setRole(none, KivoRole::mutedText);
    column->addWidget(none);
  } else {
    // The switch may build again long after this call has returned, when the reference is no
    // longer good, so its builder keeps a copy of the payload.
    const DeliveryDashboardPayload shown = dashboard;
    QPointer<DeliveryHomeScreen> self(this);
    // The section is the page's width less the card's padding.
    const bool wideGuess = m_frame->width() - 32 >= kTableFromWidth;
    auto* section = new HomeWidthSwitch(
        kTableFromWidth, wideGuess,
        [self, shown](bool wide, QWidget* parent) -> QWidget* {
          // The switch puts whatever it gets into its layout, so the builder must not return null;
          // with the page gone an empty widget stands in.
          QWidget* built = self ? self->buildOfferedOrders(shown, wide) : new QWidget;
          built->setParent(parent);
          return built;
        },
        [self] {
          // The route map stays with the page while its section is made again.
          if (self && self->m_inlineMap) {
            // The map is a child of the card list, which is about to be deleted, and it would be
            // deleted along with it. Parked on the page it waits for the build that follows: a
            // card list takes it back through takeInlineMap(), a table drops it.
            self->m_inlineMap->hide();
            self->m_inlineMap->setParent(self);
          }
        },
        content);
    section->setObjectName(QStringLiteral("deliveryHomeOffered"));
    column->addWidget(section);
  }
  // `content` has had no parent so far; the card receives it here, and the card itself belongs to
  // `m_frame`.
  ModernCard* card = new ModernCard(content, [] {
    ModernCard::Options options;
    options.look = deliveryCardLook();
    return options;
  }(), m_frame);
  card->setObjectName(QStringLiteral("deliveryHomeOrders"));
  return card;
}

// Builds one of the two forms from the same payload. The card form also depends on
// `m_focusedOrderId`, the order accepted last: its route map and two buttons come under the cards
// until "View all" clears it.
QWidget* DeliveryHomeScreen::buildOfferedOrders(const DeliveryDashboardPayload& dashboard, bool table) {
  if (table) {
    QWidget* built = buildOrdersTable(dashboard);
    // The table has no route map.
    if (m_inlineMap && m_inlineMap->parent() == this) {
      // Just a map parked on the page is dropped; one that sits in another parent is left where it
      // is. The deletion waits for the next turn, and the QPointer makes it a no-op if the map is
      // gone by then.
      QPointer<delivery::InlineDeliveryRouteMap> unused = m_inlineMap;
      QTimer::singleShot(0, this, [unused] { delete unused.data(); });
    }
    return built;
  }
  const bool arabic = deliveryArabic(this);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("deliveryHomeOrderCards"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const std::vector<DeliveryAvailableOrder>& orders = dashboard.availableOrders.items;
  const QString focused = m_focusedOrderId.value_or(QString()).trimmed();
  // The focus narrows the list only when the focused order is still among the offers. With focus
  // on "77", the orders 75 and 77 give the card of 77 alone, while 75 and 76 are both shown, since
  // filtering would leave no card at all.
  const bool anyFocused = !focused.isEmpty() && std::any_of(orders.begin(), orders.end(), [&](const DeliveryAvailableOrder& o) {
                            return o.id == focused;
                          });
  for (const DeliveryAvailableOrder& order : orders) {
    if (anyFocused && order.id != focused) continue;
    column->addWidget(buildOrderCard(order));
  }
  // The map does not depend on `anyFocused`: a taken order may have left the offers, and its route
  // is still wanted.
  if (!focused.isEmpty()) {
    column->addWidget(takeInlineMap(focused));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* map = new QPushButton(iconFor(QStringLiteral("map"), 18, KivoColor::primaryText()), deliveryLang(arabic, "Map", "الخريطة"),
                                list);
    map->setObjectName(QStringLiteral("deliveryHomeFocusMap"));
    setRole(map, KivoRole::outlinedButton);
    connect(map, &QPushButton::clicked, this, [this, focused] { open(QStringLiteral("/delivery/map?order=") + focused); });
    row->addWidget(map);
    auto* all = new QPushButton(deliveryLang(arabic, "View all", "عرض الكل"), list);
    all->setObjectName(QStringLiteral("deliveryHomeFocusAll"));
    setRole(all, KivoRole::textButton);
    // The button clicked here is part of the list that is to be replaced, so the handler clears
    // the focus and asks for a rebuild instead of building in place.
    connect(all, &QPushButton::clicked, this, [this] {
      m_focusedOrderId.reset();
      scheduleRebuild();
    });
    row->addWidget(all);
    row->addStretch(1);
    column->addLayout(row);
  }
  return list;
}

// One map serves all rebuilds of the section. It is made at first need as a child of the page,
// pointed at the order each time, and moved into the new list by the caller's addWidget().
QWidget* DeliveryHomeScreen::takeInlineMap(const QString& orderId) {
  if (!m_inlineMap) {
    // A copy is moved into the map, so the page keeps its own dependencies.
    DeliveryScreenDeps deps = m_deps;
    m_inlineMap = new InlineDeliveryRouteMap(orderId, std::move(deps), this);
  }
  m_inlineMap->setOrderId(orderId);
  // Undoes the hide() from when the map was parked; a widget hidden explicitly stays hidden when a
  // layout takes it in.
  m_inlineMap->show();
  return m_inlineMap;
}

QWidget* DeliveryHomeScreen::buildOrdersTable(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("deliveryHomeOrdersTable"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The area is given the height of its rows further down, so it is the page that scrolls
  // vertically. Sideways the table scrolls by itself when its columns do not fit.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  auto* table = new QWidget;
  table->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(table);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  // Fixed columns but the pickup, which takes what is left.
  const auto columns = [](QHBoxLayout* line, QWidget* order, QWidget* pickup, QWidget* amount, QWidget* match, QWidget* action) {
    // The fixed columns, the pickup's least width, four gaps and the margins add up to 120 + 200 +
    // 130 + 190 + 120 + 48 + 24 = 832. Below that the table scrolls sideways; at 900 the pickup
    // gets the other 68 and is 268 wide. Header and rows both pass through here, which keeps their
    // columns in line.
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);
    order->setFixedWidth(120);
    pickup->setMinimumWidth(200);
    amount->setFixedWidth(130);
    match->setFixedWidth(190);
    action->setFixedWidth(120);
    line->addWidget(order);
    line->addWidget(pickup, 1);
    line->addWidget(amount);
    line->addWidget(match);
    line->addWidget(action);
  };
  auto* header = new QWidget(table);
  header->setObjectName(QStringLiteral("deliveryHomeTableHeader"));
  columns(new QHBoxLayout(header), homeOrdersLabel(deliveryLang(arabic, "Order", "الطلب"), header, true),
          homeOrdersLabel(deliveryLang(arabic, "Pickup", "الاستلام"), header, true),
          homeOrdersLabel(deliveryLang(arabic, "Amount", "المبلغ"), header, true),
          homeOrdersLabel(deliveryLang(arabic, "Match", "التطابق"), header, true),
          homeOrdersLabel(deliveryLang(arabic, "Actions", "إجراءات"), header, true));
  rows->addWidget(header);
  for (const DeliveryAvailableOrder& order : dashboard.availableOrders.items) {
    // The callback outlives the loop and the payload it walks through, so it holds its own copy of
    // the id.
    const QString id = order.id;
    auto* row = new HomeMatchSurface(order.matchType, 12, false, [this, id] { open(QStringLiteral("/delivery/orders/") + id); },
                                     table);
    row->setObjectName(QStringLiteral("deliveryHomeTableRow"));
    auto* orderId = homeOrdersLabel(homeDisplayId(order), row, true);
    orderId->setObjectName(QStringLiteral("deliveryHomeRowId"));
    orderId->setAlignment(readingStart(this));
    auto* pickup = homeOrdersLabel(order.pickupLabel, row);
    // Without this a long store name would set the row's width; now the column gets its least
    // width and whatever is left over.
    pickup->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pickup->setAlignment(readingStart(this));
    auto* amount = homeOrdersLabel(latinRun(formatEgp(order.amount)), row);
    amount->setAlignment(readingStart(this));
    // The cell is there even without a chip, so the columns after it keep their place. The stretch
    // behind the chip holds it at the leading edge.
    QWidget* match = new QWidget(row);
    auto* matchBox = new QHBoxLayout(match);
    matchBox->setContentsMargins(0, 0, 0, 0);
    // The chip's language and colours come from the page (the row is not on it yet).
    if (QWidget* chip = deliveryMatchChip(this, order.matchType)) matchBox->addWidget(chip);
    matchBox->addStretch(1);
    columns(new QHBoxLayout(row), orderId, pickup, amount, match, buildAcceptButton(order, row));
    rows->addWidget(row);
  }
  scroll->setWidget(table);
  // Taken after the rows are in, because the height comes from their size hints.
  scroll->setFixedHeight(table->sizeHint().height() + 2);
  return scroll;
}

// The card is built without a parent, so the language and the chip are taken from the page. The
// parts are made first and handed over together by setParts() at the end, which lays them out.
QWidget* DeliveryHomeScreen::buildOrderCard(const DeliveryAvailableOrder& order) {
  const bool arabic = deliveryArabic(this);
  const QString id = order.id;
  auto* card = new HomeOfferedOrderCard(order.matchType, [this, id] { open(QStringLiteral("/delivery/orders/") + id); }, nullptr);
  auto* details = new QWidget(card);
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  QLabel* displayId = homeOrdersLabel(homeDisplayId(order), details, true);
  displayId->setObjectName(QStringLiteral("deliveryHomeCardId"));
  displayId->setAlignment(readingStart(this));
  first->addWidget(displayId);
  // A blank type is passed over at once; one with text but no label gives nullptr and adds nothing
  // either.
  if (!order.matchType.value_or(QString()).trimmed().isEmpty()) {
    if (QWidget* chip = deliveryMatchChip(this, order.matchType)) first->addWidget(chip);
  }
  first->addStretch(1);
  column->addLayout(first);
  // The pickup name wins when it has any text, otherwise the label is used. The second branch may
  // dereference the optional, because a missing name has already counted as empty in the test.
  const QString store = order.pickupName.value_or(QString()).trimmed().isEmpty() ? order.pickupLabel.trimmed()
                                                                                  : order.pickupName->trimmed();
  QLabel* pickup = homeOrdersLabel(deliveryLang(arabic, "Pickup", "الاستلام") + QStringLiteral(": ") + latinRun(store), details);
  pickup->setObjectName(QStringLiteral("deliveryHomeCardPickup"));
  pickup->setWordWrap(true);
  column->addWidget(pickup);
  const QString pickupAddress = shortAddress(order.pickupAddress);
  if (!pickupAddress.isEmpty()) {
    QLabel* address = homeOrdersLabel(pickupAddress, details);
    address->setAlignment(readingStart(this));
    QFont small = address->font();
    small.setPixelSize(12);
    address->setFont(small);
    address->setWordWrap(true);
    setRole(address, KivoRole::mutedText);
    column->addWidget(address);
  }
  // Falls back step by step: the address, then the drop-off label, then a general wording, so the
  // line is never left without a text.
  QString dropoff = shortAddress(order.dropoffAddress);
  if (dropoff.isEmpty()) dropoff = shortAddress(order.dropoffLabel);
  if (dropoff.isEmpty()) dropoff = deliveryLang(arabic, "Delivery address", "عنوان التوصيل");
  auto* dropoffLine =
      new ClampedTextLabel(deliveryLang(arabic, "Drop-off", "التسليم") + QStringLiteral(": ") + latinRun(dropoff), 2, details);
  dropoffLine->setObjectName(QStringLiteral("deliveryHomeCardDropoff"));
  column->addWidget(dropoffLine);
  // A distance from the service is used as it is, even 0, since the test asks whether there is a
  // value. Otherwise it is worked out from the two points; if that gives none either, the line
  // shows its label and a dash.
  const std::optional<double> distance =
      order.distanceKm ? order.distanceKm : haversineKm(order.pickupLat, order.pickupLng, order.dropoffLat, order.dropoffLng);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->setSpacing(6);
  distanceRow->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 16, KivoColor::mutedText(), details));
  QLabel* distanceText = homeOrdersLabel(formatTripDistance(distance, arabic), details);
  distanceText->setObjectName(QStringLiteral("deliveryHomeCardDistance"));
  setRole(distanceText, KivoRole::mutedText);
  distanceRow->addWidget(distanceText, 1);
  column->addLayout(distanceRow);

  // The estimate is given the same distance that the card shows. `deliveryFeeKnown` travels
  // separately to the formatter, which decides how the figure is worded.
  const double estimate = estimateDeliveryFeeEgp(order.deliveryFee, distance, order.dropoffLat, order.dropoffLng, order.pickupLat,
                                                 order.pickupLng);
  // Width 0 leaves both boxes free, because the card sets their widths itself whenever it changes
  // its arrangement.
  QWidget* amount = metricBox(card, QStringLiteral("payments"), deliveryLang(arabic, "Amount", "المبلغ"),
                              latinRun(formatEgp(order.amount)), 0);
  QWidget* fee = metricBox(card, QStringLiteral("local_shipping"), deliveryLang(arabic, "Delivery fee", "رسوم التوصيل"),
                           latinRun(formatDeliveryFeeForDriver(order.deliveryFeeKnown, estimate, arabic)), 0);
  // Replaces the name metricBox() gave, so the fee can be told from the amount box.
  fee->setObjectName(QStringLiteral("deliveryHomeCardFee"));
  card->setParts(details, buildAcceptButton(order, card), amount, fee);
  return card;
}

// The button is not updated in place: accept() sets `m_acceptingOrderId` and asks for a rebuild,
// and this builds the order's button again, disabled and with a spinner instead of its text.
// Buttons of other orders may stay enabled, but a click on them ends at the first check in
// accept().
QWidget* DeliveryHomeScreen::buildAcceptButton(const DeliveryAvailableOrder& order, QWidget* parent) {
  const bool accepting = m_acceptingOrderId && *m_acceptingOrderId == order.id;
  auto* button = new QPushButton(accepting ? QString() : deliveryLang(deliveryArabic(this), "Accept", "قبول"), parent);
  button->setObjectName(QStringLiteral("deliveryHomeAccept"));
  button->setProperty("orderId", order.id);
  setRole(button, KivoRole::filledButton);
  button->setEnabled(!accepting && isActive());
  if (accepting) {
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), button);
    spinner->setObjectName(QStringLiteral("deliveryHomeAcceptSpinner"));
    inside->addWidget(spinner, 0, Qt::AlignCenter);
  }
  // The handler needs the whole order and can run after the payload is gone, so it keeps a copy.
  const DeliveryAvailableOrder kept = order;
  connect(button, &QPushButton::clicked, this, [this, kept] { runDetached(accept(kept)); });
  return button;
}

// ---- Accept -----------------------------------------------------------------------------------

QCoro::Task<bool> DeliveryHomeScreen::cashPolicyCheck(double amount) {
  // Answers whether to warn about the cash limit after accepting, and never blocks the order.
  // Office drivers, and a page without a client, get no warning.
  if (isOfficeDriver() || !m_deps.http) co_return false;
  std::optional<DeliveryCashRemittancesPayload> cash;
  try {
    DeliveryRepository repository(*m_deps.http);
    cash = co_await repository.fetchCashRemittances();
  } catch (...) {
    cash.reset();  // no figures, no warning
  }
  if (!cash) co_return false;
  const double limit = effectiveCashLimit(cash->cashOnHandLimit);
  // A negative amount counts as 0, so it cannot lower the sum. Reaching the limit exactly does not
  // warn: with a limit of 2000 and 1800 in hand, an order of 200 passes quietly and one of 250
  // warns.
  const double extra = std::max(0.0, amount);
  co_return cash->cashOnHand > limit || cash->cashOnHand + extra > limit;
}

// Runs from the tap to the last notice: wallet check, cash figures, question, request, result. The
// order is taken by value because the coroutine outlives its caller's copy. The page can be closed
// during any wait, so `self` is tested after each co_await before a member is used.
QCoro::Task<void> DeliveryHomeScreen::accept(DeliveryAvailableOrder order) {
  QPointer<DeliveryHomeScreen> self(this);
  // From the tap until the flow ends another Accept does nothing.
  if (m_acceptingOrderId || m_acceptFlowRunning || !m_deps.http) co_return;
  // This flag covers the time before the driver has confirmed, when `m_acceptingOrderId` is still
  // empty and no button shows a spinner.
  m_acceptFlowRunning = true;
  // Runs at each way out from here on, a cancelled question and a failure included. Without it one
  // early return would leave Accept dead for as long as the page lives.
  const auto flowEnded = qScopeGuard([self] {
    if (!self) return;
    self->m_acceptFlowRunning = false;
    self->m_acceptingOrderId.reset();
    self->scheduleRebuild();
  });
  // The notices' actions open their pages through the router of this moment.
  const std::function<void(const QString&)> push = pusher();
  bool arabic = deliveryArabic(this);
  // A wallet that is too low ends the flow before a request is sent or a question asked. Without a
  // loaded summary there is nothing to judge by, and the flow goes on.
  if (!isOfficeDriver() && m_summary && walletBlocksAccept(m_summary)) {
    notify(walletBelowLimitUiMessage(m_summary->balance, m_summary->minAllowedBalance, arabic), kAcceptNoticeFor,
           deliveryLang(arabic, "Top up", "شحن"), [push] { push(QStringLiteral("/delivery/finance")); });
    co_return;
  }
  // The answer is only remembered here and used after the order has been accepted; it does not
  // stop the flow.
  const bool warnAfterAccept = co_await cashPolicyCheck(order.amount);
  if (!self) co_return;
  // The language may have changed during the wait, so it is read again, as it is after the
  // request.
  arabic = deliveryArabic(this);
  const QString message = acceptQuestion(order.displayId, arabic);
  const QString confirmLabel = deliveryLang(arabic, "Accept", "قبول");
  const QString title = deliveryLang(arabic, "Accept order?", "قبول الطلب؟");
  std::optional<double> fee;
  // For a seller's delivery request without a known fee the question also asks the driver for one,
  // starting from the order's own figure. For other orders `fee` stays empty and is sent like
  // that.
  if (order.isSellerDeliveryRequest() && !order.deliveryFeeKnown) {
    const std::optional<double> startingFee = order.deliveryFee;
    const AcceptOrderConfirmationResult answer =
        co_await confirmAcceptWithDeliveryFee(this, message, confirmLabel, startingFee, title);
    if (!self || !answer.confirmed) co_return;
    fee = answer.deliveryFee;
  } else {
    const bool confirmed = co_await confirm(this, message, confirmLabel, title);
    if (!self || !confirmed) co_return;
  }
  // Set only once the driver has said yes, so the spinner stands for the request itself and not
  // for the open question.
  m_acceptingOrderId = order.id;
  scheduleRebuild();
  // The failure is carried out of the catch block, so the test for a closed page and the fresh
  // language serve both outcomes.
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.acceptOrder(order.id, fee);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  arabic = deliveryArabic(this);
  const QString cashLabel = cashManagementLabel();
  const QString cashPath = cashManagementPath();
  // The action holds copies of the router function and the path, so tapping the notice does not
  // read this page's members.
  const std::function<void()> toCash = [push, cashPath] { push(cashPath); };
  if (!failure) {
    // The refresh is not awaited: the notice and the focus come at once, without waiting for new
    // data.
    runDetached(refresh(false));
    notify(deliveryLang(arabic, "Order accepted.", "تم قبول الطلب."), kAcceptNoticeFor);
    // The rebuild that the scope guard asks for at the end reads this, and in the card form shows
    // the order's route map.
    m_focusedOrderId = order.id;
    if (warnAfterAccept) {
      notify(deliveryLang(arabic,
                          "This order will push you over the cash limit. After completing it, remit before accepting "
                          "more cash orders.",
                          "الطلب ده هيخليك تتخطى حد الكاش. بعد التسليم لازم تورد قبل ما تقبل طلبات كاش تانية."),
             kAcceptNoticeFor, cashLabel, toCash);
    }
    co_return;
  }
  const QString text = formatError(failure, arabic);
  // The test runs on the text already made for the user, in either language. A refusal over the
  // cash limit is replaced by our own notice, with a button to the cash page; other failures are
  // shown as they are, without an action.
  if (isCashLimitExceededMessage(text)) {
    notify(cashLimitExceededUiMessage(arabic), kAcceptNoticeFor, cashLabel, toCash);
  } else {
    notify(text, kAcceptNoticeFor);
  }
}

}  // namespace kivo
