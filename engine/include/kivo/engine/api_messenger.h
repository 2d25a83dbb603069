#pragma once

#include "kivo/engine/binary_messenger.h"
#include "kivo/engine/engine_api.h"

#include <map>
#include <memory>
#include <string>

namespace kivo::engine {

// The application's side of the messenger, over the engine's C table.
class ApiBinaryMessenger final : public BinaryMessenger {
public:
  explicit ApiBinaryMessenger(const KivoEngineApi* api);
  ~ApiBinaryMessenger() override;

  void send(const std::string& channel, const Bytes& message, BinaryReply reply = nullptr) override;
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;

private:
  struct HandlerSlot;
  KivoEngineApi m_table{};  // copy of the table, see the constructor
  std::map<std::string, std::unique_ptr<HandlerSlot>> m_handlers;
};

}  // namespace kivo::engine
