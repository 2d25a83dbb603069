/*
 * Paints a rounded card and keeps its content and shadow in step with it. Fill and border colours
 * are worked out at each paint and so follow the theme, while the shadow effect stores its colour
 * and has to be given a new one when the parent or palette changes. The content's rounded mask is
 * made again on each resize.
 */
#include "core/widgets/glass_card.h"

#include "core/widgets/kivo_shadow_effect.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace kivo {

namespace {
constexpr int kShadowOffsetY = 3;
constexpr int kShadowBlur = 8;
}  // namespace

GlassCard::GlassCard(const Options& options, QWidget* parent)
    : QWidget(parent), m_options(options), m_content(new QWidget(this)) {
  setObjectName(QStringLiteral("kivo_glass_card"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(m_options.padding);
  layout->setSpacing(0);
  layout->addWidget(m_content);
  m_content->setObjectName(QStringLiteral("kivo_glass_card_content"));

  auto* shadow = new KivoShadowEffect(this);
  shadow->setOffset(QPointF(0, kShadowOffsetY));
  shadow->setBlurRadius(kShadowBlur);
  shadow->setCornerRadius(m_options.borderRadius);
  shadow->setColor(shadowColor());
  setGraphicsEffect(shadow);
}

void GlassCard::setChild(QWidget* child) {
  // The content area gets its layout on the first call, without margins because the card's own
  // layout already applies the padding.
  auto* layout = qobject_cast<QVBoxLayout*>(m_content->layout());
  if (!layout) {
    layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(child);
}

QColor GlassCard::fillColor() const {
  // A given colour is used as it is; the alphas below apply only to the theme's colours.
  if (m_options.backgroundColor) return *m_options.backgroundColor;
  const KivoTheme theme = themeFor(this);
  return theme.scheme.dark ? withAlpha(theme.brand.card, 0.92) : withAlpha(Qt::white, 0.94);
}

std::optional<QColor> GlassCard::drawnBorderColor() const {
  if (!m_options.bordered) return std::nullopt;
  if (m_options.borderColor) return *m_options.borderColor;
  const KivoTheme theme = themeFor(this);
  if (m_options.borderTint) return m_options.borderTint->resolve(theme);
  return theme.scheme.dark ? withAlpha(theme.dividerColor, 0.22) : withAlpha(theme.brand.border, 0.55);
}

QColor GlassCard::shadowColor() const {
  return withAlpha(Qt::black, themeFor(this).scheme.dark ? 0.20 : 0.05);
}

void GlassCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side puts the 1-wide border on whole pixels: on a card 100 wide the
  // path runs from 0.5 to 99.5, so the line covers 0 to 1 and 99 to 100 and is not cut at the
  // edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, m_options.borderRadius, m_options.borderRadius);
  painter.fillPath(shape, fillColor());
  if (const auto border = drawnBorderColor()) {
    painter.setPen(QPen(*border, 1));
    painter.drawPath(shape);
  }
}

void GlassCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The theme comes from the enclosing window, known only once the card is placed in it.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) {
    if (auto* shadow = qobject_cast<KivoShadowEffect*>(graphicsEffect())) shadow->setColor(shadowColor());
  }
}

void GlassCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Clip the content to the card's rounded shape, in the content's own coordinates.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), m_options.borderRadius, m_options.borderRadius);
  // A mask is read in the content's coordinates: with a padding of 16 the content starts at (16,
  // 16), so the card's corner moves to (-16, -16).
  shape.translate(-m_content->geometry().topLeft());
  m_content->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace kivo
