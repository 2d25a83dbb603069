// Start-up figures of kivo_app beside a bare Qt Widgets window (kivo_bare_window, the baseline):
// wall time from process start to the first rendered frame, and the process's peak resident memory.
// The two programs run in turn, run by run, so both see the same machine; the bench prints every
// run, both medians and the ratios kivo_app / baseline.
//
//   kivo_startup_bench [path/to/kivo_app] [runs] [path/to/kivo_bare_window]
//
// Both run with KIVO_STARTUP_PROBE=1, which makes them print "first-frame" when their first frame
// is shown and then quit. The platform is offscreen unless DISPLAY or QT_QPA_PLATFORM is set.
// KIVO_STARTUP_TRACE carries the moment of the start; kivo_app then also prints its marks on the way
// to the first frame ("startup-mark <ms> <name>", kivo/engine/startup_trace.h), and the bench prints
// their medians after the figures: where kivo_app's start-up goes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Mark {
  std::string name;
  double ms = 0;
};

struct RunResult {
  bool ok = false;
  double firstFrameMs = 0;
  double peakMiB = 0;
  std::vector<Mark> marks;  // in the order the program printed them
};

// The "startup-mark <ms> <name>" lines of a program's output.
std::vector<Mark> marksIn(const std::string& output) {
  std::vector<Mark> marks;
  static const std::string prefix = "startup-mark ";
  size_t at = 0;
  while ((at = output.find(prefix, at)) != std::string::npos) {
    const size_t end = output.find('\n', at);
    const size_t from = at + prefix.size();
    const std::string line = output.substr(from, end == std::string::npos ? std::string::npos : end - from);
    at = end == std::string::npos ? output.size() : end;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    marks.push_back({line.substr(space + 1), std::atof(line.substr(0, space).c_str())});
  }
  return marks;
}

RunResult runOnce(const std::string& program) {
  RunResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("KIVO_STARTUP_PROBE=1");
  const auto start = std::chrono::steady_clock::now();
  env.emplace_back("KIVO_STARTUP_TRACE=" +
                   std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()));
  if (!getenv("DISPLAY") && !getenv("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The programs' own messages would drown the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};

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
  // The marks on the way to the first frame. The program may go on printing until it quits (kivo_app
  // marks the application module loaded after its first frame): the pipe is read to its end, so
  // that no write of the program's meets a closed pipe.
  result.marks = marksIn(output.substr(0, output.find("first-frame")));
  while (read(pipeFds[0], buffer, sizeof(buffer)) > 0) {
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

struct Series {
  std::vector<double> frames;
  std::vector<double> memory;
  std::vector<std::string> markOrder;  // names in the order of their first appearance
  std::map<std::string, std::vector<double>> marks;

  void add(const RunResult& run) {
    frames.push_back(run.firstFrameMs);
    memory.push_back(run.peakMiB);
    for (const Mark& mark : run.marks) {
      auto& times = marks[mark.name];
      if (times.empty()) markOrder.push_back(mark.name);
      times.push_back(mark.ms);
    }
  }
};

// Each mark's median time since the process started, the step from the mark before it, and the
// step from the last mark to the first frame as the bench saw it.
void printMarks(const char* name, const Series& series) {
  if (series.markOrder.empty()) return;
  std::printf("%s on the way to its first frame (medians, ms since process start, and the step from the line before):\n", name);
  double previous = 0;
  for (const std::string& mark : series.markOrder) {
    const double at = median(series.marks.at(mark));
    std::printf("  %7.1f  %+6.1f  %s\n", at, at - previous, mark.c_str());
    previous = at;
  }
  const double frame = median(series.frames);
  std::printf("  %7.1f  %+6.1f  first frame seen by the bench\n", frame, frame - previous);
}

void printSummary(const char* name, const Series& series) {
  std::printf("%-18s first frame median %7.1f ms (min %.1f, max %.1f)   peak memory median %6.1f MiB (min %.1f, max %.1f)\n",
              name, median(series.frames), *std::min_element(series.frames.begin(), series.frames.end()),
              *std::max_element(series.frames.begin(), series.frames.end()), median(series.memory),
              *std::min_element(series.memory.begin(), series.memory.end()),
              *std::max_element(series.memory.begin(), series.memory.end()));
}

}  // namespace

int main(int argc, char** argv) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return 2;
  std::string folder(self, static_cast<size_t>(n));
  folder = folder.substr(0, folder.find_last_of('/'));

  const std::string program = argc > 1 && argv[1][0] ? argv[1] : folder + "/kivo_app";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const std::string baseline = argc > 3 && argv[3][0] ? argv[3] : folder + "/kivo_bare_window";

  // Warm the file cache; not counted.
  runOnce(program);
  runOnce(baseline);

  Series app, bare;
  std::printf("run   kivo_app first frame, peak    baseline first frame, peak\n");
  for (int i = 0; i < runs; ++i) {
    const RunResult a = runOnce(program);
    if (!a.ok) {
      std::fprintf(stderr, "run %d of %s failed\n", i + 1, program.c_str());
      return 1;
    }
    const RunResult b = runOnce(baseline);
    if (!b.ok) {
      std::fprintf(stderr, "run %d of %s failed\n", i + 1, baseline.c_str());
      return 1;
    }
    app.add(a);
    bare.add(b);
    std::printf("%3d   %8.1f ms %6.1f MiB      %8.1f ms %6.1f MiB\n", i + 1, a.firstFrameMs, a.peakMiB,
                b.firstFrameMs, b.peakMiB);
  }
  std::printf("start-up over %d runs each, in turn\n", runs);
  printSummary("kivo_app", app);
  printSummary("baseline window", bare);
  std::printf("ratios kivo_app / baseline: first frame %.2f, peak memory %.2f\n",
              median(app.frames) / median(bare.frames), median(app.memory) / median(bare.memory));
  printMarks("kivo_app", app);
  return 0;
}
