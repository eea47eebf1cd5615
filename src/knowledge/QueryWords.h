// The words of a query, each widened into its forms: the word itself, its
// stem, and the words related to either.
#pragma once

#include <vector>

#include "knowledge/Memory.h"
#include "knowledge/RelatedWords.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr int kMaxQueryWords = 29;
inline constexpr int kMaxWordForms = 169;

// The topic's words, each widened into its forms: column 0 is the word
// itself in lower case, then stems and related words in the order added.
struct QueryWords {
  std::vector<std::vector<Text>> WordForms;
  // The related words, read once for the questions that follow.
  RelatedWordsIndex Related;

  int Count() const { return static_cast<int>(WordForms.size()); }
  void Clear() { WordForms.clear(); }
};

// The stem of a word form, or empty when the form has none.
Text StemOf(TextView form);

// Fills the query-word table from a topic.
void ExpandQueryWords(const MemoryStore& memory, QueryWords& words, TextView topic);

}  // namespace zerelda
