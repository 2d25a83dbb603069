#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace kivo {

class LocalNotificationService;
class Preferences;

// One push message as a push provider delivers it. This build registers no push provider and no
// background task scheduler: the handler and the poll task below are reached from tests only.
struct PushMessage {
  struct Display {
    QString title, body, androidImageUrl, appleImageUrl;
  };
  std::optional<QString> messageId;
  Json data = Json::object();
  std::optional<Display> display;  // present when the platform shows the message itself
};

// What a push message's loose data says, in the meta every notification carries.
namespace push_messages {

Json metaFromPushData(const Json& data);
Json augmentNotificationMetaFromUrl(const Json& meta, const QString& url);
Json augmentNotificationMetaFromContent(const Json& meta, const QString& body, const QString& url, const QString& title);
QString resolvePushPayload(const Json& meta, const QString& url);
QString withEntityIdIfNeeded(const QString& url, const Json& meta);

struct PushText {
  QString body, payload, title;
};
PushText extractNotificationText(const PushMessage& message);

// The push handler's identity key: order, ticket, product, store, offer, then notification id,
// then the fallback, then "kivo:notification".
QString notificationIdentityKey(const QString& fallback, const Json& meta);
// A new order addressed to a seller (placed, new or created; or pending or placed).
bool isSellerOrderNotification(const Json& meta, const QString& route);
bool isCustomerLiveTrackingNotification(const Json& meta, const QString& route, Preferences& preferences);
// "kivo.active_role", trimmed and lower-cased; "" when none.
QString readSavedActiveRole(Preferences& preferences);

}  // namespace push_messages

// The background poll's lenient integer: a whole number as it is, a real rounded half away from
// zero, decimal text (sign and blanks allowed) or "0x" hexadecimal; anything else 0.
std::int64_t pollAsInt(const Json& value);

// A notification picture for a toast: a plain GET with 4-s steps, status 200 only, at most
// 5,242,880 bytes whether or not the length is declared; relative addresses are public files of
// `apiBase`. None on any failure, for an empty body and for a larger picture.
QCoro::Task<std::optional<QByteArray>> downloadNotificationImageBytes(QString url, QString apiBase);

struct PushHandlingOptions {
  LocalNotificationService* notifications = nullptr;  // LocalNotificationService::instance() when null
  Preferences* preferences = nullptr;                 // the shared store when null
  QString apiBase;                                    // the runtime configuration's when empty
};

// One push message received while the application is not in the foreground: a local
// notification in the user's language (none when its texts are blank), and the shown id kept for
// the background poll.
QCoro::Task<void> pushMessageBackgroundHandler(PushMessage message,
                                               PushHandlingOptions options = PushHandlingOptions());

// The background task "kivo_notifications_poll": the newest unread notification as a local
// notification when the unread count grew past the last announced one. Always reports true.
QCoro::Task<bool> runBackgroundNotificationPoll(QString taskName, PushHandlingOptions options = PushHandlingOptions());

}  // namespace kivo
