#pragma once

#include <QString>

namespace kivo {

// `text` isolated left to right (U+2066 ... U+2069): a date, an amount with its Latin unit or a
// percentage keeps its own order inside a right-to-left line.
inline QString isolateLeftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace kivo
