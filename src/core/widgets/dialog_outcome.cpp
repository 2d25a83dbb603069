/*
 * Brings both ways a dialog can end, finishing or being destroyed, together on one relay held in
 * the coroutine's own frame, and awaits that relay.
 */
#include "core/widgets/dialog_outcome.h"

#include <QDialog>

#include <qcoro/qcorosignal.h>

namespace kivo {

QCoro::Task<int> dialogOutcome(QDialog* dialog) {
  if (!dialog) co_return QDialog::Rejected;
  DialogOutcomeRelay relay;
  QObject::connect(dialog, &QDialog::finished, &relay, &DialogOutcomeRelay::decided);
  QObject::connect(dialog, &QObject::destroyed, &relay, [&relay] { emit relay.decided(QDialog::Rejected); });
  co_return co_await qCoro(&relay, &DialogOutcomeRelay::decided);
}

}  // namespace kivo
