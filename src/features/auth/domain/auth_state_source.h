#pragma once

#include "features/auth/domain/app_user.h"

#include <QObject>

#include <optional>

namespace kivo {

// Who is signed in, and a signal when that changes. The auth controller provides it; the router
// re-runs its redirect on every `changed()`.
class AuthStateSource : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  virtual std::optional<AppUser> currentUser() const = 0;

signals:
  void changed();
};

}  // namespace kivo
