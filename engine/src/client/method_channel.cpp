#include "kivo/engine/method_channel.h"

#include <iostream>

namespace kivo::engine {

MethodResult::MethodResult(BinaryReply reply) : m_reply(std::move(reply)) {}

MethodResult::~MethodResult() {
  if (!m_answered) reply(Bytes{});
}

void MethodResult::success(const EncodableValue& result) {
  reply(StandardMethodCodec::encodeSuccessEnvelope(result));
}

void MethodResult::error(const std::string& code, const std::string& message, const EncodableValue& details) {
  reply(StandardMethodCodec::encodeErrorEnvelope(code, message, details));
}

void MethodResult::notImplemented() { reply(Bytes{}); }

void MethodResult::reply(const Bytes& bytes) {
  if (m_answered) return;  // a call is answered once; later answers are ignored
  m_answered = true;
  if (m_reply) m_reply(bytes);
}

MethodChannel::MethodChannel(BinaryMessenger* messenger, std::string name)
    : m_messenger(messenger), m_name(std::move(name)) {}

MethodChannel::~MethodChannel() {
  if (m_handlerInstalled && m_messenger) m_messenger->setMessageHandler(m_name, nullptr);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  if (!m_messenger) return;
  if (!handler) {
    m_messenger->setMessageHandler(m_name, nullptr);
    m_handlerInstalled = false;
    return;
  }
  m_messenger->setMessageHandler(
      m_name, [name = m_name, handler = std::move(handler)](const Bytes& message, BinaryReply reply) {
        auto call = StandardMethodCodec::decodeMethodCall(message);
        if (!call) {
          std::cerr << "Unable to construct method call from message on channel " << name << std::endl;
          if (reply) reply(Bytes{});
          return;
        }
        handler(*call, std::make_unique<MethodResult>(std::move(reply)));
      });
  m_handlerInstalled = true;
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 MethodResponseCallback callback) {
  if (!m_messenger) return;
  BinaryReply reply;
  if (callback) {
    reply = [callback = std::move(callback)](const Bytes& bytes) {
      std::string why;
      auto response = StandardMethodCodec::decodeEnvelope(bytes, &why);
      if (!response) {
        MethodResponse malformed;
        malformed.kind = MethodResponse::Kind::Error;
        malformed.errorCode = "malformed-reply";
        malformed.errorMessage = why;
        callback(malformed);
        return;
      }
      callback(*response);
    };
  }
  m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({method, arguments}), std::move(reply));
}

}  // namespace kivo::engine
