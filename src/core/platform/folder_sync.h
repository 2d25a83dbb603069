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
// Gives the file at `existingPath` a second name `newPath` (UTF-8, same folder), a hard link to
// the same bytes rather than a copy of them; false when the system or the disk cannot (the name
// taken, a disk without links), and nothing is made then.
bool linkFile(const std::string& existingPath, const std::string& newPath);

}  // namespace kivo
