#include "core/platform/data_module.h"

#include "core/platform/app_paths.h"

#include <QDir>
#include <QLibrary>

namespace kivo {

QFunctionPointer DataModuleEntry::resolve() {
  if (m_tried) return m_entry;
  const QString folder = AppPaths::executableDir();
  if (folder.isEmpty()) return nullptr;  // no application yet: try again later
  m_tried = true;
  // A QLibrary does not unload its library when it is destroyed.
  QLibrary module(QDir(folder).filePath(QStringLiteral("data/") + QString::fromLatin1(m_module)));
  m_entry = module.resolve(m_symbol);
  return m_entry;
}

}  // namespace kivo
