#pragma once

#include "host/plugins/host_plugins.h"
#include "host/taskbar_badge.h"
#include "host/win32_window.h"

#include <kivo/engine/engine.h>

#include <memory>
#include <vector>

namespace kivo::host {

// The window that hosts the engine's view: it starts the engine at the client size, registers the
// plugins, serves the taskbar badge, and becomes visible when the first frame was rendered.
class EngineWindow : public Win32Window {
public:
  explicit EngineWindow(const engine::EngineProject& project);
  ~EngineWindow() override;

  engine::ViewController* viewController() const { return m_controller.get(); }
  TaskbarBadge& badge() { return m_badge; }
  const engine::EngineProject& project() const { return m_project; }

protected:
  bool MessageHandler(Message message, QEvent* event) override;
  bool OnCreate() override;
  void OnDestroy() override;

private:
  void ReportStartupProbe();

  engine::EngineProject m_project;
  std::unique_ptr<engine::ViewController> m_controller;
  std::vector<std::unique_ptr<HostPlugin>> m_plugins;
  TaskbarBadge m_badge;
};

}  // namespace kivo::host
