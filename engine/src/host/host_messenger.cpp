#include "host_messenger.h"

#include <QMetaObject>
#include <QObject>

namespace kivo::engine {

namespace {

// The reply the host's handler gets for a message of the application. It answers once; when the
// last copy is dropped unanswered, the application still hears an empty reply and frees its side.
struct AppReplyState {
  std::weak_ptr<bool> alive;
  QObject* context;
  KivoReplyCallback callback;
  void* userData;
  bool answered = false;

  AppReplyState(std::weak_ptr<bool> messengerAlive, QObject* target, KivoReplyCallback reply, void* data)
      : alive(std::move(messengerAlive)), context(target), callback(reply), userData(data) {}
  AppReplyState(const AppReplyState&) = delete;
  AppReplyState& operator=(const AppReplyState&) = delete;
  ~AppReplyState() { deliver(Bytes{}); }

  void deliver(const Bytes& reply) {
    if (answered) return;
    answered = true;
    if (!callback || alive.expired()) return;
    QMetaObject::invokeMethod(
        context,
        [alive = alive, callback = callback, userData = userData, reply]() {
          if (alive.expired()) return;
          callback(reply.empty() ? nullptr : reply.data(), reply.size(), userData);
        },
        Qt::QueuedConnection);
  }
};

}  // namespace

HostMessenger::HostMessenger(QObject* context) : m_context(context), m_alive(std::make_shared<bool>(true)) {}

HostMessenger::~HostMessenger() {
  m_alive.reset();  // first, so replies released below are dropped
  m_pendingResponses.clear();
  m_hostHandlers.clear();
  m_appHandlers.clear();
}

template <typename F>
void HostMessenger::post(F&& task) {
  std::weak_ptr<bool> alive = m_alive;
  QMetaObject::invokeMethod(
      m_context,
      [alive, task = std::forward<F>(task)]() mutable {
        if (!alive.expired()) task();
      },
      Qt::QueuedConnection);
}

void HostMessenger::send(const std::string& channel, const Bytes& message, BinaryReply reply) {
  post([this, channel, message, reply = std::move(reply)]() mutable {
    const auto it = m_appHandlers.find(channel);
    if (it == m_appHandlers.end()) {
      if (reply) reply(Bytes{});
      return;
    }
    const AppHandler handler = it->second;
    const uintptr_t id = m_nextResponse++;
    m_pendingResponses.emplace(id, reply ? std::move(reply) : BinaryReply([](const Bytes&) {}));
    handler.callback(message.empty() ? nullptr : message.data(), message.size(),
                     reinterpret_cast<KivoResponseHandle*>(id), handler.userData);
  });
}

void HostMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
  if (handler)
    m_hostHandlers[channel] = std::move(handler);
  else
    m_hostHandlers.erase(channel);
}

void HostMessenger::sendFromApp(const std::string& channel, Bytes message, KivoReplyCallback reply, void* userData) {
  auto state = std::make_shared<AppReplyState>(m_alive, m_context, reply, userData);
  post([this, channel, message = std::move(message), state]() mutable {
    BinaryReply answer = [state](const Bytes& bytes) { state->deliver(bytes); };
    const auto it = m_hostHandlers.find(channel);
    if (it == m_hostHandlers.end()) {
      answer(Bytes{});
      return;
    }
    // A copy: the handler may replace or remove itself while it runs.
    BinaryMessageHandler handler = it->second;
    state.reset();
    handler(message, std::move(answer));
  });
}

void HostMessenger::setAppMessageHandler(const std::string& channel, KivoMessageCallback callback, void* userData) {
  if (callback)
    m_appHandlers[channel] = AppHandler{callback, userData};
  else
    m_appHandlers.erase(channel);
}

void HostMessenger::respondFromApp(KivoResponseHandle* response, Bytes reply) {
  // Unknown handles (answered twice, or never given out) are ignored.
  const auto it = m_pendingResponses.find(reinterpret_cast<uintptr_t>(response));
  if (it == m_pendingResponses.end()) return;
  BinaryReply answer = std::move(it->second);
  m_pendingResponses.erase(it);
  post([answer = std::move(answer), reply = std::move(reply)]() { answer(reply); });
}

}  // namespace kivo::engine
