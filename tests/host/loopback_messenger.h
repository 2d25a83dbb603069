#pragma once

#include <kivo/engine/binary_messenger.h>
#include <kivo/engine/standard_codec.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

// The host's side of the messenger: a test delivers the application's messages by hand and sees
// what a plugin sends back.
class LoopbackMessenger final : public engine::BinaryMessenger {
public:
  using Bytes = engine::Bytes;

  void send(const std::string& channel, const Bytes& message, engine::BinaryReply) override {
    sent.push_back({channel, message});
  }
  void setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler) override {
    if (handler) m_handlers[channel] = std::move(handler);
    else m_handlers.erase(channel);
  }
  std::optional<Bytes> deliver(const std::string& channel, const Bytes& message) {
    const auto it = m_handlers.find(channel);
    if (it == m_handlers.end()) return std::nullopt;
    std::optional<Bytes> reply;
    it->second(message, [&reply](const Bytes& bytes) { reply = bytes; });
    return reply;
  }
  // The texts sent as successful events on `channel`, in order.
  std::vector<std::string> textEvents(const std::string& channel) const {
    std::vector<std::string> texts;
    for (const auto& [to, message] : sent) {
      if (to != channel || message.empty()) continue;
      const std::optional<engine::MethodResponse> response = engine::StandardMethodCodec::decodeEnvelope(message);
      if (!response || response->kind != engine::MethodResponse::Kind::Success) continue;
      if (const std::string* text = response->result.getIf<std::string>()) texts.push_back(*text);
    }
    return texts;
  }

  std::vector<std::pair<std::string, Bytes>> sent;

private:
  std::map<std::string, engine::BinaryMessageHandler> m_handlers;
};

// Calls `method` on `channel` and gives its answer, or a text naming what went wrong instead
// ("no handler", "malformed", "error <code>", "not implemented").
inline engine::EncodableValue callMethod(LoopbackMessenger& messenger, const std::string& channel,
                                         const std::string& method, const engine::EncodableValue& arguments = {}) {
  using namespace engine;
  const std::optional<Bytes> reply =
      messenger.deliver(channel, StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}));
  if (!reply) return EncodableValue("no handler");
  const std::optional<MethodResponse> response = StandardMethodCodec::decodeEnvelope(*reply);
  if (!response) return EncodableValue("malformed");
  if (response->kind == MethodResponse::Kind::Error) return EncodableValue("error " + response->errorCode);
  if (response->kind == MethodResponse::Kind::NotImplemented) return EncodableValue("not implemented");
  return response->result;
}

}  // namespace kivo::test
