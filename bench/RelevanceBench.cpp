// Where the time of a start-up and of a search goes, inside one process, in
// processor time (so that other work on the machine does not count):
// loading the memory file, the start-up pass over every statement, the word
// index, and a set of typical questions, each beside one plain scan of the
// memory for the question's word forms (what a search without an index
// costs at least).
//
//   relevance_bench MEMORY.dat...
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "brain/steps/Recall.h"
#include "knowledge/MemoryFile.h"
#include "knowledge/Search.h"
#include "knowledge/StatementIndex.h"
#include "system/SystemPorts.h"

using namespace zerelda;

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One case-insensitive scan of the memory for each distinct form of the
// query table.
double PlainScan(const MemoryStore& memory, const QueryWords& words) {
  std::unordered_set<Text> forms;
  for (const auto& row : words.WordForms) {
    for (const Text& form : row) {
      if (!form.empty()) forms.insert(form);
    }
  }
  const double start = CpuSeconds();
  std::size_t hits = 0;
  for (const Text& form : forms) {
    for (std::size_t at = memory.Packed().Find(form, 0, true); at != PackedText::npos;
         at = memory.Packed().Find(form, at + 1, true)) {
      ++hits;
    }
  }
  const double seconds = CpuSeconds() - start;
  return hits == static_cast<std::size_t>(-1) ? 0 : seconds;
}

void Run(const std::string& path) {
  // A folder of its own: the save at the end writes there.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zerelda_relevance_bench";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(path, folder / "Memory.dat", std::filesystem::copy_options::overwrite_existing);
  DiskFiles files(folder.string());
  SharedState shared;
  SystemClock clock;
  shared.bus.Attach(clock, nullptr);
  SmartArse brain(shared);

  double start = CpuSeconds();
  if (LoadMemory(files, shared.memory) != LoadResult::Loaded) {
    std::printf("%s: not loaded\n", path.c_str());
    return;
  }
  const double load = CpuSeconds() - start;
  std::printf("%s: %zu characters, %zu related-word lines\n", path.c_str(), shared.memory.Length(),
              static_cast<std::size_t>(std::count(shared.memory.MatchWordsText().begin(),
                                                  shared.memory.MatchWordsText().end(), U'\n')));
  std::printf("  %-40s %8.1f ms\n", "load", load * 1000);

  start = CpuSeconds();
  brain.InitialiseBot();
  const double startUp = CpuSeconds() - start;
  std::printf("  %-40s %8.1f ms (%zu statements, %zu nouns)\n", "start-up pass with the index", startUp * 1000,
              shared.memory.Statements().Entries().size(),
              static_cast<std::size_t>(std::count(shared.conversation.Nouns.ListText().begin(),
                                                  shared.conversation.Nouns.ListText().end(), U'\n')));
  shared.memory.SetMemoryText(shared.memory.MemoryText());
  start = CpuSeconds();
  shared.memory.Statements();
  std::printf("  %-40s %8.1f ms\n", "  of which the index", (CpuSeconds() - start) * 1000);

  shared.conversation.UserName = U"Sam";
  const TextView questions[] = {U"What do you know about dogs?.",
                                U"Tell me about Paris.",
                                U"What is the biggest city in the world?.",
                                U"Who likes the cat?.",
                                U"Is it the case that it was a very big one?.",
                                U"The children in my class are lovely.",
                                U"What is a heron?."};
  std::printf("  %-40s %8s %8s %6s\n", "question", "search", "scan", "found");
  for (TextView question : questions) {
    start = CpuSeconds();
    FindRelevantStatements(brain, question, false);
    const double search = CpuSeconds() - start;
    const double scan = PlainScan(shared.memory, brain.recall.search.words);
    std::printf("  %-40s %6.2f ms %6.2f ms %6d\n", ToUtf8(question).c_str(), search * 1000, scan * 1000,
                brain.recall.found.FoundCount);
  }

  start = CpuSeconds();
  WriteMemoryFile(files, nullptr, shared.memory);
  std::printf("  %-40s %8.1f ms\n", "save", (CpuSeconds() - start) * 1000);
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) Run(argv[i]);
}
