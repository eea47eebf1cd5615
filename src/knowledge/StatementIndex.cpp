#include "knowledge/StatementIndex.h"

#include <algorithm>

#include "knowledge/Memory.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/MemoryFile.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

bool IsLetterByte(unsigned char byte) { return static_cast<unsigned>((byte | 0x20) - 'a') < 26u; }

// The part of a statement that is scored: a rule only by its condition.
void SetScoredPart(StatementIndex::Entry& entry, const MemoryStore& memory) {
  entry.scoredStart = entry.start;
  entry.scoredLength = entry.length;
  const std::string_view bytes = memory.Packed().Bytes().substr(entry.start - 1, entry.length);
  if (bytes.size() < 3 || (bytes[0] | 0x20) != 'i' || (bytes[1] | 0x20) != 'f' || bytes[2] != ' ') return;
  const Text statement = memory.Packed().Slice(entry.start - 1, entry.length);
  if (!MatchesPattern(statement, U"If * then *")) return;
  // As TextBetween("If", "then") reads it.
  std::size_t from = InStr(statement, U"If") + 2;
  std::size_t to = InStr(statement, U"then", from);
  if (to == 0) to = statement.size() + 1;
  if (to <= from) to = from;
  while (from < to && statement[from - 1] == U' ') ++from;
  while (to > from && statement[to - 2] == U' ') --to;
  entry.scoredStart = entry.start + static_cast<std::uint32_t>(from - 1);
  entry.scoredLength = static_cast<std::uint32_t>(to - from);
}

// Only a short statement can be the file's marker.
bool IsMarker(const MemoryStore& memory, const StatementIndex::Entry& entry) {
  return entry.length <= 16 && IsFileMarker(memory.Packed().Slice(entry.start - 1, entry.length));
}

StatementIndex::Entry MakeEntry(const MemoryStore& memory, const StatementSpan& span) {
  StatementIndex::Entry entry{};
  entry.start = static_cast<std::uint32_t>(span.start);
  entry.length = static_cast<std::uint32_t>(span.length);
  const std::string_view bytes = memory.Packed().Bytes().substr(entry.start - 1, entry.length);
  entry.skip = bytes.find('=') != std::string_view::npos || bytes.ends_with("?.") || IsMarker(memory, entry);
  SetScoredPart(entry, memory);
  return entry;
}

// Calls `visit` with each word of the bytes, in lower case; the ends of
// the bytes end words.
template <typename Visit>
void ForEachWord(std::string_view bytes, Visit&& visit) {
  std::string word;
  for (std::size_t k = 0; k < bytes.size();) {
    if (!IsLetterByte(static_cast<unsigned char>(bytes[k]))) {
      ++k;
      continue;
    }
    word.clear();
    for (; k < bytes.size() && IsLetterByte(static_cast<unsigned char>(bytes[k])); ++k) {
      word.push_back(static_cast<char>(bytes[k] | 0x20));
    }
    visit(std::string_view(word));
  }
}

// The words of a statement and, when a rule is scored on its condition
// alone, those of the condition, where its ends may cut a word short.
template <typename Visit>
void ForEachWordOf(const MemoryStore& memory, const StatementIndex::Entry& entry, Visit&& visit) {
  const std::string_view bytes = memory.Packed().Bytes();
  ForEachWord(bytes.substr(entry.start - 1, entry.length), visit);
  if (entry.scoredStart != entry.start || entry.scoredLength != entry.length) {
    ForEachWord(bytes.substr(entry.scoredStart - 1, entry.scoredLength), visit);
  }
}

bool LettersIn(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsLetterByte(static_cast<unsigned char>(c)); });
}

// The characters between `from` (0-based) and the start of `entry`.
std::string_view Gap(const MemoryStore& memory, std::size_t from, std::size_t to) {
  if (to <= from) return {};
  return memory.Packed().Bytes().substr(from, to - from);
}

std::size_t EndOf(const StatementIndex::Entry& entry) { return entry.start - 1 + entry.length; }

}  // namespace

