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

void SoftCard::setChild(QWidget* child) {
  auto* layout = qobject_cast<QVBoxLayout*>(m_content->layout());
  if (!layout) {
    layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(child);
}

QColor SoftCard::fillColor() const {
  const KivoTheme theme = themeFor(this);
  return withAlpha(theme.brand.card, theme.scheme.dark ? 0.92 : 0.98);
}

QColor SoftCard::borderColor() const {
  const KivoTheme theme = themeFor(this);
  return theme.scheme.dark ? withAlpha(theme.brand.border, 0.85) : theme.brand.border;
}

void SoftCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
  painter.fillPath(shape, fillColor());
  painter.setPen(QPen(borderColor(), 1));
  painter.drawPath(shape);
}

}  // namespace kivo
