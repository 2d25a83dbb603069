#include "kivo/engine/standard_codec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace kivo::engine {

namespace {

enum Type : uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kLargeInt = 5,
  kFloat64 = 6,
  kString = 7,
  kUInt8List = 8,
  kInt32List = 9,
  kInt64List = 10,
  kFloat64List = 11,
  kList = 12,
  kMap = 13,
  kFloat32List = 14,
};

constexpr int kMaxDepth = 256;

template <typename T>
void writeLittleEndian(Bytes& out, T value) {
  using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>;
  const U bits = std::bit_cast<U>(value);
  for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void writeAlignment(Bytes& out, size_t alignment) {
  while (out.size() % alignment != 0) out.push_back(0);
}

void writeSize(Bytes& out, size_t size) {
  if (size < 254) {
    out.push_back(static_cast<uint8_t>(size));
  } else if (size <= 0xFFFF) {
    out.push_back(254);
    writeLittleEndian(out, static_cast<uint16_t>(size));
  } else {
    out.push_back(255);
    writeLittleEndian(out, static_cast<uint32_t>(size));
  }
}

template <typename T>
void writeTypedList(Bytes& out, uint8_t type, const std::vector<T>& list) {
  out.push_back(type);
  writeSize(out, list.size());
  if constexpr (sizeof(T) > 1) writeAlignment(out, sizeof(T));
  for (const T& element : list) writeLittleEndian(out, element);
}

// Bounds-checked reading over one message; every read fails instead of passing the end.
class Reader {
public:
  Reader(std::span<const uint8_t> data, size_t& offset, std::string* error)
      : m_data(data), m_offset(offset), m_error(error) {}

  bool fail(const std::string& why) {
    if (m_error) *m_error = why + " at byte " + std::to_string(m_offset);
    return false;
  }
  size_t remaining() const { return m_offset <= m_data.size() ? m_data.size() - m_offset : 0; }

  bool readByte(uint8_t& value) {
    if (remaining() < 1) return fail("Message ends early");
    value = m_data[m_offset++];
    return true;
  }

  template <typename T>
  bool read(T& value) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                      std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>;
    if (remaining() < sizeof(U)) return fail("Message ends early");
    U bits = 0;
    for (size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(static_cast<U>(m_data[m_offset + i]) << (8 * i));
    m_offset += sizeof(U);
    value = std::bit_cast<T>(bits);
    return true;
  }

  bool readSize(size_t& size) {
    uint8_t first = 0;
    if (!readByte(first)) return false;
    if (first < 254) {
      size = first;
    } else if (first == 254) {
      uint16_t value = 0;
      if (!read(value)) return false;
      size = value;
    } else {
      uint32_t value = 0;
      if (!read(value)) return false;
      size = value;
    }
    return true;
  }

  bool skipAlignment(size_t alignment) {
    const size_t padding = (alignment - m_offset % alignment) % alignment;
    if (remaining() < padding) return fail("Message ends early");
    m_offset += padding;
    return true;
  }

  bool readBytes(size_t count, const uint8_t*& start) {
    if (remaining() < count) return fail("Size beyond the end of the message");
    start = m_data.data() + m_offset;
    m_offset += count;
    return true;
  }

  template <typename T>
  bool readTypedList(std::vector<T>& list) {
    size_t count = 0;
    if (!readSize(count)) return false;
    if constexpr (sizeof(T) > 1) {
      if (!skipAlignment(sizeof(T))) return false;
    }
    if (count > remaining() / sizeof(T)) return fail("Size beyond the end of the message");
    list.resize(count);
    for (T& element : list) read(element);
    return true;
  }

private:
  std::span<const uint8_t> m_data;
  size_t& m_offset;
  std::string* m_error;
};

}  // namespace

Bytes StandardMessageCodec::encode(const EncodableValue& value) {
  Bytes out;
  writeValue(out, value);
  return out;
}

