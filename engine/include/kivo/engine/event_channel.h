#pragma once

#include "kivo/engine/method_channel.h"

#include <functional>
#include <memory>
#include <string>

namespace kivo::engine {

// Where a stream's producer puts its events.
class EventSink {
public:
  virtual ~EventSink() = default;
  virtual void success(const EncodableValue& event) = 0;
  virtual void error(const std::string& code, const std::string& message = {},
                     const EncodableValue& details = EncodableValue()) = 0;
  virtual void endOfStream() = 0;
};

struct StreamHandler {
  // Called for "listen"; returning a non-empty code refuses the subscription with that error.
  std::function<std::string(const EncodableValue& arguments, std::shared_ptr<EventSink> sink)> onListen;
  std::function<void(const EncodableValue& arguments)> onCancel;
};

// Producer side of a stream (the host): "listen" and "cancel" arrive as method calls; events go
// back as success envelopes on the same channel, errors as error envelopes, the end as an empty
// message.
class EventChannel {
public:
  EventChannel(BinaryMessenger* messenger, std::string name);
  ~EventChannel();
  void setStreamHandler(StreamHandler handler);

private:
  struct State;
  BinaryMessenger* m_messenger;
  std::string m_name;
  std::shared_ptr<State> m_state;
};

// Consumer side of a stream (the application): subscribes with "listen" and receives events
// until cancelled (destroyed) or the producer ends the stream.
class EventSubscription {
public:
  struct Callbacks {
    std::function<void(const EncodableValue& event)> onEvent;
    std::function<void(const std::string& code, const std::string& message)> onError;
    std::function<void()> onDone;
  };
  EventSubscription(BinaryMessenger* messenger, std::string name, const EncodableValue& arguments,
                    Callbacks callbacks);
  ~EventSubscription();  // sends "cancel" and stops delivering
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;

private:
  BinaryMessenger* m_messenger;
  std::string m_name;
  std::shared_ptr<bool> m_alive;
};

}  // namespace kivo::engine
