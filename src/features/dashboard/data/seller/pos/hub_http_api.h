#pragma once

#include <microhttpd.h>

namespace kivo {

// The calls the hub server makes into libmicrohttpd. The library lives behind a module of its own
// beside app.so (data/kivo_hub_http), loaded when the first hub server starts: the HTTP server and
// the TLS libraries it pulls in are not loaded at start.
struct HubHttpApi {
  decltype(&MHD_start_daemon) startDaemon;
  decltype(&MHD_stop_daemon) stopDaemon;
  decltype(&MHD_get_daemon_info) getDaemonInfo;
  // A reply sending the caller's buffer as it stands, which the callback releases once sent.
  decltype(&MHD_create_response_from_buffer_with_free_callback_cls) createResponseFromHeldBuffer;
  decltype(&MHD_add_response_header) addResponseHeader;
  decltype(&MHD_queue_response) queueResponse;
  decltype(&MHD_destroy_response) destroyResponse;
  decltype(&MHD_get_connection_info) getConnectionInfo;
  decltype(&MHD_get_connection_values) getConnectionValues;
  decltype(&MHD_lookup_connection_value) lookupConnectionValue;
  decltype(&MHD_suspend_connection) suspendConnection;
  decltype(&MHD_resume_connection) resumeConnection;
  // Shuts both directions of a connection's socket, so the server's thread reads its end and
  // closes it: how a connection is ended from outside the library.
  void (*shutDownSocket)(MHD_socket socket);
  // Sends `size` bytes (a whole reply) on a connection's socket and shuts its sending direction:
  // how a connection the library has not answered is told why it ends before its head is read.
  void (*refuseSocket)(MHD_socket socket, const char* bytes, size_t size);
};

using KivoHubHttpApiFn = const HubHttpApi* (*)();
inline constexpr char kKivoHubHttpApiSymbol[] = "kivo_hub_http_api";

// The module's calls, loaded once from beside the executable; null when it cannot be loaded.
const HubHttpApi* hubHttpApi();

}  // namespace kivo
