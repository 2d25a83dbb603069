#include "core/notifications/windows_dashboard_notifier_platform.h"

namespace kivo {

// Windows runs the notifier as PowerShell scripts started at logon.
std::unique_ptr<DashboardNotifierPlatform> DashboardNotifierPlatform::createForThisPlatform() {
  return std::make_unique<WindowsScriptNotifierPlatform>(WindowsNotifierProcesses::system());
}

}  // namespace kivo
