/*
 * Turns a customer's name and join time into display text and paints the round avatar. An
 * AdminCustomerAvatar works out its initials in the constructor and then lays out one view inside
 * its outline: the initials circle when there is no address, or a network image that receives such
 * a circle as its placeholder. Both widgets look up the theme on every paint and store no colours.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_customer_parts.h"

#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kivo::admin {

namespace {

// The first user-perceived character, so a letter written with its accent stays whole.
QString customerPartsFirstGrapheme(const QString& word) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
  // toNextBoundary() gives -1 when no boundary follows, as for an empty word, so the count falls
  // back to 1 and an empty word stays empty.
  const qsizetype next = finder.toNextBoundary();
  return word.left(next > 0 ? next : 1);
}

QString customerPartsTwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString customerInitials(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  if (words.isEmpty()) return QStringLiteral("?");
  QString initials = customerPartsFirstGrapheme(words.first());
  // A single word is both first and last; without the size check "alpha" would give "AA" instead
  // of "A".
  if (words.size() > 1) initials += customerPartsFirstGrapheme(words.last());
  return initials.toUpper();
}

QString formatJoinedAt(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("-");
  // Text with the spaced hyphen counts as already formatted. The customers table cuts at the same
  // " - ", so the separator must stay identical here, in the result below and there.
  if (trimmed.contains(QLatin1String(" - "))) return trimmed;
  const std::optional<QDateTime> parsed = parseIsoDateTime(trimmed);
  if (!parsed) return trimmed;
  // The shift to local time comes before the date is read because it can change the day: 23:30 UTC
  // on the 5th is 02:30 on the 6th at UTC+3.
  const QDateTime local = parsed->toLocalTime();
  const QDate day = local.date();
  const int hour = local.time().hour();
  // Hours 0 and 12 both read as 12 on this clock: 00:30 gives "12:30 ص", 12:30 gives "12:30 م" and
  // 16:07 gives "04:07 م".
  const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
  return customerPartsTwoDigits(day.day()) + QLatin1Char('/') + customerPartsTwoDigits(day.month()) + QLatin1Char('/') +
         QString::number(day.year()) + QStringLiteral(" - ") + customerPartsTwoDigits(clockHour) + QLatin1Char(':') +
         customerPartsTwoDigits(local.time().minute()) + QLatin1Char(' ') +
         (hour < 12 ? QStringLiteral("ص") : QStringLiteral("م"));
}

// ---- Avatar ------------------------------------------------------------------------------------

AdminCustomerAvatarFallback::AdminCustomerAvatarFallback(const QString& initials, int radius, QWidget* parent)
    : QWidget(parent), m_initials(initials), m_radius(radius) {
  setObjectName(QStringLiteral("adminCustomerAvatarFallback"));
  setAccessibleName(initials);
}

void AdminCustomerAvatarFallback::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(rect().topLeft(), rect().bottomRight());
  fill.setColorAt(0, withAlpha(theme.scheme.primary, 0.18));
  fill.setColorAt(1, withAlpha(theme.scheme.secondary, 0.12));
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  painter.fillPath(circle, fill);
  QFont font = this->font();
  font.setWeight(QFont::Bold);
  // The letters scale with the circle but stop shrinking at 10 pixels: radius 24 gives 18, radius
  // 18 gives 13 (13.5 cut down), radius 12 would give 9 and is raised to 10.
  font.setPixelSize(std::max(10, int(m_radius * 0.75)));
  painter.setFont(font);
  painter.setPen(theme.scheme.onSurface);
  painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

AdminCustomerAvatar::AdminCustomerAvatar(const QString& name, const std::optional<QString>& imageUrl, int radius,
                                         QWidget* parent)
    : QWidget(parent), m_initials(customerInitials(name)) {
  setObjectName(QStringLiteral("adminCustomerAvatar"));
  setFixedSize(2 * radius, 2 * radius);
  auto* layout = new QHBoxLayout(this);
  // The content stands inside the outline, clipped to the circle.
  layout->setContentsMargins(1, 1, 1, 1);
  const QString address = imageUrl.value_or(QString()).trimmed();
  // The diameter less the one-pixel margin on both sides: radius 18 makes a 36-pixel avatar with a
  // 34-pixel view. A change of the margins needs the same change here.
  const int inner = 2 * radius - 2;
  if (address.isEmpty()) {
    auto* fallback = new AdminCustomerAvatarFallback(m_initials, radius, this);
    fallback->setFixedSize(inner, inner);
    layout->addWidget(fallback);
    return;
  }
  // Has no parent here because it goes to the image view and not into this layout.
  auto* placeholder = new AdminCustomerAvatarFallback(m_initials, radius);
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  options.width = inner;
  options.height = inner;
  options.filterQuality = Qt::SmoothTransformation;
  m_image = new KivoNetworkImage(address, placeholder, options, this);
  m_image->setFixedSize(inner, inner);
  // The image is a square child painted over this widget, so without the mask its corners would
  // cover the outline.
  m_image->setMask(QRegion(0, 0, inner, inner, QRegion::Ellipse));
  layout->addWidget(m_image);
}

void AdminCustomerAvatar::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards centres the one-pixel pen on the edge pixels, so the outline is not cut
  // off at the widget's border.
  const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme.dividerColor, 1));
  painter.setBrush(withAlpha(theme.scheme.primary, 0.08));
  painter.drawEllipse(circle);
}

}  // namespace kivo::admin
