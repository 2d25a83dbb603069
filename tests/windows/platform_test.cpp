// The platform facilities: the protected store's data protection, the instance slots' locks, the
// "kivo" links' registry entries, keeping the display on, how file paths compare and syncing a
// folder after a rename.

#include "core/platform/file_path_case.h"
#include "core/platform/folder_sync.h"
#include "core/platform/instance_lock.h"
#include "core/platform/screen_awake.h"
#include "core/platform/url_scheme_entries.h"
#include "core/platform/windows/dpapi.h"
#include "tests/windows/check.h"
#include "tests/windows/wine_support.h"

#include <dpapi.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace kivo;
using namespace kivo::wintest;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

const std::vector<uint8_t> kToken = bytesOf("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl");

// CryptProtectData / CryptUnprotectData called directly, with the entropy given (none for null).
std::optional<std::vector<uint8_t>> systemCall(bool seal, const std::vector<uint8_t>& in, const char* entropy) {
  DATA_BLOB input{static_cast<DWORD>(in.size()), const_cast<BYTE*>(in.data())};
  DATA_BLOB extra{};
  if (entropy != nullptr) {
    extra = DATA_BLOB{static_cast<DWORD>(std::strlen(entropy)), reinterpret_cast<BYTE*>(const_cast<char*>(entropy))};
  }
  DATA_BLOB out{};
  const BOOL done = seal ? CryptProtectData(&input, nullptr, entropy ? &extra : nullptr, nullptr, nullptr,
                                            CRYPTPROTECT_UI_FORBIDDEN, &out)
                         : CryptUnprotectData(&input, nullptr, entropy ? &extra : nullptr, nullptr, nullptr,
                                              CRYPTPROTECT_UI_FORBIDDEN, &out);
  if (!done) return std::nullopt;
  std::vector<uint8_t> result(out.pbData, out.pbData + out.cbData);
  LocalFree(out.pbData);
  return result;
}

}  // namespace

KIVO_WIN_CASE(protectedStoreSealsAndOpensAToken) {
  const auto sealed = dpapi::protect(kToken);
  CHECK(sealed.has_value());
  if (!sealed) return;
  CHECK(std::search(sealed->begin(), sealed->end(), kToken.begin(), kToken.end()) == sealed->end());
  CHECK_EQ(dpapi::unprotect(*sealed).value_or(std::vector<uint8_t>{}), kToken);
  // Each sealing is salted anew, and each opens.
  const auto again = dpapi::protect(kToken);
  CHECK(again.has_value() && *again != *sealed);
  if (again) CHECK_EQ(dpapi::unprotect(*again).value_or(std::vector<uint8_t>{}), kToken);
  // An empty value seals to a blob that opens to nothing, rather than to a refusal.
  const auto emptySealed = dpapi::protect({});
  CHECK(emptySealed.has_value() && !emptySealed->empty());
  if (emptySealed) {
    const auto opened = dpapi::unprotect(*emptySealed);
    CHECK(opened.has_value() && opened->empty());
  }
  wineCannot("a blob sealed by another Windows account is refused: Wine's data protection has one user, root");
}

KIVO_WIN_CASE(protectedStoreRefusesDamagedBlobs) {
  const auto sealed = dpapi::protect(kToken);
  CHECK(sealed.has_value());
  if (!sealed) return;
  const auto flipped = [&](size_t at) {
    std::vector<uint8_t> blob = *sealed;
    blob[at] ^= 0x5A;
    return blob;
  };
  struct Damage {
    const char* name;
    std::vector<uint8_t> blob;
  };
  const Damage damages[] = {
      {"a byte of the middle flipped", flipped(sealed->size() / 2)},
      {"the last byte flipped", flipped(sealed->size() - 1)},
      {"one byte short", std::vector<uint8_t>(sealed->begin(), sealed->end() - 1)},
      {"its first half", std::vector<uint8_t>(sealed->begin(), sealed->begin() + static_cast<long>(sealed->size() / 2))},
      {"nothing", {}},
      {"the token itself, never sealed", kToken},
  };
  for (const Damage& damage : damages) {
    Row row(damage.name);
    CHECK(!dpapi::unprotect(damage.blob).has_value());
  }
}

