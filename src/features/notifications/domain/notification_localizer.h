#pragma once

#include "features/notifications/domain/app_notification.h"

#include <QString>

namespace kivo {

class AppLocalizations;

// The words a person reads for one notification: never empty.
struct LocalizedNotificationText {
  QString body;
  QString title;

  bool operator==(const LocalizedNotificationText&) const = default;
};

// The English or Arabic title and body of a notification: some forty kinds of event are told
// apart by the type, entity, action and status in its meta and get fixed wording filled from the
// meta; anything else is read from the service's own English title and message, sentence by
// sentence, and falls back to them unchanged. Pure: no I/O, no state, never fails.
LocalizedNotificationText localizeNotification(const AppNotification& notification,
                                               const AppLocalizations& localizations);

}  // namespace kivo
