#pragma once

#include <QDateTime>
#include <QString>

// ISO-8601 date-times as the service takes them: "2025-01-31T18:00:00.000" for a local time (no
// offset) and "2025-01-31T16:00:00.000Z" for UTC. The fraction always has three digits, since a
// QDateTime holds milliseconds. Years 0 to 9999 take four digits; earlier years are written "-"
// and four digits, later ones "+" and six. An invalid time gives "".
namespace kivo {

// The moment in local time, without an offset.
QString isoLocalDateTime(const QDateTime& moment);
// The moment in UTC, with "Z".
QString isoUtcDateTime(const QDateTime& moment);
// The time as it is held: a local time in the local form, any other (UTC, an offset, a named
// zone) as its UTC instant with "Z", so the moment the service reads is never shifted.
QString isoDateTime(const QDateTime& time);

}  // namespace kivo
