#pragma once

// Reading steps of the customer models (cart, orders, profile, wallet, support): integers
// rounded, texts in their text form, optional values none when the key is missing or null.

#include "core/utils/json.h"
#include "core/utils/json_read.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace kivo::customer {

inline const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The object itself, or an empty object for any other value.
inline const Json& objectOr(const Json& value) { return value.is_object() ? value : emptyObject(); }

// The object under `key`, or an empty object when it holds none.
inline const Json& objectAt(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  return value ? objectOr(*value) : emptyObject();
}

// The first present key of `keys` (the later ones are aliases, read only when it is missing).
inline const Json* first(const Json& json, std::initializer_list<std::string_view> keys) { return json::findAny(json, keys); }

inline QString text(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json* value = first(json, keys);
  return value ? json::toText(*value) : QString();
}

inline QString textOr(const Json& json, std::string_view key, const QString& fallback) {
  const Json* value = json::find(json, key);
  return value ? json::toText(*value) : fallback;
}

inline std::optional<QString> optionalText(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json* value = first(json, keys);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

// An optional text that is none when missing, null or empty (not trimmed).
inline std::optional<QString> nonEmptyText(const Json& json, std::string_view key) {
  std::optional<QString> value = optionalText(json, {key});
  if (value && value->isEmpty()) return std::nullopt;
  return value;
}

inline std::int64_t integer(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json* value = first(json, keys);
  return value ? json::toIntLenient(*value) : 0;
}

inline std::optional<std::int64_t> optionalInteger(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  return value ? json::toOptionalIntLenient(*value) : std::nullopt;
}

inline double real(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json* value = first(json, keys);
  return value ? json::toDoubleLenient(*value) : 0.0;
}

inline std::optional<double> optionalReal(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  if (!value) return std::nullopt;
  return json::toDoubleLenient(*value);
}

// Every entry of a list, a non-object entry read as an empty object; anything else gives none.
template <typename T, typename Read>
std::vector<T> listOf(const Json& json, std::string_view key, Read&& read) {
  std::vector<T> out;
  const Json* list = json::find(json, key);
  if (!list || !list->is_array()) return out;
  out.reserve(list->size());
  for (const Json& entry : *list) out.push_back(read(objectOr(entry)));
  return out;
}

// The object entries of a list (others skipped); a missing or null key gives none, and any
// other kind throws json::JsonReadError.
template <typename T, typename Read>
std::vector<T> strictListOfObjects(const Json& json, std::string_view key, Read&& read) {
  std::vector<T> out;
  const Json* list = json::readStrictArray(json, key);
  if (!list) return out;
  for (const Json& entry : *list) {
    if (entry.is_object()) out.push_back(read(entry));
  }
  return out;
}

}  // namespace kivo::customer
