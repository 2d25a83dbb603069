#pragma once

// How GoogleTest shows Qt's text types in a failed assertion: as the text they hold, quoted, rather
// than as the UTF-16 units or bytes of a container. Every test source sees these declarations
// through the precompiled header of the test support (tests/CMakeLists.txt), so each type is
// printed the same way everywhere; GoogleTest finds them by argument-dependent lookup, and Qt's
// types live in the global namespace, so they are declared there.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <iosfwd>

// The text in double quotes, in UTF-8; quotes, backslashes and control characters are escaped
// ("\"", "\\", "\n", "\x01"), so blanks at either end and line breaks show.
void PrintTo(const QString& text, std::ostream* out);
// Bytes that are valid UTF-8 as that text, quoted and escaped as above; other bytes outside
// printable ASCII as "\xNN".
void PrintTo(const QByteArray& bytes, std::ostream* out);
