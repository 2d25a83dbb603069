#pragma once

// What the order page's sections (the page itself, the map, the reviews and activity) write
// their texts with.

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace kivo::admin {

// A word-wrapped plain-text label named `name`, at `weight` (and `pixelSize` when above 0), at
// the start of the reading direction of `parent`, so a Latin name stands where Arabic text would.
QLabel* orderPageLabel(const QString& text, QWidget* parent, const char* name, int weight = QFont::Normal, int pixelSize = 0);

}  // namespace kivo::admin
