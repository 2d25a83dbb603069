#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

// The disk cache of downloaded raster images: one file per address and a record of what is held.
class NetworkImageCache {
public:
  // The shared cache in the per-user cache folder.
  static NetworkImageCache& instance();
  explicit NetworkImageCache(const QString& folder);

  QString folder() const { return m_folder; }

  bool put(const QString& url, const QByteArray& bytes);
  std::optional<QByteArray> get(const QString& url) const;
  bool contains(const QString& url) const;
  // Forgets one address (its bytes would not decode). True when nothing is left of it.
  bool remove(const QString& url);

  // Removes every cached file and its record. False when something could not be removed.
  bool emptyCache();

  // Reopens the shared cache at its default folder (tests switch folders).
  static void resetInstanceForTests();

private:
  QString fileFor(const QString& url) const;
  QString m_folder;
};

}  // namespace kivo
