#pragma once

#include <QString>

namespace kivo {

// The public base for stored media: the API base trimmed, without one trailing "/" and then
// without a trailing "/api" (an API base ending in "/api" or "/api/" gives the bare origin).
QString publicBaseUrl(const QString& apiBase);

// An image or file address as the service stores it (storage paths, API-host and local
// development addresses, remote-media proxy links, stock-photo links) made loadable by the image
// views. `apiBase` is the runtime configuration's apiBaseUrl. A blank input gives ""; every other
// result is an absolute address when the API base is one. Never fails.
QString resolvePublicImageUrl(const QString& raw, const QString& apiBase);

}  // namespace kivo
