/*
 * Collects query pairs in call order and writes them out as one percent-encoded string; the typed
 * add overloads turn their value into text and pass it to the QString one.
 */
#include "core/network/query_params.h"

#include <QUrl>

#include <charconv>
#include <cmath>

namespace kivo {

QString formatReal(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  // 50.0 arrives as "50" and becomes "50.0"; "1e+20" has an exponent and stays as it is.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QueryParams::QueryParams(std::initializer_list<Item> items) : m_items(items) {}

QueryParams& QueryParams::add(const QString& key, const QString& value) {
  m_items.append({key, value});
  return *this;
}

// Without this overload a string literal would convert to bool and be sent as "true".
QueryParams& QueryParams::add(const QString& key, const char* value) { return add(key, QString::fromUtf8(value)); }

QueryParams& QueryParams::add(const QString& key, int value) { return add(key, QString::number(value)); }

QueryParams& QueryParams::add(const QString& key, qint64 value) { return add(key, QString::number(value)); }

QueryParams& QueryParams::add(const QString& key, double value) { return add(key, formatReal(value)); }

QueryParams& QueryParams::add(const QString& key, bool value) {
  return add(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QueryParams& QueryParams::addList(const QString& key, const QStringList& values) {
  // An empty list adds nothing, so the key is then absent.
  for (const auto& v : values) add(key, v);
  return *this;
}

QByteArray QueryParams::encoded() const {
  QByteArray out;
  for (const auto& [key, value] : m_items) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(key);
    out += '=';
    out += QUrl::toPercentEncoding(value);
  }
  return out;
}

}  // namespace kivo
