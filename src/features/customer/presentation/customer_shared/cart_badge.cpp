/*
 * Draws a cart icon with an optional count badge in its top right corner. cartBadgeText() gives
 * the text or none, and cartBadgedIcon() paints glyph and badge onto one transparent pixmap.
 */
#include "features/customer/presentation/customer_shared/cart_badge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kivo {

// 0 and negative totals give no badge, 99 still shows as "99", and 100 becomes "99+", which limits
// the badge's width.
std::optional<QString> cartBadgeText(std::int64_t total) {
  if (total < 1) return std::nullopt;
  if (total >= 100) return QStringLiteral("99+");
  return QString::number(total);
}

// The extra 10 pixels are 5 on each side of the glyph, which keeps it centred: a glyph of 24 gives
// 34 by 24.
QSize cartBadgeIconSize(int glyphSize) { return QSize(glyphSize + 10, glyphSize); }

QIcon cartBadgedIcon(const QString& name, KivoIconStyle style, const KivoColor& color, const std::optional<QString>& badge,
                     const KivoColor& badgeColor, int glyphSize) {
  const QSize room = cartBadgeIconSize(glyphSize);
  // Drawn again in the theme of the moment, so a theme switch reaches the glyph and the badge.
  return themedIcon(room.width(), [=](const KivoTheme& theme, int, qreal ratio) {
    const QPixmap glyph = iconPixmap(name, glyphSize, color.resolve(theme), ratio, style);
    QPixmap wide(room * ratio);
    wide.setDevicePixelRatio(ratio);
    wide.fill(Qt::transparent);
    QPainter painter(&wide);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QPointF(5, 0), glyph);
    if (badge) {
      QFont font = painter.font();
      font.setPixelSize(9);
      font.setBold(true);
      painter.setFont(font);
      // At least as wide as its height of 14, so one digit sits in a circle and longer text widens
      // it into a pill.
      const int w = std::max(14, QFontMetrics(font).horizontalAdvance(*badge) + 6);
      const QRectF box(room.width() - w, 0, w, 14);
      painter.setPen(Qt::NoPen);
      painter.setBrush(badgeColor.resolve(theme));
      painter.drawRoundedRect(box, 7, 7);
      painter.setPen(Qt::white);
      painter.drawText(box, Qt::AlignCenter, *badge);
    }
    painter.end();
    return wide;
  });
}

QIcon cartBadgedIcon(const QString& name, KivoIconStyle style, const QColor& color, const std::optional<QString>& badge,
                     const QColor& badgeColor, int glyphSize) {
  return cartBadgedIcon(name, style, KivoColor::fixed(color), badge, KivoColor::fixed(badgeColor), glyphSize);
}

}  // namespace kivo
