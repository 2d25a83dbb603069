#include "core/platform/file_path_case.h"

namespace kivo {

// Linux file systems keep "a.jpg" and "A.jpg" as two files.
bool filePathsIgnoreCase() { return false; }

}  // namespace kivo
