#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace kivo {

// Decoded images kept in memory, bounded by a count and a byte size.
class DecodedImageCache {
public:
  static DecodedImageCache& instance();

  void setMaximumSize(int images);
  void setMaximumSizeBytes(qint64 bytes);
  int maximumSize() const { return m_maxImages; }
  qint64 maximumSizeBytes() const { return m_maxBytes; }

  void put(const QString& key, const QImage& image);
  // A null image when absent.
  QImage get(const QString& key);
  int count() const { return static_cast<int>(m_entries.size()); }
  qint64 currentSizeBytes() const { return m_bytes; }

  void clear();
  // Forgets images that screens are showing right now as well.
  void clearLiveImages();

private:
  void evict();
  struct Entry {
    QString key;
    QImage image;
  };
  std::vector<Entry> m_entries;  // least recently used first
  int m_maxImages = 1000;
  qint64 m_maxBytes = 100 * 1024 * 1024;
  qint64 m_bytes = 0;
};

}  // namespace kivo
