// Everything the bot has learned: one text of statements in the order they
// were learned, each followed by a blank line, and its two companions.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "knowledge/PackedText.h"
#include "text/Text.h"

namespace zerelda {

class StatementIndex;

// A text with a version that every change renews, from one count for all
// such texts: while the version stays, so does the text, and what was read
// from it holds. A text moved from counts as changed.
class VersionedText {
 public:
  VersionedText() = default;
  VersionedText(const VersionedText&) = default;
  VersionedText& operator=(const VersionedText&) = default;
  VersionedText(VersionedText&& other) noexcept;
  VersionedText& operator=(VersionedText&& other) noexcept;

  const Text& Get() const { return text_; }
  std::uint64_t Version() const { return version_; }
  void Set(Text text);
  // For a change in place, made before the text is read again.
  Text& Edit();

 private:
  Text text_;
  // Every empty text that was never changed has the first.
  std::uint64_t version_ = 0;
};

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

  // The related words, one ">key=^value^" line to a word.
  const Text& MatchWordsText() const { return matchWords_.Get(); }
  std::uint64_t MatchWordsVersion() const { return matchWords_.Version(); }
  void SetMatchWordsText(Text text) { matchWords_.Set(std::move(text)); }
  Text& EditMatchWordsText() { return matchWords_.Edit(); }
  Text WontSayText;
  Text GeneralFactsText;
  Text PersonalFactsText;
  // 1-based position in MemoryText; -1 means before the first statement.
  long long MemoryCursor = 0;

 private:
  PackedText text_;
  std::uint64_t generation_ = 0;
  VersionedText matchWords_;
  mutable std::unique_ptr<StatementIndex> index_;
};

}  // namespace zerelda
