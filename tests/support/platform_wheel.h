#pragma once

#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

namespace kivo::test {

// Turns the mouse wheel over `target` as the platform reports it: to the window, which hands it to
// the widget under the pointer and on up to its parents while none takes it. `notches` above 0
// turn it up (away from the reader), below 0 down; `at` is a point of `target`, its middle unless
// given.
inline void turnWheelOver(QWidget* target, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint(-1, -1)) {
  QWidget* window = target->window();
  if (at == QPoint(-1, -1)) at = target->rect().center();
  for (int notch = 0; notch < std::abs(notches); ++notch) {
    QWheelEvent wheel(target->mapTo(window, at), target->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(window->windowHandle(), &wheel);
    QApplication::processEvents();
  }
}

}  // namespace kivo::test
