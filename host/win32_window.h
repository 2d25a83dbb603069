#pragma once

#include "host/host_platform.h"

#include <QEvent>
#include <QWidget>
#include <QPointer>
#include <QString>

#include <functional>

class QScreen;
class QWidget;

namespace kivo::host {

// The top-level window of the host. The operating system's events reach MessageHandler, which
// subclasses extend; the window keeps one child content (the engine's view) covering its client
// area.
class Win32Window {
public:
  struct Point {
    int x = 0;
    int y = 0;
  };
  struct Size {
    int width = 0;
    int height = 0;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the (hidden) window at origin and size in logical pixels, scaled by the DPI of the
  // monitor nearest to the origin. True when the window exists and OnCreate succeeded.
  bool Create(const QString& title, const Point& origin, const Size& size);
  void Show();
  void Destroy();
  void SetChildContent(QWidget* content);
  void SetQuitOnClose(bool quitOnClose);

  // The opaque handle the platform layer takes (null while no window exists).
  NativeWindow GetHandle() const;
  QWidget* window() const { return m_window; }
  QWidget* childContent() const { return m_child; }
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  Rect GetClientArea() const;

  // Messages, as events of the window.
  enum class Message { Destroyed, DpiChanged, Size, Activate, ColorizationChanged, FontChange, Other };
  static int liveWindowCount();
  static bool windowClassRegistered();

protected:
  // Returns true when the message was handled.
  virtual bool MessageHandler(Message message, QEvent* event);
  virtual bool OnCreate() { return true; }
  virtual void OnDestroy() {}

private:
  class HostWidget;
  friend class HostWidget;
  bool dispatch(Message message, QEvent* event);
  void onScreenChanged(QScreen* screen);

  bool m_quitOnClose = false;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_child;
  double m_dpi = 96.0;
};

// The DPI of the monitor nearest to a point (logical DPI of the screen; 96 when there is none).
double MonitorDpiAt(int x, int y);

}  // namespace kivo::host
