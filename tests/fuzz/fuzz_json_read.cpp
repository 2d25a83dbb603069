// The lenient JSON readers over arbitrary JSON text: every reader at every key of every nested
// object, and the text parsers over every string. Only the strict readers may throw, and only
// JsonReadError; the results keep the rules their names promise.

#include "fuzz_support.h"

#include "core/utils/json_read.h"

#include <cmath>
#include <string>
#include <vector>

namespace json = kivo::json;
using kivo::Json;
using kivo::fuzz::require;

namespace {

// The integers are compared, not the texts, so the input may be spelled differently from what
// QString::number writes. If the written text were refused, the empty result would differ from the
// integer and fail too.
void checkTextParsers(const QString& text) {
  if (const auto integer = json::parseDecimalInteger(text)) {
    require(json::parseDecimalInteger(QString::number(*integer)) == integer, "a parsed integer reads back");
  }
  // A text such as "1e400", past the range of a double, must therefore give no infinity.
  if (const auto number = json::parseDecimalNumber(text)) require(std::isfinite(*number), "a parsed number is finite");
}

// Lets JsonReadError through as a proper refusal and nothing else: an exception of another type
// passes on and ends the run as a failure.
template <typename Read>
void strictly(Read&& read) {
  try {
    read();
  } catch (const json::JsonReadError&) {
    // The wrong kind under a strict key: the document counts as malformed.
  }
}

// Takes the result of readText as the reference for the trimmed and optional readers. The object
// may be any JSON value and the key may be missing.
void readEveryWay(const Json& object, const std::string& key) {
  const QString text = json::readText(object, key);
  require(json::readTrimmedText(object, key) == text.trimmed(), "trimmed text is the text trimmed");
  const auto optional = json::readOptionalTrimmedText(object, key);
  // For "  " the trimmed text is empty, so the optional must hold nothing; for " a " it may hold
  // only "a".
  require(!optional || (!optional->isEmpty() && *optional == text.trimmed()), "optional text is never blank");
  require(json::has(object, key) == (json::find(object, key) != nullptr), "has agrees with find");
  json::readString(object, key);
  json::readTrimmedString(object, key);
  json::readLenientString(object, key);
  // Each strict reader has its own call, so a refusal by one does not skip those after it.
  strictly([&] { json::readStrictString(object, key); });
  strictly([&] { json::readStrictTrimmedString(object, key); });
  strictly([&] { json::readStrictBool(object, key); });
  strictly([&] { json::readStrictObject(object, key); });
  strictly([&] { json::readStrictArray(object, key); });
  // From here on the readers are lenient and run bare, so even a JsonReadError counts as a
  // failure.
  json::readBoolExactTrue(object, key);
  json::readBoolLenient(object, key);
  json::readIntLenient(object, key);
  json::readOptionalIntFromText(object, key);
  json::readOptionalDoubleFromText(object, key);
  json::readDoubleLenient(object, key);
  for (const QString& element : json::readStringList(object, key)) {
    require(!element.isEmpty() && element == element.trimmed(), "list texts are trimmed and not empty");
  }
  json::findAny(object, {key, "id", "name"});
}

void readValue(const Json& value) {
  const QString text = json::toText(value);
  checkTextParsers(text);
  json::isExactTrue(value);
  json::toIntLenient(value);
  json::toDoubleLenient(value);
  json::toTrimmedTextList(value);
  if (value.is_object()) {
    for (const auto& [key, element] : value.items()) readEveryWay(value, key);
    // Covers the missing key, also for an empty object, where the loop above does nothing.
    readEveryWay(value, "absent key");
  } else {
    // Asks for a key in a value that has none, such as an array, a number or null.
    readEveryWay(value, "any");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Comes before the parsing, so the text parsers also see input that is not JSON.
  checkTextParsers(kivo::fuzz::textOf(data, size));
  const Json document = kivo::fuzz::jsonOf(data, size);
  if (document.is_discarded()) return 0;
  kivo::fuzz::forEachValue(document, readValue);
  return 0;
}
