/*
 * Inflates a ZIP held in memory entry by entry, under limits the caller sets. Each file entry is
 * checked first by its declared size and then by the bytes that come out. Passing the entry's own
 * cap leaves it out with a marker, while passing a general limit throws and discards everything
 * read so far.
 */
#include "features/dashboard/data/common/bounded_zip_reader.h"

#include "core/errors/format_error.h"

#include <QBuffer>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace kivo {

std::vector<BoundedZipEntry> readBoundedZip(const QByteArray& bytes, const BoundedZipLimits& limits) {
  QBuffer buffer;
  // The archive reads through this buffer, so it is declared first and thereby destroyed last.
  buffer.setData(bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip)) {
    throw FormatError(QStringLiteral("The file is not a zip archive (zip error %1).").arg(zip.getZipError()));
  }
  std::vector<BoundedZipEntry> entries;
  qint64 total = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    // Folders and skipped entries count here too; with the default, the 10,001st entry throws.
    if (int(entries.size()) >= limits.maxEntries) {
      throw FormatError(QStringLiteral("The zip archive holds too many entries."));
    }
    const QString name = zip.getCurrentFileName();
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) {
      throw FormatError(QStringLiteral("The zip entry %1 could not be read (zip error %2).").arg(name).arg(zip.getZipError()));
    }
    if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
      entries.push_back({name, false, QByteArray()});
      continue;
    }
    const std::optional<qint64> cap = limits.entryCap ? limits.entryCap(name) : std::nullopt;
    const auto leaveOut = [&] { entries.push_back({name, true, QByteArray(), true}); };
    // A negative cap is raised to 0 first, since casting it to unsigned would turn it into a huge
    // allowance.
    if (cap && info.uncompressedSize > static_cast<quint64>(std::max<qint64>(*cap, 0))) {
      leaveOut();
      continue;
    }
    if (info.uncompressedSize > static_cast<quint64>(limits.maxEntryBytes)) {
      throw FormatError(QStringLiteral("The zip entry %1 is too large.").arg(name));
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
      throw FormatError(QStringLiteral("The zip entry %1 could not be opened (zip error %2).").arg(name).arg(file.getZipError()));
    }
    QByteArray content;
    bool overCap = false;
    // The size in the header may lie: count what actually inflates.
    while (!file.atEnd()) {
      const QByteArray chunk = file.read(256 * 1024);
      // An empty read ends the loop even when atEnd() stays false, so a failing stream cannot
      // spin; the error check after close() reports it.
      if (chunk.isEmpty()) break;
      content += chunk;
      // The cap is tested before the general limits, so a capped entry that passes both is skipped
      // and does not throw.
      if (cap && content.size() > *cap) {
        overCap = true;
        break;
      }
      if (content.size() > limits.maxEntryBytes || total + content.size() > limits.maxTotalBytes) {
        throw FormatError(QStringLiteral("The zip entry %1 is too large.").arg(name));
      }
    }
    file.close();
    if (overCap) {
      leaveOut();
      continue;
    }
    // This check must follow close(), which is where the checksum of a fully read entry is
    // compared.
    if (file.getZipError() != UNZ_OK) {
      throw FormatError(QStringLiteral("The zip entry %1 could not be inflated (zip error %2).").arg(name).arg(file.getZipError()));
    }
    total += content.size();
    entries.push_back({name, true, std::move(content)});
  }
  // goToNextFile() returns false both at the end and on an error; only the error code tells a
  // complete listing from a broken one.
  if (zip.getZipError() != UNZ_OK) {
    throw FormatError(QStringLiteral("The zip archive could not be read (zip error %1).").arg(zip.getZipError()));
  }
  return entries;
}

}  // namespace kivo
