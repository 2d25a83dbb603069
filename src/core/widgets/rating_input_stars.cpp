/*
 * Draws the rating as icons on a row of tool buttons and reports clicks without changing its own
 * value. The constructor builds the buttons and ends with setValue(), which clamps the value and
 * has refresh() redraw the icons. A click only calls m_onChanged, so the owner has to call
 * setValue() for the choice to show.
 */
#include "core/widgets/rating_input_stars.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {
QPainterPath starPath(const QRectF& box) {
  QPainterPath path;
  const QPointF c = box.center();
  const double outer = box.width() / 2;
  const double inner = outer * 0.42;
  // Ten corners, 36 degrees apart, alternate between the outer and the inner radius, starting at
  // the top (-90 degrees, as y grows downwards). A box 19 wide gives radii of 9.5 and 3.99.
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const QPointF p(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    if (i == 0) path.moveTo(p); else path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QIcon starIcon(int size, bool filled, const QColor& color) {
  // Twice the pixels at a ratio of 2 keeps the star sharp on dense screens: size 22 is 44 pixels
  // wide, while the painter still works in 0 to 22.
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of 1.5 leaves room for the outer half of the 1.6 pen.
  const QPainterPath path = starPath(QRectF(1.5, 1.5, size - 3, size - 3));
  if (filled) {
    painter.fillPath(path, color);
  } else {
    painter.setPen(QPen(color, 1.6));
    painter.drawPath(path);
  }
  // The painter has to let go of the pixmap before the icon takes it.
  painter.end();
  QIcon icon;
  icon.addPixmap(pixmap, QIcon::Normal);
  return icon;
}
}  // namespace

RatingInputStars::RatingInputStars(int value, std::function<void(int)> onChanged, bool enabled, int starSize,
                                   QColor filledColor, QWidget* parent)
    : QWidget(parent), m_starSize(starSize), m_filled(filledColor), m_onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("kivo_rating_input_stars"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int n = 1; n <= kStarCount; ++n) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("kivo_rating_star_%1").arg(n));
    button->setAutoRaise(true);
    button->setIconSize(QSize(starSize, starSize));
    button->setToolTip(QStringLiteral("%1/%2").arg(n).arg(kStarCount));
    setRole(button, KivoRole::iconButton, std::nullopt, KivoShape{.radius = 0, .padding = QMargins()});
    button->setEnabled(enabled);
    connect(button, &QToolButton::clicked, this, [this, n] {
      if (m_onChanged) m_onChanged(n);
    });
    row->addWidget(button);
    m_stars.append(button);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Needs the filled m_stars list, because it draws the icons for the first time.
  setValue(value);
}

void RatingInputStars::setValue(int value) {
  // Values out of range are pulled in: 7 becomes 5 and -1 becomes 0, which shows no filled star.
  m_value = std::clamp(value, 0, kStarCount);
  refresh();
}

QToolButton* RatingInputStars::star(int n) const {
  // Counts from 1, so 0 and 6 give null.
  return n >= 1 && n <= m_stars.size() ? m_stars[n - 1] : nullptr;
}

void RatingInputStars::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The icons are finished pixmaps with the outline colour painted in, so they do not follow a new
  // theme by themselves.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) refresh();
}

void RatingInputStars::refresh() {
  // The divider colour at 55 %; the dark theme's divider hardly shows on its card, so there the
  // empty stars are outlined in the muted text colour, which does.
  const KivoTheme theme = themeFor(this);
  const QColor outline = theme.scheme.dark ? withAlpha(theme.brand.mutedText, 0.7) : withAlpha(theme.dividerColor, 0.55);
  for (int n = 1; n <= m_stars.size(); ++n) {
    // With a value of 3, stars 1 to 3 are filled and 4 and 5 get the outline.
    const bool filled = isStarFilled(n);
    m_stars[n - 1]->setIcon(starIcon(m_starSize, filled, filled ? m_filled : outline));
  }
}

}  // namespace kivo
