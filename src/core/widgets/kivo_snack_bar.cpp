/*
 * Shows a message bar over the bottom of a window, one at a time. The show functions at the end
 * pick a style and go through showIn(), which dismisses the bar on screen and builds the next as a
 * direct child of the window. The constructor fills the row, starts the timer when there is no
 * action, and places the bar; from then on it follows the window's resizes through an event
 * filter. The timer, both buttons and a successor all end it through dismiss(), after which it
 * deletes itself. Bars are found by object name, so that name is part of the logic.
 */
#include "core/widgets/kivo_snack_bar.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace kivo {

namespace {
constexpr int kRadius = 18;
constexpr int kMarginSide = 16;
constexpr int kMarginBottom = 18;
const char* const kObjectName = "kivo_snack_bar";
const char* const kFloorProperty = "kivoSnackBarFloor";

// The tone's icon, drawn in `ink` in a 30 x 30 circle of `badge`.
QPixmap toneIcon(KivoSnackBarTone tone, const QColor& ink = Qt::white, const QColor& badge = withAlpha(Qt::white, 0.18)) {
  constexpr int kCircle = 30;
  constexpr int kIcon = 20;
  // Twice the logical size with a pixel ratio of 2, so the drawing below works in 30 x 30
  // coordinates and stays sharp on dense screens.
  QPixmap pixmap(kCircle * 2, kCircle * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(badge);
  p.drawEllipse(QRectF(0, 0, kCircle, kCircle));
  const QRectF icon((kCircle - kIcon) / 2.0, (kCircle - kIcon) / 2.0, kIcon, kIcon);
  QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen);
  // The icon square runs from 5 to 25 and the ring from 7 to 23, which puts the centre at (15,
  // 15); the strokes below are offsets from it.
  const QRectF ring = icon.adjusted(2, 2, -2, -2);
  if (tone == KivoSnackBarTone::warning) {
    const QPointF c = ring.center();
    p.drawPolygon(QPolygonF({QPointF(c.x(), ring.top()), QPointF(ring.right(), ring.bottom() - 1),
                             QPointF(ring.left(), ring.bottom() - 1)}));
    p.drawLine(c + QPointF(0, -2), c + QPointF(0, 2));
    // With a round cap, a point drawn by the 2 wide pen comes out as a dot, the foot of the
    // exclamation mark.
    p.drawPoint(c + QPointF(0, 5));
    return pixmap;
  }
  p.drawEllipse(ring);
  const QPointF c = ring.center();
  // A tick for success; the remaining tone gets an exclamation mark in the ring.
  if (tone == KivoSnackBarTone::success) {
    p.drawPolyline(QPolygonF({c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3)}));
  } else {
    p.drawLine(c + QPointF(0, -4), c + QPointF(0, 1));
    p.drawPoint(c + QPointF(0, 4));
  }
  return pixmap;
}
}  // namespace

