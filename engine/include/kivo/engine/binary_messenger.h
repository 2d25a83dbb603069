#pragma once

#include "kivo/engine/standard_codec.h"

#include <functional>
#include <string>

namespace kivo::engine {

// Replies travel back as bytes; an empty reply means nobody handled the message.
using BinaryReply = std::function<void(const Bytes& reply)>;
using BinaryMessageHandler = std::function<void(const Bytes& message, BinaryReply reply)>;

// One side of the messenger between the host and the application library. Messages sent on one
// side reach the handler set for the channel on the other side, on the UI thread, never inside
// the send call itself.
class BinaryMessenger {
public:
  virtual ~BinaryMessenger() = default;
  virtual void send(const std::string& channel, const Bytes& message, BinaryReply reply = nullptr) = 0;
  // A null handler removes the channel's handler.
  virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace kivo::engine
