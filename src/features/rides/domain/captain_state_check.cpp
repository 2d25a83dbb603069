#include "features/rides/domain/captain_state.h"

#include "features/rides/data/rides_repository.h"

#include <QPointer>

namespace kivo {

// Kept apart from the rest of the state, which reads no network: the link and route readers use
// that part alone.
QCoro::Task<bool> CaptainState::checkStatus(std::optional<AppUser> user, KivoHttpClient& http) {
  if (!user || user->isAdminPortalUser()) {
    setCaptainApproved(false);
    co_return false;
  }
  if (user->isCaptain()) {
    setCaptainApproved(true);
    co_return true;
  }
  if (m_checkInFlight || (m_settledUserId && *m_settledUserId == user->id)) co_return m_captainApproved;
  m_checkInFlight = true;
  const quint64 epoch = m_userEpoch;
  Json profile;
  try {
    profile = co_await RidesRepository(http).fetchCaptainProfile();
  } catch (...) {
    m_checkInFlight = false;
    co_return false;
  }
  m_checkInFlight = false;
  // Someone else signed in (or out) meanwhile: this answer is not theirs.
  if (epoch != m_userEpoch) co_return false;
  const auto entry = [&profile](const char* key) -> const Json* {
    const auto it = profile.find(key);
    return it == profile.end() ? nullptr : &*it;
  };
  const Json* isCaptain = entry("is_captain");
  const Json* captain = entry("captain");
  const Json* status = entry("status");
  const bool counts = (isCaptain && isCaptain->is_boolean() && isCaptain->get<bool>()) ||
                      (captain && !captain->is_null()) ||
                      (status && status->is_string() &&
                       (status->get<std::string>() == "approved" || status->get<std::string>() == "pending"));
  if (counts) {
    m_profileCountedUserId = user->id;
    setCaptainApproved(true);
  }
  m_settledUserId = user->id;
  co_return counts;
}

}  // namespace kivo
