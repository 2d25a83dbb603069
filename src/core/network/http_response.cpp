#include "core/network/http_response.h"

namespace kivo {

Json readResponseData(const QByteArray& body, const QByteArray& contentType) {
  if (body.isEmpty()) return nullptr;
  const QByteArray type = contentType.toLower();
  // An unlabelled body is tried as JSON too: some endpoints answer without a content type.
  if (type.isEmpty() || type.contains("json")) {
    Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) return parsed;
  }
  return Json(body.toStdString());
}

}  // namespace kivo
