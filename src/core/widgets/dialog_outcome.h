#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

class QDialog;

namespace kivo {

// Relays how a dialog ended; it outlives the dialog, so a wait on it still resumes when the
// dialog is gone.
class DialogOutcomeRelay : public QObject {
  Q_OBJECT
signals:
  void decided(int result);
};

// Waits for `dialog` to end: its result when it finishes, QDialog::Rejected when it is destroyed
// unanswered (its window closed under it) or is already gone. A wait on the dialog's own signal
// would never resume then, leaving its waiter suspended for good. Starts waiting at the call, so
// it can be called before the dialog is opened.
QCoro::Task<int> dialogOutcome(QDialog* dialog);

}  // namespace kivo
