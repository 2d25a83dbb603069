#pragma once

// The plain C interface between the engine and the application library it loads. The library
// exports KIVO_APP_ENTRY_SYMBOL; the engine calls it once with this table. Everything the
// application needs of the engine goes through the table, so the library links nothing of the
// host.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KIVO_APP_ENTRY_SYMBOL "kivo_app_main"
#define KIVO_ENGINE_API_VERSION 1u

typedef struct KivoEngineHandle KivoEngineHandle;
typedef struct KivoResponseHandle KivoResponseHandle;

// A reply to a message the application sent; data is null and size 0 when nobody answered.
typedef void (*KivoReplyCallback)(const uint8_t* data, size_t size, void* user_data);
// A message from the host side for a channel the application serves; answer it through
// send_response exactly once.
typedef void (*KivoMessageCallback)(const uint8_t* data, size_t size, KivoResponseHandle* response,
                                    void* user_data);

typedef struct KivoEngineApi {
  uint32_t version;  // KIVO_ENGINE_API_VERSION
  KivoEngineHandle* engine;
  void* view;  // the QWidget the application draws into
  int argument_count;
  const char* const* arguments;  // UTF-8 entry arguments
  const char* assets_path;       // the engine's asset folder
  void (*send_message)(KivoEngineHandle* engine, const char* channel, const uint8_t* data, size_t size,
                       KivoReplyCallback reply, void* user_data);
  // A null callback removes the handler.
  void (*set_message_handler)(KivoEngineHandle* engine, const char* channel, KivoMessageCallback callback,
                              void* user_data);
  void (*send_response)(KivoEngineHandle* engine, KivoResponseHandle* response, const uint8_t* data, size_t size);
  // Asks the engine to render a frame soon (new content is ready).
  void (*schedule_frame)(KivoEngineHandle* engine);
} KivoEngineApi;

// The library's entry; `entrypoint` is empty for the default entry. Returns 0 when it started.
typedef int (*KivoAppEntry)(const KivoEngineApi* api, const char* entrypoint);

#ifdef __cplusplus
}
#endif
