#pragma once

#include <string>

namespace kivo {

// Writes the platform's entries that make the program the handler of `scheme` links (all texts
// UTF-8). Throws std::runtime_error with the first failure.
void writeUrlSchemeEntries(const std::string& scheme, const std::string& description, const std::string& openCommand,
                           const std::string& executablePath);

}  // namespace kivo
