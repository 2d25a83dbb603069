/*
 * Searches a directory tree, hidden and system files included, for a byte sequence, reading each
 * file whole into memory; a file that cannot be opened is skipped, not reported.
 */
#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace kivo::test {

// Every file below `root` whose bytes contain `needle`.
inline QStringList filesContaining(const QString& root, const QByteArray& needle) {
  QStringList found;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) found << file.fileName();
  }
  return found;
}

}  // namespace kivo::test
