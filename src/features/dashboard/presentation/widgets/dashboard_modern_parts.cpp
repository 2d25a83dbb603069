/*
 * Draws and animates the dashboard's shared parts. TimedAnimation turns clock time into a progress
 * value and hands it to a callback; the widgets ease that value, store the resulting opacity,
 * offset, scale or ripple, and move or repaint themselves. ModernStatCard wraps its content in a
 * ModernCard and drives that card's scale and highlight from the mouse. The callbacks capture
 * their widget, so each animation is owned by the widget it changes, and the time source is held
 * by reference and must outlive them.
 */
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// 50 frames a second: every duration of these parts (200, 360, 380, 1400 ms) ends on a frame.
constexpr std::chrono::milliseconds kFrame{20};

// Fast at first, then settling: halfway in time gives 1 - 0.5 cubed = 0.875 of the way. Input
// outside 0..1 is clamped.
double modernEaseOutCubic(double t) {
  const double u = 1 - std::clamp(t, 0.0, 1.0);
  return 1 - u * u * u;
}

// Slow at both ends: 0.25 gives 0.0625 and 0.75 gives 0.9375. The two branches meet at 0.5, so
// there is no jump.
double modernEaseInOutCubic(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

}  // namespace

TimedAnimation::TimedAnimation(TimeSource& time, std::chrono::milliseconds duration, std::function<void(double)> onFrame,
                               bool repeatBackAndForth)
    : m_time(time), m_duration(duration), m_onFrame(std::move(onFrame)), m_pingPong(repeatBackAndForth) {}

// Calling this while running begins again from 0 with the same timer. The first frame is delivered
// before this returns, so whatever the callback reads must be set beforehand.
void TimedAnimation::start() {
  m_startedAt = m_time.nowMs();
  if (!m_timer) m_timer = m_time.createTimer(true, [this] { tick(); });
  m_timer->start(kFrame);
  if (m_onFrame) m_onFrame(0);
}

void TimedAnimation::stop() {
  if (m_timer) m_timer->stop();
}

bool TimedAnimation::isRunning() const { return m_timer && m_timer->isActive(); }

// Progress comes from the clock and not from counting ticks, so a late tick skips ahead instead of
// stretching the animation.
void TimedAnimation::tick() {
  // At least 1 ms, so a zero duration does not divide by zero.
  const double length = double(std::max<qint64>(1, m_duration.count()));
  const double elapsed = double(m_time.nowMs() - m_startedAt);
  if (m_pingPong) {
    // Forward and back without end: 0 -> 1 -> 0 ...
    const double phase = std::fmod(elapsed, 2 * length) / length;
    // With a length of 1400 ms, 2100 ms elapsed is phase 1.5, which is reported as 0.5 on the way
    // back.
    if (m_onFrame) m_onFrame(phase <= 1 ? phase : 2 - phase);
    return;
  }
  const double progress = std::min(1.0, elapsed / length);
  // Stopped before the last callback, so a callback that starts the animation again is not cut off
  // afterwards. That last value is exactly 1.
  if (progress >= 1) m_timer->stop();
  if (m_onFrame) m_onFrame(progress);
}

// ---- FadeSlide -----------------------------------------------------------------------------------

FadeSlide::FadeSlide(QWidget* child, std::chrono::milliseconds delay, bool startOnCreation, TimeSource& time,
                     QWidget* parent)
    : QWidget(parent), m_child(child), m_effect(new QGraphicsOpacityEffect(this)), m_time(time), m_delay(delay),
      m_startOnCreation(startOnCreation) {
  setObjectName(QStringLiteral("fadeSlide"));
  // The frame owns the child from here on, and the child is placed by hand, without a layout.
  m_child->setParent(this);
  // Transparent from the outset, so the child does not flash up during the delay.
  m_effect->setOpacity(0);
  // The child takes ownership of the effect; m_effect is only a pointer to it afterwards.
  m_child->setGraphicsEffect(m_effect);
  // The child keeps its size and place in the frame; only its drawing is shifted while it rises.
  setSizePolicy(m_child->sizePolicy());
  m_animation = std::make_unique<TimedAnimation>(m_time, std::chrono::milliseconds(380),
                                                 [this](double t) { apply(modernEaseOutCubic(t)); });
  if (m_startOnCreation) begin();
}

// The delay timer goes first because its callback starts m_animation.
FadeSlide::~FadeSlide() {
  m_delayTimer.reset();
  m_animation.reset();
}

bool FadeSlide::hasPendingStart() const { return m_delayTimer && m_delayTimer->isActive(); }

