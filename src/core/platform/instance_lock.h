#pragma once

#include <string>

namespace kivo {

// An exclusive, non-blocking lock on a file that lasts until release() or the end of the process.
// The file is opened for writing (created when missing, emptied when present).
// Returns a handle >= 0, or -1 when the file cannot be opened or another process holds the lock.
long long tryLockInstanceFile(const std::string& utf8Path);
void releaseInstanceLock(long long handle);

}  // namespace kivo
