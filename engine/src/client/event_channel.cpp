#include "kivo/engine/event_channel.h"

namespace kivo::engine {

namespace {

// The sink handed to the producer; it goes inert when the stream is cancelled or the channel goes.
class ChannelSink final : public EventSink {
public:
  ChannelSink(BinaryMessenger* messenger, std::string name) : m_messenger(messenger), m_name(std::move(name)) {}

  void success(const EncodableValue& event) override { send(StandardMethodCodec::encodeSuccessEnvelope(event)); }
  void error(const std::string& code, const std::string& message, const EncodableValue& details) override {
    send(StandardMethodCodec::encodeErrorEnvelope(code, message, details));
  }
  void endOfStream() override {
    send(Bytes{});
    m_active = false;
  }
  void deactivate() { m_active = false; }

private:
  void send(const Bytes& bytes) {
    if (m_active && m_messenger) m_messenger->send(m_name, bytes);
  }
  BinaryMessenger* m_messenger;
  std::string m_name;
  bool m_active = true;
};

}  // namespace

struct EventChannel::State {
  StreamHandler handler;
  std::shared_ptr<ChannelSink> sink;  // the active subscription's sink, if any

  void cancelActive(const EncodableValue& arguments) {
    if (!sink) return;
    sink->deactivate();
    sink.reset();
    if (handler.onCancel) handler.onCancel(arguments);
  }
};

EventChannel::EventChannel(BinaryMessenger* messenger, std::string name)
    : m_messenger(messenger), m_name(std::move(name)), m_state(std::make_shared<State>()) {}

EventChannel::~EventChannel() {
  if (m_state->sink) m_state->sink->deactivate();
  if (m_messenger) m_messenger->setMessageHandler(m_name, nullptr);
}

void EventChannel::setStreamHandler(StreamHandler handler) {
  m_state->handler = std::move(handler);
  if (!m_messenger) return;
  std::weak_ptr<State> weakState = m_state;
  m_messenger->setMessageHandler(
      m_name, [weakState, messenger = m_messenger, name = m_name](const Bytes& message, BinaryReply reply) {
        auto state = weakState.lock();
        auto call = StandardMethodCodec::decodeMethodCall(message);
        if (!state || !call) {
          if (reply) reply(Bytes{});
          return;
        }
        Bytes answer;
        if (call->method == "listen") {
          // A second listen replaces the first subscription.
          state->cancelActive(EncodableValue());
          auto sink = std::make_shared<ChannelSink>(messenger, name);
          state->sink = sink;
          const std::string refusal =
              state->handler.onListen ? state->handler.onListen(call->arguments, sink) : std::string();
          if (refusal.empty()) {
            answer = StandardMethodCodec::encodeSuccessEnvelope();
          } else {
            sink->deactivate();
            if (state->sink == sink) state->sink.reset();
            answer = StandardMethodCodec::encodeErrorEnvelope(refusal);
          }
        } else if (call->method == "cancel") {
          if (state->sink) {
            state->cancelActive(call->arguments);
            answer = StandardMethodCodec::encodeSuccessEnvelope();
          } else {
            answer = StandardMethodCodec::encodeErrorEnvelope("error", "No active stream to cancel");
          }
        }
        if (reply) reply(answer);
      });
}

EventSubscription::EventSubscription(BinaryMessenger* messenger, std::string name, const EncodableValue& arguments,
                                     Callbacks callbacks)
    : m_messenger(messenger), m_name(std::move(name)), m_alive(std::make_shared<bool>(true)) {
  if (!m_messenger) return;
  auto shared = std::make_shared<Callbacks>(std::move(callbacks));
  std::weak_ptr<bool> alive = m_alive;
  m_messenger->setMessageHandler(m_name, [alive, shared](const Bytes& message, BinaryReply reply) {
    if (reply) reply(Bytes{});
    auto flag = alive.lock();
    if (!flag || !*flag) return;
    if (message.empty()) {
      *flag = false;  // the producer ended the stream
      if (shared->onDone) shared->onDone();
      return;
    }
    auto envelope = StandardMethodCodec::decodeEnvelope(message);
    if (!envelope) return;
    if (envelope->kind == MethodResponse::Kind::Success) {
      if (shared->onEvent) shared->onEvent(envelope->result);
    } else if (envelope->kind == MethodResponse::Kind::Error) {
      if (shared->onError) shared->onError(envelope->errorCode, envelope->errorMessage);
    }
  });
  m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({"listen", arguments}),
                    [alive, shared](const Bytes& bytes) {
                      auto flag = alive.lock();
                      if (!flag || !*flag) return;
                      auto response = StandardMethodCodec::decodeEnvelope(bytes);
                      if (response && response->kind == MethodResponse::Kind::Error && shared->onError)
                        shared->onError(response->errorCode, response->errorMessage);
                    });
}

EventSubscription::~EventSubscription() {
  *m_alive = false;
  if (!m_messenger) return;
  m_messenger->setMessageHandler(m_name, nullptr);
  m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({"cancel", EncodableValue()}));
}

}  // namespace kivo::engine
