#include "core/app_update/windows_updater.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kivo::windows_updater {

bool installerSupported() { return false; }

unsigned long currentProcessId() { return static_cast<unsigned long>(::getpid()); }

std::string currentExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

// A Windows installer and its PowerShell updater cannot run here.
bool startDetached(const std::string&, const std::vector<std::string>&, const std::string&) { return false; }

bool openWithShell(const std::string&) { return false; }

std::string verifyCodeSignature(const std::string&, const std::string&) { return "signature_check_unsupported"; }

}  // namespace kivo::windows_updater