// The index follows the walk that PreviousStatement makes from the end of
// the memory. Each step of that walk depends only on the text before the
// cursor, so once a walk over a grown memory reaches a cursor the earlier
// walk also stood at, the rest of it is the earlier walk.
void StatementIndex::CatchUp(const MemoryStore& memory) {
  const bool grown = built_ && memory.Generation() == indexedGeneration_ && memory.Length() >= indexedLength_;
  if (!grown) return Rebuild(memory);
  if (memory.Length() == indexedLength_) return;

  const auto oldLength = static_cast<long long>(indexedLength_);
  std::vector<Entry> fresh;
  auto cursor = static_cast<long long>(memory.Length());
  long long convergedAt = -1;
  for (;;) {
    if (cursor <= oldLength) {
      const auto at = std::lower_bound(entries_.begin(), entries_.end(), cursor,
                                       [](const Entry& e, long long value) { return e.start < value; });
      const bool known = cursor == oldLength || (at != entries_.end() && at->start == cursor);
      if (known) {
        convergedAt = cursor;
        break;
      }
    }
    StatementSpan span;
    if (!StepBack(memory, cursor, span)) {
      endCursor_ = cursor;
      break;
    }
    fresh.push_back(MakeEntry(memory, span));
  }

  if (convergedAt < 0) return Rebuild(memory);
  while (!entries_.empty() && static_cast<long long>(entries_.back().start) >= convergedAt) RemoveLast(memory);
  for (auto entry = fresh.rbegin(); entry != fresh.rend(); ++entry) Add(memory, *entry);
  indexedLength_ = memory.Length();
  NoteTail(memory);
}

void StatementIndex::Rebuild(const MemoryStore& memory) {
  entries_.clear();
  letters_.clear();
  wordStarts_.assign(1, 0);
  wordSlots_.clear();
  postings_.clear();
  sorted_.clear();
  sortedCount_ = 0;
  lettersOutside_ = 0;
  lettersAfter_ = false;

  // Each step of the walk takes a separator of four characters, so this
  // is room for every statement there can be. Room that is never written
  // takes no memory, and the entries are walked straight into it and then
  // turned round: no copy of them is ever made.
  entries_.reserve(memory.Length() / 4 + 1);
  auto cursor = static_cast<long long>(memory.Length());
  for (StatementSpan span; StepBack(memory, cursor, span);) entries_.push_back(MakeEntry(memory, span));
  endCursor_ = cursor;
  std::reverse(entries_.begin(), entries_.end());
  // The words are read twice, to count each one's statements and then to
  // list them, so that every list is made once: grown a statement at a
  // time, the lists of a large memory would leave as much again in freed
  // pieces. A quarter more is room for what is learned next, which the
  // lists of common words would otherwise be copied for at once; room not
  // yet written takes no memory.
  std::vector<std::uint32_t> counts;
  std::vector<std::uint32_t> lastCounted;
  for (std::uint32_t number = 0; number < entries_.size(); ++number) {
    ForEachWordOf(memory, entries_[number], [&](std::string_view word) {
      const auto id = static_cast<std::size_t>(IdOf(word));
      if (id == counts.size()) {
        counts.push_back(0);
        lastCounted.push_back(0);
      }
      if (lastCounted[id] == number + 1) return;
      lastCounted[id] = number + 1;
      ++counts[id];
    });
  }
  lastCounted = {};
  for (std::size_t id = 0; id < counts.size(); ++id) postings_[id].reserve(counts[id] + counts[id] / 4);
  counts = {};
  for (std::uint32_t number = 0; number < entries_.size(); ++number) IndexEntry(memory, number);
  indexedLength_ = memory.Length();
  indexedGeneration_ = memory.Generation();
  built_ = true;
  NoteTail(memory);
}

void StatementIndex::Add(const MemoryStore& memory, const Entry& added) {
  entries_.push_back(added);
  IndexEntry(memory, static_cast<std::uint32_t>(entries_.size() - 1));
}

void StatementIndex::IndexEntry(const MemoryStore& memory, std::uint32_t number) {
  Entry& entry = entries_[number];
  const std::size_t gapStart = number == 0 ? 0 : EndOf(entries_[number - 1]);
  entry.lettersBefore = LettersIn(Gap(memory, gapStart, entry.start - 1));
  if (entry.lettersBefore) ++lettersOutside_;
  ForEachWordOf(memory, entry, [&](std::string_view word) { AddWord(word, number); });
}

