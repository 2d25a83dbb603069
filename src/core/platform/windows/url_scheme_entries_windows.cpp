/*
 * Registers a URL scheme for the current Windows user by writing three string values below
 * SOFTWARE\Classes. writeUrlSchemeEntries builds the key paths, widen turns the UTF-8 texts into
 * UTF-16, and regCreateStringKey stores them one by one. A failed write throws at once, and the
 * values stored before it stay in the registry.
 */
#include "core/platform/url_scheme_entries.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace kivo {

namespace {

std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures and the second fills the string; an explicit byte count keeps the
  // terminator out of the result.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// One REG_SZ value under HKEY_CURRENT_USER; the size passed is (UTF-16 units + 1) x 2 bytes.
void regCreateStringKey(const std::string& subKey, const std::wstring& valueName, const std::wstring& data) {
  const std::wstring key = widen(subKey);
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  // A null value name addresses the key's default value, and the call creates the key when it is
  // missing.
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), valueName.empty() ? nullptr : valueName.c_str(),
                                         REG_SZ, data.c_str(), bytes);
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error("RegSetKeyValue failed with code " + std::to_string(status) + " for " + subKey);
  }
}

}  // namespace

void writeUrlSchemeEntries(const std::string& scheme, const std::string& description, const std::string& openCommand,
                           const std::string& /*executablePath*/) {
  const std::string key = "SOFTWARE\\Classes\\" + scheme;
  regCreateStringKey(key, L"", widen(description));
  // Windows recognises a URL scheme key by the presence of a value with this name.
  regCreateStringKey(key, L"URL Protocol", L"");
  regCreateStringKey(key + "\\shell\\open\\command", L"", widen(openCommand));
}

}  // namespace kivo
