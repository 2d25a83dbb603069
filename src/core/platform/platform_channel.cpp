/*
 * Turns the engine's callback-style method calls into awaitable ones. A call goes out on a
 * channel, its one reply is parked in a shared waiter, and the resumed coroutine returns the
 * result or throws. The two map readers let callers pick fields from an answer without checking
 * types themselves.
 */
#include "core/platform/platform_channel.h"

#include "core/platform/engine_binding.h"

#include <kivo/engine/method_channel.h>

#include <QObject>
#include <QCoro/QCoroSignal>

#include <memory>

namespace kivo {

namespace {
// Carries one channel reply to the coroutine waiting for it.
class ReplyWaiter : public QObject {
  Q_OBJECT
public:
  bool done = false;
  engine::MethodResponse response;
  // The response is stored and `done` set before the signal, because the waiting coroutine may
  // resume inside the emit and read both.
  void finish(const engine::MethodResponse& r) {
    response = r;
    done = true;
    emit finished();
  }
signals:
  void finished();
};
}  // namespace

QCoro::Task<engine::EncodableValue> invokePlatformMethod(std::string channel, std::string method,
                                                         engine::EncodableValue arguments) {
  engine::BinaryMessenger* messenger = EngineBinding::messenger();
  if (!messenger) throw MissingPluginException(channel, method);
  auto waiter = std::make_shared<ReplyWaiter>();
  engine::MethodChannel caller(messenger, channel);
  // The callback shares ownership of the waiter, so a late answer still has an object to write to.
  caller.invokeMethod(method, arguments, [waiter](const engine::MethodResponse& r) { waiter->finish(r); });
  // The answer may already have come inside invokeMethod(); finished() is then past, and waiting
  // for it would not end.
  if (!waiter->done) co_await qCoro(waiter.get(), &ReplyWaiter::finished);
  const engine::MethodResponse& response = waiter->response;
  switch (response.kind) {
    case engine::MethodResponse::Kind::Success:
      co_return response.result;
    case engine::MethodResponse::Kind::Error: {
      std::optional<QString> details;
      // Details of another type than text are dropped; code and message still reach the caller.
      if (const auto* text = response.errorDetails.getIf<std::string>()) details = QString::fromStdString(*text);
      throw PlatformException(QString::fromStdString(response.errorCode),
                              QString::fromStdString(response.errorMessage), details);
    }
    case engine::MethodResponse::Kind::NotImplemented:
    default:
      throw MissingPluginException(channel, method);
  }
}

QString channelText(const engine::EncodableValue& map, const char* key) {
  const engine::EncodableValue* value = map.find(key);
  if (!value) return {};
  const auto* text = value->getIf<std::string>();
  return text ? QString::fromStdString(*text) : QString();
}

std::optional<double> channelNumber(const engine::EncodableValue& map, const char* key) {
  const engine::EncodableValue* value = map.find(key);
  if (!value) return std::nullopt;
  // The real is tried first, then the integer: 2.5 gives 2.5, 3 gives 3.0, the text "3" gives
  // none.
  if (const auto* real = value->getIf<double>()) return *real;
  if (value->isInteger()) return static_cast<double>(value->integerValue());
  return std::nullopt;
}

}  // namespace kivo

#include "platform_channel.moc"
