#pragma once

#include "core/platform/geolocation.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class TimeSource;

// Reports a delivery worker's position to the service while the delivery dashboard is open:
// a first fix, then the position stream with poor, implausible and unmoved fixes filtered out,
// and a heartbeat that resends the last known position after 25 s without a send.
class DeliveryLocationTracker : public QObject {
  Q_OBJECT
public:
  DeliveryLocationTracker(KivoHttpClient* httpClient, std::chrono::milliseconds heartbeatInterval,
                          double minMovementMeters, std::chrono::milliseconds stationaryResendInterval,
                          Geolocation* geolocation = nullptr, TimeSource* timeSource = nullptr,
                          QObject* parent = nullptr);
  ~DeliveryLocationTracker() override;

  // Completes when tracking runs, when permission was refused, or with the error that stopped it.
  QCoro::Task<void> start();
  // Ends tracking at once and forgets the last sent fix. A start still waiting is abandoned, and
  // a send still in flight writes nothing back.
  void stop();

  bool isRunning() const { return m_subscription != nullptr || m_heartbeat != nullptr; }
  bool isStarting() const { return m_starting; }
  bool isSending() const { return m_sending; }
  std::optional<double> lastSentLatitude() const { return m_lastSentLatitude; }
  std::optional<double> lastSentLongitude() const { return m_lastSentLongitude; }
  std::optional<QDateTime> lastSentAt() const { return m_lastSentAt; }

  std::chrono::milliseconds heartbeatInterval() const { return m_heartbeatInterval; }
  double minMovementMeters() const { return m_minMovementMeters; }
  std::chrono::milliseconds stationaryResendInterval() const { return m_stationaryResendInterval; }

  // Degrees clockwise from north, in [0, 360), from point 1 to point 2.
  static double bearingBetween(double lat1, double lng1, double lat2, double lng2);

  // Exposed for tests: one fix through the filters and, when accepted, to the service.
  QCoro::Task<void> processPosition(GeoPosition position, bool isStationaryHeartbeat = false);

private:
  QCoro::Task<bool> ensurePermission();
  void onHeartbeat();
  QCoro::Task<void> heartbeatTick(quint64 generation);
  Geolocation& geolocation() const;
  TimeSource& clock() const;

  KivoHttpClient* m_httpClient;
  std::chrono::milliseconds m_heartbeatInterval;
  double m_minMovementMeters;
  std::chrono::milliseconds m_stationaryResendInterval;
  Geolocation* m_geolocation;
  TimeSource* m_timeSource;

  std::unique_ptr<PositionSubscription> m_subscription;
  std::unique_ptr<KivoTimer> m_heartbeat;
  bool m_starting = false;
  bool m_sending = false;
  // Every stop() starts a new generation: work begun before it leaves no trace after it.
  quint64 m_generation = 0;
  std::optional<double> m_lastSentLatitude;
  std::optional<double> m_lastSentLongitude;
  std::optional<QDateTime> m_lastSentAt;
};

}  // namespace kivo
