#pragma once

// The entry of the multimedia module (data/kivo_multimedia beside app.so): sound playback through
// QtMultimedia. The application loads the module on its first sound, so QtMultimedia and the sound
// libraries behind it are not loaded at start.

#include <QString>

#include <cstdint>

namespace kivo {
class AlertPlayback;
class TimeSource;
}  // namespace kivo

// The file at `path` on the default audio output, once or looped, stopped after `limitMs` at the
// latest (by a timer of `time`). Null when there is no output device, the file is missing or the
// player failed at once; otherwise the caller owns the playback.
using KivoMultimediaStartFn = kivo::AlertPlayback* (*)(kivo::TimeSource* time, const QString* path, bool loop,
                                                       std::int64_t limitMs);
inline constexpr const char* kKivoMultimediaStartSymbol = "kivo_multimedia_start";
