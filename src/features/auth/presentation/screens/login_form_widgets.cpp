/*
 * Supplies the header, text field and badge icon for the sign-in forms. The header's glow runs
 * through one number: setGlowing() starts an animation, its steps store the level and ask for a
 * repaint, and paintEvent() draws from that level. The text field keeps no copy of its content;
 * text and error are read back from its child widgets.
 */
#include "features/auth/presentation/screens/login_form_widgets.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/widget_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kivo {

LoginLogoHeader::LoginLogoHeader(QWidget* parent)
    : QWidget(parent), m_badge(new KivoLogoBadge(104, /*framed=*/true, /*elevated=*/true, this)),
      m_fade(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("loginLogoHeader"));
  setFixedHeight(140);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_badge, 0, Qt::AlignCenter);
  m_fade->setDuration(kGlowFadeMs);
  connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_level = value.toDouble();
    update();
  });
}

void LoginLogoHeader::setGlowing(bool on) {
  // Callers may repeat the same state, for example at each keystroke, without restarting the fade.
  if (on == m_glowing) return;
  m_glowing = on;
  m_fade->stop();
  // Starting from the current level avoids a jump when the direction changes midway: switched off
  // at 0.4, the glow runs from 0.4 to 0.0, still over the full duration.
  m_fade->setStartValue(m_level);
  m_fade->setEndValue(on ? 1.0 : 0.0);
  m_fade->start();
}

void LoginLogoHeader::paintEvent(QPaintEvent*) {
  if (m_level <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(m_badge->geometry()).center();
  // The band is 140 high, so a circle of radius 96 around its middle is cut by the widget's top
  // and bottom edges.
  const double radius = 96;
  QColor glow = themeFor(this).scheme.primary;
  // Full strength is 35 percent opacity; at level 0.5 the centre has 0.175.
  glow.setAlphaF(static_cast<float>(0.35 * m_level));
  QColor clear = glow;
  clear.setAlpha(0);
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, glow);
  gradient.setColorAt(1, clear);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
}

LoginTextField::LoginTextField(const QString& name, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_input(new QLineEdit(this)), m_error(new QLabel(this)) {
  setObjectName(name + QStringLiteral("Field"));
  m_label->setObjectName(name + QStringLiteral("Label"));
  m_input->setObjectName(name);
  m_error->setObjectName(name + QStringLiteral("Error"));
  m_error->setWordWrap(true);
  m_error->hide();
  QFont labelFont = m_label->font();
  labelFont.setWeight(QFont::DemiBold);
  m_label->setFont(labelFont);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(m_label);
  layout->addWidget(m_input);
  layout->addWidget(m_error);
}

QString LoginTextField::text() const { return m_input->text(); }

void LoginTextField::setLabel(const QString& label) {
  m_label->setText(label);
  // The label is not set as the edit's buddy, so assistive tools get the field's name from here.
  m_input->setAccessibleName(label);
}

void LoginTextField::setHint(const QString& hint) { m_input->setPlaceholderText(hint); }

void LoginTextField::setError(const std::optional<QString>& message) {
  m_error->setText(message.value_or(QString()));
  setRole(m_error, KivoRole::errorText);
  m_error->setVisible(message.has_value());
}

std::optional<QString> LoginTextField::error() const {
  // isHidden() and not !isVisible(): before the window is shown a label is not visible yet, but an
  // error already set on it must still be reported.
  if (m_error->isHidden()) return std::nullopt;
  return m_error->text();
}

QIcon googleBadgeIcon(int size) {
  QPixmap pixmap(size * 2, size * 2);  // drawn at twice the size for sharp edges on dense screens
  // From here the painter works in logical units: size 22 gives a pixmap of 44 pixels a side,
  // painted with coordinates from 0 to 22.
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0xE0, 0xB2));  // light orange
  painter.drawEllipse(QRectF(0, 0, size, size));
  QFont font = painter.font();
  font.setPixelSize(qRound(size * 0.62));
  font.setWeight(QFont::Black);
  painter.setFont(font);
  painter.setPen(QColor(0xE6, 0x51, 0x00));  // dark orange
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("G"));
  // Painting has to end before the icon takes its copy of the pixmap.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace kivo
