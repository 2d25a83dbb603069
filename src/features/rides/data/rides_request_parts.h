#pragma once

// The pieces every rides endpoint is built from: the optional keys of a body or a query by the
// repository's three rules (when given, when non-empty, trimmed), the ride paths and the reply
// object the reply-map operations require.

#include "core/network/http_response.h"
#include "core/network/path_segment.h"
#include "core/network/query_params.h"
#include "core/utils/json.h"
#include "core/utils/json_read.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace kivo::rides_request {

inline Json text(const QString& value) { return Json(value.toStdString()); }

// When given.
inline void addGiven(Json& body, const char* key, const std::optional<QString>& value) {
  if (value) body[key] = text(*value);
}
inline void addGiven(Json& body, const char* key, const std::optional<double>& value) {
  if (value) body[key] = *value;
}
// When non-empty: sent untrimmed.
inline void addNonEmpty(Json& body, const char* key, const std::optional<QString>& value) {
  if (value && !value->isEmpty()) body[key] = text(*value);
}
// Trimmed: left out when nothing remains.
inline void addTrimmed(Json& body, const char* key, const std::optional<QString>& value) {
  if (!value) return;
  const QString trimmed = value->trimmed();
  if (!trimmed.isEmpty()) body[key] = text(trimmed);
}
inline void addNonEmpty(QueryParams& query, const char* key, const std::optional<QString>& value) {
  if (value && !value->isEmpty()) query.add(QString::fromLatin1(key), *value);
}
inline void addTrimmed(QueryParams& query, const char* key, const QString& value) {
  const QString trimmed = value.trimmed();
  if (!trimmed.isEmpty()) query.add(QString::fromLatin1(key), trimmed);
}

// prefix + "/" + the id in decimal + suffix ("/customer/rides" + "/42" + "/cancel").
inline QString idPath(const char* prefix, std::int64_t id, const char* suffix = "") {
  return QString::fromLatin1(prefix) + QLatin1Char('/') + pathSegment(qint64(id)) + QString::fromLatin1(suffix);
}

// The reply body as the object a reply-map operation hands over; any other body fails.
inline Json replyObject(const HttpResponse& response, const char* operation) {
  if (!response.data.is_object()) {
    throw json::JsonReadError(std::string("the reply of ") + operation + " is not an object");
  }
  return response.data;
}

}  // namespace kivo::rides_request
