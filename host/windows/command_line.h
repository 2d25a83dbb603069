#pragma once

#include <string>

namespace kivo::host {

// Strict UTF-16 to UTF-8: a null, empty or unconvertible text (an unpaired surrogate) gives "".
std::string Utf8FromUtf16(const wchar_t* text);

}  // namespace kivo::host
