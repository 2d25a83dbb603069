#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace kivo {

// JSON as the service and the local files speak it: key order kept, integers and reals apart.
using Json = nlohmann::ordered_json;

namespace json {

// The deepest nesting of arrays and objects a text from outside may have (a service reply, a hub
// body, a file of the program's or one the user imports). No real document comes near it, and the
// library's copy, comparison and dump recurse once a level: a tree any deeper could end the stack.
inline constexpr int kMaxNestingDepth = 64;
// The largest text read from outside unless its reader sets a smaller limit.
inline constexpr std::size_t kMaxTextBytes = 256u * 1024 * 1024;
// The parse_error id of a text refused by these bounds (the library's own ids stay below 120).
inline constexpr int kBoundsErrorId = 190;

// Looks at the text before any tree is built, in one pass that skips the inside of strings:
// throws Json::parse_error (id kBoundsErrorId) when it is longer than `maxBytes` or nests arrays
// and objects deeper than kMaxNestingDepth. Says nothing of whether it is valid JSON otherwise.
void checkTextBounds(std::string_view text, std::size_t maxBytes = kMaxTextBytes);
inline void checkTextBounds(const char* begin, const char* end, std::size_t maxBytes = kMaxTextBytes) {
  checkTextBounds(std::string_view(begin, static_cast<std::size_t>(end - begin)), maxBytes);
}

// Json::parse of a text from outside, its bounds checked first: a text beyond them throws
// Json::parse_error as a malformed one does, so the callers' handling of bad JSON covers both.
Json parseBounded(std::string_view text, std::size_t maxBytes = kMaxTextBytes);
inline Json parseBounded(const char* begin, const char* end, std::size_t maxBytes = kMaxTextBytes) {
  return parseBounded(std::string_view(begin, static_cast<std::size_t>(end - begin)), maxBytes);
}
// The same for readers that take any failure as no value: a discarded value (is_discarded())
// for a text beyond the bounds or not JSON.
Json parseBoundedOrDiscarded(std::string_view text, std::size_t maxBytes = kMaxTextBytes);
inline Json parseBoundedOrDiscarded(const char* begin, const char* end, std::size_t maxBytes = kMaxTextBytes) {
  return parseBoundedOrDiscarded(std::string_view(begin, static_cast<std::size_t>(end - begin)), maxBytes);
}

// Whether a failure of parseBounded is the bounds' refusal rather than malformed JSON.
inline bool isBoundsError(const Json::exception& error) { return error.id == kBoundsErrorId; }

}  // namespace json

}  // namespace kivo
