// The brain's own state for learning and recall: the relevance search's
// results, and what the recall steps remember between messages.
#pragma once

#include <array>
#include <optional>

#include "knowledge/Search.h"
#include "text/Pattern.h"
#include "text/Text.h"

namespace zerelda {

// Texts written in turn, the oldest overwritten once the ring is full.
template <std::size_t N>
struct TextRing {
  std::array<Text, N> entries;
  std::size_t position = 0;

  void Write(TextView text) {
    entries[position] = Text(text);
    position = (position + 1) % N;
  }
  void Clear() {
    for (Text& entry : entries) entry.clear();
    position = 0;
  }
  // True when the text matches one of the entries taken as a pattern, or
  // equals it: a statement with "#" or "[" in it does not match itself.
  bool Holds(TextView text) const {
    for (const Text& entry : entries) {
      if (EqualNoCase(text, entry) || MatchesPattern(text, entry)) return true;
    }
    return false;
  }
  bool AnyWritten() const {
    for (const Text& entry : entries) {
      if (!entry.empty()) return true;
    }
    return false;
  }
};

struct RecallState {
  RelevanceSearch search;
  SearchResults found;

  Text LastQuestion;
  TextRing<30> QuestionAnswers;
  TextRing<30> StatementAnswers;
  double BestScore = 0;

  // Start, in MemoryText, of the statement EducateMeHandler gave last.
  std::optional<long long> EducateCursor;
  Text LastEducateRequest;

  TextRing<10> ToldFacts;
  Text ToldFactsUser;

  // The converted message of VariableAssignmentHandler.
  Text ChangedMessage;
};

}  // namespace zerelda
