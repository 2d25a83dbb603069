#pragma once

#include <QRegularExpression>
#include <QString>

namespace kivo {

// A case-insensitive pattern written in JavaScript's syntax, matched as a JavaScript client
// matches it: "\s" also takes the Unicode spaces (U+00A0, U+FEFF, ...), "." stops at line
// terminators and "$" only at the very end. "\b" and "\d" stay ASCII, as PCRE keeps them.
QRegularExpression ecmaRegularExpression(const char* pattern);

}  // namespace kivo
