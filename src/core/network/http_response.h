#pragma once

#include "core/network/http_headers.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QUrl>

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

}  // namespace kivo
