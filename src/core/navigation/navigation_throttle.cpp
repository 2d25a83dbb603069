/*
 * Remembers when each location was last let through, and separately keeps a bounded list of steps
 * that a back action can return to.
 */
#include "core/navigation/navigation_throttle.h"

#include "core/utils/time_source.h"

namespace kivo {

namespace {
QHash<QString, qint64>& lastNavigationByLocation() {
  static QHash<QString, qint64> times;  // entries are never removed
  return times;
}
}  // namespace

bool NavigationThrottle::allow(const QString& location) { return allow(location, TimeSource::system()); }

bool NavigationThrottle::allow(const QString& location, const TimeSource& clock) {
  const qint64 now = clock.nowMs();
  auto& times = lastNavigationByLocation();
  const auto it = times.constFind(location);
  // A refused attempt leaves the stored time alone: after a pass at 1000 ms, 1649 is refused and
  // 1650 passes, however many attempts fell between.
  if (it != times.constEnd() && now - it.value() < kWindowMs) return false;
  times.insert(location, now);
  return true;
}

AppStepQueue& AppStepQueue::instance() {
  static AppStepQueue queue;
  return queue;
}

void AppStepQueue::pushStep(const QString& location) {
  const QString step = location.trimmed();
  // Only neighbouring repeats are dropped, so A, B, A stays as three entries.
  if (step.isEmpty() || (!m_steps.isEmpty() && m_steps.last() == step)) return;
  m_steps.append(step);
  if (m_steps.size() > kCapacity) m_steps.removeFirst();
}

std::optional<QString> AppStepQueue::popFallbackStep(const QString& currentLocation) {
  const QString current = currentLocation.trimmed();
  // Steps equal to the current page are discarded first, since going to them would lead nowhere:
  // with A, B stored and B current, A is returned and the list ends empty.
  if (!current.isEmpty()) {
    while (!m_steps.isEmpty() && m_steps.last() == current) m_steps.removeLast();
  }
  if (m_steps.isEmpty()) return std::nullopt;
  return m_steps.takeLast();
}

}  // namespace kivo
