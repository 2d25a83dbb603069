#pragma once

#include "core/errors/platform_exception.h"

#include <kivo/engine/encodable_value.h>
#include <kivo/engine/event_channel.h>

#include <QCoro/QCoroTask>

#include <string>

namespace kivo {

// The host serves no such method (or no host is attached): the platform feature is missing here.
class MissingPluginException : public PlatformException {
public:
  explicit MissingPluginException(const std::string& channel, const std::string& method)
      : PlatformException(QStringLiteral("missing-plugin"),
                          QStringLiteral("No implementation found for method %1 on channel %2")
                              .arg(QString::fromStdString(method), QString::fromStdString(channel))) {}
};

// Calls a method of a host plugin through the engine's messenger and returns its result. An error
// answer throws PlatformException; "not implemented", or no engine, throws MissingPluginException.
QCoro::Task<engine::EncodableValue> invokePlatformMethod(std::string channel, std::string method,
                                                         engine::EncodableValue arguments = {});

// Text of a map entry of a channel value ("" when absent or not text).
QString channelText(const engine::EncodableValue& map, const char* key);
// A real of a map entry: reals and integers count; std::nullopt otherwise.
std::optional<double> channelNumber(const engine::EncodableValue& map, const char* key);

}  // namespace kivo
