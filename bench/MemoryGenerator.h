// Made-up memories for the benchmarks and the differential tests: plain
// English statements of everyday words, some rules, variables and
// definitions among them, and related-word entries, all from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/Text.h"

namespace zerelda {

class BenchRandom {
 public:
  explicit BenchRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // 0 to n - 1.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  // 0 to n - 1, small numbers much more often (about Zipf's law).
  std::size_t Skewed(std::size_t n);

 private:
  std::uint64_t state_;
};

class MemoryGenerator {
 public:
  explicit MemoryGenerator(std::uint64_t seed);

  // One statement as a user might have taught it, ending in a full stop.
  Text Statement();
  // Statements, each followed by the separator, up to about `characters`.
  Text MemoryText(std::size_t characters);
  // `entries` lines of related words, as the learners write them.
  Text MatchWordsText(std::size_t entries);
  // A line a user might type: a statement, a question about what is
  // known, a synonym taught, small talk.
  Text ChatLine();

 private:
  Text Noun();
  Text Nouns();
  Text Adjective();
  Text Name();
  Text Place();
  Text Verb();
  Text Clause();
  Text Word();

  BenchRandom random_;
  std::vector<Text> rareWords_;
};

}  // namespace zerelda
