#pragma once

// Shared pieces of the administration's operations: store paths, the ratings body and optional
// values in bodies. Internal to data/admin.

#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kivo {

// The store's digits: every ASCII digit of the id, leading zeros kept ("ST-0042" -> "0042"), or the
// id unchanged when it holds none. Unlike cleanOrderId, a digitless id is not trimmed.
inline QString storeDigits(const QString& id) {
  const bool hasDigit = std::any_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return hasDigit ? cleanOrderId(id) : id;
}

// "/admin/stores/" and the id as one segment, then `suffix`.
inline QString adminStorePath(const QString& storeId, const char* suffix = "") {
  return QStringLiteral("/admin/stores/") + seller_portal::idSegment(storeId) + QLatin1String(suffix);
}

// {"count", "average_rating"}, then "comment" trimmed only when it is not blank.
inline Json adminRatingsBody(std::int64_t count, double averageRating, const QString& comment) {
  Json body = Json::object();
  body["count"] = count;
  body["average_rating"] = averageRating;
  seller_portal::putTrimmed(body, "comment", comment);
  return body;
}

// The value, or JSON null when there is none.
template <typename T>
Json valueOrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Sets the value as given, when there is one.
template <typename T>
void putGiven(Json& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

inline void putGiven(Json& body, const char* key, const std::optional<QString>& text) {
  if (text) body[key] = seller_portal::utf8(*text);
}

}  // namespace kivo
