#pragma once

#include "core/notifications/local_notification_service.h"

#include <QString>

#include <optional>

namespace kivo {

// One balloon as the notification area is asked to show it.
struct NotificationAreaBalloon {
  QString title{};               // at most NotificationAreaBalloons::kTitleUnits UTF-16 units
  QString text{};                // at most kTextUnits, never empty: an empty text withdraws the balloon
  bool sound = true;             // the system's notification sound
  bool evenInQuietTime = false;  // shown while the user's quiet time holds balloons back

  bool operator==(const NotificationAreaBalloon&) const = default;
};

// The decisions of desktop notifications shown as balloons of the program's one notification-area
// icon. The icon holds one balloon at a time and its click names no balloon, so the newest
// balloon takes the place of any other, whatever its id, and a click is the newest balloon's.
class NotificationAreaBalloons {
public:
  // The area's text fields hold 64 and 256 UTF-16 units with their terminators.
  static constexpr int kTitleUnits = 63;
  static constexpr int kTextUnits = 255;

  // The balloon to put up for a notification; it replaces the balloon up, of this id or another.
  NotificationAreaBalloon show(int id, const QString& title, const QString& body, const QString& payload,
                               const LocalToastDetails& details);
  // True when the balloon up is the one of `id`: it is forgotten and has to be withdrawn. The
  // balloon of a later notification stays.
  bool cancel(int id);
  // The payload of the balloon up, on its click. The click closes it: a second click hands back none.
  std::optional<QString> click();

private:
  struct Shown {
    int id = 0;
    QString payload{};
  };
  std::optional<Shown> m_up;
};

}  // namespace kivo