std::optional<EncodableValue> StandardMessageCodec::decode(std::span<const uint8_t> message, std::string* error) {
  if (message.empty()) return EncodableValue();
  size_t offset = 0;
  EncodableValue value;
  if (!readValue(message, offset, value, error)) return std::nullopt;
  if (offset != message.size()) {
    if (error) *error = "Bytes left over after the value at byte " + std::to_string(offset);
    return std::nullopt;
  }
  return value;
}

void StandardMessageCodec::writeValue(Bytes& out, const EncodableValue& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out.push_back(kNull);
        } else if constexpr (std::is_same_v<T, bool>) {
          out.push_back(v ? kTrue : kFalse);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          out.push_back(kInt32);
          writeLittleEndian(out, v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          out.push_back(kInt64);
          writeLittleEndian(out, v);
        } else if constexpr (std::is_same_v<T, double>) {
          out.push_back(kFloat64);
          writeAlignment(out, 8);
          writeLittleEndian(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out.push_back(kString);
          writeSize(out, v.size());
          out.insert(out.end(), v.begin(), v.end());
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
          out.push_back(kUInt8List);
          writeSize(out, v.size());
          out.insert(out.end(), v.begin(), v.end());
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
          writeTypedList(out, kInt32List, v);
        } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
          writeTypedList(out, kInt64List, v);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          writeTypedList(out, kFloat64List, v);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
          writeTypedList(out, kFloat32List, v);
        } else if constexpr (std::is_same_v<T, EncodableList>) {
          out.push_back(kList);
          writeSize(out, v.size());
          for (const EncodableValue& element : v) writeValue(out, element);
        } else if constexpr (std::is_same_v<T, EncodableMap>) {
          out.push_back(kMap);
          writeSize(out, v.size());
          for (const auto& [key, element] : v) {
            writeValue(out, key);
            writeValue(out, element);
          }
        }
      },
      static_cast<const EncodableVariant&>(value));
}

bool StandardMessageCodec::readValue(std::span<const uint8_t> message, size_t& offset, EncodableValue& value,
                                     std::string* error, int depth) {
  Reader reader(message, offset, error);
  if (depth > kMaxDepth) return reader.fail("Values nested deeper than " + std::to_string(kMaxDepth));
  uint8_t type = 0;
  if (!reader.readByte(type)) return false;
  switch (type) {
    case kNull:
      value = EncodableValue();
      return true;
    case kTrue:
      value = EncodableValue(true);
      return true;
    case kFalse:
      value = EncodableValue(false);
      return true;
    case kInt32: {
      int32_t v = 0;
      if (!reader.read(v)) return false;
      value = EncodableValue(v);
      return true;
    }
    case kInt64: {
      int64_t v = 0;
      if (!reader.read(v)) return false;
      value = EncodableValue(v);
      return true;
    }
    case kFloat64: {
      double v = 0;
      if (!reader.skipAlignment(8) || !reader.read(v)) return false;
      value = EncodableValue(v);
      return true;
    }
    case kString:
    case kUInt8List: {
      size_t size = 0;
      const uint8_t* start = nullptr;
      if (!reader.readSize(size) || !reader.readBytes(size, start)) return false;
      if (type == kString)
        value = EncodableValue(std::string(reinterpret_cast<const char*>(start), size));
      else
        value = EncodableValue(std::vector<uint8_t>(start, start + size));
      return true;
    }
    case kInt32List: {
      std::vector<int32_t> list;
      if (!reader.readTypedList(list)) return false;
      value = EncodableValue(std::move(list));
      return true;
    }
    case kInt64List: {
      std::vector<int64_t> list;
      if (!reader.readTypedList(list)) return false;
      value = EncodableValue(std::move(list));
      return true;
    }
    case kFloat64List: {
      std::vector<double> list;
      if (!reader.readTypedList(list)) return false;
      value = EncodableValue(std::move(list));
      return true;
    }
    case kFloat32List: {
      std::vector<float> list;
      if (!reader.readTypedList(list)) return false;
      value = EncodableValue(std::move(list));
      return true;
    }
    case kList: {
      size_t count = 0;
      if (!reader.readSize(count)) return false;
      // Every element takes at least one byte: a larger count cannot be real.
      if (count > reader.remaining()) return reader.fail("Size beyond the end of the message");
      EncodableList list(count);
      for (EncodableValue& element : list) {
        if (!readValue(message, offset, element, error, depth + 1)) return false;
      }
      value = EncodableValue(std::move(list));
      return true;
    }
    case kMap: {
      size_t count = 0;
      if (!reader.readSize(count)) return false;
      if (count > reader.remaining() / 2) return reader.fail("Size beyond the end of the message");
      EncodableMap map;
      for (size_t i = 0; i < count; ++i) {
        EncodableValue key;
        EncodableValue element;
        if (!readValue(message, offset, key, error, depth + 1)) return false;
        if (!readValue(message, offset, element, error, depth + 1)) return false;
        map.insert_or_assign(std::move(key), std::move(element));
      }
      value = EncodableValue(std::move(map));
      return true;
    }
    case kLargeInt:
      --offset;
      return reader.fail("Large integers written as text are not supported");
    default:
      --offset;
      return reader.fail("Unknown value type " + std::to_string(type));
  }
}

