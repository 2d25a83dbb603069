#include "support/test_printers.h"

#include <ostream>

namespace {

// Writes `bytes` quoted; a byte outside printable ASCII is written as it stands when `utf8` (a
// part of a multi-byte character) and escaped otherwise.
void printQuoted(const QByteArray& bytes, bool utf8, std::ostream* out) {
  static const char digits[] = "0123456789ABCDEF";
  *out << '"';
  for (const char c : bytes) {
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

void PrintTo(const QByteArray& bytes, std::ostream* out) { printQuoted(bytes, bytes.isValidUtf8(), out); }
