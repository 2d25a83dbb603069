/*
 * Paints a rounded panel in theme colours and stacks child widgets inside it. The constructor's
 * layout insets a content widget by the padding, and setChild fills that widget. Colours are read
 * from the theme at each paint.
 */
#include "core/widgets/soft_card.h"

#include "core/widgets/widget_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kivo {

SoftCard::SoftCard(QMargins padding, int borderRadius, QWidget* parent)
    : QWidget(parent), m_radius(borderRadius), m_content(new QWidget(this)) {
  setObjectName(QStringLiteral("kivo_soft_card"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  layout->addWidget(m_content);
}

// The first call makes the inner layout; a further call adds its child below the earlier ones and
// replaces nothing.
void SoftCard::setChild(QWidget* child) {
  auto* layout = qobject_cast<QVBoxLayout*>(m_content->layout());
  if (!layout) {
    layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(child);
}

QColor brandPanelFill(const QWidget* widget, double darkFillOpacity) {
  const KivoTheme theme = themeFor(widget);
  return withAlpha(theme.brand.card, theme.scheme.dark ? darkFillOpacity : 0.98);
}

QColor brandPanelBorder(const QWidget* widget) {
  const KivoTheme theme = themeFor(widget);
  return theme.scheme.dark ? withAlpha(theme.brand.border, 0.85) : theme.brand.border;
}

void paintBrandPanel(QWidget* widget, int radius, const QColor& fill, const QColor& border) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The 1-wide pen runs centred on the path, so the inset puts it on whole pixels: at a width of
  // 100 the edges lie at 0.5 and 99.5.
  shape.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

QColor SoftCard::fillColor() const { return brandPanelFill(this, 0.92); }

QColor SoftCard::borderColor() const { return brandPanelBorder(this); }

void SoftCard::paintEvent(QPaintEvent*) { paintBrandPanel(this, m_radius, fillColor(), borderColor()); }

}  // namespace kivo
