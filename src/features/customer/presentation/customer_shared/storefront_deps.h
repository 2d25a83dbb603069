#pragma once

#include <QString>

#include <functional>

namespace kivo {

class KivoHttpClient;
class TimeSource;

// What the storefront's product tiles and screens reach beyond their own data.
struct StorefrontDeps {
  KivoHttpClient* http = nullptr;
  std::function<bool()> signedIn;  // a customer is signed in
  QString apiBase;                 // the runtime configuration's apiBaseUrl, for pictures
  TimeSource* time = nullptr;      // timers and snack bars (none: the system clock)
};

}  // namespace kivo
