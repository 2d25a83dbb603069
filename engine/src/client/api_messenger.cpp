#include "kivo/engine/api_messenger.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The replies the host still owes, by number: the host hands the number back with its answer. A
// messenger that goes frees what it still waits for, so a reply the host never sends (the engine
// ended first) is not kept for ever, and one that comes after is ignored.
class ReplyBook {
public:
  static ReplyBook& instance() {
    static ReplyBook book;
    return book;
  }
  void* add(const void* owner, BinaryReply reply) {
    const std::lock_guard lock(m_mutex);
    const std::uintptr_t number = m_next++;
    m_replies.emplace(number, std::make_pair(owner, std::move(reply)));
    return reinterpret_cast<void*>(number);
  }
  BinaryReply take(void* key) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_replies.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == m_replies.end()) return nullptr;
    BinaryReply reply = std::move(it->second.second);
    m_replies.erase(it);
    return reply;
  }
  void dropAll(const void* owner) {
    std::vector<BinaryReply> dropped;  // destroyed outside the lock: they may send again
    {
      const std::lock_guard lock(m_mutex);
      for (auto it = m_replies.begin(); it != m_replies.end();) {
        if (it->second.first != owner) {
          ++it;
          continue;
        }
        dropped.push_back(std::move(it->second.second));
        it = m_replies.erase(it);
      }
    }
  }

private:
  std::mutex m_mutex;
  std::uintptr_t m_next = 1;
  std::unordered_map<std::uintptr_t, std::pair<const void*, BinaryReply>> m_replies;
};

void deliverReply(const uint8_t* data, size_t size, void* userData) {
  const BinaryReply reply = ReplyBook::instance().take(userData);
  if (reply) reply(data && size ? Bytes(data, data + size) : Bytes{});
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
ApiBinaryMessenger::ApiBinaryMessenger(const KivoEngineApi* api) {
  if (api) m_table = *api;
}

ApiBinaryMessenger::~ApiBinaryMessenger() {
  for (const auto& [channel, slot] : m_handlers) {
    if (m_table.set_message_handler) m_table.set_message_handler(m_table.engine, channel.c_str(), nullptr, nullptr);
  }
  ReplyBook::instance().dropAll(this);
}

void ApiBinaryMessenger::send(const std::string& channel, const Bytes& message, BinaryReply reply) {
  if (!m_table.send_message) return;
  if (!reply) {
    m_table.send_message(m_table.engine, channel.c_str(), message.data(), message.size(), nullptr, nullptr);
    return;
  }
  void* key = ReplyBook::instance().add(this, std::move(reply));
  m_table.send_message(m_table.engine, channel.c_str(), message.data(), message.size(), &deliverReply, key);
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
