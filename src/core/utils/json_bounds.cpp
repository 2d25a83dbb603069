#include "core/utils/json.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kivo::json {

namespace {

[[noreturn]] void refuseText(std::size_t at, const std::string& why) {
  throw Json::parse_error::create(kBoundsErrorId, at, why, nullptr);
}

// Past the string whose opening quote stands before `at`: the byte after its closing quote (or the
// end). Eight bytes at a time while no quote or backslash is among them.
const char* pastString(const char* at, const char* end) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto hasZero = [](std::uint64_t word) { return (word - ones) & ~word & highs; };
  for (;;) {
    while (end - at >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, at, 8);
      if (hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) break;
      at += 8;
    }
    while (at < end && *at != '"' && *at != '\\') ++at;
    if (at >= end) return end;
    if (*at == '"') return at + 1;
    at += 2;  // an escape: whatever it escapes is no quote
  }
}

}  // namespace

void checkTextBounds(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) refuseText(0, "the text is larger than " + std::to_string(maxBytes) + " bytes");
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  int depth = 0;
  for (const char* at = begin; at < end;) {
    switch (*at++) {
      case '"':
        at = pastString(at, end);
        break;
      case '[':
      case '{':
        if (++depth > kMaxNestingDepth) {
          refuseText(static_cast<std::size_t>(at - begin),
                     "arrays and objects nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
        }
        break;
      case ']':
      case '}':
        --depth;  // an unbalanced text is the parser's to refuse
        break;
      default:
        break;
    }
  }
}

Json parseBounded(std::string_view text, std::size_t maxBytes) {
  checkTextBounds(text, maxBytes);
  return Json::parse(text.begin(), text.end());
}

Json parseBoundedOrDiscarded(std::string_view text, std::size_t maxBytes) {
  try {
    checkTextBounds(text, maxBytes);
  } catch (const Json::exception&) {
    return Json(Json::value_t::discarded);
  }
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace kivo::json
