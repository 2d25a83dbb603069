#pragma once

// The operating-system steps of the self-update, Qt-free (UTF-8 paths). The Windows versions
// live in windows/, the Linux ones (where no signed Windows installer can run) in linux/.

#include <string>
#include <vector>

namespace kivo::windows_updater {

// Whether this platform can run the downloaded Windows installer at all.
bool installerSupported();

unsigned long currentProcessId();

// The full path of the running executable; empty when it cannot be resolved.
std::string currentExecutablePath();

// Starts `program` with exactly these arguments (no shell), detached and without a window.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDir);

// Hands the file itself to the Windows shell (interactive start, no arguments).
bool openWithShell(const std::string& path);

// Authenticode check: signed, valid for the content, chained to a trusted root, and the signer's
// certificate names `expectedPublisher`. Empty when it passes; else the name of the failed check.
std::string verifyCodeSignature(const std::string& path, const std::string& expectedPublisher);

}  // namespace kivo::windows_updater
