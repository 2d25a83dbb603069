#include "core/platform/folder_sync.h"

#include <windows.h>

#include <vector>

namespace kivo {

namespace {

std::vector<wchar_t> widePath(const std::string& path) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::vector<wchar_t> wide(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
  return wide;
}

}  // namespace

// NTFS writes a folder's entries through its handle as for a file; a folder opens only with the
// backup flag, and flushing needs write access.
bool syncFolder(const std::string& folderPath) {
  const std::vector<wchar_t> wide = widePath(folderPath);
  if (wide.empty()) return false;
  const HANDLE folder = CreateFileW(wide.data(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const bool synced = FlushFileBuffers(folder) != 0;
  CloseHandle(folder);
  return synced;
}

// NTFS keeps hard links within one volume; FAT and most network shares refuse them.
bool linkFile(const std::string& existingPath, const std::string& newPath) {
  const std::vector<wchar_t> existing = widePath(existingPath);
  const std::vector<wchar_t> linked = widePath(newPath);
  if (existing.empty() || linked.empty()) return false;
  return CreateHardLinkW(linked.data(), existing.data(), nullptr) != 0;
}

}  // namespace kivo
