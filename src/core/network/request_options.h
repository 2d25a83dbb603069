#pragma once

#include "core/network/cancel_token.h"
#include "core/network/http_headers.h"
#include "core/network/multipart_form.h"
#include "core/network/query_params.h"
#include "core/utils/json.h"

#include <chrono>
#include <functional>
#include <optional>
#include <variant>

namespace kivo {

// A body given as bytes with its content type (e.g. an image, a form-urlencoded text).
struct RawBody {
  QByteArray data;
  QByteArray contentType;
  bool operator==(const RawBody&) const = default;
};

// No body, a JSON value (sent as application/json), raw bytes, or a multipart form.
using RequestBody = std::variant<std::monostate, Json, RawBody, MultipartForm>;

// Per-request flags that the CSRF handling and the repeats read.
struct RequestFlags {
  bool skipCsrf = false;         // no CSRF header, never repeated for CSRF (the cookie fetch itself)
  bool withCredentials = false;  // send cookies; the desktop client always does, kept for parity
  bool csrfRetried = false;      // this is already the one repeat after a stale CSRF cookie
  bool timeoutRetried = false;   // this is already the one repeat after a time-out
  bool operator==(const RequestFlags&) const = default;
};

// Called as the reply arrives: bytes received so far and the total (-1 when unknown).
using ProgressCallback = std::function<void(qint64 received, qint64 total)>;

struct RequestOptions {
  QueryParams query;
  HttpHeaders headers;  // the caller's; the client adds its own around them
  RequestBody body;
  RequestFlags flags;
  // Overrides of the client's time-outs for this request.
  std::optional<std::chrono::milliseconds> receiveTimeout;
  std::optional<std::chrono::milliseconds> sendTimeout;
  std::optional<CancelToken> cancelToken;
  ProgressCallback onReceiveProgress;
  // The most a reply may bring (KivoHttpClient::kReplySizeCap when not given).
  std::optional<qint64> maxReplyBytes;
};

}  // namespace kivo
