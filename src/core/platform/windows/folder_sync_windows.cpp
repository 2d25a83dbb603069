#include "core/platform/folder_sync.h"

#include <windows.h>

#include <vector>

namespace kivo {

// NTFS writes a folder's entries through its handle as for a file; a folder opens only with the
// backup flag, and flushing needs write access.
bool syncFolder(const std::string& folderPath) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, folderPath.c_str(), -1, nullptr, 0);
  if (length <= 0) return false;
  std::vector<wchar_t> wide(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, 0, folderPath.c_str(), -1, wide.data(), length);
  const HANDLE folder = CreateFileW(wide.data(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const bool synced = FlushFileBuffers(folder) != 0;
  CloseHandle(folder);
  return synced;
}

}  // namespace kivo
