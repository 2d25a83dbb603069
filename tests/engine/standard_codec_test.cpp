/*
 * Pins the wire format of single values and checks that the decoder survives damaged input. Tables
 * tie values to exact bytes in both directions, one nested sample value feeds the round trip,
 * truncation and corruption tests, and hand-made byte strings cover the refusals. A decode yields
 * an optional value, and the tests for malformed and truncated messages also require a reason in
 * the error text.
 */
#include "kivo/engine/standard_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

namespace kivo::engine {
namespace {

Bytes hexBytes(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  return out;
}

// Prints bytes in the same spelling as the tables, so a mismatch shows up as readable hex. The
// buffer holds two digits, a space and the terminating zero. The last space is dropped only when
// there is one, since pop_back on an empty string is undefined.
std::string toHex(const Bytes& bytes) {
  std::string out;
  char buffer[4];
  for (uint8_t b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02x ", b);
    out += buffer;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Every kind, nested, with values that need alignment at odd offsets.
EncodableValue richValue() {
  // The order matters: the single-byte values in front shift the later numbers to offsets that
  // need padding. The last element holds an empty map, an empty list and an empty text, so sizes
  // of zero are covered too.
  return EncodableList{
      EncodableValue(),
      true,
      false,
      int32_t{-7},
      int64_t{1} << 40,
      3.25,
      "text ünïcode",
      std::vector<uint8_t>{0, 255, 7},
      std::vector<int32_t>{1, -2, 3},
      std::vector<int64_t>{int64_t{-1} << 50, 9},
      std::vector<double>{0.5, -1e300},
      std::vector<float>{1.5f, -2.25f},
      EncodableMap{{"a", 1.0}, {int32_t{2}, EncodableList{"x", 2.0}}, {true, std::vector<int32_t>{4}}},
      EncodableList{EncodableMap{}, EncodableList{}, ""},
  };
}

// The bytes serve twice, as the expected output of encode and as the input of decode.
struct EncodingCase {
  const char* name;
  EncodableValue value;
  const char* bytes;
};

TEST(StandardCodecTest, EncodesEachKindByteForByte) {
  // Padding depends on the offset within the whole message, not within the value. In "list, double
  // padded" 0c 02 01 06 ends at offset 4, so four zeros follow; in "list, double already aligned"
  // the 06 is the eighth byte, so none do. In "map, int32 list padded" seven bytes precede the
  // data, so one zero is added.
  const std::vector<EncodingCase> cases = {
      {"null", EncodableValue(), "00"},
      {"true", true, "01"},
      {"false", false, "02"},
      {"int32 2", int32_t{2}, "03 02 00 00 00"},
      {"int32 -1", int32_t{-1}, "03 ff ff ff ff"},
      {"int64 2 is not shrunk", int64_t{2}, "04 02 00 00 00 00 00 00 00"},
      {"int64 min", std::numeric_limits<int64_t>::min(), "04 00 00 00 00 00 00 00 80"},
      {"double 2.0 aligned to 8", 2.0, "06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 40"},
      {"text 2", "2", "07 01 32"},
      {"empty text", "", "07 00"},
      {"utf-8 text", "\xc3\xa9", "07 02 c3 a9"},
      {"byte list", std::vector<uint8_t>{1, 2, 3}, "08 03 01 02 03"},
      {"int32 list aligned to 4", std::vector<int32_t>{1}, "09 01 00 00 01 00 00 00"},
      {"int64 list aligned to 8", std::vector<int64_t>{-1}, "0a 01 00 00 00 00 00 00 ff ff ff ff ff ff ff ff"},
      {"float64 list aligned to 8", std::vector<double>{1.5}, "0b 01 00 00 00 00 00 00 00 00 00 00 00 00 f8 3f"},
      {"float32 list aligned to 4", std::vector<float>{1.0f}, "0e 01 00 00 00 00 80 3f"},
      {"list, double already aligned", EncodableList{int32_t{1}, 1.0},
       "0c 02 03 01 00 00 00 06 00 00 00 00 00 00 f0 3f"},
      {"list, double padded", EncodableList{true, 1.0}, "0c 02 01 06 00 00 00 00 00 00 00 00 00 00 f0 3f"},
      {"map, double padded", EncodableMap{{"a", 0.5}}, "0d 01 07 01 61 06 00 00 00 00 00 00 00 00 e0 3f"},
      {"map, int32 list padded", EncodableMap{{"k", std::vector<int32_t>{2}}}, "0d 01 07 01 6b 09 01 00 02 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toHex(StandardMessageCodec::encode(c.value)), toHex(hexBytes(c.bytes)));
    const auto decoded = StandardMessageCodec::decode(hexBytes(c.bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.value);
  }
}

TEST(StandardCodecTest, SizesUseOneThreeOrFiveBytes) {
  // A size up to 253 is a single byte. From 254 on, fe introduces two bytes with the lowest first,
  // so 254 becomes fe fe 00, and from 65536 on, ff introduces four. The cases sit on both sides of
  // each switch.
  const std::vector<std::pair<size_t, std::string>> cases = {
      {253, "07 fd"}, {254, "07 fe fe 00"}, {65535, "07 fe ff ff"}, {65536, "07 ff 00 00 01 00"}};
  for (const auto& [size, header] : cases) {
    SCOPED_TRACE(size);
    const std::string text(size, 'x');
    const Bytes bytes = StandardMessageCodec::encode(text);
    const Bytes expectedHeader = hexBytes(header);
    // Must stop the test on a mismatch, because std::equal below reads as many bytes as the
    // expected header has without checking the length of the message.
    ASSERT_EQ(bytes.size(), expectedHeader.size() + size);
    EXPECT_TRUE(std::equal(expectedHeader.begin(), expectedHeader.end(), bytes.begin()));
    EXPECT_EQ(StandardMessageCodec::decode(bytes), EncodableValue(text));
  }
}

TEST(StandardCodecTest, RoundTripsEveryKindAndKeepsIntegerRealAndTextApart) {
  const EncodableValue value = richValue();
  const auto decoded = StandardMessageCodec::decode(StandardMessageCodec::encode(value));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, value);

  const EncodableValue two32 = int32_t{2}, two64 = int64_t{2}, twoReal = 2.0, twoText = "2";
  // The same number in four kinds. Each must come back as the kind it was, shown by index(), and
  // must not equal the other three, so int32 2 and int64 2 stay different values.
  const std::vector<EncodableValue> twos = {two32, two64, twoReal, twoText};
  for (size_t i = 0; i < twos.size(); ++i) {
    const auto back = StandardMessageCodec::decode(StandardMessageCodec::encode(twos[i]));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->index(), twos[i].index());
    for (size_t j = 0; j < twos.size(); ++j) {
      if (i == j) continue;
      EXPECT_FALSE(twos[i] == twos[j]) << i << " vs " << j;
    }
  }
  EXPECT_TRUE(EncodableValue("2").getIf<std::string>());  // a literal is a text, not a boolean
  EXPECT_EQ(EncodableValue(int64_t{5}).integerValue(), 5);
  EXPECT_TRUE(EncodableValue(int32_t{5}).isInteger());
  EXPECT_FALSE(EncodableValue(5.0).isInteger());
}

TEST(StandardCodecTest, EmptyMessageIsNull) {
  // No bytes at all count as null, not as a truncated value, which is why the truncation test
  // below starts at length 1.
  const auto decoded = StandardMessageCodec::decode({});
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(decoded->isNull());
}

TEST(StandardCodecTest, MalformedBytesAreErrorsWithAReason) {
  // The huge counts announce far more than the message holds: 0d fe ff ff claims 65535 entries
  // with two bytes left, and 0b ff ff ff ff 7f claims 2147483647 doubles with one byte left after
  // padding. They must end in an error, like the short ones.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"large integer as text", "05 01 31"},
      {"unknown type", "0f"},
      {"unknown type 255", "ff"},
      {"truncated int32", "03 01 00 00"},
      {"truncated int64", "04 01 00 00 00 00 00 00"},
      {"truncated double padding", "06 00 00"},
      {"text beyond the end", "07 05 61"},
      {"huge text size", "07 ff ff ff ff ff 61"},
      {"truncated size", "07 fe 01"},
      {"huge list count", "0c ff ff ff ff 00"},
      {"huge map count", "0d fe ff ff 00 00"},
      {"map without its value", "0d 01 00"},
      {"int32 list beyond the end", "09 02 00 00 01 00 00 00"},
      {"float32 list padding missing", "0e 01 00"},
      {"huge float64 list", "0b ff ff ff ff 7f 00 00 00"},
      {"bytes left over", "00 00"},
      {"bytes left over after a list", "0c 01 01 02"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(StandardMessageCodec::decode(hexBytes(bytes), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(StandardCodecTest, NestingDeeperThan256IsAnError) {
  // Builds lists of one element inside each other, 0c 01 per level, with a null at the centre. A
  // depth of 2 gives 0c 01 0c 01 00.
  const auto nested = [](int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x0c, 0x01});
    bytes.push_back(0x00);
    return bytes;
  };
  // 256 lists around the null are the last accepted depth and 257 the first refused. The reason
  // has to name the limit, and 100000 levels must also end as an ordinary error.
  EXPECT_TRUE(StandardMessageCodec::decode(nested(256)).has_value());
  std::string error;
  EXPECT_FALSE(StandardMessageCodec::decode(nested(257), &error).has_value());
  EXPECT_NE(error.find("256"), std::string::npos);
  EXPECT_FALSE(StandardMessageCodec::decode(nested(100000)).has_value());
}

TEST(StandardCodecTest, EveryTruncationOfARichMessageIsAnError) {
  const Bytes full = StandardMessageCodec::encode(richValue());
  // The outer list states its count of 14 up front, so a shorter message always lacks something.
  // Even the last byte counts: it is the size of the empty text that closes the value.
  for (size_t length = 1; length < full.size(); ++length) {
    std::string error;
    EXPECT_FALSE(StandardMessageCodec::decode(std::span(full.data(), length), &error).has_value()) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
}

TEST(StandardCodecTest, RandomAndCorruptedBytesNeverCrash) {
  // A fixed seed gives the same bytes on each run of a build, so a failure can be repeated.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  int decodedCount = 0;
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 47. The remainder by 15 below keeps the first byte within 0 to 14, and
    // 0e is the highest type byte in the encoding table.
    Bytes bytes(static_cast<size_t>(round % 48));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    // Small type bytes make nested values likely instead of instant rejection.
    if (!bytes.empty()) bytes[0] = static_cast<uint8_t>(byte(random) % 15);
    if (StandardMessageCodec::decode(bytes)) ++decodedCount;
  }
  const Bytes rich = StandardMessageCodec::encode(richValue());
  for (int round = 0; round < 3000; ++round) {
    // Starts from a fresh copy, so one byte at most differs from a valid message and the damage
    // does not add up over the rounds. Whether it still decodes is left open; the decoder only has
    // to return.
    Bytes corrupted = rich;
    corrupted[static_cast<size_t>(random() % corrupted.size())] = static_cast<uint8_t>(byte(random));
    if (StandardMessageCodec::decode(corrupted)) ++decodedCount;
  }
  EXPECT_GT(decodedCount, 0);  // the loop did reach the value readers, not just the type check
}

}  // namespace
}  // namespace kivo::engine
