#include "features/auth/data/firebase_phone_auth_service.h"

#include "core/platform/engine_binding.h"
#include "core/platform/platform_channel.h"

namespace kivo {

FirebasePhoneAuthService& FirebasePhoneAuthService::instance() {
  static FirebasePhoneAuthService service;
  return service;
}

QCoro::Task<void> FirebasePhoneAuthService::signOut() {
  // Without an engine there is no Firebase app to sign out of.
  if (!EngineBinding::messenger()) co_return;
  try {
    co_await invokePlatformMethod("kivo/firebase_auth", "signOut");
  } catch (...) {
  }
}

}  // namespace kivo