KIVO_WIN_CASE(protectedStoreBindsBlobsToTheProgramsEntropy) {
  // Tokens sealed by every earlier run carry this entropy: they must still open.
  const auto earlier = systemCall(true, kToken, "Brevant Kivo protected store");
  CHECK(earlier.has_value());
  if (earlier) CHECK_EQ(dpapi::unprotect(*earlier).value_or(std::vector<uint8_t>{}), kToken);
  // Another program's blob for the same account, sealed without it, stays closed to us...
  const auto foreign = systemCall(true, kToken, nullptr);
  CHECK(foreign.has_value());
  if (foreign) CHECK(!dpapi::unprotect(*foreign).has_value());
  // ...and ours to a program that does not know it.
  const auto ours = dpapi::protect(kToken);
  CHECK(ours.has_value());
  if (ours) CHECK(!systemCall(false, *ours, nullptr).has_value());
}

namespace {

std::wstring slotPath(int slot) { return temporaryFolder() + L"\\kivo_app_slot_" + std::to_wstring(slot) + L".lock"; }

long long lockSlot(int slot) { return tryLockInstanceFile(utf8(slotPath(slot))); }

constexpr int kSlotCount = 10;

HANDLE namedEvent(const std::string& name) { return CreateEventW(nullptr, TRUE, FALSE, wide(name).c_str()); }

// An instance of the program: it takes the first slot it can lock, says so, and holds it until it
// is told to end; its exit code is the slot (0: none was free).
struct Instance {
  HANDLE process = nullptr;
  HANDLE ready = nullptr;
  HANDLE quit = nullptr;

  explicit Instance(const std::string& name) {
    const std::string prefix = "kivo-wine-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    ready = namedEvent(prefix + "-ready");
    quit = namedEvent(prefix + "-quit");
    process = startSelf({"--take-slot", prefix + "-ready", prefix + "-quit"});
  }
  ~Instance() {
    if (process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
    for (HANDLE handle : {process, ready, quit}) {
      if (handle != nullptr) CloseHandle(handle);
    }
  }
  bool started() const {
    if (process == nullptr) return false;
    const HANDLE waits[] = {ready, process};
    return WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0;
  }
  long end() {
    SetEvent(quit);
    return waitForExit(process, 10000);
  }
};

}  // namespace

KIVO_WIN_HELPER(takeSlot, "--take-slot") {
  if (arguments.size() != 3) return 100;
  int slot = 0;
  for (int candidate = 1; candidate <= kSlotCount && slot == 0; ++candidate) {
    if (lockSlot(candidate) >= 0) slot = candidate;  // the handle stays open until the process ends
  }
  const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, wide(arguments[1]).c_str());
  const HANDLE quit = OpenEventW(SYNCHRONIZE, FALSE, wide(arguments[2]).c_str());
  if (ready == nullptr || quit == nullptr) return 101;
  SetEvent(ready);
  WaitForSingleObject(quit, 30000);
  return slot;
}

KIVO_WIN_CASE(instanceSlotsGoToRunningInstancesInTurn) {
  for (int slot = 1; slot <= 3; ++slot) DeleteFileW(slotPath(slot).c_str());
  Instance first("first");
  CHECK(first.started());
  Instance second("second");
  CHECK(second.started());
  // A third instance finds slots 1 and 2 locked and takes slot 3.
  CHECK_EQ(lockSlot(1), -1LL);
  CHECK_EQ(lockSlot(2), -1LL);
  const long long third = lockSlot(3);
  CHECK(third >= 0);
  releaseInstanceLock(third);
  CHECK_EQ(first.end(), 1L);
  CHECK_EQ(second.end(), 2L);
  // Once the first has exited, a new instance takes slot 1 again.
  const long long next = lockSlot(1);
  CHECK(next >= 0);
  releaseInstanceLock(next);
}

KIVO_WIN_CASE(instanceSlotIsFreedWhenItsHolderDies) {
  DeleteFileW(slotPath(1).c_str());
  Instance holder("killed");
  CHECK(holder.started());
  CHECK_EQ(lockSlot(1), -1LL);
  TerminateProcess(holder.process, 9);
  WaitForSingleObject(holder.process, 10000);
  const long long taken = lockSlot(1);
  CHECK(taken >= 0);
  releaseInstanceLock(taken);
}

