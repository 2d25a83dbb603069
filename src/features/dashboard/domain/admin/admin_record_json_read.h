#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

// Readers of the administration's records (stores, products, partner accounts, people, regions
// and messages), beside the shared ones of admin_json_read.h. Lenient, except strictObjectOrEmpty.
namespace kivo::admin_json {

// The text form of every element of a list, in order, neither trimmed nor filtered; a null
// element gives "null" (a document list shows what was sent). Any other value gives none.
QStringList textFormsKeepingNull(const Json& value);

// The "default on" switch: false only for the boolean false under `key`; a missing or null key,
// or any other value ("false", 0), gives true.
bool flagDefaultOn(const Json& object, std::string_view key);

// The value of a JSON boolean; none for a missing key or any other kind ("yes", 1).
std::optional<bool> optionalBoolean(const Json& object, std::string_view key);

// Strict number with a default: a JSON number as a real, `fallback` when the key is missing or
// null; any other kind ("150") throws json::JsonReadError, which refuses the whole reply.
double strictNumberOr(const Json& object, std::string_view key, double fallback);

// Optional numbers that are none only for a missing or null key; any other value goes through
// asInt or asDouble, so an unreadable text reads 0, not none.
std::optional<std::int64_t> presentInt(const Json& object, std::string_view key);
std::optional<double> presentReal(const Json& object, std::string_view key);

// A whole integer: a JSON integer as it is (one beyond 64 bits reads 0); any other value by its
// text form (null as "") read as integer text, else 0. So a real never counts: 7.0 gives 0, "7" 7.
std::int64_t wholeInteger(const Json& value);

// The object under `key`, or an empty object when the key is missing or null; any other kind (a
// list, a text, a number) throws json::JsonReadError, which refuses the whole reply.
const Json& strictObjectOrEmpty(const Json& object, std::string_view key);

}  // namespace kivo::admin_json
