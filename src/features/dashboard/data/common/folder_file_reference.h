#pragma once

#include <QString>

#include <optional>

namespace kivo {

// The file that a relative `reference` (as a spreadsheet cell writes it; "\" reads as "/") names
// inside `folder`, as its canonical path. None for a blank or absolute reference, a blank or
// missing folder, a file that does not exist, and a file that lies outside the folder once ".."
// and symbolic links are resolved: a cell never leads a reading out of the chosen file's folder.
std::optional<QString> fileInsideFolder(const QString& reference, const QString& folder);

}  // namespace kivo
