#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// One notification of the signed-in user as the service lists it. An immutable value.
struct AppNotification {
  QString id{};
  QString title{};
  QString message{};
  std::optional<QString> url{};  // not trimmed; none when missing or empty
  QString type{};
  std::optional<QString> imageUrl{};  // trimmed; none when blank
  std::optional<QString> readAt{};
  std::optional<QString> createdAt{};
  // The item's data object; when a meta map was decoded it sits here under "meta".
  Json data = Json::object();

  // True when readAt is present and not empty.
  bool isRead() const;
  // The map under "meta" in data, or an empty object.
  Json meta() const;
  // A copy with readAt replaced.
  AppNotification copyWith(std::optional<QString> newReadAt) const;

  // Reads one list item leniently; a non-object gives empty texts and no optional values.
  static AppNotification fromJson(const Json& json);

  bool operator==(const AppNotification&) const = default;
};

// Two notifications with the same key stand for the same event (order, ticket, product, store,
// offer, group, same content, else the notification id).
QString notificationIdentityKey(const AppNotification& notification);

}  // namespace kivo
