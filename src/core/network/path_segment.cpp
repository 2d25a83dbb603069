#include "core/network/path_segment.h"

#include <QUrl>

namespace kivo {

QString pathSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString pathSegment(qint64 value) { return QString::number(value); }

}  // namespace kivo
