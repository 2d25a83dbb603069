#pragma once

// The Windows test program's own assertions, with no framework: a case is a function, a failed
// check records where and what, and the case goes on, so that one run shows every failure.

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace kivo::wintest {

struct Case {
  const char* name;
  void (*run)();
};

std::vector<Case>& cases();

struct Registration {
  Registration(const char* name, void (*run)()) { cases().push_back(Case{name, run}); }
};

// A part this program plays when started with `flag` as its first argument (a helper process that
// a case starts); its result is the process's exit code.
struct Helper {
  const char* flag;
  int (*run)(const std::vector<std::string>& arguments);
};

std::vector<Helper>& helpers();

struct HelperRegistration {
  HelperRegistration(const char* flag, int (*run)(const std::vector<std::string>&)) {
    helpers().push_back(Helper{flag, run});
  }
};

// Records a failed check of the case that runs.
void fail(const char* file, int line, const std::string& what);

// Names the row of a table of cases in the failures recorded while it lives.
class Row {
public:
  explicit Row(std::string name);
  ~Row();
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
};

// Something this run could not find out because Wine is not Windows; printed after the cases.
void wineCannot(const std::string& what);

std::string utf8(const std::wstring& text);
std::string utf8(const std::u16string& text);

template <typename T>
std::string show(const T& value) {
  if constexpr (std::is_same_v<T, std::wstring> || std::is_same_v<T, std::u16string>) {
    return "\"" + utf8(value) + "\"";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "\"" + value + "\"";
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    std::string out = "{";
    for (const std::string& item : value) out += (out.size() > 1 ? ", \"" : "\"") + item + "\"";
    return out + "}";
  } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    return std::to_string(value.size()) + " bytes";
  } else if constexpr (std::is_pointer_v<T>) {
    std::ostringstream out;
    out << static_cast<const void*>(value);
    return out.str();
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

}  // namespace kivo::wintest

#define KIVO_WIN_CASE(name)                                                   \
  static void name();                                                         \
  static const ::kivo::wintest::Registration name##Registration(#name, name); \
  static void name()

#define KIVO_WIN_HELPER(name, flag)                                                   \
  static int name(const std::vector<std::string>& arguments);                         \
  static const ::kivo::wintest::HelperRegistration name##Registration(flag, name);    \
  static int name(const std::vector<std::string>& arguments)

#define CHECK(condition)                                                          \
  do {                                                                            \
    if (!(condition)) ::kivo::wintest::fail(__FILE__, __LINE__, "CHECK(" #condition ")"); \
  } while (false)

#define CHECK_EQ(actual, expected)                                                                       \
  do {                                                                                                   \
    const auto& actualValue_ = (actual);                                                                 \
    const auto& expectedValue_ = (expected);                                                             \
    if (!(actualValue_ == expectedValue_)) {                                                             \
      ::kivo::wintest::fail(__FILE__, __LINE__,                                                          \
                            #actual " is " + ::kivo::wintest::show(actualValue_) + ", expected " +       \
                                ::kivo::wintest::show(expectedValue_));                                  \
    }                                                                                                    \
  } while (false)
