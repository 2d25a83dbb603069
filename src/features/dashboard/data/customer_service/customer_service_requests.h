#pragma once

// Shared pieces of the customer-service operations: their paths and how records come out of a
// reply. Internal to this folder.

#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <QString>

#include <string_view>

namespace kivo::customer_service_requests {

// "/customer-service/" + collection + "/" + the id as one segment, then "/" + action when given.
inline QString itemPath(const char* collection, const QString& id, const char* action = nullptr) {
  QString path = QStringLiteral("/customer-service/") + QLatin1String(collection) + QLatin1Char('/') + seller_portal::idSegment(id);
  if (action) path += QLatin1Char('/') + QLatin1String(action);
  return path;
}

// The record under `key` of the reply, read from {} when the reply or the key holds no object.
template <typename T>
T recordUnder(const Json& data, std::string_view key) {
  return T::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(data), key)));
}

// The text trimmed, or JSON null when it is absent or blank.
inline Json trimmedOrNull(const std::optional<QString>& text) {
  if (!text) return Json();
  const QString trimmed = text->trimmed();
  return trimmed.isEmpty() ? Json() : Json(seller_portal::utf8(trimmed));
}

}  // namespace kivo::customer_service_requests
