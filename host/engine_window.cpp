#include "host/engine_window.h"

#include <kivo/engine/startup_trace.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <iostream>

namespace kivo::host {

EngineWindow::EngineWindow(const engine::EngineProject& project)
    : m_project(project), m_badge([this] { return GetHandle(); }) {}

EngineWindow::~EngineWindow() {
  m_badge.ReleaseChannel();
  m_plugins.clear();
  m_controller.reset();
}

bool EngineWindow::OnCreate() {
  if (!Win32Window::OnCreate()) return false;

  const Rect frame = GetClientArea();
  m_plugins.clear();
  m_controller = std::make_unique<engine::ViewController>(frame.right - frame.left, frame.bottom - frame.top, m_project);
  if (!m_controller->engine() || !m_controller->view()) {
    std::cerr << "kivo_app: the engine could not start: " << m_controller->startError().toStdString() << std::endl;
    return false;
  }
  m_plugins = RegisterPlugins(m_controller->engine());
  m_badge.Attach(m_controller->engine()->messenger());
  SetChildContent(m_controller->view());

  // Shown once the first frame exists; the redraw makes a frame pending even when the engine
  // finished its first frame before the callback was installed.
  m_controller->engine()->setNextFrameCallback([this] {
    engine::startupMark("first frame rendered");
    Show();
    ReportStartupProbe();
  });
  m_controller->engine()->forceRedraw();
  return true;
}

void EngineWindow::ReportStartupProbe() {
  // The start-up benchmark runs the program with this variable: it learns of the first frame on
  // standard output, and the program leaves through the normal close path.
  if (qEnvironmentVariableIsEmpty("KIVO_STARTUP_PROBE")) return;
  std::cout << "first-frame" << std::endl;
  QTimer::singleShot(0, QCoreApplication::instance(), [this] {
    if (window()) window()->close();
  });
}

bool EngineWindow::MessageHandler(Message message, QEvent* event) {
  if (message == Message::FontChange && m_controller && m_controller->engine()) {
    m_controller->engine()->reloadSystemFonts();
  }
  return Win32Window::MessageHandler(message, event);
}

void EngineWindow::OnDestroy() {
  m_badge.DestroyHeldIcon();
  m_badge.ReleaseChannel();
  m_plugins.clear();
  m_controller.reset();
}

}  // namespace kivo::host
