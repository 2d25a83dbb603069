#pragma once

#include <QString>

namespace kivo {

// One dynamic value as one percent-encoded path segment: "/" "?" "#" "%" and blanks inside an id
// or a slug can never add segments or start a query. Build paths as
// "/orders/" + pathSegment(id) + "/items".
// "." and ".." cannot stay data in any encoding: "%2E" means "." to QUrl (which decodes it), to
// the HTTP layer (which removes dot segments before sending) and to the service alike, so the
// request would reach the folder or its parent. They are refused with std::invalid_argument
// before any request is made.
QString pathSegment(const QString& value);
QString pathSegment(qint64 value);

}  // namespace kivo
