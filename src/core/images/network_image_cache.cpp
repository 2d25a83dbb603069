/*
 * Stores the bytes of each address in a file of their own. The file name is derived from the
 * address alone, so lookups need no index and the files outlive the process.
 */
#include "core/images/network_image_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace kivo {

namespace {
// Holding the cache by pointer lets the test reset destroy it and the next instance() build a new
// one; references taken before a reset must not be used afterwards.
std::unique_ptr<NetworkImageCache>& shared() {
  static std::unique_ptr<NetworkImageCache> cache;
  return cache;
}
}  // namespace

NetworkImageCache& NetworkImageCache::instance() {
  auto& cache = shared();
  if (!cache) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    cache = std::make_unique<NetworkImageCache>(QDir(base).filePath(QStringLiteral("brevant_kivo/network_images")));
  }
  return *cache;
}

void NetworkImageCache::resetInstanceForTests() { shared().reset(); }

NetworkImageCache::NetworkImageCache(const QString& folder) : m_folder(folder) {}

QString NetworkImageCache::fileFor(const QString& url) const {
  // A stable name per address, independent of the process.
  const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
  // The hash gives 64 hex digits, so long addresses and characters such as slashes do no harm in
  // the file name.
  return QDir(m_folder).filePath(QString::fromLatin1(digest) + QStringLiteral(".img"));
}

bool NetworkImageCache::put(const QString& url, const QByteArray& bytes) {
  // Needed on every put, since emptyCache removes the folder itself.
  if (!QDir().mkpath(m_folder)) return false;
  QSaveFile file(fileFor(url));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  // QSaveFile replaces the old file only here, and commit() also fails after a failed write.
  return file.commit();
}

std::optional<QByteArray> NetworkImageCache::get(const QString& url) const {
  QFile file(fileFor(url));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool NetworkImageCache::contains(const QString& url) const { return QFile::exists(fileFor(url)); }

bool NetworkImageCache::remove(const QString& url) {
  const QString path = fileFor(url);
  // A file that was not there counts as removed.
  return !QFile::exists(path) || QFile::remove(path);
}

bool NetworkImageCache::emptyCache() {
  QDir dir(m_folder);
  if (!dir.exists()) return true;
  return dir.removeRecursively();
}

}  // namespace kivo
