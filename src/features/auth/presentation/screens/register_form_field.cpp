#include "features/auth/presentation/screens/register_form_field.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr int kIconSize = 20;

// An open eye, or one struck through while the text shows.
QIcon eyeIcon(bool struckThrough, const QColor& color) {
  QPixmap pixmap(kIconSize * 2, kIconSize * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = kIconSize;
  p.setPen(QPen(color, s / 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath lid;
  lid.moveTo(s * 0.08, s * 0.5);
  lid.quadTo(s * 0.5, s * 0.05, s * 0.92, s * 0.5);
  lid.quadTo(s * 0.5, s * 0.95, s * 0.08, s * 0.5);
  p.drawPath(lid);
  p.setBrush(color);
  p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.12);
  if (struckThrough) p.drawLine(QPointF(s * 0.15, s * 0.12), QPointF(s * 0.85, s * 0.88));
  p.end();
  return QIcon(pixmap);
}

}  // namespace

RegisterFormField::RegisterFormField(const QString& name, Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_label(new QLabel), m_edit(new QLineEdit), m_error(new QLabel) {
  setObjectName(name + QStringLiteral("Field"));
  m_label->setObjectName(name + QStringLiteral("Label"));
  m_edit->setObjectName(name);
  m_edit->setMinimumHeight(44);
  m_error->setObjectName(name + QStringLiteral("Error"));
  m_error->setWordWrap(true);
  m_error->hide();

  switch (kind) {
    case Kind::email:
      m_edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
      break;
    case Kind::password:
      m_edit->setEchoMode(QLineEdit::Password);
      m_edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
      break;
    case Kind::code:
      m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
      break;
    case Kind::text:
      break;
  }

  auto* inputRow = new QHBoxLayout;
  inputRow->setContentsMargins(0, 0, 0, 0);
  inputRow->setSpacing(4);
  inputRow->addWidget(m_edit, 1);
  if (kind == Kind::password) {
    m_visibility = new QToolButton;
    m_visibility->setObjectName(name + QStringLiteral("Visibility"));
    m_visibility->setAutoRaise(true);
    m_visibility->setCursor(Qt::PointingHandCursor);
    m_visibility->setIconSize(QSize(kIconSize, kIconSize));
    connect(m_visibility, &QToolButton::clicked, this, &RegisterFormField::toggleTextShown);
    inputRow->addWidget(m_visibility);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(m_label);
  column->addLayout(inputRow);
  column->addWidget(m_error);
  refreshLook();
}

QString RegisterFormField::text() const { return m_edit->text(); }

void RegisterFormField::setText(const QString& text) { m_edit->setText(text); }

void RegisterFormField::setLabelAndHint(const QString& label, const QString& hint) {
  m_label->setText(label);
  m_edit->setPlaceholderText(hint);
}

void RegisterFormField::setError(const QString& message) {
  m_error->setText(message);
  m_error->setVisible(!message.isEmpty());
}

QString RegisterFormField::error() const { return m_error->isHidden() ? QString() : m_error->text(); }

void RegisterFormField::setBusy(bool busy) {
  m_edit->setEnabled(!busy);
  if (m_visibility) m_visibility->setEnabled(!busy);
}

bool RegisterFormField::isTextShown() const { return m_kind != Kind::password || m_textShown; }

void RegisterFormField::toggleTextShown() {
  m_textShown = !m_textShown;
  m_edit->setEchoMode(m_textShown ? QLineEdit::Normal : QLineEdit::Password);
  refreshLook();
}

void RegisterFormField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange) refreshLook();
}

void RegisterFormField::refreshLook() {
  const KivoTheme theme = themeFor(this);
  setRole(m_error, KivoRole::errorText);
  QFont labelFont = m_label->font();
  labelFont.setWeight(QFont::DemiBold);
  m_label->setFont(labelFont);
  if (m_visibility) m_visibility->setIcon(eyeIcon(m_textShown, brandColors(this).mutedText));
}

}  // namespace kivo
