#pragma once

#include "host/plugins/host_plugins.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QGeoPositionInfoSource;
class QGeoPositionInfo;

namespace kivo::host {

// The device's position for the application: permission, current and last known position, and a
// stream of positions, from the system's positioning service. Where the system has no position
// source the permission reads as denied (for good once asked), and position requests fail.
class GeolocationPlugin final : public QObject, public HostPlugin {
  Q_OBJECT
public:
  explicit GeolocationPlugin(engine::PluginRegistrar* registrar);
  ~GeolocationPlugin() override;
  const char* name() const override { return "GeolocationPlugin"; }

private:
  QGeoPositionInfoSource* source();
  void handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
  void onPosition(const QGeoPositionInfo& info);
  void onSourceError();

  std::unique_ptr<engine::MethodChannel> m_methods;
  std::unique_ptr<engine::EventChannel> m_positions;
  QPointer<QGeoPositionInfoSource> m_source;
  bool m_sourceLooked = false;
  std::vector<std::unique_ptr<engine::MethodResult>> m_pendingCurrent;
  std::shared_ptr<engine::EventSink> m_sink;
  double m_distanceFilter = 0;
  bool m_hasLastSent = false;
  double m_lastLat = 0, m_lastLng = 0;
};

}  // namespace kivo::host
