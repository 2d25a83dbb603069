/*
 * Holds one shared captain flag and signals its changes. syncUser settles it from the user record
 * where that decides, and otherwise leaves the user unsettled for checkStatus to ask the service.
 * The epoch ties such an answer to the sign-in it was asked for.
 */
#include "features/rides/domain/captain_state.h"

namespace kivo {

CaptainState& CaptainState::instance() {
  static CaptainState state;
  return state;
}

void CaptainState::setCaptainApproved(bool approved) {
  // Listeners are signalled only on a real change, so repeated syncs stay silent.
  if (m_captainApproved == approved) return;
  m_captainApproved = approved;
  emit captainApprovedChanged(approved);
}

void CaptainState::syncUser(const std::optional<AppUser>& user) {
  const std::optional<QString> id = user ? std::optional<QString>(user->id) : std::nullopt;
  if (id != m_syncedUserId) {
    m_syncedUserId = id;
    // Going from user A to B and back to A adds two, so an answer requested before the switch is
    // dropped although the id matches again.
    ++m_userEpoch;
  }
  if (!user) {
    m_settledUserId.reset();
    m_profileCountedUserId.reset();
    setCaptainApproved(false);
    return;
  }
  // A profile that counted for one user must not approve the next.
  if (m_profileCountedUserId && *m_profileCountedUserId != user->id) m_profileCountedUserId.reset();
  if (user->isAdminPortalUser()) {
    m_settledUserId = user->id;
    setCaptainApproved(false);
  } else if (user->isCaptain()) {
    m_settledUserId = user->id;
    setCaptainApproved(true);
  } else {
    setCaptainApproved(m_profileCountedUserId.has_value());
  }
}

void CaptainState::forgetSettledUser() { m_settledUserId.reset(); }

void CaptainState::resetForTests() {
  CaptainState& state = instance();
  state.m_settledUserId.reset();
  state.m_profileCountedUserId.reset();
  state.m_checkInFlight = false;
  state.m_syncedUserId.reset();
  // Also makes a check begun before the reset drop its answer.
  ++state.m_userEpoch;
  state.setCaptainApproved(false);
}

}  // namespace kivo
