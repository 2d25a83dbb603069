#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace kivo {

class Preferences;
class NetworkImageCache;
class DecodedImageCache;

inline constexpr const char* kImageCacheEpochKey = "kivo.image_cache_epoch";
inline constexpr int kImageCacheEpoch = 3;

// Empties the image caches once per preference store: the network-image cache, the two image
// folders "libCachedImageData" and "DefaultCache" in the temporary folder, and the decoded images.
// Never fails; the epoch is written even when a step failed.
QCoro::Task<void> clearCorruptImageCacheOnce();
void clearCorruptImageCacheOnceWith(Preferences& preferences, NetworkImageCache& diskCache,
                                    DecodedImageCache& decoded, const QString& temporaryFolder);

}  // namespace kivo
