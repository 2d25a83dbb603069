#pragma once

#include <qcoro/qcorotask.h>

namespace kivo {

// Firebase Authentication of the host, reached over the "kivo/firebase_auth" channel. Phone
// sign-in runs on the service's own endpoints; this only signs out of Firebase at logout.
class FirebasePhoneAuthService {
public:
  static FirebasePhoneAuthService& instance();

  // Asks the host to sign out; every failure (no engine, no plugin, an error answer) is ignored.
  QCoro::Task<void> signOut();

private:
  FirebasePhoneAuthService() = default;
};

}  // namespace kivo
