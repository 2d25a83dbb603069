#pragma once

#include "core/platform/geolocation.h"
#include "support/test_gate.h"

#include <chrono>
#include <optional>
#include <stdexcept>

namespace kivo::test {

// A device position that a test scripts: whether the service is on, the permission answers and
// the fix (none: the position request fails). Records what was asked.
class ScriptedGeolocation final : public Geolocation {
public:
  bool serviceEnabled = true;
  LocationPermission check = LocationPermission::whileInUse;
  LocationPermission request = LocationPermission::whileInUse;
  std::optional<GeoPosition> position;
  bool permissionQueryFails = false;  // the permission check throws, as a broken host plugin would
  // When set, the position request answers only once the gate opens (a device that takes its time
  // limit to find no fix).
  TestGate* answerGate = nullptr;
  int permissionRequests = 0;
  int positionRequests = 0;
  std::optional<LocationAccuracy> lastAccuracy;
  std::chrono::milliseconds lastTimeLimit{0};

  QCoro::Task<bool> isLocationServiceEnabled() override { co_return serviceEnabled; }
  QCoro::Task<LocationPermission> checkPermission() override {
    if (permissionQueryFails) throw std::runtime_error("Exception: no permission service");
    co_return check;
  }
  QCoro::Task<LocationPermission> requestPermission() override {
    ++permissionRequests;
    co_return request;
  }
  QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds timeLimit) override {
    return currentPosition(LocationAccuracy::high, timeLimit);
  }
  QCoro::Task<GeoPosition> currentPosition(LocationAccuracy accuracy, std::chrono::milliseconds timeLimit) override {
    ++positionRequests;
    lastAccuracy = accuracy;
    lastTimeLimit = timeLimit;
    if (answerGate) co_await answerGate->wait();
    if (!position) throw std::runtime_error("Exception: no position");
    co_return *position;
  }
  QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override { co_return position; }
  std::unique_ptr<PositionSubscription> positionStream(double, std::function<void(const GeoPosition&)>,
                                                       std::function<void(const QString&)>) override {
    return nullptr;
  }
};

}  // namespace kivo::test
