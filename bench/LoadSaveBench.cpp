// Loading and saving a memory file, each beside a plain read or write of the
// same bytes in the same folder. Every measurement runs in a fresh process,
// as a start-up does, so that the first touch of every page is counted.
//
//   load_save_bench MEMORY.dat [RUNS]
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "knowledge/MemoryFile.h"
#include "system/SystemPorts.h"

namespace {

namespace fs = std::filesystem;
using namespace zerelda;

// Runs `work` in a child process and returns the seconds it reports.
double InChild(const std::function<double()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const double seconds = work();
    if (write(pipeEnds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
    _exit(0);
  }
  close(pipeEnds[1]);
  double seconds = -1;
  if (read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return seconds;
}

double Median(const std::function<double()>& work, int runs) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) times.push_back(InChild(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Processor time of this process, the kernel's part included (reading a
// file is mostly that): on a busy machine it is what the work costs.
struct CpuClock {
  static double Now() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
};

double Seconds(double from) { return CpuClock::Now() - from; }

std::string PlainRead(const fs::path& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  bytes.resize(static_cast<std::size_t>(fs::file_size(path)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  return bytes;
}

void PlainWrite(const fs::path& path, const std::string& bytes, bool sync = false) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (sync) fsync(fd);
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_save_bench MEMORY.dat [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const fs::path folder = fs::temp_directory_path() / ("zerelda_load_save_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(argv[1], folder / "Memory.dat", fs::copy_options::overwrite_existing);
  const auto bytes = static_cast<double>(fs::file_size(folder / "Memory.dat"));

  const double plainRead = Median([&] {
    const double start = CpuClock::Now();
    const std::string text = PlainRead(folder / "Memory.dat");
    return text.empty() ? -1 : Seconds(start);
  }, runs);
  const double load = Median([&] {
    DiskFiles files(folder.string());
    MemoryStore memory;
    const double start = CpuClock::Now();
    const LoadResult result = LoadMemory(files, memory);
    return result == LoadResult::Loaded ? Seconds(start) : -1;
  }, runs);
  const double plainWrite = Median([&] {
    const std::string text = PlainRead(folder / "Memory.dat");
    const double start = CpuClock::Now();
    PlainWrite(folder / "Plain.dat", text);
    return Seconds(start);
  }, runs);
  // A save is more than a write: it flushes the file to the disk, keeps
  // the old one as the backup and renames. These two show what that costs
  // with the bytes ready, beside the plain write the target is set by.
  const double syncedWrite = Median([&] {
    const std::string text = PlainRead(folder / "Memory.dat");
    const double start = CpuClock::Now();
    PlainWrite(folder / "Plain.dat", text, true);
    return Seconds(start);
  }, runs);
  const double safeWrite = Median([&] {
    DiskFiles files(folder.string());
    const std::string text = PlainRead(folder / "Memory.dat");
    const double start = CpuClock::Now();
    return files.ReplaceKeeping("Plain.dat", text, "Plain.bak") ? Seconds(start) : -1;
  }, runs);
  const double save = Median([&] {
    DiskFiles files(folder.string());
    MemoryStore memory;
    if (LoadMemory(files, memory) != LoadResult::Loaded) return -1.0;
    const double start = CpuClock::Now();
    return WriteMemoryFile(files, nullptr, memory) ? Seconds(start) : -1;
  }, runs);
  fs::remove_all(folder);

  std::printf("%s (%.2f MB), processor time, median of %d fresh processes\n", argv[1], bytes / 1e6, runs);
  std::printf("  %-12s %8.1f ms   plain read  %8.1f ms   %5.2f times (target 3)\n", "load", load * 1000,
              plainRead * 1000, load / plainRead);
  std::printf("  %-12s %8.1f ms   plain write %8.1f ms   %5.2f times (target 3)\n", "save", save * 1000,
              plainWrite * 1000, save / plainWrite);
  std::printf("  %-12s %8.1f ms   %5.2f times the plain write\n", "write, fsync", syncedWrite * 1000,
              syncedWrite / plainWrite);
  std::printf("  %-12s %8.1f ms   %5.2f times the plain write; the save is %4.2f times this\n", "safe replace",
              safeWrite * 1000, safeWrite / plainWrite, save / safeWrite);
  return 0;
}
