#pragma once

// What the order page's sections (the page itself, the map, the reviews and activity) write
// their texts with.

#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace kivo::admin {

// A word-wrapped plain-text label named `name`, at `weight` (and `pixelSize` when above 0), at
// the start of the reading direction of `parent`, so a Latin name stands where Arabic text would.
QLabel* orderPageLabel(const QString& text, QWidget* parent, const char* name, int weight = QFont::Normal, int pixelSize = 0);

// Makes Enter and Return press `button` when it has the focus, as Space does, and gives it the
// keyboard focus and the hand cursor.
void pressOnEnter(QAbstractButton* button);
template <typename Button>
Button* pressableOnEnter(Button* button) {
  pressOnEnter(button);
  return button;
}

}  // namespace kivo::admin