// --- Method codec -------------------------------------------------------------------------------

Bytes StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
  Bytes out;
  StandardMessageCodec::writeValue(out, EncodableValue(call.method));
  StandardMessageCodec::writeValue(out, call.arguments);
  return out;
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(std::span<const uint8_t> message, std::string* error) {
  size_t offset = 0;
  EncodableValue name;
  if (!StandardMessageCodec::readValue(message, offset, name, error)) return std::nullopt;
  const auto* method = name.getIf<std::string>();
  if (!method) {
    if (error) *error = "The method name is not a text";
    return std::nullopt;
  }
  MethodCall call{*method, EncodableValue()};
  if (!StandardMessageCodec::readValue(message, offset, call.arguments, error)) return std::nullopt;
  if (offset != message.size()) {
    if (error) *error = "Bytes left over after the arguments at byte " + std::to_string(offset);
    return std::nullopt;
  }
  return call;
}

Bytes StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& result) {
  Bytes out{0};
  StandardMessageCodec::writeValue(out, result);
  return out;
}

Bytes StandardMethodCodec::encodeErrorEnvelope(const std::string& code, const std::string& message,
                                               const EncodableValue& details) {
  Bytes out{1};
  StandardMessageCodec::writeValue(out, EncodableValue(code));
  StandardMessageCodec::writeValue(out, message.empty() ? EncodableValue() : EncodableValue(message));
  StandardMessageCodec::writeValue(out, details);
  return out;
}

std::optional<MethodResponse> StandardMethodCodec::decodeEnvelope(std::span<const uint8_t> reply, std::string* error) {
  MethodResponse response;
  if (reply.empty()) return response;  // nobody handled the call
  size_t offset = 1;
  const auto leftOver = [&]() {
    if (offset == reply.size()) return false;
    if (error) *error = "Bytes left over after the envelope at byte " + std::to_string(offset);
    return true;
  };
  if (reply[0] == 0) {
    if (!StandardMessageCodec::readValue(reply, offset, response.result, error) || leftOver()) return std::nullopt;
    response.kind = MethodResponse::Kind::Success;
    return response;
  }
  if (reply[0] == 1) {
    EncodableValue code;
    EncodableValue message;
    if (!StandardMessageCodec::readValue(reply, offset, code, error) ||
        !StandardMessageCodec::readValue(reply, offset, message, error) ||
        !StandardMessageCodec::readValue(reply, offset, response.errorDetails, error) || leftOver())
      return std::nullopt;
    const auto* codeText = code.getIf<std::string>();
    const auto* messageText = message.getIf<std::string>();
    if (!codeText || (!messageText && !message.isNull())) {
      if (error) *error = "The error envelope's code or message is not a text";
      return std::nullopt;
    }
    response.kind = MethodResponse::Kind::Error;
    response.errorCode = *codeText;
    if (messageText) response.errorMessage = *messageText;
    return response;
  }
  if (error) *error = "Unknown envelope kind " + std::to_string(reply[0]);
  return std::nullopt;
}

}  // namespace kivo::engine
