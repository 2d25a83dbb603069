// The hub server's HTTP module: libmicrohttpd's calls, handed to the application on its first hub server.
#include "features/dashboard/data/seller/pos/hub_http_api.h"

#include <QtGlobal>

namespace {

// Both directions: SHUT_RDWR of the POSIX sockets and SD_BOTH of Windows sockets are both 2; the
// sending one, SHUT_WR and SD_SEND, is 1.
constexpr int kHubSocketBothDirections = 2;
constexpr int kHubSocketSendingDirection = 1;
#if defined(MSG_NOSIGNAL)
constexpr int kHubSendFlags = MSG_NOSIGNAL;  // a peer gone already raises no signal
#else
constexpr int kHubSendFlags = 0;
#endif

void shutDownHubSocket(MHD_socket socket) { shutdown(socket, kHubSocketBothDirections); }

// A reply of a few hundred bytes fits the new connection's empty send buffer at once; what a peer
// gone already does not take is lost with it.
void refuseHubSocket(MHD_socket socket, const char* bytes, size_t size) {
  (void)send(socket, bytes, static_cast<int>(size), kHubSendFlags);
  shutdown(socket, kHubSocketSendingDirection);
}

const kivo::HubHttpApi kHubHttpApi{
    &MHD_start_daemon,
    &MHD_stop_daemon,
    &MHD_get_daemon_info,
    &MHD_create_response_from_buffer_with_free_callback_cls,
    &MHD_add_response_header,
    &MHD_queue_response,
    &MHD_destroy_response,
    &MHD_get_connection_info,
    &MHD_get_connection_values,
    &MHD_lookup_connection_value,
    &MHD_suspend_connection,
    &MHD_resume_connection,
    &shutDownHubSocket,
    &refuseHubSocket,
};

}  // namespace

extern "C" Q_DECL_EXPORT const kivo::HubHttpApi* kivo_hub_http_api() { return &kHubHttpApi; }
