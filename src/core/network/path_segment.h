#pragma once

#include <QString>

namespace kivo {

// One dynamic value as one percent-encoded path segment: "/" "?" "#" "%" and blanks inside an id
// or a slug can never add segments or start a query. Build paths as
// "/orders/" + pathSegment(id) + "/items".
QString pathSegment(const QString& value);
QString pathSegment(qint64 value);

}  // namespace kivo
