/*
 * Keeps a lock file open and exclusively locked for as long as an instance holds it; the open
 * handle, passed around as a number, is the lock.
 */
#include "core/platform/instance_lock.h"

#include <windows.h>

#include <string>

namespace kivo {

namespace {
std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  // Invalid UTF-8 ends up as an empty path, which the caller treats as failure.
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}
}  // namespace

long long tryLockInstanceFile(const std::string& utf8Path) {
  const std::wstring path = widen(utf8Path);
  if (path.empty()) return -1;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED whole{};
  // Fails at once instead of waiting when another handle holds the lock.
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    CloseHandle(file);
    return -1;
  }
  // Empties the file, the position being 0 after opening; done only under the lock, so a refused
  // instance leaves the holder's file alone.
  SetEndOfFile(file);
  return reinterpret_cast<long long>(file);
}

void releaseInstanceLock(long long handle) {
  // Closing the handle also drops the lock; -1 from a failed attempt is ignored.
  if (handle >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

}  // namespace kivo
