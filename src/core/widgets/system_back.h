#pragma once

class QEvent;
class QWidget;

namespace kivo {

// A page or frame that has its own rule for the system back request (the Back key, Alt+Left,
// the mouse's back button). The request goes to the innermost such widget first, then outwards.
class SystemBackRule {
public:
  virtual ~SystemBackRule() = default;
  // True when the request was taken here; false passes it on to the next widget outwards.
  virtual bool handleSystemBack() = 0;
};

// Whether `event` is a system back request: a press of the Back key, of Alt+Left, or of the
// mouse's back button.
bool isSystemBackEvent(const QEvent* event);

// Offers the request to `innermost` and then to each widget around it that has a back rule;
// true when one of them took it.
bool dispatchSystemBack(QWidget* innermost);

}  // namespace kivo
