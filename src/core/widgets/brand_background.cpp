#include "core/widgets/brand_background.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

BrandBackground::BrandBackground(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child) {
  setObjectName(QStringLiteral("kivo_brand_background"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  refreshTextColor();
}

QColor BrandBackground::fillColorFor(const KivoTheme& theme) { return theme.scaffoldBackground; }

std::vector<BrandBackground::Glow> BrandBackground::glowsFor(const KivoTheme& theme) {
  if (!theme.scheme.dark) return {};
  return {
      Glow{QPointF(0.85, -0.9), 1.2, withAlpha(theme.scheme.secondary, 0.08)},
      Glow{QPointF(0.2, 0.95), 1.3, withAlpha(theme.scheme.secondary, 0.06)},
  };
}

void BrandBackground::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  const QRectF box(rect());
  painter.fillRect(box, fillColorFor(theme));
  const double shorter = std::min(box.width(), box.height());
  for (const Glow& glow : glowsFor(theme)) {
    const QPointF centre(box.center().x() + glow.alignment.x() * box.width() / 2,
                         box.center().y() + glow.alignment.y() * box.height() / 2);
    QRadialGradient gradient(centre, glow.radius * shorter);
    QColor clear = glow.color;
    clear.setAlpha(0);
    gradient.setColorAt(0, glow.color);
    gradient.setColorAt(1, clear);
    painter.fillRect(box, gradient);
  }
}

void BrandBackground::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A theme switch sets the window's palette before it attaches the new brand colours, so the
  // colours are read once the switch has finished.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::StyleChange) {
    scheduleTextColorRefresh();
  }
}

bool BrandBackground::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Style sheets polish widgets with the application's palette; the theme's is put back after.
  if (event->type() == QEvent::Polish) scheduleTextColorRefresh();
  return handled;
}

void BrandBackground::scheduleTextColorRefresh() {
  if (m_refreshQueued) return;
  m_refreshQueued = true;
  QMetaObject::invokeMethod(this, [this] { refreshTextColor(); }, Qt::QueuedConnection);
}

void BrandBackground::refreshTextColor() {
  m_refreshQueued = false;
  // The theme's palette with the brand text colour as the default text colour of the subtree.
  QPalette p = themeFor(this).palette();
  const QColor text = brandColors(this).strongText;
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  if (palette() == p) return;
  setPalette(p);
  update();
}

}  // namespace kivo
