// How the relevance search keeps up with a memory that grows for years.
//
// For synthetic memories of 1, 10 and 100 MB it reports, for a set of
// typical questions, the time of a search and its ratio to one plain scan
// of the lower-cased memory for the same word forms (the practical limit);
// and the start-up pass (RestoreVariable and DefinitionParser over every
// statement). Ratios are measured in one run; nothing here is asserted.
//
// Build against a configured tree, e.g.:
//   ninja -C build zerelda_core
//   g++ -O2 -std=c++20 -Isrc bench/RelevanceBench.cpp build/libzerelda_core.a -o relevance_bench
//   ./relevance_bench [megabytes...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "brain/steps/Learning.h"
#include "brain/steps/Recall.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/Search.h"
#include "text/Numbers.h"

using namespace zerelda;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class Random {
 public:
  std::size_t Below(std::size_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((state_ >> 33) % n);
  }

 private:
  std::uint64_t state_ = 42;
};

// Made-up words from syllables, plus the words the questions ask about.
std::vector<Text> Vocabulary(Random& random) {
  const char* syllables[] = {"ka", "lo", "mi", "ter", "san", "vo", "ril", "pa", "dun", "e", "fi", "gor", "ha", "ju"};
  std::vector<Text> words = {U"dog",     U"dogs",  U"cat",   U"cats", U"cheese", U"Paris", U"France", U"city",
                             U"biggest", U"world", U"river", U"king", U"queen",  U"music", U"sleep",  U"ran"};
  for (int i = 0; i < 4000; ++i) {
    std::string word;
    const std::size_t n = 2 + random.Below(3);
    for (std::size_t k = 0; k < n; ++k) word += syllables[random.Below(std::size(syllables))];
    words.push_back(FromUtf8(word));
  }
  return words;
}

Text Sentence(Random& random, const std::vector<Text>& words) {
  static const TextView kGlue[] = {U"the", U"is", U"a", U"of", U"and", U"in", U"was", U"has", U"to", U"very"};
  Text sentence;
  const std::size_t n = 4 + random.Below(10);
  for (std::size_t k = 0; k < n; ++k) {
    if (k) sentence += U' ';
    sentence += random.Below(3) == 0 ? Text(kGlue[random.Below(std::size(kGlue))]) : words[random.Below(words.size())];
  }
  if (random.Below(40) == 0) return U"If " + sentence + U" then " + words[random.Below(words.size())] + U".";
  if (random.Below(60) == 0)
    return words[random.Below(words.size())] + U"=" + IntText(static_cast<long long>(random.Below(1000))) + U".";
  sentence[0] = UpperCase(sentence[0]);
  return sentence + U".";
}

// One case-insensitive scan of the lower-cased memory for each distinct
// form of the query table.
double PlainScan(const MemoryStore& memory, const QueryWords& words, std::size_t& hits) {
  std::unordered_set<Text> forms;
  for (const auto& row : words.WordForms) {
    for (const Text& form : row) {
      if (!form.empty()) forms.insert(form);
    }
  }
  const TextView lower = memory.LowerText();
  const auto start = Clock::now();
  hits = 0;
  for (const Text& form : forms) {
    for (std::size_t at = lower.find(form); at != TextView::npos; at = lower.find(form, at + 1)) ++hits;
  }
  return Seconds(start);
}

void Run(std::size_t megabytes) {
  Random random;
  const std::vector<Text> words = Vocabulary(random);
  SharedState shared;
  SmartArse brain(shared);
  shared.conversation.UserName = U"Bob";
  shared.memory.MatchWordsText = U">dog=^hound^pup^animal^\r\n>cat=^kitten^feline^\r\n>'ice cream'=^dessert^\r\n";

  Text memory;
  const std::size_t target = megabytes << 20;
  while (memory.size() < target) {
    memory += Sentence(random, words);
    memory += kSeparator;
  }
  shared.memory.SetMemoryText(std::move(memory));
  std::printf("\n%zu MB memory: %zu characters\n", megabytes, shared.memory.Length());

  auto start = Clock::now();
  shared.memory.MemoryCursor = -1;
  std::size_t statements = 0;
  for (Text statement = NextStatement(shared.memory); !statement.empty(); statement = NextStatement(shared.memory)) {
    const long long place = shared.memory.MemoryCursor;
    ++statements;
    if (!RestoreVariable(brain, statement)) {
      brain.InMessage = statement;
      DefinitionParser(brain);
    }
    shared.memory.MemoryCursor = place;
  }
  std::printf("  start-up pass over %zu statements: %.3f s\n", statements, Seconds(start));

  start = Clock::now();
  brain.recall.search.index.CatchUp(shared.memory);
  std::printf("  first index of the statements: %.3f s\n", Seconds(start));

  const TextView questions[] = {U"What is the dog?.",
                                U"Tell me about Paris.",
                                U"Do you know anything about cheese?.",
                                U"Where do cats sleep?.",
                                U"What is the biggest city in the world?.",
                                U"The king ran to the river."};
  std::printf("  %-42s %9s %9s %6s %7s\n", "question", "search s", "scan s", "ratio", "found");
  for (TextView question : questions) {
    start = Clock::now();
    FindRelevantStatements(brain, question, false);
    const double search = Seconds(start);
    std::size_t hits = 0;
    const double scan = PlainScan(shared.memory, brain.recall.search.words, hits);
    std::printf("  %-42s %9.4f %9.4f %6.2f %7d %zu\n", ToUtf8(question).c_str(), search, scan, search / scan,
                brain.recall.found.FoundCount, hits);
  }

  // A statement learned: the index catches up with it alone.
  shared.memory.AddToMemory(U"The dog ran to Paris.");
  start = Clock::now();
  FindRelevantStatements(brain, U"What is the dog?.", false);
  std::printf("  search after one more statement: %.4f s\n", Seconds(start));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
  if (sizes.empty()) sizes = {1, 10, 100};
  for (std::size_t megabytes : sizes) Run(megabytes);
}
