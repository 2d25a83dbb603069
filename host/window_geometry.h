#pragma once

#include <string>

namespace kivo::host {

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Origin and size in logical pixels (96 DPI units) scaled by the monitor's DPI; every product is
// truncated towards zero (120 DPI: 10 -> 12.5 -> 12).
WindowRect ScaledWindowRect(int originX, int originY, int width, int height, double dpi);

// Everything before the last backslash or slash; empty when the path has neither.
std::string ExecutableFolder(const std::string& executablePath);

// The project folder beside the executable: "<folder>" + separator + "data", or the relative
// "data" when the folder is empty.
std::string ProjectFolder(const std::string& executableFolder, char separator);

}  // namespace kivo::host
