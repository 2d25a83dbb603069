#pragma once

#include <kivo/engine/engine_api.h>

namespace kivo {

// The application's start: bindings, instance slot, working directory, image cache limits, and
// the bootstrap view inside the engine's view.
int runApplication(const KivoEngineApi* api, const char* entrypoint);

// The decoded-image cache limits of the application.
inline constexpr int kDecodedImageCacheImages = 600;
inline constexpr long long kDecodedImageCacheBytes = 167772160;  // 160 MiB

}  // namespace kivo
