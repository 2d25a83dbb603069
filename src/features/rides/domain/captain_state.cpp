#include "features/rides/domain/captain_state.h"

namespace kivo {

CaptainState& CaptainState::instance() {
  static CaptainState state;
  return state;
}

void CaptainState::setCaptainApproved(bool approved) {
  if (m_captainApproved == approved) return;
  m_captainApproved = approved;
  emit captainApprovedChanged(approved);
}

}  // namespace kivo
