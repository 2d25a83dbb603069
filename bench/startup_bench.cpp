// Start-up figures of kivo_app: wall time from process start to the first rendered frame, and the
// process's peak resident memory, as the median of several runs.
//
//   kivo_startup_bench [path/to/kivo_app] [runs]
//
// kivo_app runs with KIVO_STARTUP_PROBE=1, which makes it print "first-frame" when its first frame
// is shown and then quit. The platform is offscreen unless DISPLAY is set.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
  bool ok = false;
  double firstFrameMs = 0;
  double peakMiB = 0;
};

RunResult runOnce(const std::string& program) {
  RunResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("KIVO_STARTUP_PROBE=1");
  if (!getenv("DISPLAY") && !getenv("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return result;
  }

  std::string output;
  char buffer[256];
  bool sawFrame = false;
  while (!sawFrame) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    if (output.find("first-frame") != std::string::npos) {
      sawFrame = true;
      result.firstFrameMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(pipeFds[0]);

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  result.ok = sawFrame && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : std::string();
  if (program.empty()) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return 2;
    std::string folder(self, static_cast<size_t>(n));
    folder = folder.substr(0, folder.find_last_of('/'));
    program = folder + "/kivo_app";
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

  std::vector<double> frames, memory;
  runOnce(program);  // warm the file cache; not counted
  for (int i = 0; i < runs; ++i) {
    const RunResult r = runOnce(program);
    if (!r.ok) {
      std::fprintf(stderr, "run %d failed\n", i + 1);
      return 1;
    }
    frames.push_back(r.firstFrameMs);
    memory.push_back(r.peakMiB);
  }
  std::printf("kivo_app start-up over %d runs\n", runs);
  std::printf("  process start to first frame: median %.1f ms (min %.1f, max %.1f)\n", median(frames),
              *std::min_element(frames.begin(), frames.end()), *std::max_element(frames.begin(), frames.end()));
  std::printf("  peak resident memory:         median %.1f MiB (min %.1f, max %.1f)\n", median(memory),
              *std::min_element(memory.begin(), memory.end()), *std::max_element(memory.begin(), memory.end()));
  return 0;
}
