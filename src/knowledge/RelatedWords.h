// The related words: what the learners record and the search widens a query
// with. They are kept in MatchWordsText(), one line per word, ">key=^value^"
// with one "value^" more for each further related word.
#pragma once

#include <unordered_map>
#include <vector>

#include "knowledge/Memory.h"
#include "text/Text.h"

namespace zerelda {

// How a word or a phrase is written as a key or a value: a phrase of
// several words in single quotation marks.
Text MatchWordKey(TextView form);

// Records that `value` is related to `word`. Both are taken in lower case,
// without enclosing non-letters; a value the word has already is not added
// again.
void AddMatchWord(MemoryStore& memory, TextView word, TextView value);

// The 1-based position of the entry for `form`, as it is, or 0.
std::size_t FindMatchWordEntry(const MemoryStore& memory, TextView form);
// The values of the entry at `entry`, in the order added, each a plain
// phrase without its quotation marks.
std::vector<Text> MatchWordValues(const MemoryStore& memory, std::size_t entry);

// Joins with hyphens each phrase of several words that has an entry, so
// that the tokeniser keeps it as one token.
void JoinPhraseWords(const MemoryStore& memory, Text& text);

// Where each key stands in the related words' text, read once for as long
// as the text stays the same, for a search that looks up every word of a
// question: FindEntry and JoinPhrases answer as FindMatchWordEntry and
// JoinPhraseWords do on that text.
class RelatedWordsIndex {
 public:
  // Nothing to do while the text's version stays; after a change, a word
  // learned at the end or a value added to a line is read on from where
  // the text differs.
  void CatchUp(const MemoryStore& memory);
  std::size_t FindEntry(TextView form) const;
  void JoinPhrases(Text& text) const;

 private:
  bool ShiftForInsertion(const Text& matchWords, std::size_t at);
  void ReadOn();

  Text text_;
  bool built_ = false;
  std::uint64_t version_ = 0;
  // Each text between a ">" and the first "=" after it, with where the
  // first such ">" stands, 1-based.
  std::unordered_map<Text, std::size_t> entries_;
  std::vector<Text> phrases_;
  // Where the reading of text_ goes on when it grows.
  std::size_t readFrom_ = 0;
};

}  // namespace zerelda
