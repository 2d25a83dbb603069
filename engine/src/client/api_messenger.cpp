#include "kivo/engine/api_messenger.h"

#include <memory>

namespace kivo::engine {

namespace {

// One answer owed to the host; a reply dropped unanswered answers empty ("not handled").
struct PendingResponse {
  PendingResponse(const KivoEngineApi& api, KivoResponseHandle* response) : table(api), handle(response) {}
  PendingResponse(const PendingResponse&) = delete;
  PendingResponse& operator=(const PendingResponse&) = delete;

  KivoEngineApi table;
  KivoResponseHandle* handle;
  bool answered = false;

  void answer(const Bytes& bytes) {
    if (answered) return;
    answered = true;
    if (table.send_response) table.send_response(table.engine, handle, bytes.data(), bytes.size());
  }
  ~PendingResponse() { answer(Bytes{}); }
};

void deliverReply(const uint8_t* data, size_t size, void* userData) {
  std::unique_ptr<BinaryReply> reply(static_cast<BinaryReply*>(userData));
  if (*reply) (*reply)(data && size ? Bytes(data, data + size) : Bytes{});
}

}  // namespace

struct ApiBinaryMessenger::HandlerSlot {
  BinaryMessageHandler handler;
  KivoEngineApi table;

  static void onMessage(const uint8_t* data, size_t size, KivoResponseHandle* response, void* userData) {
    auto* slot = static_cast<HandlerSlot*>(userData);
    // Copies: the handler may replace or remove itself (and so delete this slot) while it runs.
    BinaryMessageHandler handler = slot->handler;
    auto pending = std::make_shared<PendingResponse>(slot->table, response);
    BinaryReply reply = [pending](const Bytes& bytes) { pending->answer(bytes); };
    handler(data && size ? Bytes(data, data + size) : Bytes{}, std::move(reply));
  }
};

// The table is copied: its function pointers live in the host, and the copy stays readable even
// when the engine's own table is gone (the host then ignores the stale engine handle).
ApiBinaryMessenger::ApiBinaryMessenger(const KivoEngineApi* api) : m_api(api) {
  if (api) m_table = *api;
}

ApiBinaryMessenger::~ApiBinaryMessenger() {
  for (const auto& [channel, slot] : m_handlers) {
    if (m_table.set_message_handler) m_table.set_message_handler(m_table.engine, channel.c_str(), nullptr, nullptr);
  }
}

void ApiBinaryMessenger::send(const std::string& channel, const Bytes& message, BinaryReply reply) {
  if (!m_table.send_message) return;
  if (!reply) {
    m_table.send_message(m_table.engine, channel.c_str(), message.data(), message.size(), nullptr, nullptr);
    return;
  }
  auto* heldReply = new BinaryReply(std::move(reply));
  m_table.send_message(m_table.engine, channel.c_str(), message.data(), message.size(), &deliverReply, heldReply);
}

void ApiBinaryMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
  if (!m_table.set_message_handler) return;
  if (!handler) {
    m_table.set_message_handler(m_table.engine, channel.c_str(), nullptr, nullptr);
    m_handlers.erase(channel);
    return;
  }
  auto slot = std::make_unique<HandlerSlot>(HandlerSlot{std::move(handler), m_table});
  m_table.set_message_handler(m_table.engine, channel.c_str(), &HandlerSlot::onMessage, slot.get());
  m_handlers[channel] = std::move(slot);  // the replaced slot goes only after the host forgot it
}

}  // namespace kivo::engine
