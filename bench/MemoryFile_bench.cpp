// Loading and saving a 10 MB memory, each beside plainly reading or writing
// the same bytes on the same disk; the ratio is what matters (aim: 3 or less).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "knowledge/MemoryFile.h"
#include "system/SystemPorts.h"

namespace {

namespace fs = std::filesystem;
using namespace zerelda;

// The shared fixture repeats one sentence until Length reaches 10'000'000, writes it once as
// Memory.dat, and deletes the whole folder on destruction.
struct Folder {
  Folder() : path(fs::temp_directory_path() / "zerelda_memory_bench") {
    fs::create_directories(path);
    files = std::make_unique<DiskFiles>(path.string());
    Text statement = U"The quick brown fox jumps over the lazy dog near the river bank at dawn.";
    while (memory.Length() < 10'000'000) memory.AddToMemory(statement);
    WriteMemoryFile(*files, nullptr, memory);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
  std::unique_ptr<DiskFiles> files;
  MemoryStore memory;
};

Folder& TheFolder() {
  // The fixture is a function-local static, so it is built on the first benchmark that runs and
  // shared by all four, keeping file creation out of every timed loop.
  static Folder folder;
  return folder;
}

void BM_LoadMemory(benchmark::State& state) {
  Folder& folder = TheFolder();
  for (auto _ : state) {
    // A fresh store on each iteration, so every load starts from empty.
    MemoryStore loaded;
    benchmark::DoNotOptimize(LoadMemory(*folder.files, loaded));
  }
}

void BM_PlainRead(benchmark::State& state) {
  Folder& folder = TheFolder();
  for (auto _ : state) {
    std::ifstream in(folder.path / "Memory.dat", std::ios::binary);
    std::ostringstream bytes;
    // Reading through rdbuf copies the whole file, the baseline the load is compared with.
    bytes << in.rdbuf();
    benchmark::DoNotOptimize(bytes.str());
  }
}

void BM_SaveMemory(benchmark::State& state) {
  Folder& folder = TheFolder();
  // Each iteration saves the same in-memory store again, replacing Memory.dat.
  for (auto _ : state) benchmark::DoNotOptimize(WriteMemoryFile(*folder.files, nullptr, folder.memory));
}

void BM_PlainWrite(benchmark::State& state) {
  Folder& folder = TheFolder();
  // Length bytes of 'x' give the plain write a size comparable to the memory, built once outside
  // the loop.
  const std::string bytes(folder.memory.Length(), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(folder.files->Replace("plain.dat", bytes));
}

BENCHMARK(BM_LoadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
