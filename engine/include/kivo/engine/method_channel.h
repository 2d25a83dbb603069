#pragma once

#include "kivo/engine/binary_messenger.h"

#include <functional>
#include <memory>
#include <string>

namespace kivo::engine {

// The answer a handler gives to one call; exactly one of the three is used, once.
class MethodResult {
public:
  explicit MethodResult(BinaryReply reply);
  ~MethodResult();  // a result dropped unanswered replies "not implemented"
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void success(const EncodableValue& result = EncodableValue());
  void error(const std::string& code, const std::string& message = {},
             const EncodableValue& details = EncodableValue());
  void notImplemented();
  bool answered() const { return m_answered; }

private:
  void reply(const Bytes& bytes);
  BinaryReply m_reply;
  bool m_answered = false;
};

using MethodCallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;
using MethodResponseCallback = std::function<void(const MethodResponse& response)>;

// A named channel of method calls with the standard method codec.
class MethodChannel {
public:
  MethodChannel(BinaryMessenger* messenger, std::string name);
  ~MethodChannel();  // removes the handler it installed

  const std::string& name() const { return m_name; }

  // Serves calls arriving on this channel. A message that is not a method call never reaches the
  // handler: it is answered as not implemented and a line naming the channel goes to stderr.
  void setMethodCallHandler(MethodCallHandler handler);

  // Sends a call; the callback (optional) receives the decoded reply. A malformed reply is
  // reported as the error "malformed-reply".
  void invokeMethod(const std::string& method, const EncodableValue& arguments = EncodableValue(),
                    MethodResponseCallback callback = nullptr);

private:
  BinaryMessenger* m_messenger;
  std::string m_name;
  bool m_handlerInstalled = false;
};

}  // namespace kivo::engine
