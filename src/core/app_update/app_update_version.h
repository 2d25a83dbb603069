#pragma once

#include <QList>
#include <QString>

namespace kivo {

// The numeric pieces of a version text: split at ".", every non-digit dropped, an empty piece 0.
// A build suffix ("1.1.45+96") is not part of the version and is cut off first.
QList<qint64> versionParts(const QString& version);

// -1, 0 or 1: `a` older than, equal to or newer than `b`; a missing piece counts as 0.
int compareVersions(const QString& a, const QString& b);

}  // namespace kivo
