/*
 * Keeps decoded images in a vector ordered by use, along with a running total of their bytes.
 * Storing or finding an image moves it to the back, and eviction takes from the front until both
 * bounds hold.
 */
#include "core/images/decoded_image_cache.h"

namespace kivo {

DecodedImageCache& DecodedImageCache::instance() {
  static DecodedImageCache cache;
  return cache;
}

void DecodedImageCache::setMaximumSize(int images) {
  m_maxImages = images;
  evict();
}

void DecodedImageCache::setMaximumSizeBytes(qint64 bytes) {
  m_maxBytes = bytes;
  evict();
}

void DecodedImageCache::put(const QString& key, const QImage& image) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->key == key) {
      // Without this the replaced image would stay in the byte total.
      m_bytes -= it->image.sizeInBytes();
      m_entries.erase(it);
      break;
    }
  }
  m_entries.push_back({key, image});
  m_bytes += image.sizeInBytes();
  // An image larger than the byte bound pushes out all others and then itself, leaving the cache
  // empty.
  evict();
}

QImage DecodedImageCache::get(const QString& key) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->key == key) {
      Entry entry = std::move(*it);
      m_entries.erase(it);
      m_entries.push_back(std::move(entry));
      return m_entries.back().image;
    }
  }
  return {};
}

void DecodedImageCache::clear() {
  m_entries.clear();
  m_bytes = 0;
}

void DecodedImageCache::clearLiveImages() { clear(); }

void DecodedImageCache::evict() {
  while (!m_entries.empty() && (static_cast<int>(m_entries.size()) > m_maxImages || m_bytes > m_maxBytes)) {
    m_bytes -= m_entries.front().image.sizeInBytes();
    m_entries.erase(m_entries.begin());
  }
}

}  // namespace kivo
