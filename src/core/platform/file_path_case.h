#pragma once

// How the platform's file systems tell two paths apart: regardless of letter case on Windows,
// exactly on Linux. The platform's side lives in linux/ and windows/; free of Qt, so the Windows
// side compiles on its own.
//
//   if (filePathsIgnoreCase()) key = key.toLower();  // "C:\Photos\A.jpg" is "c:\photos\a.jpg"

namespace kivo {

bool filePathsIgnoreCase();

}  // namespace kivo
