#pragma once

// Process-level and window-level effects of the host that differ per operating system. The Windows
// implementation (windows/) is plain Win32 code; the Linux one (linux/) uses Qt. Window handles are
// passed as the opaque value EngineWindow::GetHandle() gives.

#include <memory>
#include <string>
#include <vector>

namespace kivo::host {

using NativeWindow = void*;
// A drawn badge icon owned by whoever holds it; destroy it with DestroyBadgeIcon.
using BadgeIconHandle = void*;

// Console for diagnostics and COM for the main thread (Windows); nothing elsewhere.
void PrepareProcess();
void FinishProcess();

// Opens a console of its own and points the standard streams at it.
void CreateAndAttachConsole();

// Full path of the running executable, UTF-8; empty when it cannot be read.
std::string ExecutablePath();

// The entry arguments: the command line without the program path, each converted to UTF-8;
// an argument that cannot be converted becomes "". argc/argv are the process's own (Linux);
// Windows reads the process command line instead.
std::vector<std::string> GetCommandLineArguments(int argc, char** argv);

// Applies the user's light or dark app theme to the window's title bar (Windows).
void UpdateTheme(NativeWindow window);

// The taskbar button's overlay: one object per call, as the shell hands them out.
class TaskbarList {
public:
  virtual ~TaskbarList() = default;
  virtual bool HrInit() = 0;
  // A null icon clears the overlay. `description` is UTF-8.
  virtual void SetOverlayIcon(NativeWindow window, BadgeIconHandle icon, const std::string& description) = 0;
};

// nullptr when the shell's taskbar object cannot be created.
std::unique_ptr<TaskbarList> CreateTaskbarList();

// The 32 x 32 badge for a count of 1 or more; nullptr when drawing fails.
BadgeIconHandle CreateBadgeIcon(int count);
void DestroyBadgeIcon(BadgeIconHandle icon);

}  // namespace kivo::host
