/*
 * Recognises back requests among key and mouse events, and walks up the parent chain until a
 * widget takes one.
 */
#include "core/widgets/system_back.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kivo {

bool isSystemBackEvent(const QEvent* event) {
  if (!event) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Back) return true;
    // Arrow keys may carry the keypad flag, so it is masked out; any other modifier beside Alt, as
    // in Ctrl+Alt+Left, rules the press out.
    return key->key() == Qt::Key_Left && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    return static_cast<const QMouseEvent*>(event)->button() == Qt::BackButton;
  }
  return false;
}

bool dispatchSystemBack(QWidget* innermost) {
  for (QWidget* widget = innermost; widget; widget = widget->parentWidget()) {
    if (auto* rule = dynamic_cast<SystemBackRule*>(widget); rule && rule->handleSystemBack()) return true;
  }
  return false;
}

}  // namespace kivo
