#pragma once

#ifndef Q_MOC_RUN  // moc cannot parse <concepts>, which <compare> pulls in
#include <compare>
#endif
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kivo::engine {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

// The values that cross a platform channel. Integers of 32 and 64 bits, reals and texts stay
// apart: 2, 2.0 and "2" are three different values.
using EncodableVariant = std::variant<std::monostate,          // null
                                      bool,                    // true / false
                                      int32_t,                 // 32-bit integer
                                      int64_t,                 // 64-bit integer
                                      double,                  // real
                                      std::string,             // UTF-8 text
                                      std::vector<uint8_t>,    // byte list
                                      std::vector<int32_t>,    // typed numeric lists
                                      std::vector<int64_t>,
                                      std::vector<double>,
                                      EncodableList,           // list
                                      EncodableMap,            // map
                                      std::vector<float>>;

class EncodableValue : public EncodableVariant {
public:
  using EncodableVariant::EncodableVariant;
  using EncodableVariant::operator=;

  EncodableValue() = default;
  // Text literals are texts, not booleans.
  EncodableValue(const char* text) : EncodableVariant(std::string(text)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

  template <typename T>
  const T* getIf() const { return std::get_if<T>(static_cast<const EncodableVariant*>(this)); }

  // The integer when this holds a 32- or 64-bit integer.
  bool isInteger() const { return getIf<int32_t>() || getIf<int64_t>(); }
  int64_t integerValue() const;

  // Looks up a text key when this is a map; nullptr otherwise or when absent.
  const EncodableValue* find(const std::string& key) const;

  // Maps are ordered by kind first, then by value (as the variant compares).
  friend bool operator<(const EncodableValue& a, const EncodableValue& b) {
    return static_cast<const EncodableVariant&>(a) < static_cast<const EncodableVariant&>(b);
  }
#ifndef Q_MOC_RUN
  // Spelled out so that containers of values compare without a recursive three-way constraint.
  friend std::weak_ordering operator<=>(const EncodableValue& a, const EncodableValue& b) {
    if (a < b) return std::weak_ordering::less;
    if (b < a) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
  }
#endif
  friend bool operator==(const EncodableValue& a, const EncodableValue& b) {
    return static_cast<const EncodableVariant&>(a) == static_cast<const EncodableVariant&>(b);
  }
};

}  // namespace kivo::engine