KIVO_WIN_CASE(instanceLockFileIsEmptiedAndHeldPerOpening) {
  const std::wstring path = slotPath(7);
  writeRecord(path, {"stale lock of an earlier run"});
  const long long handle = tryLockInstanceFile(utf8(path));
  CHECK(handle >= 0);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  CHECK(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  CHECK_EQ(data.nFileSizeLow, 0UL);
  // A second opening is refused even inside the process that holds the lock.
  CHECK_EQ(tryLockInstanceFile(utf8(path)), -1LL);
  releaseInstanceLock(handle);
  const long long again = tryLockInstanceFile(utf8(path));
  CHECK(again >= 0);
  releaseInstanceLock(again);

  // A temporary folder under an Arabic user name.
  const std::wstring folder = temporaryFolder() + L"\\\u0645\u0633\u062A\u062E\u062F\u0645 kivo";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring arabic = folder + L"\\kivo_app_slot_1.lock";
  const long long arabicHandle = tryLockInstanceFile(utf8(arabic));
  CHECK(arabicHandle >= 0);
  CHECK(GetFileAttributesW(arabic.c_str()) != INVALID_FILE_ATTRIBUTES);
  releaseInstanceLock(arabicHandle);

  struct Refused {
    const char* name;
    std::string path;
  };
  const Refused refused[] = {
      {"a missing folder", utf8(temporaryFolder() + L"\\no such folder\\kivo_app_slot_1.lock")},
      {"an empty path", ""},
      {"a path that is not UTF-8", utf8(temporaryFolder()) + "\\kivo\xff.lock"},
  };
  for (const Refused& r : refused) {
    Row row(r.name);
    CHECK_EQ(tryLockInstanceFile(r.path), -1LL);
  }
}

namespace {

constexpr wchar_t kSchemeKey[] = L"SOFTWARE\\Classes\\kivo";
constexpr wchar_t kCommandKey[] = L"SOFTWARE\\Classes\\kivo\\shell\\open\\command";

struct RegistryText {
  DWORD type = 0;
  std::wstring text;
  DWORD bytes = 0;
  bool operator==(const RegistryText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RegistryText& value) {
  return out << "type " << value.type << " \"" << utf8(value.text) << "\" in " << value.bytes << " bytes";
}

std::optional<RegistryText> readValue(const wchar_t* key, const wchar_t* name) {
  RegistryText value;
  wchar_t buffer[1024] = {};
  value.bytes = sizeof(buffer);
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &value.type, buffer, &value.bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.text.assign(buffer, value.bytes / sizeof(wchar_t));
  while (!value.text.empty() && value.text.back() == L'\0') value.text.pop_back();
  return value;
}

// A REG_SZ the way the entries are written: its UTF-16 units and the terminator.
RegistryText registryText(const std::wstring& text) {
  return RegistryText{REG_SZ, text, static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))};
}

// The names of the values and subkeys of a key: nothing is added beside the entries.
std::vector<std::string> namesUnder(const wchar_t* key) {
  std::vector<std::string> names;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumValueW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back("value " + utf8(std::wstring(name, length)));
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back("key " + utf8(std::wstring(name, length)));
  }
  RegCloseKey(handle);
  std::sort(names.begin(), names.end());
  return names;
}

std::string openCommand(const std::string& executable) { return "\"" + executable + "\" \"%1\""; }

void checkEntries(const std::string& executable) {
  CHECK_EQ(readValue(kSchemeKey, nullptr).value_or(RegistryText{}), registryText(L"URL:Kivo"));
  CHECK_EQ(readValue(kSchemeKey, L"URL Protocol").value_or(RegistryText{}), registryText(L""));
  CHECK_EQ(readValue(kCommandKey, nullptr).value_or(RegistryText{}), registryText(wide(openCommand(executable))));
  CHECK_EQ(namesUnder(kSchemeKey), (std::vector<std::string>{"key shell", "value ", "value URL Protocol"}));
  CHECK_EQ(namesUnder(kCommandKey), (std::vector<std::string>{"value "}));
}

void writeEntries(const std::string& executable) {
  writeUrlSchemeEntries("kivo", "URL:Kivo", openCommand(executable), executable);
}

}  // namespace

KIVO_WIN_CASE(urlSchemeEntriesAreWrittenUnderTheUsersClasses) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kSchemeKey);
  const std::string installed = "C:\\Program Files\\Brevant Kivo\\kivo_app.exe";
  writeEntries(installed);
  checkEntries(installed);
  // The next start with entries already right leaves them as they are, nothing added.
  writeEntries(installed);
  checkEntries(installed);
  // After the program's folder moved (here under an Arabic user name), the command follows it.
  const std::string moved = utf8(L"C:\\Users\\\u0633\u0627\u0631\u0629\\Brevant Kivo\\kivo_app.exe");
  writeEntries(moved);
  checkEntries(moved);
  RegDeleteTreeW(HKEY_CURRENT_USER, kSchemeKey);
}

