// The relevance search: which stored statements bear on a message, scored
// from 0 to 100 and ranked best first.
#pragma once

#include <array>
#include <chrono>
#include <utility>

#include "core/Bus.h"
#include "core/Ports.h"
#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "knowledge/QueryWords.h"
#include "knowledge/StatementSubjects.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr int kMaxResults = 99;

// The results of the last search. FoundStatements stay in the order they
// were found (newest first); FoundScores and FoundOrder are in ranked order.
// Entries at and beyond FoundCount are leftovers: statements of earlier
// searches, or one this search read and did not take.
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

// How often a long search lets the window have its turn: between every
// few dozen statements it looks at, once `pause` has passed since the last
// pause. Every statement looked at pauses, given 1.
struct SearchPacing {
  std::size_t statementsBetweenPauses = 64;
  std::chrono::nanoseconds pause = std::chrono::milliseconds(25);
};

struct RelevanceSearch {
  QueryWords words;
  StatementSubjects subjects;
  SearchPacing pacing;
  // The memory's word index tells which statements can score; without it
  // the search looks at every statement, as the rules read. The results
  // are the same.
  bool useWordIndex = true;
};

// What a search walks and reads: the memory (its cursor moves), the
// conversation (its subject, put back as it was), and the window's turn.
struct SearchScope {
  MemoryStore& memory;
  ConversationState& conversation;
  EventPump* pump;
  // A line committed meanwhile ends the search.
  const Bus& bus;
};

// Fills `found` with the statements that bear on the question. `repeat` is
// true when the memory answer step sees the same message again. Gives up
// with the results so far, unranked, when the user commits a new line.
void FindRelevantStatements(const SearchScope& scope, RelevanceSearch& search, SearchResults& found,
                            TextView question, bool repeat);

}  // namespace zerelda
