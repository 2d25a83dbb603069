/*
 * Pure arithmetic and string work with no system calls: it scales a window's logical rectangle and
 * derives the data folder from an executable's path.
 */
#include "host/window_geometry.h"

namespace kivo::host {

// Truncation moves negative values towards zero: at 120 DPI an origin of -5 becomes -6.25, then
// -6.
WindowRect ScaledWindowRect(int originX, int originY, int width, int height, double dpi) {
  const double scale = dpi / 96.0;
  return WindowRect{static_cast<int>(originX * scale), static_cast<int>(originY * scale),
                    static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

std::string ExecutableFolder(const std::string& executablePath) {
  const auto last = executablePath.find_last_of("\\/");
  if (last == std::string::npos) return {};
  return executablePath.substr(0, last);
}

std::string ProjectFolder(const std::string& executableFolder, char separator) {
  if (executableFolder.empty()) return "data";
  return executableFolder + separator + "data";
}

}  // namespace kivo::host