// `window` must not be null: it becomes the parent and is watched for resizes. The bar shows
// itself here, so callers have nothing more to do.
KivoSnackBar::KivoSnackBar(QWidget* window, const QString& message, const Style& style,
                           std::optional<QString> actionLabel, std::function<void()> onAction,
                           std::chrono::milliseconds duration, TimeSource& time)
    : QFrame(window), m_style(style), m_message(new QLabel(message, this)) {
  setObjectName(QString::fromLatin1(kObjectName));
  // paintEvent() fills only a rounded shape; the corners outside it have to let the window show
  // through.
  setAttribute(Qt::WA_TranslucentBackground);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 8, 12);
  row->setSpacing(0);
  // A plain bar has no tone, and so neither an icon nor the heavy font weight.
  if (m_style.tone) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("kivo_snack_bar_icon"));
    icon->setPixmap(m_style.outlined ? toneIcon(*m_style.tone, m_style.toneColor, withAlpha(m_style.toneColor, 0.16))
                                     : toneIcon(*m_style.tone));
    icon->setFixedSize(30, 30);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(10);
  }
  m_message->setObjectName(QStringLiteral("kivo_snack_bar_message"));
  m_message->setWordWrap(true);
  QFont font = m_message->font();
  if (m_style.tone) font.setWeight(QFont::ExtraBold);
  m_message->setFont(font);
  setTextColor(m_message, m_style.outlined ? themeFor(window).scheme.onSurface : QColor(Qt::white));
  // Markup in a message is shown as typed, not interpreted.
  m_message->setTextFormat(Qt::PlainText);
  // At most three lines: a longer message is cut with an ellipsis.
  const QFontMetrics metrics(font);
  m_message->setMaximumHeight(static_cast<int>(metrics.height() * 1.35 * 3));
  row->addWidget(m_message, 1);

  if (actionLabel) {
    m_action = new QPushButton(*actionLabel, this);
    m_action->setObjectName(QStringLiteral("kivo_snack_bar_action"));
    m_action->setFlat(true);
    if (m_style.outlined) {
      // The tone's colour on the surface.
      m_action->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                             " padding: 6px 10px; font-weight: 800; }")
                                  .arg(m_style.toneColor.name()));
    } else {
      // White on the tone's fill in every theme; white at 70 % while disabled.
      m_action->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none;"
                                             " padding: 6px 10px; }"
                                             "QPushButton:disabled { color: rgba(255,255,255,0.7); }"));
    }
    // The action runs before the bar goes. If it shows another snack bar, showIn() has already
    // dismissed this one; the object still exists because deletion is deferred, and the dismiss()
    // here returns at once.
    connect(m_action, &QPushButton::clicked, this, [this, onAction = std::move(onAction)] {
      if (onAction) onAction();
      dismiss();
    });
    row->addWidget(m_action, 0, Qt::AlignVCenter);
  }
  // One that stays until it is dismissed needs a way to be dismissed.
  if (m_style.outlined || actionLabel) {
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("kivo_snack_bar_close"));
    m_close->setFlat(true);
    m_close->setIcon(iconFor(QStringLiteral("close"), 18,
                             m_style.outlined ? KivoColor::mutedText() : KivoColor::fixed(Qt::white)));
    m_close->setToolTip(prefersArabic(window) ? QStringLiteral("إغلاق") : QStringLiteral("Close"));
    m_close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 6px; }"));
    connect(m_close, &QPushButton::clicked, this, &KivoSnackBar::dismiss);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
  }
  // With an action the duration is not used: the bar waits for a button or a successor.
  if (!actionLabel) leaveAfter(duration, time);

  // The bar is in no layout of the window, so it has to follow the window's size itself.
  window->installEventFilter(this);
  place();
  // A child added to a window already on screen stays hidden until shown, and raise() puts it
  // above its siblings.
  show();
  raise();
}

KivoSnackBar::~KivoSnackBar() = default;

QString KivoSnackBar::message() const { return m_message->text(); }

// Can be called repeatedly: only the first call hides the bar, emits dismissed() and schedules the
// deletion. Listeners still find a live object, since deleteLater() waits for the event loop.
void KivoSnackBar::dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  if (m_timer) m_timer->stop();
  // Until it is deleted the bar is still a child of the window; under its old name current() could
  // return it instead of its successor.
  setObjectName(QStringLiteral("kivo_snack_bar_dismissed"));
  hide();
  emit dismissed();
  deleteLater();
}

void KivoSnackBar::leaveAfter(std::chrono::milliseconds duration, TimeSource& time) {
  if (m_dismissed) return;
  // The callback holds a guarded pointer, so a timer firing after the window took the bar with it
  // does nothing.
  QPointer<KivoSnackBar> self(this);
  m_timer = time.createTimer(false, [self] {
    if (self) self->dismiss();
  });
  m_timer->start(duration);
}

// Goes in front of everything in the row, a tone icon included. The message gets narrower and may
// wrap onto more lines, so the bar is placed again to get its new height.
void KivoSnackBar::addLeadingIcon(const QString& iconName, const QColor& color) {
  auto* row = qobject_cast<QHBoxLayout*>(layout());
  if (!row) return;
  auto* icon = new KivoIconLabel(iconName, 20, color, this);
  icon->setObjectName(QStringLiteral("kivo_snack_bar_leading_icon"));
  row->insertWidget(0, icon, 0, Qt::AlignVCenter);
  row->insertSpacing(1, 10);
  place();
}

// Any widget of the window will do. Searching direct children is enough, because showIn() parents
// the bar to the top-level window.
KivoSnackBar* KivoSnackBar::current(const QWidget* anyWidgetInWindow) {
  if (!anyWidgetInWindow) return nullptr;
  return anyWidgetInWindow->window()->findChild<KivoSnackBar*>(QString::fromLatin1(kObjectName),
                                                               Qt::FindDirectChildrenOnly);
}

bool KivoSnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

