/*
 * Keeps one flag on the shared signal object, set by cancel() and read by isCancelled().
 */
#include "core/network/cancel_token.h"

namespace kivo {

CancelToken::CancelToken() : m_state(std::make_shared<CancelSignal>()) {}

void CancelToken::cancel() {
  if (m_state->fired) return;
  // Set before the emit, so a slot that calls cancel() again returns at once.
  m_state->fired = true;
  emit m_state->cancelled();
}

bool CancelToken::isCancelled() const { return m_state->fired; }

}  // namespace kivo
