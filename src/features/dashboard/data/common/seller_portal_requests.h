#pragma once

// Shared pieces of the seller portal operations, which the delivery and office repositories use
// too: how replies are read and how optional inputs go into queries and bodies. Internal to the
// data folders.

#include "core/network/paging.h"
#include "core/network/path_segment.h"
#include "core/network/query_params.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::seller_portal {

inline std::string utf8(const QString& text) { return text.toStdString(); }

// An id as one encoded path segment (pathSegment() refuses "." and ".."). An empty id is refused
// too, before any request: an empty segment names the collection, so a PUT or DELETE would reach
// another resource.
inline QString idSegment(const QString& id) {
  if (id.isEmpty()) throw std::invalid_argument("An empty id does not name one resource.");
  return pathSegment(id);
}

inline Json textArray(const QStringList& texts) {
  Json array = Json::array();
  for (const QString& text : texts) array.push_back(utf8(text));
  return array;
}

// The records of `listKey` with the reply's paging block.
template <typename T>
PagedResponse<std::vector<T>> pageOf(const Json& data, std::string_view listKey) {
  const Json& body = seller_json::asMap(data);
  return PagedResponse<std::vector<T>>{seller_json::recordList<T>(body, listKey),
                                       ApiPagination::fromJson(seller_json::asMap(seller_json::at(body, "pagination")))};
}

// The records of `listKey` of the reply.
template <typename T>
std::vector<T> listOf(const Json& data, std::string_view listKey) {
  return seller_json::recordList<T>(seller_json::asMap(data), listKey);
}

// Adds `value` trimmed, unless nothing is left after trimming.
inline void addTrimmed(QueryParams& query, const QString& key, const std::optional<QString>& value) {
  if (!value) return;
  if (const QString trimmed = value->trimmed(); !trimmed.isEmpty()) query.add(key, trimmed);
}

// Sets `value` trimmed, unless nothing is left after trimming.
inline void putTrimmed(Json& body, const char* key, const std::optional<QString>& value) {
  if (!value) return;
  if (const QString trimmed = value->trimmed(); !trimmed.isEmpty()) body[key] = utf8(trimmed);
}

}  // namespace kivo::seller_portal
