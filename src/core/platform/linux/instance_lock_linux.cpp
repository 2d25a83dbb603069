#include "core/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kivo {

// flock() locks belong to the open file description, so no other close() of the same file in this
// process releases them (plain fcntl record locks would be dropped by any close).
long long tryLockInstanceFile(const std::string& utf8Path) {
  const int fd = ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  // Emptied only once the lock is ours, so a running instance's file is never touched.
  if (::ftruncate(fd, 0) != 0) {
    // The content is never read; a file that could not be emptied still locks.
  }
  return fd;
}

void releaseInstanceLock(long long handle) {
  if (handle >= 0) ::close(static_cast<int>(handle));
}

}  // namespace kivo
