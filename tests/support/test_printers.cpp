/*
 * Turns Qt values into readable text for GoogleTest's messages. Both text overloads share one
 * quoting helper that works byte by byte, and its flag decides whether bytes from 0x80 up pass
 * through or become hex escapes. The alignment overload takes known flags off an integer one at a
 * time until only unnamed bits remain.
 */
#include "support/test_printers.h"

#include <ostream>

namespace {

// Writes `bytes` quoted; a byte outside printable ASCII is written as it stands when `utf8` (a
// part of a multi-byte character) and escaped otherwise.
void printQuoted(const QByteArray& bytes, bool utf8, std::ostream* out) {
  static const char digits[] = "0123456789ABCDEF";
  *out << '"';
  for (const char c : bytes) {
    // char may be signed; unsigned, 0xE9 stays 233, so the range tests hold and the shift gives
    // index 14, not a negative one.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': *out << "\\\""; break;
      case '\\': *out << "\\\\"; break;
      case '\n': *out << "\\n"; break;
      case '\r': *out << "\\r"; break;
      case '\t': *out << "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
          *out << "\\x" << digits[byte >> 4] << digits[byte & 0xF];
        } else {
          *out << c;
        }
    }
  }
  *out << '"';
}

}  // namespace

void PrintTo(const QString& text, std::ostream* out) { printQuoted(text.toUtf8(), true, out); }

// One invalid byte turns off the pass-through for the whole array: C3 A9 FF prints as
// "\xC3\xA9\xFF".
void PrintTo(const QByteArray& bytes, std::ostream* out) { printQuoted(bytes, bytes.isValidUtf8(), out); }

void PrintTo(const QPoint& point, std::ostream* out) { *out << "QPoint(" << point.x() << ',' << point.y() << ')'; }

void PrintTo(const QPointF& point, std::ostream* out) {
  *out << "QPointF(" << QString::number(point.x()).toStdString() << ',' << QString::number(point.y()).toStdString() << ')';
}

void PrintTo(const QSize& size, std::ostream* out) { *out << "QSize(" << size.width() << ", " << size.height() << ')'; }

void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "QRect(" << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}

void PrintTo(Qt::Alignment alignment, std::ostream* out) {
  static const struct {
    Qt::AlignmentFlag flag;
    const char* name;
  } names[] = {{Qt::AlignLeft, "Qt::AlignLeft"},       {Qt::AlignRight, "Qt::AlignRight"},
               {Qt::AlignHCenter, "Qt::AlignHCenter"}, {Qt::AlignJustify, "Qt::AlignJustify"},
               {Qt::AlignAbsolute, "Qt::AlignAbsolute"}, {Qt::AlignTop, "Qt::AlignTop"},
               {Qt::AlignBottom, "Qt::AlignBottom"},   {Qt::AlignVCenter, "Qt::AlignVCenter"},
               {Qt::AlignBaseline, "Qt::AlignBaseline"}};
  int rest = int(alignment);
  if (rest == 0) {
    *out << "Qt::Alignment()";
    return;
  }
  const char* separator = "";
  for (const auto& name : names) {
    if (!(rest & name.flag)) continue;
    *out << separator << name.name;
    separator = " | ";
    // For right with vertical centre, 0x82 becomes 0x80 and then 0, so nothing is left for the hex
    // fallback.
    rest &= ~int(name.flag);
  }
  if (rest != 0) *out << separator << "0x" << std::hex << rest << std::dec;
}
