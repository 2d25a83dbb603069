/*
 * Shows one notification as a card and turns clicks, keys and a popup menu into signals. The
 * constructor builds the child widgets once; applyLook then fills in what depends on theme,
 * language and reading direction, and runs again when the card is shown or one of these changes.
 * The card's own background, border and focus ring are drawn in paintEvent, beneath the children.
 * Opening, marking as read and deleting leave as signals without arguments, so the receiver has to
 * know which notification the card stands for.
 */
#include "features/notifications/presentation/notification_card.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The 36-pixel tile with the kind's symbol: a gradient while unread, neutral once read.
class NotificationIconTile : public QWidget {
public:
  NotificationIconTile(NotificationIconStyle style, bool read, QWidget* parent)
      : QWidget(parent), m_style(std::move(style)), m_read(read) {
    setFixedSize(36, 36);
    setObjectName(QStringLiteral("notificationIcon"));
    // The symbol is only painted, so this property is what lets code outside the tile tell which
    // icon it carries.
    setProperty("kivoIcon", m_style.icon);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const KivoTheme theme = themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on the outline, half of it outside. With the box running from 0.5
    // to 35.5 the stroke covers 0 to 1 at the edge; without the inset its outer half would be cut
    // off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor symbol = Qt::white;
    if (m_read) {
      painter.setBrush(theme.scheme.dark ? withAlpha(Qt::white, 0.05) : withAlpha(theme.dividerColor, 0.5));
      painter.setPen(QPen(withAlpha(theme.dividerColor, 0.2), 1));
      symbol = withAlpha(theme.scheme.onSurface, 0.7);
    } else {
      QLinearGradient gradient(box.topLeft(), box.bottomRight());
      gradient.setColorAt(0, m_style.start);
      gradient.setColorAt(1, m_style.end);
      painter.setBrush(gradient);
      painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(box, 10, 10);
    // The pixmap is asked for at the screen's pixel ratio to stay sharp, while the position is in
    // logical pixels: (36 - 18) / 2 leaves 9 on each side.
    const QPixmap glyph = iconPixmap(m_style.icon, 18, symbol, devicePixelRatioF());
    painter.drawPixmap(QPointF((width() - 18) / 2.0, (height() - 18) / 2.0), glyph);
  }

private:
  NotificationIconStyle m_style;
  bool m_read;
};

// Both literals are decoded as UTF-8 because the Arabic ones hold multi-byte characters, which a
// Latin-1 conversion would garble.
QString cardPick(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

}  // namespace

// The parameters have been moved from by the time the body runs, so everything below reads
// m_notification and m_row. Read state and route do not change afterwards, which is why the
// cursor, title weight and set of child widgets can be settled here once.
NotificationCard::NotificationCard(AppNotification notification, NotificationRow row, QWidget* parent)
    : QFrame(parent), m_notification(std::move(notification)), m_row(std::move(row)) {
  setObjectName(QStringLiteral("notif_") + m_notification.id);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(isOpenable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const KivoTheme theme = themeFor(this);
  const bool read = m_notification.isRead();

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(12, 12, 8, 12);
  outer->setSpacing(12);
  m_icon = new NotificationIconTile(notificationIconStyle(m_row.type, m_row.title, m_row.status, theme.scheme.primary),
                                    read, this);
  outer->addWidget(m_icon, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  m_title = new QLabel(inReadingDirection(this, m_row.title));
  m_title->setObjectName(QStringLiteral("notificationTitle"));
  // With the Ignored policy the title's natural width does not count, so a long title cannot widen
  // the card or push out the time and dot. It gets whatever width is left, and the rest of the
  // text is cut.
  m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont titleFont = m_title->font();
  titleFont.setWeight(read ? QFont::Bold : QFont::Black);
  m_title->setFont(titleFont);
  head->addWidget(m_title, 1);
  m_time = new QLabel(m_row.timeLabel);
  m_time->setObjectName(QStringLiteral("notificationTime"));
  m_time->setVisible(!m_row.timeLabel.isEmpty());
  head->addWidget(m_time);
  m_dot = new QWidget;
  m_dot->setObjectName(QStringLiteral("unreadDot"));
  m_dot->setFixedSize(7, 7);
  m_dot->setVisible(!read);
  head->addWidget(m_dot, 0, Qt::AlignVCenter);
  column->addLayout(head);

  m_message = new QLabel(inReadingDirection(this, m_row.message));
  m_message->setObjectName(QStringLiteral("notificationMessage"));
  m_message->setWordWrap(true);
  // Texts start at the layout's leading edge whatever their own script.
  m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(m_message);

  // An address made of blanks counts as no picture. The result also decides the line limit of the
  // message further down.
  const bool picture = m_notification.imageUrl && !m_notification.imageUrl->trimmed().isEmpty();
  if (picture) {
    auto* placeholder = new KivoIconLabel(QStringLiteral("image"), 28, KivoColor::onSurface().at(0.25));
    placeholder->setMinimumHeight(70);
    placeholder->setAlignment(Qt::AlignCenter);
    auto* image = new KivoNetworkImage(m_notification.imageUrl, placeholder, KivoNetworkImage::Options{});
    image->setObjectName(QStringLiteral("notificationImage"));
    image->setMinimumHeight(50);
    image->setMaximumHeight(140);
    image->setFixedHeight(120);
    column->addWidget(image);
  }

  // These conditions mirror the three addChip calls below and must change together with them.
  // Otherwise the chip row could be shown empty or hidden with chips in it, and the message would
  // get the wrong number of lines.
  const bool hasChips = m_row.orderNumber || m_row.storeName || (m_row.statusLabel && !m_row.statusLabel->isEmpty());
  m_chips = new QWidget;
  m_chips->setObjectName(QStringLiteral("notificationChips"));
  auto* chipRow = new QHBoxLayout(m_chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(6);
  // The object name does more than identify the chip: applyLook picks the colours by it, going
  // through m_chipLabels. A chip added without joining that list would stay unstyled.
  const auto addChip = [this, chipRow](const QString& name, const QString& text) {
    auto* chip = new QLabel(text);
    chip->setObjectName(name);
    chipRow->addWidget(chip);
    m_chipLabels << chip;
  };
  if (m_row.orderNumber) addChip(QStringLiteral("orderChip"), *m_row.orderNumber);
  if (m_row.storeName) addChip(QStringLiteral("storeChip"), *m_row.storeName);
  if (m_row.statusLabel && !m_row.statusLabel->isEmpty()) addChip(QStringLiteral("statusChip"), *m_row.statusLabel);
  chipRow->addStretch(1);
  m_chips->setVisible(hasChips);
  column->addWidget(m_chips);
  // At most two lines with a picture, one beside chips, else two.
  const int lines = picture ? 2 : (hasChips ? 1 : 2);
  m_message->setMaximumHeight(m_message->fontMetrics().lineSpacing() * lines + 2);
  outer->addLayout(column, 1);

  m_options = new QToolButton;
  m_options->setObjectName(QStringLiteral("notificationOptions"));
  m_options->setAutoRaise(true);
  // The button takes no focus, so the card remains the single keyboard stop and receives the keys;
  // the menu key does the button's work there.
  m_options->setFocusPolicy(Qt::NoFocus);
  connect(m_options, &QToolButton::clicked, this, &NotificationCard::openOptions);
  outer->addWidget(m_options, 0, Qt::AlignTop);
  applyLook();
}

// Builds the menu without showing it. The entries follow the card's state: opening needs a route,
// marking needs an unread notification, deleting is offered in both cases. The menu belongs to
// `parent`; with a null parent the caller has to delete it.
QMenu* NotificationCard::buildOptionsMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("notificationMenu"));
  const KivoTheme theme = themeFor(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  if (isOpenable()) {
    // The arrow follows the reading direction, so "forward" points left in a right-to-left layout.
    QAction* open = menu->addAction(iconFor(rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 18,
                                            KivoColor::onSurface()),
                                    cardPick(this, "View Details", "عرض التفاصيل"));
    open->setObjectName(QStringLiteral("viewDetails"));
    connect(open, &QAction::triggered, this, &NotificationCard::openRequested);
  }
  if (!m_notification.isRead()) {
    QAction* mark = menu->addAction(iconFor(QStringLiteral("done_all"), 18, KivoColor::onSurface()),
                                    cardPick(this, "Mark as read", "تحديد كمقروء"));
    mark->setObjectName(QStringLiteral("markAsRead"));
    connect(mark, &QAction::triggered, this, &NotificationCard::markReadRequested);
  }
  QAction* remove =
      menu->addAction(iconFor(QStringLiteral("delete"), 18, KivoColor::error()), cardPick(this, "Delete", "حذف"));
  remove->setObjectName(QStringLiteral("delete"));
  connect(remove, &QAction::triggered, this, &NotificationCard::deleteRequested);
  return menu;
}

void NotificationCard::openOptions() {
  QMenu* menu = buildOptionsMenu(this);
  // popup() returns at once and the menu lives on until it closes. Without this attribute each
  // opening would leave another hidden menu among the card's children.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setLayoutDirection(layoutDirection());
  menu->popup(m_options->mapToGlobal(QPoint(0, m_options->height())));
}

// Sets values and adds nothing, so it can run any number of times. It expects the child widgets to
// exist, hence its place at the end of the constructor.
void NotificationCard::applyLook() {
  const KivoTheme theme = themeFor(this);
  const bool read = m_notification.isRead();
  m_options->setToolTip(cardPick(this, "Options", "خيارات"));
  m_options->setIcon(iconFor(QStringLiteral("more_vert"), 20, KivoColor::onSurface()));
  // The reading direction comes with the list the card is placed in.
  m_title->setText(inReadingDirection(this, m_row.title));
  m_message->setText(inReadingDirection(this, m_row.message));
  setRole(m_title, KivoRole::bodyText);
  setRole(m_time, KivoRole::tintedText, KivoColor::onSurface().at(0.6));
  setRole(m_message, KivoRole::tintedText, KivoColor::onSurface().at(read ? 0.75 : 0.9));
  setRole(m_dot, KivoRole::tintedBox, KivoColor::primary(), KivoShape{.radius = 3});
  for (QLabel* chip : m_chipLabels) {
    KivoLook look{.role = KivoRole::tintedBox,
                  .shape = {.radius = 9, .padding = QMargins(8, 2, 8, 2), .weight = 600, .pixelSize = 11}};
    // Chips are told apart by the names given in addChip. The last branch takes whatever is left
    // as the status chip, so a new kind of chip needs a branch of its own or it will wear the
    // status colours.
    if (chip->objectName() == QLatin1String("orderChip")) {
      look.ink = KivoColor::primary();
      look.tint = KivoColor::primary().at(0.12);
    } else if (chip->objectName() == QLatin1String("storeChip")) {
      look.ink = KivoColor::onSurface();
      look.tint = KivoColor::onSurface().at(0.06);
    } else {
      const NotificationStatusStyle style = notificationStatusStyle(m_row.status, theme.scheme.primary);
      const KivoColor foreground = KivoColor::fixed(style.foreground);
      look.ink = foreground;
      look.tint = KivoColor::byBrightness(KivoColor::fixed(style.background), foreground.at(0.15));
      look.side = KivoColor::fixed(style.border);
    }
    setLook(chip, look);
  }
  // The card's own fill and border come from paintEvent, not from the roles set above, so they
  // need a repaint to follow a new theme.
  update();
}

void NotificationCard::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const KivoTheme theme = themeFor(this);
  const bool read = m_notification.isRead();
  const bool dark = theme.scheme.dark;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = read ? (dark ? QColor(0x19, 0x1D, 0x26) : QColor(Qt::white))
                           : (dark ? QColor(0x1F, 0x25, 0x33) : QColor(0xFA, 0xFB, 0xFE));
  const QColor border = read ? withAlpha(theme.dividerColor, dark ? 0.15 : 0.3) : withAlpha(theme.scheme.primary, 0.35);
  const qreal width = read ? 0.8 : 1.2;
  // The inset equals the full pen width. For an unread card the 1.2-pixel line then lies between
  // 0.6 and 1.8 from the edge, wholly inside the widget.
  const QRectF box = QRectF(rect()).adjusted(width, width, -width, -width);
  painter.setPen(QPen(border, width));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 14, 14);
  // The ring sits one pixel further in, with a radius smaller by one so that its corners run
  // parallel to the border. On an unread card its 2-pixel line covers 1.2 to 3.2 from the edge.
  if (hasFocus()) {
    painter.setPen(QPen(theme.scheme.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 13, 13);
  }
}

void NotificationCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Requiring the release to fall inside the card lets the user cancel a click by dragging off it
  // before letting go.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isOpenable()) {
    emit openRequested();
  }
}

// The opening keys are consumed even when the card has no route, because returning without the
// base call leaves the event accepted. Other keys go to the base class, which passes them up to
// the parent.
void NotificationCard::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (isOpenable()) emit openRequested();
      return;
    case Qt::Key_Menu:
      openOptions();
      return;
    default:
      QFrame::keyPressEvent(event);
  }
}

void NotificationCard::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  applyLook();  // the theme of the list it now sits in
}

void NotificationCard::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    // Change events can arrive while the constructor is still running. m_options is the last child
    // created, so once it is set the other widgets used by applyLook exist too.
    if (m_options) applyLook();
  }
}

}  // namespace kivo
