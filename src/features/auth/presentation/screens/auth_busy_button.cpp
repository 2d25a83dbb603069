/*
 * Swaps a push button between its label and a centred progress ring. The label is kept in m_label,
 * because the button's own text is emptied while busy and setBusy(false) has to put it back.
 */
#include "features/auth/presentation/screens/auth_busy_button.h"

#include "core/theme/kivo_role.h"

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
  // While busy the new label is just stored; it appears when setBusy(false) runs.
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

void AuthBusyButton::placeSpinner() {
  // The spinner is in no layout, so it is centred by hand after a resize: a ring 20 wide in a
  // button 300 wide starts at x = 140.
  m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void AuthBusyButton::refreshLook() {
  // A disabled press while busy keeps the primary fill, only a little faded.
  setLook(this, KivoLook{.role = KivoRole::filledButton, .disabledFill = KivoColor::primary().at(0.7),
                         .shape = {.radius = 14, .weight = 700}});
}

}  // namespace kivo