void StatementIndex::RemoveLast(const MemoryStore& memory) {
  const Entry entry = entries_.back();
  const auto number = static_cast<std::uint32_t>(entries_.size() - 1);
  ForEachWordOf(memory, entry, [&](std::string_view word) {
    std::size_t slot = 0;
    const std::int64_t id = FindWord(word, slot);
    if (id < 0) return;
    Postings& postings = postings_[static_cast<std::size_t>(id)];
    if (!postings.empty() && postings.back() == number) postings.pop_back();
  });
  if (entry.lettersBefore) --lettersOutside_;
  entries_.pop_back();
}

std::uint32_t StatementIndex::IdOf(std::string_view word) {
  if (wordSlots_.empty()) GrowWordSlots();
  std::size_t slot = 0;
  std::int64_t id = FindWord(word, slot);
  if (id >= 0) return static_cast<std::uint32_t>(id);
  id = static_cast<std::int64_t>(postings_.size());
  letters_.append(word);
  wordStarts_.push_back(static_cast<std::uint32_t>(letters_.size()));
  postings_.emplace_back();
  sorted_.push_back(static_cast<std::uint32_t>(id));
  wordSlots_[slot] = static_cast<std::uint32_t>(id) + 1;
  // At most half full, so that a search for a word is short.
  if (2 * postings_.size() > wordSlots_.size()) GrowWordSlots();
  return static_cast<std::uint32_t>(id);
}

void StatementIndex::AddWord(std::string_view word, std::uint32_t entry) {
  Postings& postings = postings_[IdOf(word)];
  if (postings.empty() || postings.back() != entry) postings.push_back(entry);
}

namespace {

std::uint64_t HashOf(std::string_view word) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return hash ^ (hash >> 29);
}

}  // namespace

std::int64_t StatementIndex::FindWord(std::string_view word, std::size_t& slot) const {
  slot = 0;
  if (wordSlots_.empty()) return -1;
  const std::size_t mask = wordSlots_.size() - 1;
  for (slot = HashOf(word) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = wordSlots_[slot];
    if (held == 0) return -1;
    if (Word(held - 1) == word) return held - 1;
  }
}

void StatementIndex::GrowWordSlots() {
  wordSlots_.assign(std::max<std::size_t>(1024, wordSlots_.size() * 2), 0);
  const std::size_t mask = wordSlots_.size() - 1;
  for (std::uint32_t id = 0; id < postings_.size(); ++id) {
    std::size_t slot = HashOf(Word(id)) & mask;
    while (wordSlots_[slot] != 0) slot = (slot + 1) & mask;
    wordSlots_[slot] = id + 1;
  }
}

void StatementIndex::NoteTail(const MemoryStore& memory) {
  if (lettersAfter_) --lettersOutside_;
  const std::size_t tailStart = entries_.empty() ? 0 : EndOf(entries_.back());
  lettersAfter_ = LettersIn(Gap(memory, tailStart, memory.Length()));
  if (lettersAfter_) ++lettersOutside_;
}

const StatementIndex::Postings* StatementIndex::StatementsWith(std::string_view word) const {
  std::size_t slot = 0;
  const std::int64_t id = FindWord(word, slot);
  if (id < 0 || postings_[static_cast<std::size_t>(id)].empty()) return nullptr;
  return &postings_[static_cast<std::size_t>(id)];
}

void StatementIndex::SortNewWords() const {
  if (sortedCount_ == sorted_.size()) return;
  const auto byWord = [&](std::uint32_t a, std::uint32_t b) { return Word(a) < Word(b); };
  const auto middle = sorted_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  std::sort(middle, sorted_.end(), byWord);
  std::inplace_merge(sorted_.begin(), middle, sorted_.end(), byWord);
  sortedCount_ = sorted_.size();
}

std::vector<std::uint32_t>::const_iterator StatementIndex::FirstWordFrom(std::string_view prefix) const {
  return std::lower_bound(sorted_.begin(), sorted_.end(), prefix,
                          [&](std::uint32_t id, std::string_view value) { return Word(id) < value; });
}

}  // namespace zerelda
