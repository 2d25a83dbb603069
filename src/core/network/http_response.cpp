#include "core/network/http_response.h"

namespace kivo {

Json readResponseData(const QByteArray& body, const QByteArray& contentType) {
  if (body.isEmpty()) return nullptr;
  const QByteArray type = contentType.toLower();
  // An unlabelled body is tried as JSON too: some endpoints answer without a content type.
  if (type.isEmpty() || type.contains("json")) {
    Json parsed = json::parseBoundedOrDiscarded(body.constBegin(), body.constEnd());
    if (!parsed.is_discarded()) return parsed;
  }
  return Json(body.toStdString());
}

std::optional<Json> readJsonReplyData(const QByteArray& body, const QByteArray& contentType) {
  const QByteArray type = contentType.toLower();
  const QByteArray opening = body.trimmed().left(1);
  // The service answers a success with JSON or with a file's bytes, never with a page: a page is a
  // proxy's or a captive portal's, standing where the reply should be.
  if (type.contains("text/html")) return std::nullopt;
  const bool meantAsJson = type.contains("json") || (type.isEmpty() && (opening == "{" || opening == "["));
  if (!meantAsJson || body.trimmed().isEmpty()) return readResponseData(body, contentType);
  Json parsed = json::parseBoundedOrDiscarded(body.constBegin(), body.constEnd());
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace kivo
