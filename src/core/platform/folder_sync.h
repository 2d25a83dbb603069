#pragma once

// A file replaced by renaming a finished copy over it is safe from a power loss only once the
// folder that names it is on disk too: the rename lives in the folder, not in the file. The
// platform's side lives in linux/ and windows/; free of Qt, so the Windows side compiles on its own.
//
//   QSaveFile file(path); ... file.commit(); syncFolder(folderOf(path));

#include <string>

namespace kivo {

// Asks the system to write the folder at `folderPath` (UTF-8) to disk; false when it could not.
bool syncFolder(const std::string& folderPath);

}  // namespace kivo