void FadeSlide::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows, such as returning to the page, do not replay the entrance.
  if (m_startOnCreation || m_shownOnce) return;
  m_shownOnce = true;
  begin();
}

void FadeSlide::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Keeps the current offset, so a resize in the middle of the rise does not make the child jump
  // into place.
  m_child->setGeometry(0, m_offset, width(), height());
}

// With no layout on the frame, the size questions have to be passed on to the child here and in
// the three methods below.
QSize FadeSlide::sizeHint() const { return m_child->sizeHint(); }

QSize FadeSlide::minimumSizeHint() const { return m_child->minimumSizeHint(); }

bool FadeSlide::hasHeightForWidth() const { return m_child->hasHeightForWidth(); }

int FadeSlide::heightForWidth(int width) const { return m_child->heightForWidth(width); }

void FadeSlide::begin() {
  // Without a delay no timer is made, so hasPendingStart() stays false.
  if (m_delay.count() <= 0) {
    m_started = true;
    m_animation->start();
    return;
  }
  m_delayTimer = m_time.createTimer(false, [this] {
    // The office's entrance starts only on a frame that is still shown.
    if (!m_startOnCreation && !isVisible()) return;
    m_started = true;
    m_animation->start();
  });
  m_delayTimer->start(m_delay);
}

void FadeSlide::apply(double progress) {
  m_opacity = std::clamp(progress, 0.0, 1.0);
  // Halfway in time the eased progress is 0.875, which leaves 14 * 0.125 = 1.75, rounded to 2 px
  // below the final place.
  m_offset = int(std::lround(14 * (1 - m_opacity)));
  m_effect->setOpacity(m_opacity);
  m_child->setGeometry(0, m_offset, width(), height());
  // Once in place the child draws without the effect.
  if (m_opacity >= 1) m_effect->setEnabled(false);
}

// ---- PulseDot ------------------------------------------------------------------------------------

