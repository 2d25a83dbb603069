// The Windows-only code of the program run on Windows' interfaces (under Wine on Linux): every case
// of every facility, then "N passed, N failed". Started with a helper's flag, it plays that helper.

#include "host/host_platform.h"
#include "tests/windows/check.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kivo::wintest {

namespace {
// Failures of the running case only; main empties it before each case.
std::vector<std::string> g_failures;
// Rows alive now, outermost first.
std::vector<std::string> g_rows;
std::vector<std::string> g_wineCannot;
}  // namespace

// The list is a local static, built on first use, because registrations in other source files run
// before main in no fixed order.
std::vector<Case>& cases() {
  static std::vector<Case> all;
  return all;
}

std::vector<Helper>& helpers() {
  static std::vector<Helper> all;
  return all;
}

Row::Row(std::string name) { g_rows.push_back(std::move(name)); }
// Removes the newest name, so rows must end in the reverse order of their creation, as scoped
// locals do.
Row::~Row() { g_rows.pop_back(); }

// A failure inside a row reads "file:line: [count 42] what".
void fail(const char* file, int line, const std::string& what) {
  std::string where = std::string(file) + ":" + std::to_string(line) + ": ";
  for (const std::string& row : g_rows) where += "[" + row + "] ";
  g_failures.push_back(where + what);
}

// A repeated note is kept once, in the order first given.
void wineCannot(const std::string& what) {
  for (const std::string& known : g_wineCannot) {
    if (known == what) return;
  }
  g_wineCannot.push_back(what);
}

}  // namespace kivo::wintest

int main() {
  using namespace kivo::wintest;
  kivo::host::PrepareProcess();
  const std::vector<std::string> arguments = kivo::host::GetCommandLineArguments(0, nullptr);
  // Any argument means helper mode, in which no case runs. The helper gets the flag too, so its
  // own parameters start at arguments[1].
  if (!arguments.empty()) {
    for (const Helper& helper : helpers()) {
      if (arguments.front() == helper.flag) {
        const int code = helper.run(arguments);
        kivo::host::FinishProcess();
        return code;
      }
    }
    std::printf("unknown helper %s\n", arguments.front().c_str());
    return 2;
  }

  int passed = 0;
  int failed = 0;
  for (const Case& c : cases()) {
    g_failures.clear();
    const ULONGLONG start = GetTickCount64();
    c.run();
    const double seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
    if (g_failures.empty()) {
      ++passed;
      std::printf("ok   %s (%.2f s)\n", c.name, seconds);
    } else {
      ++failed;
      std::printf("FAIL %s (%.2f s)\n", c.name, seconds);
      for (const std::string& failure : g_failures) std::printf("       %s\n", failure.c_str());
    }
    // Flushed per case, so finished results are out even if a later case ends the process.
    std::fflush(stdout);
  }
  if (!g_wineCannot.empty()) {
    std::printf("Not answered by this run under Wine:\n");
    for (const std::string& what : g_wineCannot) std::printf("  - %s\n", what.c_str());
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  kivo::host::FinishProcess();
  return failed == 0 ? 0 : 1;
}
