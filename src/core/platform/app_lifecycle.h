#pragma once

#include <QObject>

namespace kivo {

// Whether the application is in front of the user: one object for the whole application, set by
// the root view from its window. Paused only while the window is minimised or hidden; a window
// that merely loses focus stays resumed. Screens and services that poll listen to its signal.
class AppLifecycle : public QObject {
  Q_OBJECT
public:
  enum class State { resumed, paused };

  static AppLifecycle& instance();

  State state() const { return m_state; }
  bool isResumed() const { return m_state == State::resumed; }

  // Emits stateChanged when the state differs from the current one (the root view, tests).
  void setState(State state);

signals:
  void stateChanged(kivo::AppLifecycle::State state);

private:
  AppLifecycle() = default;
  State m_state = State::resumed;
};

}  // namespace kivo
