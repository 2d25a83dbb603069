#pragma once

#include "core/network/http_headers.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace kivo {

// A reply of the service. `data` is the body read leniently: the parsed JSON when the body is
// JSON, the body as a JSON string when it is text of another kind, null when empty.
struct HttpResponse {
  int statusCode = 0;
  HttpHeaders headers;
  QByteArray body;
  Json data;
  QUrl url;  // the address that answered, after redirects
};

// `data` for a body as described above.
Json readResponseData(const QByteArray& body, const QByteArray& contentType);
// The same for a successful reply, where a body meant as JSON must be JSON: labelled as JSON, or
// unlabelled and opening an object or an array. None when such a body does not parse, and for an
// HTML page (a proxy's or a portal's, never the service's answer).
std::optional<Json> readJsonReplyData(const QByteArray& body, const QByteArray& contentType);

}  // namespace kivo
