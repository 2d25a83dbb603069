/*
 * Pins the byte layout of method calls and reply envelopes, and checks that damaged ones are
 * refused. Expected bytes are spelled as hex text and turned into Bytes by one helper, then
 * compared with what the codec writes or handed to it for decoding. Refusals must come back as an
 * empty optional together with a filled error text.
 */
#include "kivo/engine/standard_codec.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kivo::engine {
namespace {

// Splits on whitespace and reads each token in base 16, so an empty text gives an empty message. A
// token that is not hex makes stoul throw, which fails the test.
Bytes hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  return out;
}

TEST(MethodCodecTest, CallIsNameThenArguments) {
  const MethodCall call{"m", int32_t{1}};
  // 07 01 6d is a text of one byte, "m"; 03 marks an int32, whose four bytes follow with the
  // lowest first.
  EXPECT_EQ(StandardMethodCodec::encodeMethodCall(call), hex("07 01 6d 03 01 00 00 00"));
  EXPECT_EQ(StandardMethodCodec::decodeMethodCall(hex("07 01 6d 03 01 00 00 00")), call);
  // Alignment counts from the start of the whole message, name included.
  EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"m", 1.0}),
            hex("07 01 6d 06 00 00 00 00 00 00 00 00 00 00 f0 3f"));
  const MethodCall withMap{"setCount", EncodableMap{{"count", int32_t{3}}}};
  EXPECT_EQ(StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(withMap)), withMap);
}

TEST(MethodCodecTest, MalformedCallsAreRejected) {
  // In "bytes left over" the call is complete after the first 00, a null argument, so the second
  // 00 has no place. "truncated name" announces four bytes and brings one.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"empty", ""},
      {"name is not a text", "03 01 00 00 00 00"},
      {"arguments missing", "07 01 6d"},
      {"bytes left over", "07 01 6d 00 00"},
      {"truncated name", "07 04 6d"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(StandardMethodCodec::decodeMethodCall(hex(bytes), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(MethodCodecTest, EnvelopesByteForByte) {
  EXPECT_EQ(StandardMethodCodec::encodeSuccessEnvelope(), hex("00 00"));
  // 00 06 fills offsets 0 and 1, so six zero bytes pad the double to offset 8.
  EXPECT_EQ(StandardMethodCodec::encodeSuccessEnvelope(2.0),
            hex("00 06 00 00 00 00 00 00 00 00 00 00 00 00 00 40"));
  EXPECT_EQ(StandardMethodCodec::encodeErrorEnvelope("code", "msg"),
            hex("01 07 04 63 6f 64 65 07 03 6d 73 67 00"));
  EXPECT_EQ(StandardMethodCodec::encodeErrorEnvelope("c"), hex("01 07 01 63 00 00"));  // no message: null
  EXPECT_EQ(StandardMethodCodec::encodeErrorEnvelope("c", "", int32_t{7}), hex("01 07 01 63 00 03 07 00 00 00"));
}

TEST(MethodCodecTest, DecodesSuccessErrorAndNotImplemented) {
  const auto success = StandardMethodCodec::decodeEnvelope(StandardMethodCodec::encodeSuccessEnvelope("ok"));
  ASSERT_TRUE(success.has_value());
  EXPECT_EQ(success->kind, MethodResponse::Kind::Success);
  EXPECT_EQ(success->result, EncodableValue("ok"));

  const auto error = StandardMethodCodec::decodeEnvelope(
      StandardMethodCodec::encodeErrorEnvelope("bad", "went wrong", EncodableList{int32_t{1}}));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, MethodResponse::Kind::Error);
  EXPECT_EQ(error->errorCode, "bad");
  EXPECT_EQ(error->errorMessage, "went wrong");
  EXPECT_EQ(error->errorDetails, EncodableValue(EncodableList{int32_t{1}}));

  const auto nullMessage = StandardMethodCodec::decodeEnvelope(hex("01 07 01 63 00 00"));
  ASSERT_TRUE(nullMessage.has_value());
  EXPECT_EQ(nullMessage->errorMessage, "");

  // Zero bytes mean that nobody handled the call, which differs from a success holding null,
  // encoded as 00 00.
  const auto empty = StandardMethodCodec::decodeEnvelope({});
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->kind, MethodResponse::Kind::NotImplemented);
}

TEST(MethodCodecTest, MalformedEnvelopesAreRejected) {
  // After the kind byte 01 come code, message and details. The last case has "a", null and null,
  // and then one byte too many.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"unknown kind", "02"},
      {"success without a value", "00"},
      {"success with bytes left over", "00 00 00"},
      {"error code is not a text", "01 03 01 00 00 00 00 00"},
      {"error message is a number", "01 07 01 61 03 01 00 00 00 00"},
      {"error truncated", "01 07 01 61"},
      {"error with bytes left over", "01 07 01 61 00 00 00"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(StandardMethodCodec::decodeEnvelope(hex(bytes), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kivo::engine
