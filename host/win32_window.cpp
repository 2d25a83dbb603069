#include "host/win32_window.h"

#include "host/window_geometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <limits>

namespace kivo::host {

namespace {
int g_liveWindows = 0;
bool g_classRegistered = false;

// The widget of `window` that gets the keyboard when the window is active is `content` or lies
// inside it.
bool holdsFocusInside(const QWidget* content, const QWidget* window) {
  const QWidget* focused = window ? window->focusWidget() : nullptr;
  return focused && (focused == content || content->isAncestorOf(focused));
}
}  // namespace

// The Qt widget behind the window; it turns Qt's events into the window's messages.
class Win32Window::HostWidget final : public QWidget {
public:
  explicit HostWidget(Win32Window* owner) : m_owner(owner) {}
  void detach() { m_owner = nullptr; }

protected:
  bool event(QEvent* event) override {
    if (!m_owner) return QWidget::event(event);
    switch (event->type()) {
      case QEvent::Resize:
        QWidget::event(event);
        m_owner->dispatch(Message::Size, event);
        return true;
      case QEvent::WindowActivate:
        QWidget::event(event);
        m_owner->dispatch(Message::Activate, event);
        return true;
      case QEvent::ThemeChange:
        QWidget::event(event);
        m_owner->dispatch(Message::ColorizationChanged, event);
        return true;
      case QEvent::ApplicationFontChange:
        m_owner->dispatch(Message::FontChange, event);
        return QWidget::event(event);
      default:
        return QWidget::event(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    // The user's close destroys the window, as the default processing of a close request does.
    event->accept();
    if (m_owner) m_owner->dispatch(Message::Destroyed, event);
  }

private:
  Win32Window* m_owner;
};

double MonitorDpiAt(int x, int y) {
  const QPoint point(x, y);
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) {
    // Nearest monitor when the point lies on none.
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* candidate : QGuiApplication::screens()) {
      const QRect r = candidate->geometry();
      const qint64 dx = point.x() < r.left() ? r.left() - point.x() : (point.x() > r.right() ? point.x() - r.right() : 0);
      const qint64 dy = point.y() < r.top() ? r.top() - point.y() : (point.y() > r.bottom() ? point.y() - r.bottom() : 0);
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        screen = candidate;
      }
    }
  }
  if (!screen) return 96.0;
  const double dpi = screen->logicalDotsPerInch();
  return dpi > 0 ? dpi : 96.0;
}

Win32Window::Win32Window() { ++g_liveWindows; }

Win32Window::~Win32Window() {
  --g_liveWindows;
  Destroy();
}

int Win32Window::liveWindowCount() { return g_liveWindows; }
bool Win32Window::windowClassRegistered() { return g_classRegistered; }

bool Win32Window::Create(const QString& title, const Point& origin, const Size& size) {
  Destroy();
  g_classRegistered = true;

  m_dpi = MonitorDpiAt(origin.x, origin.y);
  const WindowRect rect = ScaledWindowRect(origin.x, origin.y, size.width, size.height, m_dpi);

  auto* widget = new HostWidget(this);
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  widget->setWindowTitle(title);
  widget->winId();  // the native window exists from here on, still hidden
  // Origin and size are the outer window's; the client area is what the frame leaves.
  const QMargins frame = widget->windowHandle() ? widget->windowHandle()->frameMargins() : QMargins();
  widget->resize(rect.width - frame.left() - frame.right(), rect.height - frame.top() - frame.bottom());
  widget->move(rect.x, rect.y);
  m_window = widget;
  if (QWindow* handle = widget->windowHandle()) {
    QObject::connect(handle, &QWindow::screenChanged, widget, [this](QScreen* screen) { onScreenChanged(screen); });
  }

  UpdateTheme(GetHandle());
  return OnCreate();
}

void Win32Window::onScreenChanged(QScreen* screen) {
  if (!screen || !m_window) return;
  const double dpi = screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
  if (std::abs(dpi - m_dpi) < 0.01) return;
  // The rectangle the system would suggest: the same logical size at the new DPI.
  const double ratio = dpi / m_dpi;
  m_dpi = dpi;
  const QRect g = m_window->geometry();
  m_window->setGeometry(g.x(), g.y(), static_cast<int>(g.width() * ratio), static_cast<int>(g.height() * ratio));
  dispatch(Message::DpiChanged, nullptr);
}

void Win32Window::Show() {
  if (!m_window) return;
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
}

void Win32Window::Destroy() {
  OnDestroy();
  if (m_window) {
    auto* widget = static_cast<HostWidget*>(m_window.data());
    widget->detach();
    widget->hide();
    widget->deleteLater();
    m_window = nullptr;
  }
  m_child = nullptr;
  if (g_liveWindows == 0) g_classRegistered = false;
}

void Win32Window::SetChildContent(QWidget* content) {
  m_child = content;
  if (!m_window || !content) return;
  content->setParent(m_window);
  content->setGeometry(m_window->rect());
  content->show();
  content->update();
  content->setFocus();
}

void Win32Window::SetQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }

NativeWindow Win32Window::GetHandle() const {
  if (!m_window) return nullptr;
#ifdef _WIN32
  return reinterpret_cast<NativeWindow>(m_window->winId());
#else
  return m_window.data();
#endif
}

Win32Window::Rect Win32Window::GetClientArea() const {
  if (!m_window) return {};
  const QRect r = m_window->rect();
  return Rect{0, 0, r.width(), r.height()};
}

bool Win32Window::dispatch(Message message, QEvent* event) { return MessageHandler(message, event); }

bool Win32Window::MessageHandler(Message message, QEvent* /*event*/) {
  switch (message) {
    case Message::Destroyed: {
      Destroy();
      if (m_quitOnClose) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                  Qt::QueuedConnection);
      }
      return true;
    }
    case Message::DpiChanged:
      return true;
    case Message::Size:
      if (m_child && m_window) {
        m_child->setGeometry(m_window->rect());
        m_child->update();
      }
      return true;
    case Message::Activate:
      // The content keeps its own inner focus: the field that held the keyboard before, or the one
      // the activating click chose. It takes the keyboard itself only when nothing inside holds it.
      if (m_child && !holdsFocusInside(m_child, m_window)) m_child->setFocus();
      return true;
    case Message::ColorizationChanged:
      UpdateTheme(GetHandle());
      return true;
    default:
      return false;
  }
}

}  // namespace kivo::host
