#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

// How an ISO-8601 moment is written: as the device's wall clock without an offset, or in UTC
// with a trailing "Z".
enum class IsoClock { local, utc };

// "2026-12-14T14:05:00.000" (local) or "2026-12-14T12:05:00.000Z" (UTC): always with
// milliseconds, never with a numeric offset. The one writer of ISO-8601 texts sent to the
// service.
QString formatIsoDateTime(const QDateTime& moment, IsoClock clock);

// Reading one back: parseIsoDateTime (date_forms.h).

}  // namespace kivo
