#pragma once

// What the cases share: text conversions, the temporary folder, this program started again as a
// helper process, and the records those helpers leave behind.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kivo::wintest {

std::wstring wide(const std::string& utf8Text);

// The system's temporary folder, without its closing backslash.
std::wstring temporaryFolder();
std::wstring selfPath();

// Starts this program with `arguments`; its process handle, or null. Started suspended, its first
// thread is handed over in `suspendedThread`, to be resumed.
HANDLE startSelf(const std::vector<std::string>& arguments, HANDLE* suspendedThread = nullptr);
// Waits for a process; its exit code, or -1 when it did not end within `milliseconds`.
long waitForExit(HANDLE process, DWORD milliseconds);

// A helper's record: UTF-8 fields written whole (through a second name) so that no reader sees
// half of it.
void writeRecord(const std::wstring& path, const std::vector<std::string>& fields);
// The record once it exists, within `milliseconds`.
std::optional<std::vector<std::string>> waitForRecord(const std::wstring& path, DWORD milliseconds);

// Runs this thread's messages for a while (windows of this thread answer meanwhile).
void pumpMessages(DWORD milliseconds);

}  // namespace kivo::wintest
