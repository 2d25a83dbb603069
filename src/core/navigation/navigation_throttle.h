#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

class TimeSource;

// Drops a second push of the same location that follows the first within 650 ms (a double click
// on a link or card). Different locations never throttle each other.
class NavigationThrottle {
public:
  static constexpr qint64 kWindowMs = 650;

  static bool allow(const QString& location);
  // The same with a given clock (tests).
  static bool allow(const QString& location, const TimeSource& clock);
};

// The locations the user jumped away from, so that a back action on a page the router cannot pop
// returns there. Oldest first, at most 50 entries.
class AppStepQueue {
public:
  static constexpr int kCapacity = 50;

  static AppStepQueue& instance();

  void pushStep(const QString& location);
  std::optional<QString> popFallbackStep(const QString& currentLocation);

  const QStringList& steps() const { return m_steps; }
  void clear() { m_steps.clear(); }

private:
  QStringList m_steps;
};

}  // namespace kivo
