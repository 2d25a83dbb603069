#pragma once

// The source tree the test executables were built from. The build writes its root into
// kivo_source_root.txt beside the executables (a file, not a define, so nothing that enters a
// compilation names the clone's folder), so a build folder anywhere finds the checked-in files.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace kivo::test {

inline QString sourceRoot() {
  QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kivo_source_root.txt")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace kivo::test
