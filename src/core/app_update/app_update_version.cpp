#include "core/app_update/app_update_version.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace kivo {

QList<qint64> versionParts(const QString& version) {
  // The build record after "+" identifies a build of the same version, never a newer one.
  const QString core = version.section(QLatin1Char('+'), 0, 0);
  QList<qint64> parts;
  for (const QString& piece : core.split(QLatin1Char('.'))) {
    qint64 value = 0;
    for (const QChar c : piece) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
      const int digit = c.unicode() - '0';
      // Absurdly long digit runs saturate instead of overflowing.
      value = value > (std::numeric_limits<qint64>::max() - digit) / 10 ? std::numeric_limits<qint64>::max()
                                                                         : value * 10 + digit;
    }
    parts.append(value);
  }
  return parts;
}

int compareVersions(const QString& a, const QString& b) {
  const QList<qint64> left = versionParts(a);
  const QList<qint64> right = versionParts(b);
  const qsizetype length = std::max(left.size(), right.size());
  for (qsizetype i = 0; i < length; ++i) {
    const qint64 l = i < left.size() ? left[i] : 0;
    const qint64 r = i < right.size() ? right[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

}  // namespace kivo
