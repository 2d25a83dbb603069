#pragma once

#include "host/plugins/host_plugins.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>

namespace kivo::host {

// Opens outside addresses for the application on "kivo/url_launcher": "canLaunch" {url} and
// "launch" {url, mode} both answer a boolean. Only web, mail and telephone addresses are opened,
// with the desktop's own handler; anything else (files, other programs' schemes) is refused, so a
// link from the service can never start a local program.
class UrlLauncherPlugin final : public HostPlugin {
public:
  using Opener = std::function<bool(const QUrl&)>;

  // `opener` defaults to the desktop's handler (QDesktopServices::openUrl).
  explicit UrlLauncherPlugin(engine::BinaryMessenger* messenger, Opener opener = {});
  ~UrlLauncherPlugin() override;
  const char* name() const override { return "UrlLauncherPlugin"; }

  // The address `text` when it is an absolute http, https, mailto or tel address; empty otherwise.
  static QUrl launchableUrl(const std::string& text);

private:
  void handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

  Opener m_opener;
  std::unique_ptr<engine::MethodChannel> m_methods;
};

}  // namespace kivo::host
