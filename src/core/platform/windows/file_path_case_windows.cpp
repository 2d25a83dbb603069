#include "core/platform/file_path_case.h"

namespace kivo {

// NTFS and FAT open "A.jpg" for "a.jpg": one file under both names (a folder may be made
// case-sensitive, but no picker's folder is by default).
bool filePathsIgnoreCase() { return true; }

}  // namespace kivo
