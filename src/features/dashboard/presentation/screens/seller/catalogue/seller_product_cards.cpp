/*
 * Draws the seller's product cards and quick-action tiles, and the grid that sizes cells by an
 * aspect ratio. The grid asks its `build` callback for new cells when the column count changes and
 * otherwise just moves the ones it has. A product card keeps its picture and swaps its body: each
 * resize sorts the space into a size class, and a new class builds a new body. Taps on cards and
 * tiles, the card's menu entries and its switch run their callbacks through a zero-delay timer
 * bound to the widget, so the event handler has returned before a callback can replace or delete
 * that widget.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"

#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using namespace seller;

namespace {

// The literals are decoded as UTF-8, which the Arabic texts need to come out right.
QString cardText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A label that keeps at most `lines` lines of its wrapped text.
QLabel* cardLinesLabel(const QString& text, int lines, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The 4 extra pixels leave a little room under the last line: with a line spacing of 16, two
  // lines give 36. Text beyond the cap is cut off, not shortened with dots.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 4);
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return label;
}

// The picture box of a card, or the image icon on the soft surface when there is no picture.
QWidget* cardPictureView(const SellerProductItem& product, const QString& apiBase, QWidget* parent) {
  const auto placeholder = [](QWidget* owner) {
    auto* box = new QWidget(owner);
    setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* column = new QVBoxLayout(box);
    column->addWidget(new KivoIconLabel(QStringLiteral("image"), 28, KivoColor::mutedText(), box), 0, Qt::AlignCenter);
    return box;
  };
  // Only the first picture is looked at; if it is blank, later ones aren't tried.
  const QString first = product.images.isEmpty() ? QString() : product.images.front().trimmed();
  if (first.isEmpty()) {
    QWidget* box = placeholder(parent);
    box->setObjectName(QStringLiteral("sellerProductCardNoImage"));
    return box;
  }
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  auto* image = new KivoNetworkImage(resolvePublicImageUrl(first, apiBase), placeholder(nullptr), options, parent);
  image->setObjectName(QStringLiteral("sellerProductCardImage"));
  return image;
}

// A tile of the quick-actions card: it reacts to the pointer and to Enter or Space.
class QuickActionTile final : public QFrame {
public:
  QuickActionTile(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    // A QFrame takes no keyboard focus by default, so the focus policy is what lets Enter and
    // Space reach the tile.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setRole(this, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 16});
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and only inside the tile, so a press can be cancelled by dragging away
    // before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
      // With `this` as context the call is dropped if the tile is deleted before the timer fires,
      // as happens when the grid rebuilds its tiles.
      QTimer::singleShot(0, this, m_onTap);
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      QTimer::singleShot(0, this, m_onTap);
      // The key is used up here; passing it on would let a parent widget react to the same press.
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

// ---- Grid ------------------------------------------------------------------------------------

SellerAspectGrid::SellerAspectGrid(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Makes enclosing layouts ask `heightForWidth` instead of relying on the size hint alone.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The aspect is width divided by height. For width 800, spacing 10 and three columns a cell is 780
// / 3 = 260 wide, and an aspect of 2 makes it 130 high. At least 1 is returned, so a very small
// width gives no zero or negative height.
int SellerAspectGrid::cellHeight(int width, int columns) const {
  const double cell = (width - m_options.spacing * (columns - 1)) / double(columns);
  return std::max(1, int(std::round(cell / m_options.aspect(columns))));
}

int SellerAspectGrid::heightForWidth(int width) const {
  const int columns = std::max(1, m_options.columnsFor(width));
  // A layout may ask before any cell exists. Until `arrange` has run once, the expected `count`
  // stands in for the real number of cells, so a wrong count gives a wrong first height.
  const int count = m_columns > 0 ? int(m_items.size()) : m_options.count;
  // Without this, zero rows would give minus one spacing as the height.
  if (count == 0) return 0;
  // Rounds up, so a partly filled last row counts: five cells in two columns take three rows.
  const int rows = (count + columns - 1) / columns;
  return rows * cellHeight(width, columns) + (rows - 1) * m_options.spacing;
}

QSize SellerAspectGrid::sizeHint() const { return QSize(800, heightForWidth(800)); }

void SellerAspectGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(width());
}

void SellerAspectGrid::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only the positions are mirrored; the width and so the column count are unchanged, and the
  // cells aren't rebuilt.
  if (event->type() == QEvent::LayoutDirectionChange) arrange(width());
}

// Sets the cells' geometry directly, building them first when the column count has changed. It is
// called again for every resize and change of direction, so it has to be cheap when the columns
// stay the same.
void SellerAspectGrid::arrange(int width) {
  if (width <= 0) return;
  const int columns = std::max(1, m_options.columnsFor(width));
  // Cells are built for a given column count, and keeping them otherwise preserves their state,
  // such as focus, while the window is being resized.
  if (columns != m_columns) {
    ++m_builds;
    for (QWidget* item : m_items) {
      item->hide();
      // Deleted later because this may run inside an event that one of the cells started; hiding
      // them at once keeps the old cells from showing beside the new ones.
      item->deleteLater();
    }
    m_columns = columns;
    m_items = m_options.build ? m_options.build(columns, this) : QList<QWidget*>();
  }
  // The cells are placed here rather than by a layout, so each has its size as soon as the grid
  // has its width; right to left, the first cell stands at the right.
  const int height = cellHeight(width, columns);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The step stays fractional and each edge is rounded by itself, so rounding errors don't add up
  // along the row. Width 502, spacing 10 and three columns give a step of about 170.67 and left
  // edges at 0, 171 and 341.
  const double step = (width - m_options.spacing * (columns - 1)) / double(columns) + m_options.spacing;
  for (int at = 0; at < m_items.size(); ++at) {
    const int column = at % columns;
    const int row = at / columns;
    const int left = int(std::round(column * step));
    // Each cell ends one spacing before the next one's left edge, and the last ends exactly at the
    // grid's width. In the example the widths are 161, 160 and 161, with gaps of exactly 10.
    const int right = column + 1 == columns ? width : int(std::round((column + 1) * step)) - m_options.spacing;
    const int cellWidth = right - left;
    // Mirrors the cell within the width: the first cell of the example, from 0 to 161, moves to
    // 502 - 161 = 341.
    const int x = rtl ? width - right : left;
    m_items[at]->setGeometry(x, row * (height + m_options.spacing), cellWidth, height);
    m_items[at]->show();
  }
  // The rows' height at this width is the least the grid takes, so no enclosing layout squeezes
  // the cells below it.
  const int rows = (int(m_items.size()) + columns - 1) / columns;
  const int least = rows > 0 ? rows * height + (rows - 1) * m_options.spacing : 0;
  // Setting the minimum can make the enclosing layout resize the grid, which comes back here; the
  // comparison ends that round once the height has settled.
  if (least != minimumHeight()) {
    setMinimumHeight(least);
    updateGeometry();
  }
}

// ---- Availability dot ------------------------------------------------------------------------

SellerAvailabilityDot::SellerAvailabilityDot(bool available, int size, QWidget* parent)
    : QWidget(parent), m_available(available) {
  setObjectName(QStringLiteral("sellerAvailabilityDot"));
  setFixedSize(size, size);
}

void SellerAvailabilityDot::paintEvent(QPaintEvent*) {
  // The theme is looked up at each paint rather than stored, so the next repaint already uses a
  // changed one.
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_available ? theme.scheme.secondary : theme.scheme.error);
  painter.drawEllipse(rect());
}

// ---- Product card ----------------------------------------------------------------------------

SellerProductCard::SellerProductCard(SellerProductItem product, bool busy, bool horizontal, SellerProductCardActions actions,
                                     QString apiBase, QWidget* parent)
    : QWidget(parent), m_product(std::move(product)), m_busy(busy), m_horizontal(horizontal),
      m_actions(std::move(actions)), m_apiBase(std::move(apiBase)) {
  setObjectName(QStringLiteral("seller_product_card_") + m_product.id);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The margin of 12 on each side is the 24 subtracted in `ratioPictureHeight`, `resizeEvent` and
  // `buildBody`. Those sums also repeat the picture size of 96 and the spacings of 12 and 10 set
  // below, so these numbers have to change together.
  auto* card = new GlassCard(GlassCard::Options{QMargins(12, 12, 12, 12), 20}, this);
  outer->addWidget(card);
  m_image = cardPictureView(m_product, m_apiBase, card->content());
  // The host keeps its place in the card's layout while `buildBody` exchanges the body inside it.
  m_bodyHost = new QWidget(card->content());
  auto* hostColumn = new QVBoxLayout(m_bodyHost);
  hostColumn->setContentsMargins(0, 0, 0, 0);
  if (m_horizontal) {
    m_image->setFixedSize(96, 96);
    auto* row = new QHBoxLayout(card->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The picture stays on the left in both reading directions: a right-to-left row, which the
    // layout mirrors, lists the body first.
    if (card->content()->layoutDirection() == Qt::RightToLeft) {
      row->addWidget(m_bodyHost, 1);
      row->addWidget(m_image, 0, Qt::AlignTop);
    } else {
      row->addWidget(m_image, 0, Qt::AlignTop);
      row->addWidget(m_bodyHost, 1);
    }
  } else {
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(m_image);
    column->addWidget(m_bodyHost, 1);
  }
  // The card may not have its final size yet; `resizeEvent` calls this again and replaces the body
  // if the class turns out different.
  buildBody();
}

// Also true for a product with orders but no `remove` callback. The menu entry then stays enabled,
// so that choosing it can explain why deleting isn't possible.
bool SellerProductCard::deleteOffered() const { return bool(m_actions.remove) || m_product.orders > 0; }

void SellerProductCard::chooseDelete() {
  // The callback decides: when it is given, it runs even for a product with orders.
  if (m_actions.remove) {
    m_actions.remove();
  } else if (m_product.orders > 0) {
    showPlainSnackBar(this,
                      cardText(this, "You can’t delete a product that is used in an order.", "لا يمكنك حذف منتج موجود داخل طلب."),
                      std::chrono::seconds(3));
  }
}

void SellerProductCard::mouseReleaseEvent(QMouseEvent* event) {
  // Clicks on the menu button are accepted by the button and don't travel up to the card, so
  // opening the menu doesn't also open the product.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.view) {
    QTimer::singleShot(0, this, m_actions.view);
  }
  QWidget::mouseReleaseEvent(event);
}

void SellerProductCard::keyPressEvent(QKeyEvent* event) {
  // Space isn't taken here, unlike in QuickActionTile, and goes on to the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_actions.view) {
    QTimer::singleShot(0, this, m_actions.view);
    return;
  }
  QWidget::keyPressEvent(event);
}

// The picture is 1.6 times as wide as high: a card 344 wide has 320 inside its margins and gets
// 200. The floor of 1 covers widths below the margins, where the result would be negative.
int SellerProductCard::ratioPictureHeight() const { return std::max(1, int(std::round((width() - 24) / 1.6))); }

void SellerProductCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Has to come before the picture is measured, since the height left for the picture depends on
  // the body of the new size class.
  buildBody();
  // The horizontal picture has a fixed size, so nothing is left to fit.
  if (m_horizontal) return;
  int picture = ratioPictureHeight();
  if (m_body && height() > 0) {
    // A cell too low for the picture at its ratio and the body gives the picture the height left,
    // so the body never lies over it.
    const int need = m_body->heightForWidth(width() - 24);
    // `heightForWidth` gives -1 when a layout has no such dependence, so the minimum hint serves
    // as the floor. For a card 344 wide and 400 high whose body needs 180, the room is 400 - 24 -
    // 10 - 180 = 186, and the picture shrinks from 200 to 186.
    const int room = height() - 24 - 10 - std::max(need, m_body->minimumSizeHint().height());
    picture = std::clamp(room, 48, picture);
  }
  m_image->setFixedHeight(picture);
}

void SellerProductCard::buildBody() {
  // A horizontal card 360 wide leaves 360 - 24 - 96 - 12 = 228 for the body, which makes it both
  // narrow and tight.
  const int bodyWidth = m_horizontal ? width() - 24 - 96 - 12 : width() - 24;
  // The body's class follows the picture at its ratio, so shrinking the picture never changes it.
  const int bodyHeight = m_horizontal ? height() - 24 : height() - 24 - ratioPictureHeight() - 10;
  // Below 240 the word and the meta line go; a low body shows its facts as one line; below 340
  // the controls move under the name.
  const bool narrow = bodyWidth < 240;
  // Before the card has a height it isn't treated as low, or its first body would be the compact
  // one for no reason.
  const bool low = height() > 0 && bodyHeight < 150;
  const bool tightRow = bodyWidth < 340;
  // One bit for each of the three tests, so a single comparison tells whether the layout would
  // differ. Narrow implies a tight row: the card 228 wide inside gets 1 + 4 = 5 when it isn't low.
  const int mode = (narrow ? 1 : 0) | (low ? 2 : 0) | (tightRow ? 4 : 0);
  // Most resizes stay within one class and end here, which keeps the body and an open menu alive.
  if (mode == m_bodyMode && m_body) return;
  m_bodyMode = mode;
  if (m_body) {
    // Taken out of the layout first so that the old body claims no space beside the new one; the
    // deletion waits for the event loop because the call may come from one of its own children.
    m_bodyHost->layout()->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  const bool ar = prefersArabic(this);
  auto* body = new QWidget(m_bodyHost);
  body->setObjectName(QStringLiteral("sellerProductCardBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  auto* availability = new QHBoxLayout;
  availability->setSpacing(6);
  availability->addWidget(new SellerAvailabilityDot(m_product.availableToday, 8, body), 0, Qt::AlignVCenter);
  if (!narrow && !low) {
    auto* word = new QLabel(m_product.availableToday ? cardText(this, "Available", "متاح") : cardText(this, "Unavailable", "غير متاح"),
                            body);
    word->setObjectName(QStringLiteral("sellerProductCardAvailability"));
    setRole(word, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    availability->addWidget(word);
  }
  availability->addStretch(1);  // the dot and the word at the start of the line

  // The tight layout gives the name the full width but less height, so it gets two lines instead
  // of four.
  auto* name = cardLinesLabel(inReadingDirection(this, m_product.name), tightRow ? 2 : 4, body);
  name->setObjectName(QStringLiteral("sellerProductCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});

  auto* controls = new QHBoxLayout;
  controls->setSpacing(4);
  // While busy, the spinner stands in for the menu, so no second action can be started there; the
  // switch below is disabled for the same time.
  if (m_busy) {
    auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerProductCardSpinner"));
    controls->addWidget(spinner);
    // The earlier button belongs to the old body, which is about to be deleted, so the pointer
    // mustn't be kept.
    m_menu = nullptr;
  } else {
    m_menu = new QToolButton(body);
    m_menu->setObjectName(QStringLiteral("sellerProductCardMenu"));
    m_menu->setToolTip(cardText(this, "Actions", "إجراءات"));
    m_menu->setIcon(iconFor(QStringLiteral("more_vert"), 20, KivoColor::onSurface()));
    m_menu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_menu);
    QAction* view = menu->addAction(cardText(this, "View", "عرض"));
    view->setObjectName(QStringLiteral("sellerProductCardView"));
    // The callback is looked up when the entry is chosen, and an entry without one does nothing.
    connect(view, &QAction::triggered, this, [this] {
      if (m_actions.view) QTimer::singleShot(0, this, m_actions.view);
    });
    QAction* edit = menu->addAction(cardText(this, "Edit", "تعديل"));
    edit->setObjectName(QStringLiteral("sellerProductCardEdit"));
    edit->setEnabled(bool(m_actions.edit));
    connect(edit, &QAction::triggered, this, [this] {
      if (m_actions.edit) QTimer::singleShot(0, this, m_actions.edit);
    });
    QAction* remove = menu->addAction(cardText(this, "Delete", "حذف"));
    remove->setObjectName(QStringLiteral("sellerProductCardDelete"));
    remove->setEnabled(deleteOffered());
    // Waits until the menu has finished with the click, since removing the product may take away
    // this card and the menu with it.
    connect(remove, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, [this] { chooseDelete(); }); });
    m_menu->setMenu(menu);
    controls->addWidget(m_menu);
  }
  auto* toggle = new QCheckBox(body);
  toggle->setObjectName(QStringLiteral("sellerProductCardSwitch"));
  setRole(toggle, KivoRole::switchToggle);
  // Set before the signal is connected; the other way round, building a body for an available
  // product would itself call `setAvailability`.
  toggle->setChecked(m_product.availableToday);
  toggle->setEnabled(!m_busy && bool(m_actions.setAvailability));
  toggle->setToolTip(cardText(this, "Availability", "التوفر"));
  connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
    if (m_actions.setAvailability) {
      // Copied into the lambda together with the state chosen, so the delayed call doesn't depend
      // on what the card holds by then.
      auto action = m_actions.setAvailability;
      QTimer::singleShot(0, this, [action, on] { action(on); });
    }
  });
  controls->addWidget(toggle);

  // Top to bottom: dot, name, then the controls pushed to the end of their own line. With 340 or
  // more, the controls stand beside the dot and the name instead.
  if (tightRow) {
    column->addLayout(availability);
    column->addWidget(name);
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addLayout(controls);
    column->addLayout(end);
  } else {
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* start = new QVBoxLayout;
    start->setSpacing(4);
    start->addLayout(availability);
    start->addWidget(name);
    top->addLayout(start, 1);
    top->addLayout(controls);
    column->addLayout(top);
  }

  const QString meta = sellerProductCardMeta(m_product, ar);
  if (!narrow && !meta.isEmpty()) {
    auto* line = new QLabel(meta, body);
    line->setObjectName(QStringLiteral("sellerProductCardMeta"));
    setRole(line, KivoRole::mutedText);
    column->addWidget(line);
  }
  // One text of at most two lines replaces the pills, which could wrap into several rows and need
  // more height than a low body has.
  if (low) {
    auto* facts = cardLinesLabel(sellerProductCompactFacts(m_product, ar), 2, body);
    facts->setObjectName(QStringLiteral("sellerProductCardFacts"));
    setRole(facts, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(facts);
  } else {
    // Made without a parent because `addLayout` further down places it in the body's column.
    auto* chips = new KivoFlowLayout(nullptr, 8);
    chips->addWidget(new SellerMetricPill(QStringLiteral("inventory_2"), cardText(this, "Stock", "المخزون") +
                                                                             QStringLiteral(": ") + QString::number(m_product.stock),
                                          body));
    chips->addWidget(new SellerMetricPill(QStringLiteral("payments"), cardText(this, "Price", "السعر") + QStringLiteral(": ") +
                                                                          formatSellerEgp(m_product.price, ar),
                                          body));
    // A rating of 0 shows no pill instead of "0.0"; the orders below follow the same rule.
    if (m_product.rating > 0) {
      auto* rating = new SellerMetricPill(QStringLiteral("star"), formatFixedDecimals(m_product.rating, 1), body);
      rating->setObjectName(QStringLiteral("sellerProductCardRating"));
      chips->addWidget(rating);
    }
    if (m_product.orders > 0) {
      auto* orders = new SellerMetricPill(QStringLiteral("receipt_long"), QString::number(m_product.orders), body);
      orders->setObjectName(QStringLiteral("sellerProductCardOrders"));
      chips->addWidget(orders);
    }
    column->addLayout(chips);
  }
  // Takes up the spare height, so the contents stay at the top of a tall card.
  column->addStretch(1);
  m_body = body;
  m_bodyHost->layout()->addWidget(body);
  // A widget added to a parent that is already on screen stays hidden until it is shown, as
  // happens when a resize replaces the body.
  body->show();
}

// ---- Quick actions ---------------------------------------------------------------------------

SellerProductsActionsCard::SellerProductsActionsCard(SellerProductsQuickActions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("sellerProductsActionsCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24}, this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* title = new QLabel(cardText(this, "Quick actions", "إجراءات سريعة"), card->content());
  title->setObjectName(QStringLiteral("sellerQuickActionsTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  column->addWidget(title);
  // The grid stores the callbacks below, so they hold a guarded pointer and fall back to an empty
  // list or the non-desktop case once this card is gone.
  QPointer<SellerProductsActionsCard> self(this);
  SellerAspectGrid::Options options;
  options.spacing = 10;
  options.columnsFor = [self](int width) { return sellerQuickActionColumns(self && isSellerDesktopViewport(self), width); };
  options.aspect = [](int columns) { return sellerQuickActionAspect(columns); };
  // The column count is ignored, as the tiles are the same for any number of columns; the grid
  // passes itself as parent and so owns them.
  options.build = [self](int, QWidget* parent) { return self ? self->buildTiles(parent) : QList<QWidget*>(); };
  // "New", then one tile for each tool offered.
  options.count = 1 + int(bool(m_actions.importExcel)) + int(bool(m_actions.exportExcel)) + int(bool(m_actions.mergeDuplicates)) +
                  int(bool(m_actions.suggestedProducts));
  m_grid = new SellerAspectGrid(std::move(options), card->content());
  m_grid->setObjectName(QStringLiteral("sellerQuickActionsGrid"));
  column->addWidget(m_grid);
}

// Creates the tiles in the order in which the grid shows them. Their number has to agree with
// `options.count` in the constructor: with import and export offered but not the other two tools,
// both come to 3.
QList<QWidget*> SellerProductsActionsCard::buildTiles(QWidget* parent) const {
  // Either an Arabic text or a right-to-left layout turns the chevron, so that it points in the
  // reading direction.
  const bool rtl = prefersArabic(this) || layoutDirection() == Qt::RightToLeft;
  const QString chevronName = rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
  QList<QWidget*> tiles;
  // Builds one tile and adds it to the list. `trailing` comes without a parent and is handed over
  // to the tile's frame; it may be null, and the tile then ends with its texts.
  const auto tile = [&](const QString& objectName, const QString& icon, const QString& title, const QString& subtitle,
                        std::function<void()> onTap, QWidget* trailing) {
    auto* frame = new QuickActionTile(std::move(onTap), parent);
    frame->setObjectName(objectName);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    auto* badge = new QWidget(frame);
    badge->setFixedSize(40, 40);
    setRole(badge, KivoRole::tintedBox, KivoColor::primary().at(0.14), KivoShape{.radius = 12});
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(0, 0, 0, 0);
    badgeColumn->addWidget(new KivoIconLabel(icon, 22, KivoColor::primaryText(), badge), 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, frame);
    heading->setObjectName(QStringLiteral("sellerQuickActionTitle"));
    setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    auto* line = new QLabel(frame);
    line->setObjectName(QStringLiteral("sellerQuickActionSubtitle"));
    line->setText(subtitle);
    line->setToolTip(subtitle);
    line->setMinimumWidth(20);
    // The width the text would like is ignored, so a long subtitle is cut off instead of widening
    // the tile; the tooltip still shows it whole.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setRole(line, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    // The title and subtitle stay together in the middle of a tall tile.
    texts->addStretch(1);
    texts->addWidget(heading);
    texts->addWidget(line);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    if (trailing) {
      trailing->setParent(frame);
      row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    tiles << frame;
  };
  const auto chevron = [&] { return new KivoIconLabel(chevronName, 20, KivoColor::mutedText()); };
  const auto busyOrChevron = [&](bool busy) -> QWidget* {
    if (busy) return new KivoSpinner(18, 2, KivoColor::primary());
    return chevron();
  };
  // The one tile that doesn't depend on a callback being present; without one, tapping it does
  // nothing.
  tile(QStringLiteral("sellerQuickActionNew"), QStringLiteral("add"), cardText(this, "New", "جديد"),
       cardText(this, "Products", "المنتجات"), m_actions.newProduct, chevron());
  if (m_actions.importExcel) {
    // Two widgets have to fit into the one trailing place, the guide button and the progress sign,
    // so a plain holder carries both.
    auto* trailing = new QWidget;
    auto* row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    auto* info = new QToolButton(trailing);
    info->setObjectName(QStringLiteral("sellerQuickActionImportGuide"));
    info->setIcon(iconFor(QStringLiteral("info"), 18, KivoColor::mutedText()));
    // The button handles its own clicks, so opening the guide doesn't also start an import through
    // the tile around it.
    if (m_actions.showExcelTemplate) connect(info, &QToolButton::clicked, this, m_actions.showExcelTemplate);
    row->addWidget(info);
    row->addWidget(busyOrChevron(m_actions.importing));
    // Read once when the tile is built and copied into its callback, so the spinner and the
    // blocked tap reflect the same moment.
    const bool importing = m_actions.importing;
    tile(QStringLiteral("sellerQuickActionImport"), QStringLiteral("upload_file"), cardText(this, "Import Excel", "استيراد إكسل"),
         cardText(this, "Review import", "مراجعة الاستيراد"),
         [action = m_actions.importExcel, importing] {
           // The tile still reacts to the pointer during an import, but the tap has no effect, so
           // a second import can't be started from it.
           if (!importing) action();
         },
         trailing);
  }
  if (m_actions.exportExcel) {
    // Handled as for the import: the spinner replaces the chevron, and taps are ignored as long as
    // this tile stands for a running export.
    const bool exporting = m_actions.exporting;
    tile(QStringLiteral("sellerQuickActionExport"), QStringLiteral("download"), cardText(this, "Export Excel", "تصدير إكسيل"),
         cardText(this, "All products in the import template", "كل المنتجات بنفس قالب الاستيراد"),
         [action = m_actions.exportExcel, exporting] {
           if (!exporting) action();
         },
         busyOrChevron(exporting));
  }
  if (m_actions.mergeDuplicates) {
    tile(QStringLiteral("sellerQuickActionMerge"), QStringLiteral("merge_type"), cardText(this, "Merge duplicates", "دمج المكررات"),
         cardText(this, "Group duplicate products in this store", "تجميع المنتجات المكررة داخل المحل"), m_actions.mergeDuplicates,
         chevron());
  }
  if (m_actions.suggestedProducts) {
    tile(QStringLiteral("sellerQuickActionSuggested"), QStringLiteral("lightbulb"), cardText(this, "Suggested products", "منتجات مقترحة"),
         cardText(this, "Pick products for your store activity and add them to your catalog.",
                  "اختر منتجات مناسبة لنشاط متجرك وأضفها إلى الكتالوج."),
         m_actions.suggestedProducts, chevron());
  }
  return tiles;
}

}  // namespace kivo
