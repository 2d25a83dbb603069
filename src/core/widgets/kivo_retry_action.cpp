#include "core/widgets/kivo_retry_action.h"

namespace kivo {

QCoro::Task<void> runRetrySwallowingErrors(KivoRetryAction action) {
  if (!action) co_return;
  try {
    co_await action();
  } catch (...) {
    // The screen shows its own failure; this view only becomes ready again.
  }
}

}  // namespace kivo
