/*
 * Flushes a directory's entries to disk and makes hard links, with false for failure.
 */
#include "core/platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace kivo {

bool syncFolder(const std::string& folderPath) {
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = ::fsync(folder) == 0;
  ::close(folder);
  return synced;
}

// link() fails when newPath already exists, so an existing file is never replaced.
bool linkFile(const std::string& existingPath, const std::string& newPath) {
  return ::link(existingPath.c_str(), newPath.c_str()) == 0;
}

}  // namespace kivo
