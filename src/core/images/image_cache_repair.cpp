/*
 * Runs a one-time clean-up of the image caches, guarded by an epoch number in the preferences. The
 * disk cache goes first, then the temporary folders, then the decoded images.
 */
#include "core/images/image_cache_repair.h"

#include "core/images/decoded_image_cache.h"
#include "core/images/network_image_cache.h"
#include "core/platform/app_paths.h"
#include "core/settings/preferences.h"

#include <QDebug>
#include <QDir>

#include <stdexcept>

namespace kivo {

void clearCorruptImageCacheOnceWith(Preferences& preferences, NetworkImageCache& diskCache,
                                    DecodedImageCache& decoded, const QString& temporaryFolder) {
  // A missing number counts as 0. With the epoch at 3, a stored 2 runs the clean-up and a stored 3
  // skips it.
  if (preferences.getInt(QString::fromLatin1(kImageCacheEpochKey)).value_or(0) >= kImageCacheEpoch) return;
  try {
    // Throwing skips the remaining steps, but the epoch is still written below, so a failed run is
    // not repeated until kImageCacheEpoch is raised.
    if (!diskCache.emptyCache()) throw std::runtime_error("the network image cache could not be emptied");
    if (!temporaryFolder.isEmpty()) {
      for (const char* name : {"libCachedImageData", "DefaultCache"}) {
        QDir folder(QDir(temporaryFolder).filePath(QString::fromLatin1(name)));
        // A folder that cannot be removed does not keep the other from being removed.
        if (folder.exists() && !folder.removeRecursively()) qDebug() << "image cache folder kept:" << folder.path();
      }
    }
    decoded.clear();
    decoded.clearLiveImages();
  } catch (const std::exception& error) {
    qDebug() << "image cache repair stopped:" << error.what();
  }
  preferences.setInt(QString::fromLatin1(kImageCacheEpochKey), kImageCacheEpoch);
}

QCoro::Task<void> clearCorruptImageCacheOnce() {
  clearCorruptImageCacheOnceWith(Preferences::instance(), NetworkImageCache::instance(), DecodedImageCache::instance(),
                                 AppPaths::temporaryDir());
  // Nothing is awaited; this statement makes the function a coroutine.
  co_return;
}

}  // namespace kivo
