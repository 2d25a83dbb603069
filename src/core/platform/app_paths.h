#pragma once

#include <QString>

namespace kivo {

// The folders the application keeps its files in. Tests point them elsewhere through the
// standard XDG variables (or QStandardPaths' test mode).
namespace AppPaths {

// The per-user application-support folder (created when missing).
QString applicationSupportDir();

// The system temporary folder; empty when it cannot be obtained.
QString temporaryDir();

// Folder of the running executable; empty when it cannot be resolved.
QString executableDir();

}  // namespace AppPaths
}  // namespace kivo