KIVO_WIN_CASE(urlSchemeRegistryRefusalNamesItsCodeAndStops) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kSchemeKey);
  // The user's hive stands for a key deleted while open: every write under it is refused (1018).
  HKEY gone = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\KivoWineTest\\gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gone,
                  nullptr);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\KivoWineTest\\gone");
  RegOverridePredefKey(HKEY_CURRENT_USER, gone);
  std::string message;
  try {
    writeEntries("C:\\kivo_app.exe");
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(gone);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KivoWineTest");
  CHECK_EQ(message, std::string("RegSetKeyValue failed with code 1018 for SOFTWARE\\Classes\\kivo"));
  CHECK(!readValue(kSchemeKey, nullptr).has_value());
  CHECK(!readValue(kCommandKey, nullptr).has_value());
}

namespace {

// The calling thread's execution state (asking changes it, so it is put back).
EXECUTION_STATE executionState() {
  const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
  SetThreadExecutionState(state | ES_CONTINUOUS);
  return state;
}

}  // namespace

KIVO_WIN_CASE(screenAwakeHoldsTheDisplayAndHandsItBack) {
  constexpr EXECUTION_STATE kAwake = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
  SetThreadExecutionState(ES_CONTINUOUS);
  auto awake = createPlatformScreenAwake();
  CHECK(!awake->isAwake());
  CHECK_EQ(executionState(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
  awake->setAwake(true);
  CHECK(awake->isAwake());
  CHECK_EQ(executionState(), kAwake);
  // Asking again for what is asked does not reach the system: a state set meanwhile stays.
  SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  awake->setAwake(true);
  CHECK_EQ(executionState(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
  SetThreadExecutionState(kAwake);
  awake->setAwake(false);
  CHECK(!awake->isAwake());
  CHECK_EQ(executionState(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
  // Gone while on (the map closed), it hands the display back.
  awake->setAwake(true);
  awake.reset();
  CHECK_EQ(executionState(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
  wineCannot("the display kept lit: Wine keeps the execution state it is given, but never dims or locks a display");
}

KIVO_WIN_CASE(filePathsIgnoreCaseAsTheFileSystemDoes) {
  CHECK(filePathsIgnoreCase());
  const std::wstring folder = temporaryFolder() + L"\\KivoPictures";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring picked = folder + L"\\Photo.JPG";
  writeRecord(picked, {"picture"});
  // The same file under the other letter case: opened, and not to be made a second time.
  const HANDLE upper = CreateFileW(picked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const std::wstring lower = temporaryFolder() + L"\\kivopictures\\photo.jpg";
  const HANDLE other = CreateFileW(lower.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  CHECK(upper != INVALID_HANDLE_VALUE);
  CHECK(other != INVALID_HANDLE_VALUE);
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  if (upper != INVALID_HANDLE_VALUE && other != INVALID_HANDLE_VALUE) {
    CHECK(GetFileInformationByHandle(upper, &a) && GetFileInformationByHandle(other, &b));
    CHECK(a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow);
  }
  if (upper != INVALID_HANDLE_VALUE) CloseHandle(upper);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  const HANDLE second = CreateFileW((folder + L"\\PHOTO.jpg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  CHECK(second == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
}

// The point-of-sale store renames a finished file into its folder and then asks for the folder to
// be written out: a folder that is there is synced (an Arabic name too), a missing one is refused.
KIVO_WIN_CASE(aFolderIsSyncedAfterARenameAndAMissingOneRefused) {
  const auto utf8 = [](const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
    return out;
  };
  const std::wstring folder = temporaryFolder() + L"\\seller_pos \u0627\u0644\u0643\u0627\u0634\u064a\u0631";
  CreateDirectoryW(folder.c_str(), nullptr);
  writeRecord(folder + L"\\seller_pos_42.json.tmp", {"{}"});
  CHECK(MoveFileExW((folder + L"\\seller_pos_42.json.tmp").c_str(), (folder + L"\\seller_pos_42.json").c_str(),
                    MOVEFILE_REPLACE_EXISTING));
  CHECK(syncFolder(utf8(folder)));
  CHECK(!syncFolder(utf8(folder + L"\\missing")));
  CHECK(!syncFolder(""));
}
