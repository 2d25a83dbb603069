#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace kivo {

// A platform package whose desktop implementation is installed before the application starts.
struct PlatformPackage {
  QString name;
  std::function<void()> registerImplementation;
};

// The packages in their order: file picking, file selection, local notifications, image picking,
// package information, platform folders, sharing, key-value preferences, URL launching, keeping
// the display awake.
std::vector<PlatformPackage> defaultPlatformPackages();

// Registers each package in its own guard: a failing one is written to the debug output with its
// name and the error, and the next one is still registered. Returns the names that failed.
QStringList registerPlatformPackages(const std::vector<PlatformPackage>& packages);

}  // namespace kivo
