// The exported entry that the engine calls after loading data/app.so.

#include "app/app_main.h"

extern "C" __attribute__((visibility("default"))) int kivo_app_main(const KivoEngineApi* api, const char* entrypoint) {
  if (!api || api->version != KIVO_ENGINE_API_VERSION) return 1;
  return kivo::runApplication(api, entrypoint);
}