PulseDot::PulseDot(const QColor& colour, int diameter, bool pulsing, TimeSource& time, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_diameter(diameter), m_pulsing(pulsing) {
  setObjectName(QStringLiteral("pulseDot"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sideFor(diameter), sideFor(diameter));
  if (pulsing) {
    // The last argument makes it run back and forth until stopped. The eased value maps 0..1 to a
    // scale of 0.85..1.35.
    m_animation = std::make_unique<TimedAnimation>(time, std::chrono::milliseconds(1400), [this](double t) {
      m_scale = 0.85 + 0.5 * modernEaseInOutCubic(t);
      update();
    }, true);
    m_animation->start();
  }
}

PulseDot::~PulseDot() = default;

// The animation is created only in the constructor, so a dot made without pulsing has none to stop
// and stays plain.
void PulseDot::setPulsing(bool pulsing) {
  m_pulsing = pulsing;
  if (!pulsing && m_animation) m_animation->stop();
  update();
}

// Room for the halo at its largest, rounded up, plus 1 px on each side: a diameter of 10 gives
// 21.6, then 22, then 24. The 1.35 must match the largest scale the animation reaches.
int PulseDot::sideFor(int diameter) { return int(std::ceil(diameter * 1.6 * 1.35)) + 2; }

QSize PulseDot::sizeHint() const { return size(); }

void PulseDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QPointF centre = QRectF(rect()).center();
  if (isPulsing()) {
    // A radius: for a diameter of 10 it runs from 6.8 to 10.8, inside the half side of 12.
    const double halo = m_diameter * 1.6 * m_scale / 2;
    painter.setBrush(withAlpha(m_colour, 0.25));
    painter.drawEllipse(centre, halo, halo);
    // A soft glow around the dot.
    painter.setBrush(withAlpha(m_colour, 0.35));
    painter.drawEllipse(centre, m_diameter / 2.0 + 1.5, m_diameter / 2.0 + 1.5);
  }
  painter.setBrush(m_colour);
  painter.drawEllipse(centre, m_diameter / 2.0, m_diameter / 2.0);
}

// ---- ModernCard ----------------------------------------------------------------------------------

ModernCardLook deliveryCardLook() { return ModernCardLook{}; }

// Starts from the defaults; fields not set here, such as the light background, stay the same as on
// the delivery cards.
ModernCardLook officeCardLook() {
  ModernCardLook look;
  look.radius = 22;
  look.borderWidth = 1.2;
  look.darkBackground = QColor(0x1B, 0x1D, 0x21);
  look.lightBorder = QColor(0xE8, 0xEC, 0xF2);
  look.darkBorder = withAlpha(Qt::white, 0.08);
  look.defaultAccent = QColor(0xD9, 0x77, 0x06);
  look.hoverBorderOpacity = 0.45;
  return look;
}

ModernCard::ModernCard(QWidget* child, Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("modernCard"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  // Room for the shadow below the card.
  const QMargins& p = m_options.padding;
  // The extra 2, 2, 2 and 6 px mirror the insets in cardRect(); change both together or the
  // content shifts against the painted card.
  column->setContentsMargins(p.left() + 2, p.top() + 2, p.right() + 2, p.bottom() + 6);
  if (child) {
    child->setParent(this);
    column->addWidget(child);
  }
  // Decided once at construction: the tap action makes the card focusable, and the key handling
  // depends on that focus.
  if (m_options.onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void ModernCard::setHighlighted(bool highlighted, std::optional<QColor> border) {
  m_options.highlighted = highlighted;
  // Passing no border also drops one given in the options; painting then falls back to the look's
  // border.
  m_options.borderColor = border ? std::optional<KivoColor>(KivoColor::fixed(*border)) : std::nullopt;
  update();
}

std::optional<QColor> ModernCard::borderColor() const {
  if (!m_options.borderColor) return std::nullopt;
  return m_options.borderColor->resolve(themeFor(this));
}

// Only the painted card changes size. The child and the layout keep their geometry, so hovering
// does not move neighbours.
void ModernCard::setScale(double scale) {
  m_scale = scale;
  update();
}

QRectF ModernCard::cardRect() const {
  // Normal size leaves 1 % of room on each side, so the hover's 102 % stays inside the widget.
  const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -6);
  // For a card area 204 wide, scale 1.0 paints 200 and scale 1.02 paints the full 204.
  const double factor = m_scale / 1.02;
  const QPointF centre = card.center();
  return QRectF(centre.x() - card.width() * factor / 2, centre.y() - card.height() * factor / 2, card.width() * factor,
                card.height() * factor);
}

void ModernCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const bool dark = theme.scheme.dark;
  const QRectF card = cardRect();
  const int radius = m_options.look.radius;

  // The shadow: a few widening rounded outlines 4 px lower.
  const QColor shadow = m_options.highlighted ? withAlpha(accentColor(), dark ? 0.22 : 0.12)
                                              : withAlpha(Qt::black, dark ? 0.35 : 0.04);
  const int spread = m_options.highlighted ? 6 : 4;
  painter.setPen(Qt::NoPen);
  // Each outline carries an equal share of the alpha, and they overlap towards the card, so the
  // shadow is densest at its edge. With a spread of 4, a shadow alpha of 0.04 is split into 0.01
  // per layer.
  for (int i = spread; i > 0; --i) {
    QColor layer = shadow;
    layer.setAlphaF(shadow.alphaF() / spread);
    painter.setBrush(layer);
    painter.drawRoundedRect(card.translated(0, 4).adjusted(-i, -i / 2.0, i, i / 2.0), radius + i, radius + i);
  }

  // A colour given in the options wins in both themes; the look's colours apply only without one.
  const QColor fill = m_options.backgroundColor
                         ? m_options.backgroundColor->resolve(theme)
                         : (dark ? m_options.look.darkBackground.value_or(theme.scheme.surface) : m_options.look.lightBackground);
  const QColor border = m_options.borderColor ? m_options.borderColor->resolve(theme)
                                              : (dark ? m_options.look.darkBorder.value_or(withAlpha(Qt::white, 0.10))
                                                      : m_options.look.lightBorder.value_or(withAlpha(Qt::black, 0.08)));
  painter.setBrush(fill);
  painter.setPen(QPen(border, m_options.look.borderWidth));
  painter.drawRoundedRect(card, radius, radius);

  // m_ripple stays at 1 after the spread ends, so this test also keeps a finished ripple from
  // being painted.
  if (m_ripple && *m_ripple < 1) {
    // The ink spreads from the press to the farthest corner and fades as it goes.
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    painter.setClipPath(shape);
    // The larger distance on each axis leads to the farthest corner. On a 200 x 100 card pressed
    // at (50, 20), that is hypot(150, 80) = 170, and the radius grows from 34 to 170.
    const double reach = std::hypot(std::max(m_rippleCentre.x() - card.left(), card.right() - m_rippleCentre.x()),
                                    std::max(m_rippleCentre.y() - card.top(), card.bottom() - m_rippleCentre.y()));
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(ink, 0.10 * (1 - *m_ripple)));
    const double r = reach * (0.2 + 0.8 * *m_ripple);
    painter.drawEllipse(m_rippleCentre, r, r);
  }
  if (hasFocus()) {
    // The ripple may have left its clip on the painter, which would trim the focus ring.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(m_options.accent.value_or(theme.primaryText()), 0.8), 2));
    painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius, radius);
  }
}

