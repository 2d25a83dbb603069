#pragma once

// Reading steps shared by the catalogue models (products, stores, promotions, home content):
// the text forms, strict texts and lists of objects of the service's catalogue replies.

#include "core/utils/json.h"
#include "core/utils/json_read.h"
#include "features/customer/domain/customer_reading.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace kivo::catalog {

// The text form of the first present key; none when none is present (the customer models' own).
using customer::optionalText;

// The text form of the key, "" when absent.
inline QString text(const Json& json, std::string_view key) { return json::readText(json, key); }

// A strict text trimmed, or `fallback` when absent; another kind throws JsonReadError.
inline QString strictTrimmedText(const Json& json, std::string_view key, const QString& fallback) {
  const std::optional<QString> value = json::readStrictString(json, key);
  return value ? value->trimmed() : fallback;
}

// A strict text trimmed (an empty text stays), none when absent; another kind throws.
inline std::optional<QString> strictOptionalTrimmedText(const Json& json, std::string_view key) {
  const std::optional<QString> value = json::readStrictString(json, key);
  if (!value) return std::nullopt;
  return value->trimmed();
}

// A strict boolean, `fallback` when absent; another kind throws.
inline bool strictBool(const Json& json, std::string_view key, bool fallback) {
  return json::readStrictBool(json, key).value_or(fallback);
}

inline double realOf(const Json& json, std::string_view key) { return json::readDoubleLenient(json, key); }

inline std::optional<double> optionalRealOf(const Json* value) {
  return value ? json::toOptionalDoubleLenient(*value) : std::nullopt;
}

inline std::int64_t truncatedIntOf(const Json* value) { return value ? json::toIntTruncating(*value) : 0; }

// The object entries of a list, each read with `read`; anything but a list gives none.
template <typename T, typename Read>
std::vector<T> listOfObjects(const Json* list, Read&& read) {
  std::vector<T> out;
  if (!list || !list->is_array()) return out;
  for (const Json& entry : *list) {
    if (entry.is_object()) out.push_back(read(entry));
  }
  return out;
}

}  // namespace kivo::catalog
