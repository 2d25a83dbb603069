#pragma once

#include <QDateTime>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace kivo {

// One fix of the device's position. An unknown heading is negative or not a number.
struct GeoPosition {
  double latitude = 0;
  double longitude = 0;
  std::optional<double> accuracy;  // metres
  double heading = std::numeric_limits<double>::quiet_NaN();
  QDateTime timestamp;
  bool operator==(const GeoPosition&) const = default;
};

enum class LocationPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

// How precise a position is wanted; a coarse one comes sooner.
enum class LocationAccuracy { low, high };

// A running position stream; destroying it ends the subscription.
class PositionSubscription {
public:
  virtual ~PositionSubscription() = default;
};

// The device's position as the geolocation plugin of the host reports it.
class Geolocation {
public:
  virtual ~Geolocation() = default;

  // Whether the device's location service is on. The host plugin says so exactly when the system
  // offers a position source; a host that does not know the question counts as on (the
  // permission check that follows then decides).
  virtual QCoro::Task<bool> isLocationServiceEnabled();
  virtual QCoro::Task<LocationPermission> checkPermission() = 0;
  virtual QCoro::Task<LocationPermission> requestPermission() = 0;
  // Throws PlatformException when no position is had within the limit.
  virtual QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds timeLimit) = 0;
  // The same with the wanted accuracy; getCurrentPosition() asks for a high one.
  virtual QCoro::Task<GeoPosition> currentPosition(LocationAccuracy accuracy, std::chrono::milliseconds timeLimit);
  virtual QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() = 0;
  // Positions as the device moves at least `distanceFilterMeters`; errors go to `onError` and the
  // stream stays open.
  virtual std::unique_ptr<PositionSubscription> positionStream(double distanceFilterMeters,
                                                               std::function<void(const GeoPosition&)> onPosition,
                                                               std::function<void(const QString&)> onError) = 0;

  // Metres between two points by the haversine formula on a sphere of radius 6,378,137 m.
  static double distanceBetween(double lat1, double lng1, double lat2, double lng2);

  // The application's geolocation: the host plugin's channels unless a test installs another.
  static Geolocation& instance();
  static void setInstance(Geolocation* geolocation);
};

// Channel names and methods of the host's geolocation plugin.
namespace geolocation_channel {
inline constexpr const char* kMethods = "kivo/geolocation";
inline constexpr const char* kPositions = "kivo/geolocation/positions";
}  // namespace geolocation_channel

}  // namespace kivo
