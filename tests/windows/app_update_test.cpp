// The self-update's Windows side: the running program's path, the detached start of the updater
// with its working folder, and the signature check of a downloaded installer.

#include "core/app_update/windows_updater.h"
#include "tests/windows/check.h"
#include "tests/windows/wine_support.h"

using namespace kivo;
using namespace kivo::wintest;

KIVO_WIN_CASE(updaterStartsDetachedInItsWorkingFolder) {
  CHECK(windows_updater::installerSupported());
  CHECK_EQ(windows_updater::currentExecutablePath(), utf8(selfPath()));
  CHECK_EQ(windows_updater::currentProcessId(), static_cast<unsigned long>(GetCurrentProcessId()));
  const std::wstring folder = temporaryFolder() + L"\\Brevant Kivo update";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring record = folder + L"\\started.record";
  DeleteFileW(record.c_str());
  const std::vector<std::string> arguments{"--record-arguments", utf8(record), "-CurrentPid", "4242",
                                           "-AppWorkingDir", utf8(folder)};
  CHECK(windows_updater::startDetached(utf8(selfPath()), arguments, utf8(folder)));
  const auto fields = waitForRecord(record, 10000);
  CHECK(fields.has_value() && fields->size() == arguments.size() + 2);
  if (fields && fields->size() == arguments.size() + 2) {
    CHECK_EQ((*fields)[0], utf8(folder));
    CHECK_EQ(std::vector<std::string>(fields->begin() + 2, fields->end()), arguments);
  }
  DeleteFileW(record.c_str());
  CHECK(!windows_updater::startDetached("C:\\no such folder\\powershell.exe", {}, utf8(folder)));
  CHECK(!windows_updater::startDetached("", {}, ""));
}

// The fallback start of the updater and of the installer: cmd.exe /c start "" <program> ...,
// read by the interpreter itself. A folder and an argument holding "&" (which cmd.exe runs as a
// second command outside quotes) reach the started program whole; what no quoting carries (a
// "%" the interpreter expands) starts nothing.
KIVO_WIN_CASE(updaterStartsThroughTheCommandInterpreterWithEveryArgumentWhole) {
  const std::wstring folder = temporaryFolder() + L"\\Kivo&Update(1)";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring program = folder + L"\\Kivo&Setup.exe";
  CHECK(CopyFileW(selfPath().c_str(), program.c_str(), FALSE) != FALSE);
  const std::wstring record = folder + L"\\started.record";
  DeleteFileW(record.c_str());
  const std::vector<std::string> arguments{"--record-arguments", utf8(record), "-CurrentPid", "4242", "beta&gamma",
                                           "C:\\Folder With Space\\", ""};
  std::vector<std::string> throughInterpreter{"/c", "start", "", utf8(program)};
  throughInterpreter.insert(throughInterpreter.end(), arguments.begin(), arguments.end());
  CHECK(windows_updater::startDetached("cmd.exe", throughInterpreter, utf8(folder)));
  const auto fields = waitForRecord(record, 15000);
  CHECK(fields.has_value());
  if (fields && fields->size() >= 2) {
    CHECK_EQ((*fields)[0], utf8(folder));
    CHECK_EQ(std::vector<std::string>(fields->begin() + 2, fields->end()), arguments);
  }
  DeleteFileW(record.c_str());
  CHECK(!windows_updater::startDetached("cmd.exe", {"/c", "start", "", utf8(folder) + "\\%ComSpec%.exe"}, utf8(folder)));
  DeleteFileW(program.c_str());
}

KIVO_WIN_CASE(updaterRefusesAnUnsignedInstaller) {
  // This program carries no signature, as a tampered download would not.
  CHECK_EQ(windows_updater::verifyCodeSignature(utf8(selfPath()), "Brevant"), std::string("signature_missing"));
  CHECK_EQ(windows_updater::verifyCodeSignature("", "Brevant"), std::string("signature_missing_file"));
  CHECK(!windows_updater::verifyCodeSignature("C:\\no such folder\\setup.exe", "Brevant").empty());
  wineCannot("a signed installer's chain and publisher: there is no signed installer here, nor a code-signing "
             "root Wine trusts");
}
