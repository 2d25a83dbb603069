// The engine's standard message and method codec over arbitrary bytes: decoding never reads past
// the message, a refusal says why, and whatever decodes encodes to bytes that decode to the same.

#include "fuzz_support.h"

#include <kivo/engine/standard_codec.h>

using kivo::engine::Bytes;
using kivo::engine::EncodableValue;
using kivo::engine::MethodCall;
using kivo::engine::MethodResponse;
using kivo::engine::StandardMessageCodec;
using kivo::engine::StandardMethodCodec;
using kivo::fuzz::require;

namespace {

// Encoding is canonical: a value's bytes decode to a value with the very same bytes (comparing
// bytes, not values, keeps NaN reals comparable).
void checkMessageRoundTrip(const EncodableValue& value) {
  // The input is not compared with these bytes, since it may spell the same value in another way.
  // Only what the encoder wrote has to come back unchanged.
  const Bytes encoded = StandardMessageCodec::encode(value);
  const std::optional<EncodableValue> again = StandardMessageCodec::decode(encoded);
  require(again.has_value(), "an encoded message decodes");
  require(StandardMessageCodec::encode(*again) == encoded, "a message round trip keeps its bytes");
}

// The counterpart of decodeEnvelope. NotImplemented has no bytes of its own: it leaves the switch
// and returns an empty envelope, which decodes to NotImplemented again.
Bytes encodeEnvelope(const MethodResponse& response) {
  switch (response.kind) {
    case MethodResponse::Kind::Success:
      return StandardMethodCodec::encodeSuccessEnvelope(response.result);
    case MethodResponse::Kind::Error:
      return StandardMethodCodec::encodeErrorEnvelope(response.errorCode, response.errorMessage,
                                                      response.errorDetails);
    case MethodResponse::Kind::NotImplemented:
      break;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::string error;

  // The three decoders each get the same bytes, and a refusal by one does not end the run, so
  // every input tries them all.
  if (const auto value = StandardMessageCodec::decode(bytes, &error)) {
    checkMessageRoundTrip(*value);
  } else {
    require(!error.empty(), "a refused message says why");
  }

  // Without clearing, the text left by an earlier refusal would satisfy the check below even if
  // this decoder gave no reason.
  error.clear();
  if (const auto call = StandardMethodCodec::decodeMethodCall(bytes, &error)) {
    const Bytes encoded = StandardMethodCodec::encodeMethodCall(*call);
    const auto again = StandardMethodCodec::decodeMethodCall(encoded);
    // Only the method name is compared directly. The arguments are covered by the byte comparison,
    // which also holds for NaN.
    require(again.has_value() && again->method == call->method, "an encoded method call decodes");
    require(StandardMethodCodec::encodeMethodCall(*again) == encoded, "a method call round trip keeps its bytes");
  } else {
    require(!error.empty(), "a refused method call says why");
  }

  error.clear();
  if (const auto response = StandardMethodCodec::decodeEnvelope(bytes, &error)) {
    // The equality checks both directions: an empty input must decode as NotImplemented, and an
    // input with even one byte must not.
    require((response->kind == MethodResponse::Kind::NotImplemented) == bytes.empty(),
            "only an empty reply means not implemented");
    const Bytes encoded = encodeEnvelope(*response);
    const auto again = StandardMethodCodec::decodeEnvelope(encoded);
    // Kind, code and message are compared as values, while the result and the error details are
    // left to the byte comparison that follows.
    require(again.has_value() && again->kind == response->kind && again->errorCode == response->errorCode &&
                again->errorMessage == response->errorMessage,
            "an encoded envelope decodes");
    require(encodeEnvelope(*again) == encoded, "an envelope round trip keeps its bytes");
  } else {
    require(!error.empty(), "a refused envelope says why");
  }
  return 0;
}
