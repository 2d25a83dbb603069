#pragma once

// Header-only on purpose: the router's interface lives in the application shell, which links
// this area, so only the shell (the composition root) instantiates the adapter.

#include "features/auth/domain/auth_state_source.h"
#include "features/auth/presentation/auth_controller.h"

namespace kivo {

// The auth controller as the router reads it: the signed-in user and a changed() per change.
class AuthControllerStateSource final : public AuthStateSource {
public:
  explicit AuthControllerStateSource(AuthController& controller, QObject* parent = nullptr)
      : AuthStateSource(parent), m_controller(controller) {
    connect(&controller, &AuthController::changed, this, &AuthStateSource::changed);
  }

  std::optional<AppUser> currentUser() const override { return m_controller.currentUser(); }

private:
  AuthController& m_controller;
};

}  // namespace kivo
