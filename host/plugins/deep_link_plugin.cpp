/*
 * Screens texts for links and hands the good ones to the application. A launch argument and a text
 * from deliverLink pass the same acceptableLink test; the first is kept to be asked for, the
 * second goes to m_sink, or into m_waiting until a listener sets the sink. Cancelling drops the
 * sink, so queueing starts again.
 */
#include "host/plugins/deep_link_plugin.h"

#include <QString>
#include <QUrl>

namespace kivo::host {

namespace {
// A peer's link longer than this is refused.
constexpr std::size_t kMaxLinkBytes = 8192;
}  // namespace

using engine::EncodableValue;

DeepLinkPlugin::DeepLinkPlugin(engine::BinaryMessenger* messenger, std::vector<std::string> entryArguments)
    : m_initialLink(launchLinkFrom(entryArguments)),
      m_methods(std::make_unique<engine::MethodChannel>(messenger, channels::kDeepLinks)),
      m_events(std::make_unique<engine::EventChannel>(messenger, channels::kDeepLinkEvents)) {
  m_methods->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    handle(call, std::move(result));
  });
  m_events->setStreamHandler(engine::StreamHandler{
      [this](const EncodableValue&, std::shared_ptr<engine::EventSink> sink) -> std::string {
        m_sink = std::move(sink);
        while (!m_waiting.empty() && m_sink) {
          // The link leaves the queue before it is sent, and the sink is checked again on each
          // pass, so links left when listening ends stay queued in order.
          const std::string link = std::move(m_waiting.front());
          m_waiting.pop_front();
          m_sink->success(EncodableValue(link));
        }
        return {};
      },
      [this](const EncodableValue&) { m_sink.reset(); }});
}

DeepLinkPlugin::~DeepLinkPlugin() {
  // Both handlers capture this, and m_sink and m_waiting are declared after the channels, so
  // without these resets they would be destroyed first.
  m_methods.reset();
  m_events.reset();
}

std::optional<std::string> DeepLinkPlugin::acceptableLink(const std::string& text) {
  if (text.size() > kMaxLinkBytes) return std::nullopt;
  const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl url(trimmed, QUrl::StrictMode);
  // An option such as --verbose has no scheme, and a drive path such as C:/a reads as the
  // one-letter scheme c; both fail here.
  if (!url.isValid() || url.scheme().size() < 2) return std::nullopt;
  return trimmed.toStdString();
}

std::optional<std::string> DeepLinkPlugin::launchLinkFrom(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (auto link = acceptableLink(argument)) return link;
  }
  return std::nullopt;
}

bool DeepLinkPlugin::deliverLink(const std::string& text) {
  const std::optional<std::string> link = acceptableLink(text);
  if (!link) return false;
  if (m_sink) {
    m_sink->success(EncodableValue(*link));
    return true;
  }
  // With 16 links waiting, a new one makes 17 and the oldest goes, so the newest is kept.
  m_waiting.push_back(*link);
  while (m_waiting.size() > kMaxWaitingLinks) m_waiting.pop_front();
  return true;
}

void DeepLinkPlugin::handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method == "getInitialLink") {
    result->success(m_initialLink ? EncodableValue(*m_initialLink) : EncodableValue());
  } else if (call.method == "deliverLink") {
    const EncodableValue* value = call.arguments.find("link");
    const std::string* text = value ? value->getIf<std::string>() : nullptr;
    if (!text) {
      result->error("invalid-argument", "deliverLink needs a text under \"link\"");
      return;
    }
    // True also covers a link that was only queued.
    result->success(EncodableValue(deliverLink(*text)));
  } else {
    result->notImplemented();
  }
}

}  // namespace kivo::host
