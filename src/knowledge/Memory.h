// Everything the bot has learned: one text of statements in the order they
// were learned, each followed by a blank line, and its two companions.
#pragma once

#include <cstdint>

#include "text/Text.h"

namespace zerelda {

class MemoryStore {
 public:
  const Text& MemoryText() const { return text_; }
  // The memory with every letter folded to lower case, position for
  // position, for searches that ignore case.
  const Text& LowerText() const { return lower_; }
  // Statements are only ever appended, so the length says how far an index
  // built over the memory has to catch up.
  std::size_t Length() const { return text_.size(); }

  // Appends the statement and the separator; the cursor does not move.
  void AddToMemory(TextView statement);
  // Replaces the whole text; only loading does this.
  void SetMemoryText(Text text);
  // Changes whenever the text is replaced rather than grown, so that an
  // index over the memory knows to start again.
  std::uint64_t Generation() const { return generation_; }

  Text MatchWordsText;
  Text WontSayText;
  Text GeneralFactsText;
  Text PersonalFactsText;
  // 1-based position in MemoryText; -1 means before the first statement.
  long long MemoryCursor = 0;

 private:
  Text text_;
  Text lower_;
  std::uint64_t generation_ = 0;
};

}  // namespace zerelda
