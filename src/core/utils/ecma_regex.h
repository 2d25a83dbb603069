#pragma once

#include <QRegularExpression>
#include <QString>

namespace kivo {

// A pattern written in JavaScript's syntax, matched as a JavaScript client matches it: "\s" also
// takes the Unicode spaces (U+00A0, U+FEFF, ...), "." stops at line terminators ("\r" too) and
// "$" only at the very end. "\b" and "\d" stay ASCII, as PCRE keeps them. Letters match in either
// case unless `caseSensitivity` says otherwise.
QRegularExpression ecmaRegularExpression(const char* pattern, Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive);

}  // namespace kivo
