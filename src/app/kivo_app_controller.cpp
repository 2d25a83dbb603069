#include "app/kivo_app_controller.h"

#include "core/images/image_cache_repair.h"

namespace kivo {

KivoAppController::KivoAppController(RuntimeConfig runtimeConfig) : m_runtimeConfig(std::move(runtimeConfig)) {}

QCoro::Task<std::shared_ptr<KivoAppController>> KivoAppController::create() {
  co_await clearCorruptImageCacheOnce();
  RuntimeConfig runtimeConfig = co_await RuntimeConfig::loadFromAssets();
  co_return std::make_shared<KivoAppController>(std::move(runtimeConfig));
}

}  // namespace kivo
