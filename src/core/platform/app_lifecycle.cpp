#include "core/platform/app_lifecycle.h"

namespace kivo {

AppLifecycle& AppLifecycle::instance() {
  // Never destroyed: listeners may disconnect from it while the process ends.
  static auto* lifecycle = new AppLifecycle;
  return *lifecycle;
}

void AppLifecycle::setState(State state) {
  if (state == m_state) return;
  m_state = state;
  emit stateChanged(state);
}

}  // namespace kivo
