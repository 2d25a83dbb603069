#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;
class ScreenNavigator;
struct RideServiceStatus;

// The customer area's two application-wide ride flags: whether it shows its rides face (which
// follows the path) and whether the ride service is offered for the chosen place. Both start
// false; listeners hear only real changes.
class RideModeState : public QObject {
  Q_OBJECT

public:
  static RideModeState& instance();

  static bool isRideMode() { return instance().m_rideMode; }
  static bool isServiceAvailable() { return instance().m_serviceAvailable; }
  static void setRideMode(bool on);
  static void setServiceAvailable(bool available);

  // Ride mode on exactly for paths starting with "/customer/rides", "/customer/captain" or
  // "/captain" (a plain prefix test: "/customer/register-captain" is off). No navigation.
  static void syncFromPath(const QString& path);
  // Off when on, on when off.
  static void toggle(ScreenNavigator* navigator);
  // Ride mode on, then a location change (not a push) to "/customer/rides".
  static void enableRideMode(ScreenNavigator* navigator);
  // Ride mode off, then a location change to "/customer/home".
  static void disableRideMode(ScreenNavigator* navigator);

  // Whether rides are offered for the place: the service is on and serves its governorate and its
  // city or region. The one rule of the shell, the drawer and the rides screen.
  static bool offersRides(const RideServiceStatus& status, const std::optional<QString>& city,
                          const std::optional<QString>& governorate, const std::optional<QString>& region);

  // Asks the service whether rides are offered for the place (`offersRides`) and stores the
  // answer. A failed request answers false and keeps the stored flag. Of overlapping calls the one
  // started last decides: an earlier one that answers after it is returned to its caller but not
  // stored.
  static QCoro::Task<bool> checkAndSyncStatus(KivoHttpClient& http, std::optional<QString> city,
                                              std::optional<QString> governorate, std::optional<QString> region);

  static void resetForTests();

signals:
  void rideModeChanged(bool on);
  void serviceAvailableChanged(bool available);

private:
  RideModeState() = default;

  bool m_rideMode = false;
  bool m_serviceAvailable = false;
  quint64 m_statusGeneration = 0;
};

}  // namespace kivo
