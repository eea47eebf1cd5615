// The relevance search: which stored statements bear on a message, scored
// from 0 to 100 and ranked best first.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "text/Text.h"

namespace zerelda {

struct SharedState;
class SmartArse;
class MemoryStore;

inline constexpr int kMaxQueryWords = 29;
inline constexpr int kMaxWordForms = 169;
inline constexpr int kMaxResults = 99;

// The topic's words, each widened into its forms: column 0 is the word
// itself in lower case, then stems and related words in the order added.
struct QueryWords {
  std::vector<std::vector<Text>> WordForms;

  int Count() const { return static_cast<int>(WordForms.size()); }
  void Clear() { WordForms.clear(); }
};

// The results of the last search. FoundStatements stay in the order they
// were found (newest first); FoundScores and FoundOrder are in ranked order.
// Entries at and beyond FoundCount are leftovers of earlier searches.
struct SearchResults {
  std::array<Text, kMaxResults + 1> FoundStatements;
  std::array<double, kMaxResults + 1> FoundScores{};
  std::array<int, kMaxResults + 1> FoundOrder{};
  int FoundCount = 0;

  const Text& StatementOfRank(int rank) const {
    return FoundStatements[static_cast<std::size_t>(FoundOrder[static_cast<std::size_t>(rank)])];
  }
  double ScoreOfRank(int rank) const { return FoundScores[static_cast<std::size_t>(rank)]; }
};

// Where the backward walk over memory finds each statement, kept in step
// with the memory as it grows so that a search need not walk it again.
class StatementIndex {
 public:
  struct Entry {
    std::uint32_t start;        // 1-based; where the walk leaves the cursor
    std::uint32_t length;       // of the statement as stored
    std::uint32_t scoredStart;  // 1-based start of the part that is scored
    std::uint32_t scoredLength;
    bool skip;  // a stored variable or question
  };

  // Brings the index up to date with the memory.
  void CatchUp(MemoryStore& memory);
  // The statements in memory order, oldest first; the walk takes them from
  // the back.
  const std::vector<Entry>& Entries() const { return entries_; }
  // Where the cursor stands once the walk has taken every statement.
  long long EndCursor() const { return endCursor_; }

 private:
  void Rebuild(MemoryStore& memory);
  std::vector<Entry> entries_;
  long long endCursor_ = 0;
  std::size_t indexedLength_ = 0;
  std::uint64_t indexedGeneration_ = 0;
  bool built_ = false;
};

// How often a long search lets the window have its turn: it looks at the
// memory a slice at a time, newest first, and pauses between slices (and
// every few dozen statements scored) once `pause` has passed since the last
// pause. A slice of one character pauses before every statement.
struct SearchPacing {
  std::size_t sliceCharacters = std::size_t{1} << 18;
  std::chrono::nanoseconds pause = std::chrono::milliseconds(25);
};

struct RelevanceSearch {
  QueryWords words;
  StatementIndex index;
  SearchPacing pacing;
};

// The stem of a word form, or empty when the form has none.
Text StemOf(TextView form);

// Joins with hyphens each phrase of several words that MatchWordsText has
// an entry for, so that the tokeniser keeps it as one token.
void JoinPhraseWords(const MemoryStore& memory, Text& text);

// Fills the query-word table from a topic.
void ExpandQueryWords(const MemoryStore& memory, QueryWords& words, TextView topic);

// Fills `found` with the statements that bear on the question. `repeat` is
// true when the memory answer step sees the same message again. Gives up
// with the results so far, unranked, when the user commits a new line.
void FindRelevantStatements(SharedState& shared, RelevanceSearch& search, SearchResults& found, TextView question,
                            bool repeat);
// The same with the brain's own search state and results (b.recall).
void FindRelevantStatements(SmartArse& b, TextView question, bool repeat);

}  // namespace zerelda
