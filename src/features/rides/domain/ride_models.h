#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

// The two texts a ride card shows for a ride's time.
struct RideDateParts {
  QString date;  // "Mon, 6 Jan" / "الإثنين 6 يناير"
  QString time;  // "3:05 PM" / "3:05 م"
  bool operator==(const RideDateParts&) const = default;
};

// A moment as a ride card shows it, in local time with Western digits.
RideDateParts formatRideDateParts(const QDateTime& moment, bool arabic);
// A service's time value: none for null, a blank text or a text that is no ISO-8601 date and time
// (a "T" or a blank between date and time; without "Z" or an offset it is local time). Other kinds
// are read from their text form.
std::optional<RideDateParts> formatRideDateParts(const Json& value, bool arabic);

}  // namespace kivo
