#pragma once

#include <QString>

#include <initializer_list>

namespace kivo::notification_text {

// The first candidate that is non-blank after trimming, trimmed; "" when none.
inline QString firstNonEmpty(std::initializer_list<QString> candidates) {
  for (const QString& candidate : candidates) {
    QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return QString();
}

// Whether the text equals one of the options exactly.
inline bool isOneOf(const QString& value, std::initializer_list<const char*> options) {
  for (const char* option : options) {
    if (value == QLatin1String(option)) return true;
  }
  return false;
}

}  // namespace kivo::notification_text
