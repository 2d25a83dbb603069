/*
 * Answers position requests and feeds a position stream from one shared Qt position source.
 * source() finds it on first need; getCurrentPosition calls wait in m_pendingCurrent, and the
 * stream's listener is held in m_sink. Reports from the source arrive in onPosition or
 * onSourceError, which settle the waiting calls first and then serve the stream.
 */
#include "host/plugins/geolocation_plugin.h"

#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

#include <cmath>

namespace kivo::host {

namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// The accuracy key is left out when the source gives none, while heading is present in each map,
// with -1 for an unknown direction. The timestamp is in milliseconds since the epoch.
EncodableValue positionValue(const QGeoPositionInfo& info) {
  const QGeoCoordinate c = info.coordinate();
  EncodableMap map{{EncodableValue("latitude"), EncodableValue(c.latitude())},
                   {EncodableValue("longitude"), EncodableValue(c.longitude())},
                   {EncodableValue("timestamp"), EncodableValue(int64_t(info.timestamp().toMSecsSinceEpoch()))}};
  if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
    map[EncodableValue("accuracy")] = EncodableValue(info.attribute(QGeoPositionInfo::HorizontalAccuracy));
  }
  map[EncodableValue("heading")] =
      EncodableValue(info.hasAttribute(QGeoPositionInfo::Direction) ? info.attribute(QGeoPositionInfo::Direction) : -1.0);
  return map;
}

int64_t intArgument(const EncodableValue& args, const char* key, int64_t fallback) {
  const EncodableValue* value = args.find(key);
  return value && value->isInteger() ? value->integerValue() : fallback;
}

}  // namespace

GeolocationPlugin::GeolocationPlugin(engine::PluginRegistrar* registrar)
    : m_methods(std::make_unique<engine::MethodChannel>(registrar->messenger(), channels::kGeolocation)),
      m_positions(std::make_unique<engine::EventChannel>(registrar->messenger(), channels::kGeolocationPositions)) {
  m_methods->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    handle(call, std::move(result));
  });
  m_positions->setStreamHandler(engine::StreamHandler{
      [this](const EncodableValue& args, std::shared_ptr<engine::EventSink> sink) -> std::string {
        QGeoPositionInfoSource* s = source();
        if (!s) return "LOCATION_SERVICES_DISABLED";
        const EncodableValue* filter = args.find("distanceFilter");
        // A filter of 0 turns the distance check in onPosition off.
        m_distanceFilter = filter && filter->getIf<double>() ? *filter->getIf<double>() : 0.0;
        // Forgets the point sent to an earlier listener, so the first position of this stream goes
        // out whatever the distance.
        m_hasLastSent = false;
        // The sink is in place before updates start, so a position reported at once is not lost.
        m_sink = std::move(sink);
        s->startUpdates();
        return {};
      },
      [this](const EncodableValue&) {
        m_sink.reset();
        if (m_source && m_pendingCurrent.empty()) m_source->stopUpdates();
      }});
}

GeolocationPlugin::~GeolocationPlugin() {
  m_methods.reset();
  m_positions.reset();
  for (auto& pending : m_pendingCurrent) pending->error("POSITION_UNAVAILABLE", "The host is shutting down");
}

QGeoPositionInfoSource* GeolocationPlugin::source() {
  // Looked up on first use: finding the system's service can take a while.
  if (!m_sourceLooked) {
    // Set whatever the lookup finds: a null result is kept too, and the search is not repeated.
    m_sourceLooked = true;
    // This plugin is the QObject parent and so owns the source; m_source only observes it.
    m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (m_source) {
      m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
      connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &GeolocationPlugin::onPosition);
      connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &GeolocationPlugin::onSourceError);
    }
  }
  return m_source;
}

void GeolocationPlugin::handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method == "isLocationServiceEnabled") {
    // The location service counts as on exactly when the system offers a position source.
    result->success(EncodableValue(source() != nullptr));
  } else if (call.method == "checkPermission") {
    result->success(EncodableValue(source() ? "whileInUse" : "denied"));
  } else if (call.method == "requestPermission") {
    result->success(EncodableValue(source() ? "whileInUse" : "deniedForever"));
  } else if (call.method == "getLastKnownPosition") {
    QGeoPositionInfoSource* s = source();
    // No source and no known position end alike: a default QGeoPositionInfo is invalid, and the
    // caller gets an empty value.
    const QGeoPositionInfo info = s ? s->lastKnownPosition() : QGeoPositionInfo();
    result->success(info.isValid() ? positionValue(info) : EncodableValue());
  } else if (call.method == "getCurrentPosition") {
    QGeoPositionInfoSource* s = source();
    if (!s) {
      result->error("POSITION_UNAVAILABLE", "No position source on this device");
      return;
    }
    // Queued before the request, because the source may report an error from within requestUpdate,
    // and onSourceError can only answer calls already in the list.
    m_pendingCurrent.push_back(std::move(result));
    s->requestUpdate(static_cast<int>(intArgument(call.arguments, "timeLimitMs", 6000)));
  } else {
    result->notImplemented();
  }
}

void GeolocationPlugin::onPosition(const QGeoPositionInfo& info) {
  const EncodableValue value = positionValue(info);
  // One position answers all waiting calls, and the distance filter does not apply to them.
  for (auto& pending : m_pendingCurrent) pending->success(value);
  m_pendingCurrent.clear();
  if (!m_sink) return;
  const QGeoCoordinate c = info.coordinate();
  // The distance is measured in metres from the last position sent, not the last received, so
  // small steps add up. With a filter of 50, a point 30 m away is dropped and one 60 m from the
  // same sent point goes out.
  if (m_hasLastSent && m_distanceFilter > 0 &&
      QGeoCoordinate(m_lastLat, m_lastLng).distanceTo(c) < m_distanceFilter) {
    return;
  }
  m_hasLastSent = true;
  m_lastLat = c.latitude();
  m_lastLng = c.longitude();
  m_sink->success(value);
}

void GeolocationPlugin::onSourceError() {
  const QString reason = m_source && m_source->error() == QGeoPositionInfoSource::UpdateTimeoutError
                             ? QStringLiteral("TIMEOUT")
                             : QStringLiteral("POSITION_UNAVAILABLE");
  for (auto& pending : m_pendingCurrent) pending->error(reason.toStdString(), "No position could be had");
  m_pendingCurrent.clear();
  // m_sink is kept after an error, so later positions are still passed to it.
  if (m_sink) m_sink->error(reason.toStdString(), "The position stream failed");
}

}  // namespace kivo::host
