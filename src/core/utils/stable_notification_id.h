#pragma once

#include <QString>

namespace kivo {

// A notification's stable toast id: 31-bit FNV-1a over the UTF-16 units of its identity key
// (offset 2166136261, prime 16777619, each step masked to 31 bits), 1001 in place of 0. The same
// key gives the same id in every run, so a second toast of one event replaces the first.
int stableNotificationId(const QString& identityKey);

}  // namespace kivo
