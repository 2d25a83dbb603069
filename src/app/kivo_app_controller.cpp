/*
 * Starts the application's shared services in sequence inside one coroutine and hands them over to
 * a single owner. Later services hold references or raw pointers to earlier ones, so construction
 * runs from settings and configuration through the API client to authentication, and teardown runs
 * the other way. Moving the owning pointers into the finished object leaves the services at the
 * same heap addresses, which keeps those links valid.
 */
#include "app/kivo_app_controller.h"

#include "core/images/image_cache_repair.h"
#include "core/network/kivo_api_client.h"
#include "core/network/kivo_http_client.h"
#include "core/network/map_place_search_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/customer_session_reset.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "features/rides/data/egypt_zones_catalog.h"

#include <QLocale>

namespace kivo {

using namespace std::chrono_literals;

// The service pointers stay null here, so callers must check what the accessors return.
KivoAppController::KivoAppController(RuntimeConfig runtimeConfig) : m_runtimeConfig(std::move(runtimeConfig)) {}

KivoAppController::KivoAppController(std::unique_ptr<KivoSettingsController> settings, RuntimeConfig runtimeConfig,
                                     std::unique_ptr<KivoApiClient> apiClient,
                                     std::unique_ptr<AuthRepository> authRepository,
                                     std::unique_ptr<AuthController> auth,
                                     std::unique_ptr<DeliveryLocationTracker> locationTracker)
    : m_settings(std::move(settings)),
      m_runtimeConfig(std::move(runtimeConfig)),
      m_apiClient(std::move(apiClient)),
      m_authRepository(std::move(authRepository)),
      m_auth(std::move(auth)),
      m_locationTracker(std::move(locationTracker)) {
  // Tests the member because the auth parameter has already been moved from and is null by now.
  if (m_auth) m_customerSessionReset = std::make_unique<CustomerSessionReset>(*m_auth);
}

KivoHttpClient* KivoAppController::httpClient() const { return m_apiClient ? &m_apiClient->httpClient() : nullptr; }

KivoAppController::~KivoAppController() {
  // Users of the HTTP client go before it.
  m_customerSessionReset.reset();
  m_locationTracker.reset();
  // The controller was built on a reference to the repository, so it goes first; the repository's
  // callback in turn holds a raw pointer to the API client, released last.
  m_auth.reset();
  m_authRepository.reset();
  m_apiClient.reset();
}

QCoro::Task<std::shared_ptr<KivoAppController>> KivoAppController::create() {
  co_await clearCorruptImageCacheOnce();

  std::unique_ptr<KivoSettingsController> settings = co_await KivoSettingsController::create();

  // The stored token is in memory before the API client exists, so its first request carries it.
  co_await AuthTokenStore::load();

  RuntimeConfig runtimeConfig = co_await RuntimeConfig::loadFromAssets();

  AccessTokenAccess tokenAccess{&AuthTokenStore::token, &AuthTokenStore::clear};
  std::unique_ptr<KivoApiClient> apiClient =
      co_await KivoApiClient::create(runtimeConfig, *settings, QLocale::system(), tokenAccess);

  // The callback below outlives this coroutine, so it captures the client's own address and not
  // the local unique_ptr, which is emptied at the end.
  KivoApiClient* client = apiClient.get();
  auto repository = std::make_unique<AuthRepository>(
      client->httpClient(), [client]() -> QCoro::Task<void> { return client->clearPersistedSession(); });
  AuthControllerOptions options;
  // Both values must be read before runtimeConfig is moved into the result.
  options.backendBase = runtimeConfig.backendBaseUri();
  options.googleWebClientId = runtimeConfig.googleWebClientId;
  auto auth = std::make_unique<AuthController>(*repository, std::move(options));
  // If this throws, the locals unwind in reverse order, so auth goes before the repository and the
  // repository before the client.
  co_await auth->init();

  auto tracker = std::make_unique<DeliveryLocationTracker>(&client->httpClient(), 5s, 5.0, 25s);

  // The place search finds the offline districts and landmarks too.
  MapPlaceSearchService::instance().setLocalCatalog(EgyptZonesCatalog::placeCatalog());

  // CustomerSessionReset is created inside this call, so it first sees the controller after init()
  // has finished.
  co_return std::make_shared<KivoAppController>(std::move(settings), std::move(runtimeConfig), std::move(apiClient),
                                                std::move(repository), std::move(auth), std::move(tracker));
}

}  // namespace kivo
