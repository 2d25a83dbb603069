/*
 * Puts the device's position behind the Geolocation interface by asking the host plugin over one
 * method channel and listening on an event channel for a running stream. Each request awaits
 * invokePlatformMethod, then turns the loosely typed answer into a permission, a position or a
 * flag, so a malformed answer becomes a defined result. A missing position is an exception for a
 * current fix, an empty optional for a last known one and a skipped event in a stream. Callers get
 * the object through instance(), where setInstance() can put another in its place.
 */
#include "core/platform/geolocation.h"

#include "core/platform/engine_binding.h"
#include "core/platform/platform_channel.h"

#include <kivo/engine/event_channel.h>

#include <cmath>

namespace kivo {

namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// The words are matched exactly, case included. A null, another type or an unknown word all end as
// unableToDetermine.
LocationPermission permissionFrom(const EncodableValue& value) {
  const auto* text = value.getIf<std::string>();
  if (!text) return LocationPermission::unableToDetermine;
  if (*text == "denied") return LocationPermission::denied;
  if (*text == "deniedForever") return LocationPermission::deniedForever;
  if (*text == "whileInUse") return LocationPermission::whileInUse;
  if (*text == "always") return LocationPermission::always;
  return LocationPermission::unableToDetermine;
}

// Latitude and longitude are both required, because a default of 0 would pass for a real place.
// The other fields may be missing: accuracy then stays empty, heading is NaN and the timestamp is
// an invalid QDateTime.
std::optional<GeoPosition> positionFrom(const EncodableValue& value) {
  if (!value.getIf<EncodableMap>()) return std::nullopt;
  const auto lat = channelNumber(value, "latitude");
  const auto lng = channelNumber(value, "longitude");
  if (!lat || !lng) return std::nullopt;
  GeoPosition p;
  p.latitude = *lat;
  p.longitude = *lng;
  p.accuracy = channelNumber(value, "accuracy");
  p.heading = channelNumber(value, "heading").value_or(std::numeric_limits<double>::quiet_NaN());
  if (const auto ms = channelNumber(value, "timestamp")) p.timestamp = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*ms));
  return p;
}

class ChannelSubscription final : public PositionSubscription {
public:
  ChannelSubscription(engine::BinaryMessenger* messenger, const EncodableValue& arguments,
                      std::function<void(const GeoPosition&)> onPosition, std::function<void(const QString&)> onError)
      : m_subscription(messenger, geolocation_channel::kPositions, arguments,
                       engine::EventSubscription::Callbacks{
                           [onPosition](const EncodableValue& event) {
                             // An event that holds no position is dropped without calling onError,
                             // and the stream goes on.
                             if (const auto p = positionFrom(event)) onPosition(*p);
                           },
                           [onError](const std::string& code, const std::string& message) {
                             // Code "E1" with message "off" arrives as "E1: off".
                             if (onError) onError(QString::fromStdString(code + ": " + message));
                           },
                           nullptr}) {}

private:
  // Owning the subscription as a member ties the stream's life to this object.
  engine::EventSubscription m_subscription;
};

// Lets the caller hold a non-null handle even when no stream could be started.
class NoSubscription final : public PositionSubscription {};

class ChannelGeolocation final : public Geolocation {
public:
  QCoro::Task<LocationPermission> checkPermission() override {
    const EncodableValue answer = co_await invokePlatformMethod(geolocation_channel::kMethods, "checkPermission");
    co_return permissionFrom(answer);
  }
  QCoro::Task<LocationPermission> requestPermission() override {
    const EncodableValue answer = co_await invokePlatformMethod(geolocation_channel::kMethods, "requestPermission");
    co_return permissionFrom(answer);
  }
  QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds timeLimit) override {
    return currentPosition(LocationAccuracy::high, timeLimit);
  }
  QCoro::Task<GeoPosition> currentPosition(LocationAccuracy accuracy, std::chrono::milliseconds timeLimit) override {
    const EncodableValue args = EncodableMap{{EncodableValue("accuracy"),
                                              EncodableValue(accuracy == LocationAccuracy::low ? "low" : "high")},
                                             {EncodableValue("timeLimitMs"), EncodableValue(int64_t(timeLimit.count()))}};
    const EncodableValue answer = co_await invokePlatformMethod(geolocation_channel::kMethods, "getCurrentPosition", args);
    const auto position = positionFrom(answer);
    // No usable position is an error here, whereas getLastKnownPosition() returns the empty
    // optional.
    if (!position) throw PlatformException(QStringLiteral("POSITION_UNAVAILABLE"), QStringLiteral("No position"));
    co_return *position;
  }
  QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override {
    const EncodableValue answer = co_await invokePlatformMethod(geolocation_channel::kMethods, "getLastKnownPosition");
    co_return positionFrom(answer);
  }
  std::unique_ptr<PositionSubscription> positionStream(double distanceFilterMeters,
                                                       std::function<void(const GeoPosition&)> onPosition,
                                                       std::function<void(const QString&)> onError) override {
    engine::BinaryMessenger* messenger = EngineBinding::messenger();
    if (!messenger) {
      // This error is reported before positionStream() returns, so onError must not count on the
      // caller already having its handle.
      if (onError) onError(QStringLiteral("missing-plugin: no geolocation on this host"));
      return std::make_unique<NoSubscription>();
    }
    const EncodableValue args = EncodableMap{{EncodableValue("accuracy"), EncodableValue("high")},
                                             {EncodableValue("distanceFilter"), EncodableValue(distanceFilterMeters)}};
    return std::make_unique<ChannelSubscription>(messenger, args, std::move(onPosition), std::move(onError));
  }
};

Geolocation* g_override = nullptr;

}  // namespace

QCoro::Task<bool> Geolocation::isLocationServiceEnabled() {
  try {
    const EncodableValue answer = co_await invokePlatformMethod(geolocation_channel::kMethods, "isLocationServiceEnabled");
    if (const bool* on = answer.getIf<bool>()) co_return *on;
    // An answer that is not a boolean counts as on. Failures other than a missing plugin pass
    // through to the awaiting caller.
    co_return true;
  } catch (const MissingPluginException&) {
    co_return true;
  }
}

// Drops the accuracy for implementations that know only one. A subclass whose getCurrentPosition()
// forwards here, as ChannelGeolocation's does, must override this too, or the two would call each
// other without end.
QCoro::Task<GeoPosition> Geolocation::currentPosition(LocationAccuracy, std::chrono::milliseconds timeLimit) {
  return getCurrentPosition(timeLimit);
}

double Geolocation::distanceBetween(double lat1, double lng1, double lat2, double lng2) {
  constexpr double kEarthRadius = 6378137.0;
  constexpr double kDegToRad = M_PI / 180.0;
  const double dLat = (lat2 - lat1) * kDegToRad;
  const double dLng = (lng2 - lng1) * kDegToRad;
  // From (0, 0) to (0, 1), a is about 0.0000762 and the angle 0.01745 radians, which gives about
  // 111,319 m. Longitudes need no wrapping: 179 to -179 differ by 358 degrees, but the squared
  // sine of the half angle equals that of 2 degrees.
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kDegToRad) * std::cos(lat2 * kDegToRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
  return kEarthRadius * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

Geolocation& Geolocation::instance() {
  static ChannelGeolocation channel;
  return g_override ? *g_override : channel;
}

// The pointer is not owned: reset it with nullptr before the installed object is destroyed.
void Geolocation::setInstance(Geolocation* geolocation) { g_override = geolocation; }

}  // namespace kivo
