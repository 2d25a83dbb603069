#pragma once

#include "core/platform/geolocation.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kivo::test {

// A device whose positions a test (or a screenshot tour) sends by hand: the service and permission
// answers, the start-up fixes, and a stream that moves() feeds while it is subscribed.
class StreamingGeolocation final : public Geolocation {
public:
  bool serviceEnabled = true;
  LocationPermission check = LocationPermission::whileInUse;
  LocationPermission request = LocationPermission::whileInUse;
  std::optional<GeoPosition> lastKnown;
  std::optional<GeoPosition> current;  // none: the start-up fix fails
  bool streamFails = false;            // subscribing throws, as a broken host plugin would
  int subscriptions = 0;
  double lastDistanceFilter = -1;

  // Sends a position to the running stream; false when nothing listens.
  bool move(double latitude, double longitude, double heading = -1) {
    if (!m_listener || !*m_listener) return false;
    GeoPosition position;
    position.latitude = latitude;
    position.longitude = longitude;
    position.heading = heading;
    (*m_listener)(position);
    return true;
  }
  bool isStreaming() const { return m_listener && *m_listener; }

  QCoro::Task<bool> isLocationServiceEnabled() override { co_return serviceEnabled; }
  QCoro::Task<LocationPermission> checkPermission() override { co_return check; }
  QCoro::Task<LocationPermission> requestPermission() override { co_return request; }
  QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds) override {
    if (!current) throw std::runtime_error("no fix");
    co_return *current;
  }
  QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override { co_return lastKnown; }
  std::unique_ptr<PositionSubscription> positionStream(double distanceFilterMeters,
                                                       std::function<void(const GeoPosition&)> onPosition,
                                                       std::function<void(const QString&)>) override {
    if (streamFails) throw std::runtime_error("no position stream");
    ++subscriptions;
    lastDistanceFilter = distanceFilterMeters;
    m_listener = std::make_shared<std::function<void(const GeoPosition&)>>(std::move(onPosition));
    return std::make_unique<Subscription>(m_listener);
  }

private:
  // Ends its own listener only: a newer subscription keeps the stream.
  class Subscription final : public PositionSubscription {
  public:
    explicit Subscription(std::shared_ptr<std::function<void(const GeoPosition&)>> listener) : m_listener(std::move(listener)) {}
    ~Subscription() override {
      if (m_listener) *m_listener = nullptr;
    }

  private:
    std::shared_ptr<std::function<void(const GeoPosition&)>> m_listener;
  };

  std::shared_ptr<std::function<void(const GeoPosition&)>> m_listener;
};

}  // namespace kivo::test