// Works out the geometry from the bottom up. In a 400 x 600 window the bar is 368 wide and, if 54
// high, spans y = 528 to 582. A visible floor whose top is at y = 500 moves the lower edge to 492
// and the top to 438. In a very low window the top stops at 0.
void KivoSnackBar::place() {
  QWidget* window = parentWidget();
  const int width = qMax(0, window->width() - 2 * kMarginSide);
  // heightForWidth() is not positive when the layout's height does not depend on its width; the
  // size hint serves then.
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  int bottom = window->height() - kMarginBottom;
  const auto* floor = qobject_cast<QWidget*>(window->property(kFloorProperty).value<QObject*>());
  // isVisibleTo() asks about the floor relative to the window, so it also holds before the window
  // itself is shown; a hidden floor is ignored.
  if (floor && floor->isVisibleTo(window)) bottom = std::min(bottom, floor->mapTo(window, QPoint(0, 0)).y() - 8);
  setGeometry(kMarginSide, std::max(0, bottom - height), width, height);
}

// Sets the widget that bars in `window` must stay above; null removes it. A bar already showing
// moves only when it is next placed.
void setSnackBarFloor(QWidget* window, QWidget* floor) {
  if (!window) return;
  window->setProperty(kFloorProperty, QVariant::fromValue<QObject*>(floor));
  if (floor) {
    // The property holds a bare pointer, which place() would otherwise still cast after the floor
    // is gone. With the window as context, the connection ends if the window goes first.
    QObject::connect(floor, &QObject::destroyed, window, [window] { window->setProperty(kFloorProperty, QVariant()); });
  }
}

// The surface and the error fill are looked up at every paint and so follow a theme change; the
// other fills and the outline keep the colour chosen when the bar was made. An empty tone equals
// no tone, so a plain bar uses its own background.
void KivoSnackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  if (m_style.outlined) {
    painter.fillPath(shape, themeFor(this).scheme.surface);
    painter.setPen(QPen(m_style.toneColor, 1));
    painter.drawPath(shape);
    return;
  }
  // The error tone is the theme's error colour of the moment.
  painter.fillPath(shape, m_style.tone == KivoSnackBarTone::error ? snackBarBackground(this, *m_style.tone)
                                                                  : m_style.background);
}

QColor snackBarBackground(const QWidget* context, KivoSnackBarTone tone) {
  if (tone == KivoSnackBarTone::success) return QColor(0x14, 0x8A, 0x3B);
  if (tone == KivoSnackBarTone::warning) return QColor(0xE0, 0xA1, 0x1B);
  return themeFor(context).scheme.error;
}

// These colours serve as ink on the theme's surface: for the border, the icon and the action's
// text.
QColor outlinedSnackBarToneColor(const QWidget* context, KivoSnackBarTone tone) {
  if (tone == KivoSnackBarTone::success) return QColor(0x2E, 0x7D, 0x32);
  if (tone == KivoSnackBarTone::warning) return QColor(0xE0, 0xA1, 0x1B);
  return themeFor(context).scheme.error;
}

namespace {
// The old bar is dismissed, and so renamed, before the new one is built, which leaves current()
// one bar to find. The window owns the result, which deletes itself once dismissed: a caller
// keeping the pointer needs a QPointer.
KivoSnackBar* showIn(QWidget* context, const QString& message, const KivoSnackBar::Style& style,
                     std::optional<QString> actionLabel, std::function<void()> onAction,
                     std::chrono::milliseconds duration, TimeSource& time) {
  if (!context) return nullptr;
  if (KivoSnackBar* shown = KivoSnackBar::current(context)) shown->dismiss();
  return new KivoSnackBar(context->window(), message, style, std::move(actionLabel), std::move(onAction),
                          duration, time);
}
}  // namespace

KivoSnackBar* showKivoSnackBar(QWidget* context, const QString& message, std::optional<QString> actionLabel,
                               std::function<void()> onAction, std::chrono::milliseconds duration,
                               KivoSnackBarTone tone, TimeSource& time) {
  return showIn(context, message, {snackBarBackground(context, tone), tone}, std::move(actionLabel),
                std::move(onAction), duration, time);
}

KivoSnackBar* showOutlinedSnackBar(QWidget* context, const QString& message, KivoSnackBarTone tone,
                                   std::optional<QString> actionLabel, std::function<void()> onAction,
                                   std::chrono::milliseconds duration, TimeSource& time) {
  const QColor toneColor = outlinedSnackBarToneColor(context, tone);
  // An outlined bar is painted without its background, so the first colour here is never drawn.
  return showIn(context, message, {toneColor, tone, true, toneColor}, std::move(actionLabel), std::move(onAction),
                duration, time);
}

KivoSnackBar* showPlainSnackBar(QWidget* context, const QString& message, std::chrono::milliseconds duration,
                                TimeSource& time) {
  // Without a tone or an action the bar has no icon and no close button, and leaves when its time
  // is up.
  return showIn(context, message, {QColor(0x32, 0x32, 0x32), std::nullopt}, std::nullopt, {}, duration, time);
}

}  // namespace kivo
