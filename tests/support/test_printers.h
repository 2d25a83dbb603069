#pragma once

// How GoogleTest shows Qt's text, geometry and alignment types and the program's value models in a
// failed assertion: as the text or the values they hold rather than as the UTF-16 units, bytes or
// integer that hold them. Every test source sees these declarations
// through the precompiled header of the test support (tests/CMakeLists.txt), so each type is
// printed the same way everywhere; GoogleTest finds them by argument-dependent lookup, and Qt's
// types live in the global namespace, so they are declared there.

#include <QtCore/QByteArray>
#include <QtCore/qnamespace.h>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <concepts>
#include <ostream>
#include <string>

// The text in double quotes, in UTF-8; quotes, backslashes and control characters are escaped
// ("\"", "\\", "\n", "\x01"), so blanks at either end and line breaks show.
void PrintTo(const QString& text, std::ostream* out);
// Bytes that are valid UTF-8 as that text, quoted and escaped as above; other bytes outside
// printable ASCII as "\xNN".
void PrintTo(const QByteArray& bytes, std::ostream* out);

// Places, sizes and rectangles as Qt's debug output writes them: QPoint(3,-4), QPointF(0.5,12),
// QSize(320, 40), QRect(1,2 30x40).
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
// The flags by name, "Qt::AlignRight | Qt::AlignVCenter" (the leading and trailing edges are the
// left and right flags), "Qt::Alignment()" for none.
void PrintTo(Qt::Alignment alignment, std::ostream* out);

namespace kivo {

// A value model of the program (one that writes itself as JSON) as the JSON it writes, in one line:
// {"mode":"host","host":"192.168.1.20","port":8787,"deviceLabel":"Till 2"}. Found for the types of
// namespace kivo itself.
template <typename T>
  requires requires(const T& value) {
    { value.toJson().dump() } -> std::convertible_to<std::string>;
  }
void PrintTo(const T& value, std::ostream* out) {
  using Written = decltype(value.toJson());
  *out << value.toJson().dump(-1, ' ', false, Written::error_handler_t::replace);
}

}  // namespace kivo