// The animation is created on the first press. Another press during a ripple moves the centre and
// starts over from 0.
void ModernCard::startRipple(const QPointF& centre) {
  m_rippleCentre = centre;
  if (!m_rippleAnimation) {
    TimeSource& time = m_options.time ? *m_options.time : TimeSource::system();
    m_rippleAnimation = std::make_unique<TimedAnimation>(time, std::chrono::milliseconds(360), [this](double t) {
      m_ripple = t;
      update();
    });
  }
  m_rippleAnimation->start();
}

void ModernCard::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (m_options.onTap && event->button() == Qt::LeftButton) startRipple(event->position());
}

void ModernCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so
  // dragging off the card cancels the tap.
  if (m_options.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    m_options.onTap();
  }
}

void ModernCard::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (m_options.onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    startRipple(cardRect().center());
    m_options.onTap();
    // Handled keys end here; others go to the base class, which lets them travel on to the parent.
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModernCard::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The focus ring is part of the painting, so gaining or losing focus needs a repaint.
  update();
}

void ModernCard::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// ---- ModernStatCard ------------------------------------------------------------------------------

ModernStatCard::ModernStatCard(const QString& label, const QString& value, const QString& icon, const QColor& accent,
                               TimeSource& time, ModernCardLook look, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_value(value), m_accent(accent), m_hoverBorderOpacity(look.hoverBorderOpacity) {
  setObjectName(QStringLiteral("modernStatCard"));
  // Made without a parent; ModernCard adopts it further down.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  auto* badge = new QLabel(content);
  badge->setFixedSize(36, 36);
  badge->setAlignment(Qt::AlignCenter);
  badge->setPixmap(iconPixmap(icon, 20, accent, devicePixelRatioF()));
  setRole(badge, KivoRole::tintedBox, KivoColor::fixed(accent).at(0.14), KivoShape{.radius = 10});
  top->addWidget(badge);
  top->addStretch(1);
  if (trailing) top->addWidget(trailing);
  column->addLayout(top);
  // Cut with an ellipsis when it is drawn, at the width and in the font it then has.
  m_valueLabel = new ClampedTextLabel(value, 1, content);
  m_valueLabel->setObjectName(QStringLiteral("modernStatValue"));
  QFont heavy = m_valueLabel->font();
  heavy.setPixelSize(22);
  heavy.setWeight(QFont::Black);
  m_valueLabel->setFont(heavy);
  // Ignored width lets the tile shrink below its text, so a long value is cut instead of widening
  // the row.
  m_valueLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(m_valueLabel);
  auto* caption = m_caption = new QLabel(label, content);
  caption->setObjectName(QStringLiteral("modernStatLabel"));
  caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Muted in the theme shown, also after a switch.
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  column->addWidget(caption);

  // No tap action is set, so this inner card takes no focus and never needs a ripple clock.
  ModernCard::Options options;
  options.accent = accent;
  options.look = look;
  m_card = new ModernCard(content, std::move(options), this);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(m_card);
  // Blends between two stored scales: from 1.0 to 1.02, halfway in time gives 1.0175.
  m_animation = std::make_unique<TimedAnimation>(time, std::chrono::milliseconds(200), [this](double t) {
    m_card->setScale(m_fromScale + (m_toScale - m_fromScale) * modernEaseOutCubic(t));
  });
  m_card->setScale(1.0);
}

ModernStatCard::~ModernStatCard() = default;

QString ModernStatCard::valueText() const { return m_valueLabel->text(); }

void ModernStatCard::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  setHovered(true);
}

void ModernStatCard::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setHovered(false);
}

void ModernStatCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A figure has no direction of its own: it starts where the reading does, under its icon.
  m_valueLabel->setAlignment(readingStart(this));
  m_caption->setAlignment(readingStart(this));
}

void ModernStatCard::setHovered(bool hovered) {
  if (m_hovered == hovered) return;
  m_hovered = hovered;
  m_card->setHighlighted(hovered, hovered ? std::optional<QColor>(withAlpha(m_accent, m_hoverBorderOpacity)) : std::nullopt);
  // Starts from the scale shown now, so leaving at 1.01 shrinks from 1.01 without a jump. Both
  // ends must be set before start(), which calls the callback at once.
  m_fromScale = m_card->scale();
  m_toScale = hovered ? 1.02 : 1.0;
  m_animation->start();
}

}  // namespace kivo
