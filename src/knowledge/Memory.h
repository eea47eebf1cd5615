// Everything the bot has learned: one text of statements in the order they
// were learned, each followed by a blank line, and its two companions.
#pragma once

#include <cstdint>
#include <memory>

#include "knowledge/PackedText.h"
#include "text/Text.h"

namespace zerelda {

class StatementIndex;

class MemoryStore {
 public:
  MemoryStore();
  ~MemoryStore();
  MemoryStore(MemoryStore&&) noexcept;
  MemoryStore& operator=(MemoryStore&&) noexcept;

  // The memory text at one byte a character; positions are those of the
  // text.
  const PackedText& Packed() const { return text_; }
  // A copy of the whole text.
  Text MemoryText() const { return text_.ToText(); }
  // Statements are only ever appended, so the length says how far an index
  // built over the memory has to catch up.
  std::size_t Length() const { return text_.Size(); }

  // Appends the statement and the separator; the cursor does not move.
  void AddToMemory(TextView statement);
  // Replaces the whole text; only loading does this.
  void SetMemoryText(TextView text);
  void SetMemoryText(PackedText text);
  // Changes whenever the text is replaced rather than grown, so that an
  // index over the memory knows to start again.
  std::uint64_t Generation() const { return generation_; }
  // The statements as the backward walk takes them, and the words each
  // holds, brought up to date with the text.
  const StatementIndex& Statements() const;

  Text MatchWordsText;
  Text WontSayText;
  Text GeneralFactsText;
  Text PersonalFactsText;
  // 1-based position in MemoryText; -1 means before the first statement.
  long long MemoryCursor = 0;

 private:
  PackedText text_;
  std::uint64_t generation_ = 0;
  mutable std::unique_ptr<StatementIndex> index_;
};

}  // namespace zerelda
