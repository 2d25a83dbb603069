/*
 * Hands out one display-wake object: the platform's, built on first use and kept, or the override,
 * which is not owned.
 */
#include "core/platform/screen_awake.h"

namespace kivo {

namespace {
ScreenAwake* g_screenAwakeOverride = nullptr;
}  // namespace

ScreenAwake& ScreenAwake::instance() {
  static const std::unique_ptr<ScreenAwake> platform = createPlatformScreenAwake();
  return g_screenAwakeOverride ? *g_screenAwakeOverride : *platform;
}

void ScreenAwake::setInstance(ScreenAwake* screenAwake) { g_screenAwakeOverride = screenAwake; }

}  // namespace kivo
