#include "features/dashboard/data/delivery/delivery_location_tracker.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json.h"
#include "core/utils/time_source.h"

#include <QDebug>

#include <cmath>
#include <exception>

namespace kivo {

namespace {
constexpr double kMaxAccuracyMeters = 35.0;
constexpr double kJumpMeters = 500.0;
constexpr qint64 kJumpWindowSeconds = 3;
constexpr double kHeadingMinDistanceMeters = 3.0;
constexpr double kStreamDistanceFilterMeters = 4.0;
constexpr std::chrono::milliseconds kFirstFixLimit{6000};
constexpr double kDegToRad = M_PI / 180.0;
}  // namespace

DeliveryLocationTracker::DeliveryLocationTracker(KivoHttpClient* httpClient, std::chrono::milliseconds heartbeatInterval,
                                                 double minMovementMeters,
                                                 std::chrono::milliseconds stationaryResendInterval,
                                                 Geolocation* geolocation, TimeSource* timeSource, QObject* parent)
    : QObject(parent),
      m_httpClient(httpClient),
      m_heartbeatInterval(heartbeatInterval),
      m_minMovementMeters(minMovementMeters),
      m_stationaryResendInterval(stationaryResendInterval),
      m_geolocation(geolocation),
      m_timeSource(timeSource) {}

DeliveryLocationTracker::~DeliveryLocationTracker() { stop(); }

Geolocation& DeliveryLocationTracker::geolocation() const {
  return m_geolocation ? *m_geolocation : Geolocation::instance();
}

TimeSource& DeliveryLocationTracker::clock() const { return m_timeSource ? *m_timeSource : TimeSource::system(); }

double DeliveryLocationTracker::bearingBetween(double lat1, double lng1, double lat2, double lng2) {
  const double phi1 = lat1 * kDegToRad;
  const double phi2 = lat2 * kDegToRad;
  const double dLambda = (lng2 - lng1) * kDegToRad;
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  return std::fmod(std::atan2(y, x) / kDegToRad + 360.0, 360.0);
}

QCoro::Task<bool> DeliveryLocationTracker::ensurePermission() {
  LocationPermission permission = co_await geolocation().checkPermission();
  if (permission == LocationPermission::denied) {
    const LocationPermission answer = co_await geolocation().requestPermission();
    permission = answer;
  }
  co_return permission != LocationPermission::denied && permission != LocationPermission::deniedForever;
}

QCoro::Task<void> DeliveryLocationTracker::start() {
  if (m_subscription || m_heartbeat || m_starting) co_return;
  m_starting = true;
  const quint64 generation = m_generation;
  QPointer<DeliveryLocationTracker> self(this);
  try {
    const bool permitted = co_await ensurePermission();
    if (!self || generation != m_generation) co_return;  // stopped meanwhile
    if (!permitted) {
      m_starting = false;
      co_return;
    }
    try {
      const GeoPosition first = co_await geolocation().getCurrentPosition(kFirstFixLimit);
      if (!self || generation != m_generation) co_return;
      co_await processPosition(first);
    } catch (...) {
      // No first fix within the limit, or its send failed: the stream and heartbeat still start.
    }
    if (!self || generation != m_generation) co_return;
    m_subscription = geolocation().positionStream(
        kStreamDistanceFilterMeters,
        [this](const GeoPosition& position) { processPosition(position); },
        [](const QString&) { /* stream errors leave the subscription open */ });
    m_heartbeat = clock().createTimer(true, [this] { onHeartbeat(); });
    m_heartbeat->start(m_heartbeatInterval);
    m_starting = false;
  } catch (...) {
    if (self && generation == m_generation) m_starting = false;
    throw;
  }
}

void DeliveryLocationTracker::stop() {
  ++m_generation;
  m_subscription.reset();
  m_heartbeat.reset();
  m_starting = false;
  m_sending = false;
  m_lastSentLatitude.reset();
  m_lastSentLongitude.reset();
  m_lastSentAt.reset();
}

void DeliveryLocationTracker::onHeartbeat() { heartbeatTick(m_generation); }

QCoro::Task<void> DeliveryLocationTracker::heartbeatTick(quint64 generation) {
  if (!m_lastSentAt) co_return;
  const qint64 elapsedMs = m_lastSentAt->msecsTo(clock().now());
  if (elapsedMs < m_stationaryResendInterval.count()) co_return;
  QPointer<DeliveryLocationTracker> self(this);
  try {
    const std::optional<GeoPosition> last = co_await geolocation().getLastKnownPosition();
    if (!self || generation != m_generation || !last) co_return;
    co_await processPosition(*last, true);
  } catch (...) {
    // The next tick tries again.
  }
}

QCoro::Task<void> DeliveryLocationTracker::processPosition(GeoPosition position, bool isStationaryHeartbeat) {
  if (m_sending) co_return;
  if (position.accuracy && *position.accuracy > kMaxAccuracyMeters) co_return;
  const QDateTime now = clock().now();

  std::optional<double> distance;
  if (m_lastSentLatitude && m_lastSentLongitude && m_lastSentAt) {
    distance = Geolocation::distanceBetween(*m_lastSentLatitude, *m_lastSentLongitude, position.latitude,
                                            position.longitude);
    const qint64 elapsedMs = m_lastSentAt->msecsTo(now);
    if (*distance > kJumpMeters && elapsedMs / 1000 < kJumpWindowSeconds) co_return;
    if (!isStationaryHeartbeat && *distance < m_minMovementMeters && elapsedMs < m_stationaryResendInterval.count()) {
      co_return;
    }
  }

  std::optional<double> heading;
  if (std::isfinite(position.heading) && position.heading >= 0) {
    heading = position.heading;
  } else if (distance && *distance >= kHeadingMinDistanceMeters) {
    heading = bearingBetween(*m_lastSentLatitude, *m_lastSentLongitude, position.latitude, position.longitude);
  }

  Json body = Json::object();
  body["current_latitude"] = position.latitude;
  body["current_longitude"] = position.longitude;
  if (heading && std::isfinite(*heading)) body["current_heading"] = *heading;

  m_sending = true;
  const quint64 generation = m_generation;
  QPointer<DeliveryLocationTracker> self(this);
  bool sent = false;
  try {
    QCoro::Task<HttpResponse> request = m_httpClient->put(QStringLiteral("/delivery-profiles/me"), RequestBody{body});
    co_await std::move(request);
    sent = true;
  } catch (const std::exception& error) {
    qDebug() << "location send failed:" << error.what();
  } catch (...) {
  }
  // A stop() while the send was in flight began a new generation: nothing is written back.
  if (!self || generation != m_generation) co_return;
  if (sent) {
    m_lastSentLatitude = position.latitude;
    m_lastSentLongitude = position.longitude;
    m_lastSentAt = now;
  }
  m_sending = false;
}

}  // namespace kivo
