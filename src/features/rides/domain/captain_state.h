#pragma once

#include "features/auth/domain/app_user.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// Whether the signed-in user may use the captain screens: one application-wide flag, false at
// start. The router reads it at redirect time; views that show captain entries listen to it.
// A captain by the user record counts, and so does a user whose captain profile on the service
// shows a captain record, "is_captain" true or the status "approved" or "pending"; that answer
// holds for that user until another user is synced or nobody is signed in.
class CaptainState : public QObject {
  Q_OBJECT

public:
  static CaptainState& instance();

  bool isCaptainApproved() const { return m_captainApproved; }
  void setCaptainApproved(bool approved);

  // Settles the flag from the user record alone: false signed out (the settled user forgotten)
  // and for administrators, true for captains; for anyone else false, unless the captain profile
  // already counted for this very user.
  void syncUser(const std::optional<AppUser>& user);
  // Asks the service's captain profile when the user record does not decide, once per user (a
  // check in flight or an already settled user returns the flag as it stands). A failed request
  // returns false and changes nothing, so the next call asks again. An answer that arrives after
  // another user was synced (or nobody is signed in) is dropped.
  QCoro::Task<bool> checkStatus(std::optional<AppUser> user, KivoHttpClient& http);
  // Forgets the settled answer, so the next checkStatus asks the service again (a new captain
  // application was sent); the flag stays as it is.
  void forgetSettledUser();

  static void resetForTests();

signals:
  void captainApprovedChanged(bool approved);

private:
  CaptainState() = default;

  bool m_captainApproved = false;
  std::optional<QString> m_settledUserId;
  std::optional<QString> m_profileCountedUserId;
  bool m_checkInFlight = false;
  // Counts the changes of the synced user, so a profile answer for an earlier one is not applied.
  quint64 m_userEpoch = 0;
  std::optional<QString> m_syncedUserId;
};

}  // namespace kivo
