#include "core/utils/ecma_regex.h"

namespace kivo {

namespace {

// The service's sentences are matched as a JavaScript client would match them: "\s" also takes
// the Unicode spaces, "." stops at line terminators and "$" only at the very end. PCRE already
// keeps "\b" and "\d" to ASCII.
QString ecmaPattern(const QString& source) {
  static const QString kSpace = QStringLiteral("[\\s\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
                                               "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");
  static const QString kAnyButTerminator = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
  QString out;
  bool inClass = false;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (c == QLatin1Char('\\') && i + 1 < source.size()) {
      const QChar next = source.at(i + 1);
      out += (next == QLatin1Char('s') && !inClass) ? kSpace : QString(c) + next;
      ++i;
    } else if (inClass) {
      if (c == QLatin1Char(']')) inClass = false;
      out += c;
    } else if (c == QLatin1Char('[')) {
      inClass = true;
      out += c;
    } else if (c == QLatin1Char('.')) {
      out += kAnyButTerminator;
    } else if (c == QLatin1Char('$')) {
      out += QStringLiteral("\\z");
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QRegularExpression ecmaRegularExpression(const char* source, Qt::CaseSensitivity caseSensitivity) {
  return QRegularExpression(ecmaPattern(QString::fromUtf8(source)), caseSensitivity == Qt::CaseInsensitive
                                                                        ? QRegularExpression::CaseInsensitiveOption
                                                                        : QRegularExpression::NoPatternOption);
}

}  // namespace kivo
