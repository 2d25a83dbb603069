#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The reading rules of the point-of-sale records kept on the device (orders, products, history,
// month summaries, customers, expenses). Numbers use the seller decimal reader and the office
// integer reader (reals truncated), so a record reads the same wherever it is stored.
namespace kivo::pos_json {

// The seller decimal reader ("NaN" and "Infinity" count; what does not parse gives 0).
double asDouble(const Json& value);
// The office integer reader: a real truncated toward zero (7.9 gives 7), a text read as a whole
// number ("2.5" and "x7" give 0).
std::int64_t asInt(const Json& value);

// The text form of the value under `key`, not trimmed; `fallback` when it is absent or null.
QString text(const Json& object, std::string_view key, const QString& fallback = {});
// asDouble of the value under `key`; 0 when absent.
double decimal(const Json& object, std::string_view key);
// asInt of the value under `key`; 0 when absent.
std::int64_t integer(const Json& object, std::string_view key);
// None when the key is absent or null, else asInt of it ("x7" gives 0).
std::optional<std::int64_t> optionalInteger(const Json& object, std::string_view key);
// A text or none when absent or null; any other kind throws json::JsonReadError, which fails the
// whole snapshot, message or backup holding the record.
std::optional<QString> strictOptionalText(const Json& object, std::string_view key);

// The object elements of the array under `key`, each read by T::fromJson, in order; other
// elements are skipped and a value that is not an array gives none.
template <typename T>
std::vector<T> objectList(const Json& object, std::string_view key) {
  std::vector<T> records;
  if (!object.is_object()) return records;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return records;
  for (const Json& element : *found) {
    if (element.is_object()) records.push_back(T::fromJson(element));
  }
  return records;
}

// Each record's toJson in a JSON array.
template <typename T>
Json arrayOf(const std::vector<T>& records) {
  Json array = Json::array();
  for (const T& record : records) array.push_back(record.toJson());
  return array;
}

// The ISO-8601 form of a time: "2025-03-07T14:05:09.120" for a local time (no offset), the same
// with "Z" for a UTC time; a time with another offset is written in UTC.
QString isoText(const QDateTime& time);
// Reads what isoText writes and what the service sends (six fraction digits, "Z", offsets);
// none for a text that is not an ISO-8601 date-time.
std::optional<QDateTime> parseIso(const QString& text);
// The date-time reading of the snapshot: none for null, a blank or an unparsable text; any other
// value is read from its text form, trimmed.
std::optional<QDateTime> parseDateTimeValue(const Json& value);
// The calendar key of a time as it is held (a UTC time by its UTC date): "YYYY-MM" or
// "YYYY-MM-DD", the year in four digits.
QString monthKey(const QDateTime& time);
QString dayKey(const QDateTime& time);

// A JSON text for a QString, or null for none.
Json textOrNull(const std::optional<QString>& text);

}  // namespace kivo::pos_json
