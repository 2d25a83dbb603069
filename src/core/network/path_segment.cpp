/*
 * Turns a text or whole number into one URL path segment, refusing dot segments first because
 * percent-encoding leaves dots as they are.
 */
#include "core/network/path_segment.h"

#include <QUrl>

#include <stdexcept>

namespace kivo {

QString pathSegment(const QString& value) {
  if (value == QLatin1String(".") || value == QLatin1String("..")) {
    throw std::invalid_argument("The value \"" + value.toStdString() + "\" cannot be one path segment.");
  }
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString pathSegment(qint64 value) { return QString::number(value); }

}  // namespace kivo
