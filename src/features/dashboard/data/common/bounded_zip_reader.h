#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// How much of an archive is read at most: a crafted archive that holds too many entries or
// inflates beyond these is refused before it can exhaust memory.
struct BoundedZipLimits {
  int maxEntries = 10'000;
  qint64 maxEntryBytes = 64LL * 1024 * 1024;
  qint64 maxTotalBytes = 256LL * 1024 * 1024;
  // Where this answers a size for an entry's path, the entry is read only up to it: one that
  // declares or inflates more is left out unread (`skipped`) rather than refused, and counts
  // toward no total. A cap of 0 leaves out every entry that holds anything.
  std::function<std::optional<qint64>(const QString& path)> entryCap{};
};

// One entry of an archive: its path as stored, whether it is a file (not a folder), and its
// inflated content (empty for a folder and for an entry left out above its cap).
struct BoundedZipEntry {
  QString path;
  bool isFile = true;
  QByteArray content;
  bool skipped = false;  // larger than its cap: not read
};

// Every entry of the zip archive `bytes`, in archive order. What inflates is counted, whatever
// the entry headers claim. Throws FormatError when the bytes are no archive, an entry cannot be
// read or inflated, or a limit is passed ("... is too large ...", "... holds too many entries.").
std::vector<BoundedZipEntry> readBoundedZip(const QByteArray& bytes, const BoundedZipLimits& limits);

}  // namespace kivo
