/*
 * Builds a modal question dialog step by step and lets a coroutine wait for its answer. Callers
 * add texts and fields, then the buttons, and finally await `ask`; rows appear in the order they
 * were added. The Qt dialog is a child of the context widget, so either that widget or this object
 * may destroy it first, and a guarded pointer keeps track of it.
 */
#include "features/customer/presentation/cart/cart_dialog.h"
#include "core/widgets/dialog_outcome.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

CartDialog::CartDialog(const QString& title, QWidget* context) {
  auto* dialog = new KivoDialog(context);
  dialog->setCardWidth(380, 560);
  m_dialog = dialog;
  m_dialog->setObjectName(QStringLiteral("cartDialog"));
  m_dialog->setWindowTitle(title);
  m_dialog->setModal(true);
  // Without a context the dialog keeps the application's default direction and locale.
  if (context) {
    m_dialog->setLayoutDirection(context->layoutDirection());
    m_dialog->setLocale(context->locale());
  }
  m_layout = new QVBoxLayout(m_dialog);
  m_layout->setSpacing(10);
  auto* heading = new QLabel(title, m_dialog);
  heading->setObjectName(QStringLiteral("cartDialogTitle"));
  QFont headingFont;
  headingFont.setPixelSize(16);
  headingFont.setWeight(QFont::ExtraBold);
  heading->setFont(headingFont);
  heading->setWordWrap(true);
  m_layout->addWidget(heading);
}

CartDialog::~CartDialog() {
  // The pointer is null if the context widget has already deleted the dialog, so it is never
  // deleted twice.
  if (m_dialog) delete m_dialog.data();
}

void CartDialog::addText(const QString& text) {
  auto* label = new QLabel(text, m_dialog);
  label->setObjectName(QStringLiteral("cartDialogText"));
  label->setWordWrap(true);
  m_layout->addWidget(label);
}

// The returned field belongs to the dialog: read its value before this object goes away. The label
// serves as caption and as placeholder.
QLineEdit* CartDialog::addField(const QString& objectName, const QString& label, const QString& value) {
  auto* caption = new QLabel(label, m_dialog);
  m_layout->addWidget(caption);
  auto* field = new QLineEdit(value, m_dialog);
  field->setObjectName(objectName);
  field->setPlaceholderText(label);
  caption->setBuddy(field);
  m_layout->addWidget(field);
  return field;
}

void CartDialog::setButtons(const QString& no, const QString& yes, std::optional<KivoColor> yesColour) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* noButton = new QPushButton(no, m_dialog);
  noButton->setObjectName(QStringLiteral("cartDialogNo"));
  noButton->setAutoDefault(true);
  setRole(noButton, KivoRole::outlinedButton);
  auto* yesButton = new QPushButton(yes, m_dialog);
  yesButton->setObjectName(QStringLiteral("cartDialogYes"));
  yesButton->setAutoDefault(true);
  yesButton->setDefault(true);
  if (yesColour) {
    setLook(yesButton, KivoLook{.role = KivoRole::filledButton, .tint = *yesColour, .ink = KivoColor::fixed(Qt::white),
                                .shape = {.radius = 8, .padding = QMargins(14, 6, 14, 6)}});
  }
  QObject::connect(noButton, &QPushButton::clicked, m_dialog, &QDialog::reject);
  QDialog* dialog = m_dialog;
  // The guard is read at each press, so it may be set before or after the buttons. If it returns
  // false the dialog stays open. Capturing `this` works because the destructor deletes the dialog
  // and its connections with it.
  QObject::connect(yesButton, &QPushButton::clicked, m_dialog, [this, dialog] {
    if (!m_guard || m_guard()) dialog->accept();
  });
  row->addWidget(noButton);
  row->addWidget(yesButton);
  m_layout->addLayout(row);
}

QCoro::Task<bool> CartDialog::ask() {
  // A copy in the coroutine's frame, so nothing after the wait reads a member of an object that
  // may be gone by then.
  QPointer<QDialog> dialog = m_dialog;
  if (!dialog) co_return false;
  dialog->open();
  const int result = co_await dialogOutcome(dialog.data());
  // A dialog destroyed during the wait counts as no, whatever the result says.
  co_return dialog && result == QDialog::Accepted;
}

}  // namespace kivo
