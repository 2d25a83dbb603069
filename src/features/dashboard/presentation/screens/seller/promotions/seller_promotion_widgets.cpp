/*
 * Paints an offer's active or inactive badge and frames its picture under a veil that can be
 * switched on. The badge takes its colours from the current theme at each paint, so it stores only
 * the flag and the text. The frame owns the image and the veil as children outside any layout, so
 * its resize handler places both and clips them to rounded corners.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

// Mixes each channel, alpha included, in a straight line: t = 0 gives `from`, t = 1 gives `to`,
// and red 1.0 towards 0.5 at t = 0.22 gives 0.89. t is not clamped, so callers keep it within 0 to
// 1.
QColor blendedColor(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  QColor color;
  color.setRgbF(static_cast<float>(mix(from.redF(), to.redF())), static_cast<float>(mix(from.greenF(), to.greenF())),
                static_cast<float>(mix(from.blueF(), to.blueF())), static_cast<float>(mix(from.alphaF(), to.alphaF())));
  return color;
}

PromotionBadgeColors promotionBadgeColors(const KivoTheme& theme, bool active) {
  const bool dark = theme.scheme.dark;
  // The scheme has no container roles: each falls back to its base role and on-role.
  if (active) {
    return {blendedColor(theme.scheme.secondary, QColor(0xB7, 0xF5, 0xC7), dark ? 0.10 : 0.22),
            blendedColor(theme.scheme.onSecondary, QColor(0x0B, 0x5D, 0x1E), dark ? 0.10 : 0.18)};
  }
  return {blendedColor(theme.scheme.error, QColor(0xFF, 0xC3, 0xC3), dark ? 0.10 : 0.18),
          blendedColor(theme.scheme.onError, QColor(0x8A, 0x14, 0x14), dark ? 0.10 : 0.18)};
}

PromotionStatusBadge::PromotionStatusBadge(bool active, QString text, QWidget* parent)
    : QWidget(parent), m_active(active), m_text(std::move(text)) {
  setObjectName(QStringLiteral("sellerPromotionStatusBadge"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont PromotionStatusBadge::badgeFont() const {
  QFont bold = font();
  bold.setWeight(QFont::Black);
  return bold;
}

// The 22 covers the 10 px margins that paintEvent leaves on both sides, plus 2 spare. A 100 px
// text gives a width of 122; a 300 px one stops at 220 and is elided to 200 when painted.
QSize PromotionStatusBadge::sizeHint() const {
  const QFontMetrics metrics(badgeFont());
  return {std::min(220, metrics.horizontalAdvance(m_text) + 22), metrics.height() + 12};
}

void PromotionStatusBadge::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The theme's font arrives after the badge is made: its size follows.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

void PromotionStatusBadge::paintEvent(QPaintEvent*) {
  const PromotionBadgeColors colors = promotionBadgeColors(themeFor(this), m_active);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.background);
  // The half-pixel inset keeps the antialiased edge inside the widget, and a radius of half the
  // height makes the ends round.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  const QFont bold = badgeFont();
  painter.setFont(bold);
  painter.setPen(colors.text);
  painter.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignCenter,
                   QFontMetrics(bold).elidedText(m_text, Qt::ElideRight, width() - 20));
}

namespace {

// The dark veil over a picture that is being uploaded.
class PromotionImageVeil final : public QWidget {
public:
  explicit PromotionImageVeil(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
  }
};

}  // namespace

PromotionImageFrame::PromotionImageFrame(const std::optional<QString>& url, QWidget* placeholder, int radius, QWidget* parent)
    : QWidget(parent), m_radius(radius) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.filterQuality = Qt::SmoothTransformation;
  m_image = new KivoNetworkImage(url, placeholder, options, this);
  m_image->setObjectName(QStringLiteral("sellerPromotionImage"));
  m_veil = new PromotionImageVeil(this);
  m_veil->setObjectName(QStringLiteral("sellerPromotionImageVeil"));
  auto* column = new QVBoxLayout(m_veil);
  column->addWidget(new KivoSpinner(28, 3, QColor(Qt::white), m_veil), 0, Qt::AlignCenter);
  // Hidden explicitly, since a child made before its parent is shown would otherwise appear with
  // it.
  m_veil->hide();
}

void PromotionImageFrame::setVeiled(bool veiled) {
  m_veil->setVisible(veiled);
  if (veiled) m_veil->raise();
}

// Reads the veil's own hidden flag, because isVisible() would also be false while the frame or its
// window is not shown.
bool PromotionImageFrame::veiled() const { return !m_veil->isHidden(); }

void PromotionImageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The minimum height follows the width. Changing it can bring another resize, which at the same
  // width finds the value already set.
  const int wanted = heightForWidth(width());
  if (minimumHeight() != wanted) setMinimumHeight(wanted);
  m_image->setGeometry(rect());
  m_veil->setGeometry(rect());
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
  // The mask clips the children too, which painting in the frame could not do. It is in widget
  // coordinates, so it is rebuilt for each new size.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace kivo
