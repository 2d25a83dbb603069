#pragma once

// Qt-free: the start of the notifier's helpers, which keep running after the application ends.

#include <string>
#include <vector>

namespace kivo::detached_process {

// Starts `program` with exactly these arguments (no shell, UTF-8), detached from this process and
// without a window. False when it cannot be started.
bool start(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace kivo::detached_process
