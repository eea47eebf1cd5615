// The brain's own state for learning and recall: the relevance search's
// results, what the recall steps remember between messages, and what the
// learners keep to stay quick on a large memory.
#pragma once

#include <array>
#include <optional>
#include <unordered_set>

#include "knowledge/Relevance.h"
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

// The lines of NounList as a set, so that learning a noun does not read the
// whole list; rebuilt whenever the list changed behind its back.
class NounIndex {
 public:
  bool Has(const Text& nounList, TextView word);
  // Appends the word to the list unless it is there already.
  void Add(Text& nounList, TextView word);

 private:
  void CatchUp(const Text& nounList);
  std::unordered_set<Text> nouns_;
  std::size_t indexedSize_ = 0;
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
  NounIndex nouns;
};

}  // namespace zerelda
