#pragma once

#include "core/config/runtime_config.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace kivo {

class AuthController;
class AuthRepository;
class CustomerSessionReset;
class DeliveryLocationTracker;
class KivoApiClient;
class KivoHttpClient;
class KivoSettingsController;

// The composition root: built once at start, it owns the application-wide services for the life
// of the process. Repositories are not part of it: screens build them over apiClient().
class KivoAppController {
public:
  // A root of the configuration alone (views and tests that need no services).
  explicit KivoAppController(RuntimeConfig runtimeConfig);
  KivoAppController(std::unique_ptr<KivoSettingsController> settings, RuntimeConfig runtimeConfig,
                    std::unique_ptr<KivoApiClient> apiClient, std::unique_ptr<AuthRepository> authRepository,
                    std::unique_ptr<AuthController> auth, std::unique_ptr<DeliveryLocationTracker> locationTracker);
  ~KivoAppController();
  KivoAppController(const KivoAppController&) = delete;
  KivoAppController& operator=(const KivoAppController&) = delete;

  KivoSettingsController* settings() const { return m_settings.get(); }
  const RuntimeConfig& runtimeConfig() const { return m_runtimeConfig; }
  KivoApiClient* apiClient() const { return m_apiClient.get(); }
  // The API client's HTTP client; none in a root of the configuration alone.
  KivoHttpClient* httpClient() const;
  AuthController* auth() const { return m_auth.get(); }
  DeliveryLocationTracker* locationTracker() const { return m_locationTracker.get(); }

  // Builds the root in its fixed order, each step awaited before the next: image-cache repair,
  // settings, stored token, runtime configuration, API client, auth repository and controller
  // (which restores the session), location tracker. Fails with the first failure of its steps.
  static QCoro::Task<std::shared_ptr<KivoAppController>> create();

private:
  std::unique_ptr<KivoSettingsController> m_settings;
  RuntimeConfig m_runtimeConfig;
  std::unique_ptr<KivoApiClient> m_apiClient;
  std::unique_ptr<AuthRepository> m_authRepository;  // the controller's repository lives as long
  std::unique_ptr<AuthController> m_auth;
  std::unique_ptr<DeliveryLocationTracker> m_locationTracker;
  // Empties the customer stores whenever the signed-in user changes.
  std::unique_ptr<CustomerSessionReset> m_customerSessionReset;
};

using KivoAppControllerFactory = std::function<QCoro::Task<std::shared_ptr<KivoAppController>>()>;

}  // namespace kivo
