/*
 * Shows an account photo as a circle from the first source that works. The constructor settles the
 * source once: decoded bytes stay in m_picture for paintEvent to draw, while an address or the
 * badge becomes a child widget over the faint circle that paintEvent fills when m_picture is null.
 */
#include "features/customer/presentation/account/profile_avatar_view.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace kivo {

ProfileAvatarView::ProfileAvatarView(const std::optional<QString>& url, const QByteArray& bytes, int size, QWidget* parent)
    : QWidget(parent) {
  setFixedSize(size, size);
  setObjectName(QStringLiteral("profileAvatar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Bytes that don't decode leave m_picture null and fall through to the address, then to the
  // badge.
  if (!bytes.isEmpty() && m_picture.loadFromData(bytes)) {
    setProperty("avatarSource", QStringLiteral("picked"));
    return;
  }
  const QString address = url.value_or(QString()).trimmed();
  if (!address.isEmpty()) {
    setProperty("avatarSource", QStringLiteral("network"));
    auto* placeholder = new QWidget;
    auto* centre = new QHBoxLayout(placeholder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KivoLogoBadge(20), 0, Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    options.width = size;
    options.height = size;
    options.filterQuality = Qt::SmoothTransformation;
    layout->addWidget(new KivoNetworkImage(address, placeholder, options));
    // The clip path in paintEvent doesn't reach child widgets, so the mask is what cuts the square
    // network image round.
    setMask(QRegion(rect(), QRegion::Ellipse));
    return;
  }
  setProperty("avatarSource", QStringLiteral("badge"));
  layout->addWidget(new KivoLogoBadge(28), 0, Qt::AlignCenter);
}

void ProfileAvatarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  if (m_picture.isNull()) {
    painter.fillPath(circle, withAlpha(themeFor(this).scheme.primary, 0.10));
    return;
  }
  painter.setClipPath(circle);
  // Expanding covers the circle and centring crops the overflow: a 200 x 100 picture at size 64
  // becomes 128 x 64, drawn from x = -32.
  const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
  const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, m_picture);
}

}  // namespace kivo
