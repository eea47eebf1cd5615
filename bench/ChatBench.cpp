// Times a chat through the real program, from outside, as a user would
// feel it: the time from one typed line to the next (the reply to the first
// in between), the start-up to the greeting, and the peak resident memory.
//
//   chat_bench ZERELDA MEMORY.dat SCRIPT [options]
//     --transcript FILE   keep the --json --why transcript
//     --ends N            also the mean of the first and the last N lines
//     --runs N            run it N times and take, line by line, the median
//                         of the runs' times (the start-up and the whole run
//                         likewise, the peak memory the most of them)
//     --median MS --p90 MS --max MS --startup S   targets to print beside
//
// The program runs in a fresh folder holding a copy of MEMORY.dat, on the
// same simulated clock and seed every time, so the transcript is the same
// from run to run and from build to build.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string zerelda, memory, script, transcript;
  std::size_t ends = 0;
  std::size_t runs = 1;
  std::map<std::string, double> targets;
};

struct Run {
  double greeting = -1;  // seconds from the start
  double end = 0;
  std::vector<double> userLines;  // when each typed line was posted
  std::vector<std::string> userTexts;
  long peakKilobytes = 0;
  int status = 0;
};

double Since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

Run RunProgram(const Options& options, const fs::path& home) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  Run run;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    const std::string homeText = home.string();
    execl(options.zerelda.c_str(), options.zerelda.c_str(), "--script", options.script.c_str(), "--home",
          homeText.c_str(), "--clock", "2026-12-15 10:00:00", "--seed", "1", "--json", "--why",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::ofstream transcript;
  if (!options.transcript.empty()) transcript.open(options.transcript, std::ios::binary);
  std::string pending;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    const double now = Since(start);
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n')) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      if (transcript) transcript << line << "\n";
      if (line.find("\"user\":") != std::string::npos) {
        run.userLines.push_back(now);
        run.userTexts.push_back(line);
      } else if (run.greeting < 0 && line.find("\"text\":") != std::string::npos) {
        run.greeting = now;
      }
    }
  }
  close(out[0]);
  rusage usage{};
  wait4(child, &run.status, 0, &usage);
  run.end = Since(start);
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(k, values.size() - 1)];
}

double Mean(const std::vector<double>& values, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t k = from; k < to; ++k) sum += values[k];
  return to > from ? sum / static_cast<double>(to - from) : 0;
}

void Row(const char* what, double value, const char* unit, const Options& options, const std::string& key) {
  const auto target = options.targets.find(key);
  if (target == options.targets.end()) {
    std::printf("  %-26s %10.2f %-3s\n", what, value, unit);
    return;
  }
  std::printf("  %-26s %10.2f %-3s  target %8.2f %-3s %s\n", what, value, unit, target->second, unit,
              value <= target->second ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: chat_bench ZERELDA MEMORY.dat SCRIPT [--transcript F] [--ends N] [--median MS]...\n");
    return 2;
  }
  Options options{argv[1], argv[2], argv[3]};
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--transcript") options.transcript = argv[i + 1];
    else if (name == "--ends") options.ends = static_cast<std::size_t>(std::atol(argv[i + 1]));
    else if (name == "--runs") options.runs = std::max<std::size_t>(1, static_cast<std::size_t>(std::atol(argv[i + 1])));
    else options.targets[name.substr(2)] = std::atof(argv[i + 1]);
  }
  const fs::path home = fs::temp_directory_path() / ("zerelda_chat_bench_" + std::to_string(getpid()));
  const double fileMegabytes = static_cast<double>(fs::file_size(options.memory)) / 1e6;

  std::vector<Run> runs;
  for (std::size_t r = 0; r < options.runs; ++r) {
    fs::create_directories(home);
    fs::copy_file(options.memory, home / "Memory.dat", fs::copy_options::overwrite_existing);
    runs.push_back(RunProgram(options, home));
    fs::remove_all(home);
    const Run& done = runs.back();
    if (!WIFEXITED(done.status) || WEXITSTATUS(done.status) != 0) {
      std::fprintf(stderr, "chat_bench: zerelda ended with status %d\n", done.status);
      return 1;
    }
    if (done.userLines.size() != runs.front().userLines.size()) {
      std::fprintf(stderr, "chat_bench: the runs posted different numbers of lines\n");
      return 1;
    }
    // The transcript is the first run's.
    options.transcript.clear();
  }
  Run run = runs.front();
  const auto medianOf = [&](auto&& value) {
    std::vector<double> values;
    for (const Run& each : runs) values.push_back(value(each));
    return Percentile(values, 0.5);
  };
  run.greeting = medianOf([](const Run& each) { return each.greeting; });
  run.end = medianOf([](const Run& each) { return each.end; });
  for (const Run& each : runs) run.peakKilobytes = std::max(run.peakKilobytes, each.peakKilobytes);
  // A line's cost: from its posting to the posting of the next one. The
  // last line is followed only by the stop, so it is left out.
  std::vector<double> perLine;
  std::size_t worst = 0;
  for (std::size_t k = 0; k + 1 < run.userLines.size(); ++k) {
    perLine.push_back(medianOf([k](const Run& each) { return (each.userLines[k + 1] - each.userLines[k]) * 1000; }));
    if (perLine.back() > perLine[worst]) worst = k;
  }
  if (perLine.empty()) {
    std::fprintf(stderr, "chat_bench: no lines were timed\n");
    return 1;
  }
  // At least four times the file; a starter memory is too small for that to mean much.
  if (fileMegabytes >= 1) options.targets.emplace("rss", fileMegabytes * 4);
  std::printf("%s on %s (%.2f MB), %zu lines", fs::path(options.script).filename().c_str(), options.memory.c_str(),
              fileMegabytes, run.userLines.size());
  if (runs.size() > 1) std::printf(", each the median of %zu runs", runs.size());
  std::printf("\n");
  Row("reply per line, median", Percentile(perLine, 0.5), "ms", options, "median");
  Row("reply per line, p90", Percentile(perLine, 0.9), "ms", options, "p90");
  Row("worst line", perLine[worst], "ms", options, "max");
  std::printf("    (%s)\n", run.userTexts[worst].c_str());
  Row("mean per line", Mean(perLine, 0, perLine.size()), "ms", options, "mean");
  Row("start-up to greeting", run.greeting, "s", options, "startup");
  Row("peak resident memory", static_cast<double>(run.peakKilobytes) / 1024, "MB", options, "rss");
  Row("whole run", run.end, "s", options, "run");
  if (options.ends > 0 && perLine.size() >= 2 * options.ends) {
    const double first = Mean(perLine, 0, options.ends);
    const double last = Mean(perLine, perLine.size() - options.ends, perLine.size());
    std::printf("  mean of the first %zu lines %8.2f ms, of the last %zu %8.2f ms: %.2f times\n", options.ends, first,
                options.ends, last, last / first);
  }
  return 0;
}
