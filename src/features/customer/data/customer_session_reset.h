#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

class AuthController;

// Empties the customer's cart counts, active room and favourites whenever the signed-in user's
// id changes or nobody is signed in any more, so the next customer never sees (or adds to) the
// previous one's badges, hearts and room. The refresh counters and the favourites signal stay.
class CustomerSessionReset : public QObject {
  Q_OBJECT
public:
  // Watches `auth` from now on; the user signed in at this moment is the starting point.
  explicit CustomerSessionReset(AuthController& auth, QObject* parent = nullptr);

  // The reset itself.
  static void clearCustomerStores();

private:
  void onSessionChanged();

  AuthController& m_auth;
  std::optional<QString> m_userId;
};

}  // namespace kivo
