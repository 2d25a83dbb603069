#pragma once

namespace kivo {

struct RouteState;

// A page that stays on screen when the router replaces its location by another route of the same
// page (RouteDef::sharedPage): it is handed each new location instead of being built again.
class RouteFollower {
public:
  virtual ~RouteFollower() = default;
  virtual void followRoute(const RouteState& state) = 0;
};

}  // namespace kivo
