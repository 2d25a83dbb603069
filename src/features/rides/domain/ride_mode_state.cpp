/*
 * Keeps two flags in one process-wide object and announces changes by signal. Path syncing and
 * toggling end in setRideMode and the service check in setServiceAvailable, so the test for a real
 * change sits in the setters alone.
 */
#include "features/rides/domain/ride_mode_state.h"

#include "core/navigation/screen_navigator.h"
#include "features/rides/data/rides_repository.h"

namespace kivo {

RideModeState& RideModeState::instance() {
  static RideModeState state;
  return state;
}

void RideModeState::setRideMode(bool on) {
  RideModeState& state = instance();
  if (state.m_rideMode == on) return;
  // Stored before the signal, so a slot reading isRideMode() sees the new value.
  state.m_rideMode = on;
  emit state.rideModeChanged(on);
}

void RideModeState::setServiceAvailable(bool available) {
  RideModeState& state = instance();
  if (state.m_serviceAvailable == available) return;
  state.m_serviceAvailable = available;
  emit state.serviceAvailableChanged(available);
}

void RideModeState::syncFromPath(const QString& path) {
  setRideMode(path.startsWith(QLatin1String("/customer/rides")) || path.startsWith(QLatin1String("/customer/captain")) ||
              path.startsWith(QLatin1String("/captain")));
}

void RideModeState::toggle(ScreenNavigator* navigator) {
  if (isRideMode()) {
    disableRideMode(navigator);
  } else {
    enableRideMode(navigator);
  }
}

void RideModeState::enableRideMode(ScreenNavigator* navigator) {
  // The flag changes before the navigation, so a later syncFromPath for the rides path finds it
  // set and emits nothing. A null navigator changes the flag only.
  setRideMode(true);
  if (navigator) navigator->go(QStringLiteral("/customer/rides"));
}

void RideModeState::disableRideMode(ScreenNavigator* navigator) {
  setRideMode(false);
  if (navigator) navigator->go(QStringLiteral("/customer/home"));
}

bool RideModeState::offersRides(const RideServiceStatus& status, const std::optional<QString>& city,
                                const std::optional<QString>& governorate, const std::optional<QString>& region) {
  return status.isEnabled && status.isAreaEnabled(city, governorate, region);
}

// The place is taken by value because the coroutine outlives a suspended caller's temporaries;
// `http` is a reference and must live until the task ends.
QCoro::Task<bool> RideModeState::checkAndSyncStatus(KivoHttpClient& http, std::optional<QString> city,
                                                    std::optional<QString> governorate, std::optional<QString> region) {
  // Taken before the wait: if call 1 finishes after call 2 has started, it sees 2 and leaves the
  // flag alone.
  const quint64 generation = ++instance().m_statusGeneration;
  try {
    const RideServiceStatus status = co_await RidesRepository(http).fetchServiceStatus(city, governorate);
    const bool available = offersRides(status, city, governorate, region);
    if (generation == instance().m_statusGeneration) setServiceAvailable(available);
    co_return available;
  } catch (...) {
    co_return false;
  }
}

void RideModeState::resetForTests() {
  setRideMode(false);
  setServiceAvailable(false);
}

}  // namespace kivo
