/*
 * Opens a modal yes/no dialog without blocking the event loop and resumes with true only if it was
 * accepted; no, a dismissal or a dialog destroyed meanwhile give false.
 */
#include "features/customer/presentation/customer_shared/customer_question.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/kivo_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

// The strings are taken by value, so they live in the coroutine's frame.
QCoro::Task<bool> askCustomerQuestion(QWidget* parent, QString objectName, QString title, QString message, QString no,
                                      QString yes, bool destructive) {
  // Guarded, because the parent may delete the dialog during the wait.
  QPointer<KivoDialog> dialog = new KivoDialog(parent, {.maxWidth = 420});
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  dialog->setTitle(title);
  auto* text = new QLabel(message, dialog);
  text->setWordWrap(true);
  dialog->body()->addWidget(text);
  dialog->addButton(no, KivoDialog::Reject, QStringLiteral("orderDialogNo"));
  QPushButton* yesButton = dialog->addButton(yes, KivoDialog::Accept, QStringLiteral("orderDialogYes"));
  if (destructive) setRole(yesButton, KivoRole::filledButton, KivoColor::error(), {.radius = 12, .padding = QMargins(16, 8, 16, 8)});
  dialog->setModal(true);
  dialog->open();
  // The answer comes queued: the dialog has to outlive its own signal, so it goes only after.
  co_await dialogOutcome(dialog.data());
  if (!dialog) co_return false;
  // Read before the deletion is scheduled, as the result belongs to the dialog.
  const bool accepted = dialog->result() == QDialog::Accepted;
  dialog->deleteLater();
  co_return accepted;
}

}  // namespace kivo
