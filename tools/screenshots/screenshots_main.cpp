// Runs one screenshot set: `kivo_screenshots <set> <outDir> ...`, or a set by the name of the link
// it is started through (`kivo_<set>_screenshots <outDir> ...`). The set's own arguments follow as
// they did when each set was a program of its own.

#include "screenshot_sets.h"

#include <cstdio>
#include <string>

namespace {

const kivo_shots::ScreenshotSet* findSet(const std::string& name) {
  for (const auto& set : kivo_shots::kScreenshotSets) {
    if (name == set.name) return &set;
  }
  return nullptr;
}

// "kivo_store_page_screenshots" (a path or not) names the set "store_page".
std::string setOfProgramName(const char* argv0) {
  std::string name = argv0 ? argv0 : "";
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  const std::string prefix = "kivo_";
  const std::string suffix = "_screenshots";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return {};
  }
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto* set = findSet(setOfProgramName(argc > 0 ? argv[0] : nullptr))) return set->run(argc, argv);
  if (argc >= 2) {
    if (const auto* set = findSet(argv[1])) return set->run(argc - 1, argv + 1);
    std::fprintf(stderr, "kivo_screenshots: no set named %s\n", argv[1]);
  }
  std::fprintf(stderr, "usage: kivo_screenshots <set> <outDir> [scenes...]\nsets:");
  for (const auto& set : kivo_shots::kScreenshotSets) std::fprintf(stderr, " %s", set.name);
  std::fprintf(stderr, "\n");
  return 2;
}
