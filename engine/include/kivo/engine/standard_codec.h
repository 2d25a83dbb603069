#pragma once

#include "kivo/engine/encodable_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kivo::engine {

using Bytes = std::vector<uint8_t>;

// The engine's standard message codec: one type byte, then the value, little-endian,
// sizes as 1, 3 or 5 bytes (< 254; 254 + uint16; 255 + uint32), reals and typed lists
// aligned to their element size from the start of the message.
class StandardMessageCodec {
public:
  static Bytes encode(const EncodableValue& value);
  // An empty message decodes to null. Malformed or truncated bytes, or bytes left over after the
  // value, give std::nullopt and `error` says why.
  static std::optional<EncodableValue> decode(std::span<const uint8_t> message, std::string* error = nullptr);

  // Streaming pieces used by the method codec.
  static void writeValue(Bytes& out, const EncodableValue& value);
  static bool readValue(std::span<const uint8_t> message, size_t& offset, EncodableValue& value, std::string* error,
                        int depth = 0);
};

struct MethodCall {
  std::string method;
  EncodableValue arguments;
  bool operator==(const MethodCall&) const = default;
};

// The result of a method call as the caller sees it.
struct MethodResponse {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  EncodableValue result;  // Success
  std::string errorCode;  // Error
  std::string errorMessage;
  EncodableValue errorDetails;
};

// The standard method codec over the message codec: a call is the method name (text) followed by
// the arguments; a reply envelope is 0 + value for success, 1 + code + message + details for an
// error; an empty reply means "not implemented".
class StandardMethodCodec {
public:
  static Bytes encodeMethodCall(const MethodCall& call);
  static std::optional<MethodCall> decodeMethodCall(std::span<const uint8_t> message, std::string* error = nullptr);

  static Bytes encodeSuccessEnvelope(const EncodableValue& result = EncodableValue());
  static Bytes encodeErrorEnvelope(const std::string& code, const std::string& message = {},
                                   const EncodableValue& details = EncodableValue());
  // An empty reply decodes to NotImplemented; a malformed one gives std::nullopt.
  static std::optional<MethodResponse> decodeEnvelope(std::span<const uint8_t> reply, std::string* error = nullptr);
};

}  // namespace kivo::engine
