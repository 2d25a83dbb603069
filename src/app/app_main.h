#pragma once

#include <kivo/engine/engine_api.h>

namespace kivo {

class BootstrapLoadingScreen;

// The application's start: bindings, instance slot, working directory, image cache limits, and
// the bootstrap view inside the engine's view. `shown` is the loading screen app.so has already
// drawn in the engine's view as the first frame, which the bootstrap takes over; without it the
// bootstrap makes its own, drawn as the first frame, and builds after it.
int runApplication(const KivoEngineApi* api, const char* entrypoint, BootstrapLoadingScreen* shown = nullptr);

// The decoded-image cache limits of the application.
inline constexpr int kDecodedImageCacheImages = 600;
inline constexpr long long kDecodedImageCacheBytes = 167772160;  // 160 MiB

}  // namespace kivo
