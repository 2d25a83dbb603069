#pragma once

#include "kivo/engine/binary_messenger.h"
#include "kivo/engine/engine_api.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QObject;

namespace kivo::engine {

// Both ends of the channel traffic between host and application. The host's side is the
// BinaryMessenger interface; the application's side arrives through the C table (the *App calls).
// Every delivery is posted to the event loop of `context`, so nothing is handled inside a send.
class HostMessenger final : public BinaryMessenger {
public:
  explicit HostMessenger(QObject* context);
  ~HostMessenger() override;

  // Host -> application.
  void send(const std::string& channel, const Bytes& message, BinaryReply reply = nullptr) override;
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;

  // Application -> host.
  void sendFromApp(const std::string& channel, Bytes message, KivoReplyCallback reply, void* userData);
  void setAppMessageHandler(const std::string& channel, KivoMessageCallback callback, void* userData);
  void respondFromApp(KivoResponseHandle* response, Bytes reply);

private:
  struct AppHandler {
    KivoMessageCallback callback;
    void* userData;
  };
  template <typename F>
  void post(F&& task);

  QObject* m_context;
  std::shared_ptr<bool> m_alive;  // replies that arrive after the messenger went are dropped
  std::map<std::string, BinaryMessageHandler> m_hostHandlers;
  std::map<std::string, AppHandler> m_appHandlers;
  // Answers the application still owes the host, by the response handle's number.
  std::map<uintptr_t, BinaryReply> m_pendingResponses;
  uintptr_t m_nextResponse = 1;
};

}  // namespace kivo::engine
