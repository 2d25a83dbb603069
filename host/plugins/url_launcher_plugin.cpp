/*
 * Decides which addresses may leave the application and passes them to an opener. Both operations
 * run the text through launchableUrl, whose empty QUrl means refused. canLaunch reports only that
 * verdict, while launch also calls m_opener and answers with its result.
 */
#include "host/plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QString>

namespace kivo::host {

using engine::EncodableValue;

// An empty opener is replaced here, so m_opener can be called without a check.
UrlLauncherPlugin::UrlLauncherPlugin(engine::BinaryMessenger* messenger, Opener opener)
    : m_opener(opener ? std::move(opener) : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })),
      m_methods(std::make_unique<engine::MethodChannel>(messenger, channels::kUrlLauncher)) {
  m_methods->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    handle(call, std::move(result));
  });
}

UrlLauncherPlugin::~UrlLauncherPlugin() { m_methods.reset(); }

QUrl UrlLauncherPlugin::launchableUrl(const std::string& text) {
  const QString trimmed = QString::fromStdString(text).trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  // Text without a scheme is relative and stops here.
  if (trimmed.isEmpty() || !url.isValid() || url.isRelative()) return {};
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
  // Only web addresses need a host; mailto and tel addresses carry none.
  if (web && url.host().isEmpty()) return {};
  if (!web && scheme != QLatin1String("mailto") && scheme != QLatin1String("tel")) return {};
  return url;
}

void UrlLauncherPlugin::handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method != "canLaunch" && call.method != "launch") {
    result->notImplemented();
    return;
  }
  const EncodableValue* value = call.arguments.find("url");
  const std::string* text = value ? value->getIf<std::string>() : nullptr;
  if (!text) {
    // A missing or non-text url is an error, whereas a refused address is answered with false.
    result->error("invalid-argument", call.method + " needs a text under \"url\"");
    return;
  }
  const QUrl url = launchableUrl(*text);
  if (call.method == "canLaunch") {
    result->success(EncodableValue(!url.isEmpty()));
    return;
  }
  // Both launch modes ("externalApplication", "platformDefault") mean the desktop's handler here.
  result->success(EncodableValue(!url.isEmpty() && m_opener(url)));
}

}  // namespace kivo::host
