// The wildcard matcher on texts of 1 KB to 1 MB with patterns of one to
// eight stars. The time per character of text times pattern length should
// stay flat: the matcher must not grow faster than their product.
#include <benchmark/benchmark.h>

#include "text/Pattern.h"

namespace {

using zerelda::Text;

Text MakeText(std::size_t length) {
  static const Text words = U"the cat sat on the mat and looked at the dog who was not amused ";
  Text text;
  while (text.size() < length) text += words;
  text.resize(length);
  return text;
}

// A pattern of `stars` stars that fails only at its very end, so that the
// matcher has to try its hardest.
Text MakePattern(int stars) {
  Text pattern;
  for (int k = 0; k < stars; ++k) pattern += U"*t";
  return pattern + U"*zebra";
}

void BM_Match(benchmark::State& state) {
  const Text text = MakeText(static_cast<std::size_t>(state.range(0)));
  const Text pattern = MakePattern(static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(zerelda::MatchesPattern(text, pattern));
  state.counters["ns/(char*item)"] = benchmark::Counter(
      static_cast<double>(text.size() * pattern.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

BENCHMARK(BM_Match)->ArgsProduct({{1 << 10, 1 << 14, 1 << 17, 1 << 20}, {1, 2, 4, 8}});

}  // namespace

BENCHMARK_MAIN();
