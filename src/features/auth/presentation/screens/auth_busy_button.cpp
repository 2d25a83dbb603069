#include "features/auth/presentation/screens/auth_busy_button.h"

#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>

namespace kivo {

namespace {
constexpr int kHeight = 50;
constexpr int kSpinnerSize = 20;
}  // namespace

AuthBusyButton::AuthBusyButton(const QString& objectName, QWidget* parent)
    : QPushButton(parent), m_spinner(new KivoSpinner(kSpinnerSize, 2.4, Qt::white, this)) {
  setObjectName(objectName);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  m_spinner->hide();
  refreshLook();
}

void AuthBusyButton::setLabel(const QString& label) {
  m_label = label;
  if (!m_busy) setText(label);
}

void AuthBusyButton::setBusy(bool busy) {
  m_busy = busy;
  setEnabled(!busy);
  setText(busy ? QString() : m_label);
  m_spinner->setVisible(busy);
  placeSpinner();
}

void AuthBusyButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  placeSpinner();
}

void AuthBusyButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) refreshLook();
}

void AuthBusyButton::placeSpinner() {
  m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void AuthBusyButton::refreshLook() {
  const QColor primary = themeFor(this).scheme.primary;
  // A disabled press while busy keeps the primary fill, only a little faded.
  const QString css = QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 14px;"
                                     " font-weight: 700; }"
                                     "QPushButton:disabled { background: %2; color: white; }")
                          .arg(cssColor(primary), cssColor(withAlpha(primary, 0.7)));
  // Polishing a style sheet can change the palette again; an unchanged sheet ends the round.
  if (css != styleSheet()) setStyleSheet(css);
}

}  // namespace kivo
