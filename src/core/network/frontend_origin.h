#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kivo {

// The web front-end's origin for a backend address: its scheme, "://" and its host without a
// leading "api.", never a port. None when the host is empty or is just "api.".
std::optional<QString> guessFrontendOrigin(const QUrl& backendBaseUri);

// The web front-end base for a backend address: the host loses a leading "api." when something
// is left; scheme, port, path and query are kept. Other addresses come back unchanged.
QUrl guessFrontendBaseUri(const QUrl& uri);

}  // namespace kivo
