#include "knowledge/StatementSubjects.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

namespace zerelda {

StatementSubjects::StatementSubjects(std::size_t mostKept, std::size_t mostCharacters)
    : mostKept_(std::max<std::size_t>(mostKept, 1)),
      mostCharacters_(std::min<std::size_t>(mostCharacters, std::numeric_limits<std::uint32_t>::max())),
      slots_(std::bit_ceil(2 * mostKept_)) {}

std::uint64_t StatementSubjects::HashOf(TextView statement) { return std::hash<TextView>{}(statement); }

StatementSubjects::Subject StatementSubjects::SubjectOf(const Entry& entry) const {
  const TextView block(block_);
  const std::size_t subjectAt = std::size_t{entry.at} + entry.statementLength;
  return {block.substr(subjectAt, entry.subjectLength), block.substr(subjectAt + entry.subjectLength, entry.wordLength)};
}

std::optional<StatementSubjects::Subject> StatementSubjects::Find(TextView statement) const {
  const std::uint64_t hash = HashOf(statement);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot slot = slots_[at];
    if (slot.entry == 0) return std::nullopt;
    if (slot.tag != tag) continue;
    const Entry& entry = entries_[slot.entry - 1];
    if (entry.hash == hash && StatementOf(entry) == statement) return SubjectOf(entry);
  }
}

void StatementSubjects::Place(std::uint32_t index) {
  const std::uint64_t hash = entries_[index].hash;
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = {static_cast<std::uint32_t>(hash >> 32), index + 1};
}

StatementSubjects::Subject StatementSubjects::Keep(TextView statement, TextView subject, TextView word) {
  const std::size_t size = statement.size() + subject.size() + word.size();
  if (entries_.size() >= mostKept_ || block_.size() + size > mostCharacters_) Clear();
  if (size > mostCharacters_) {
    // Too long to keep: the copies last as long as kept ones would.
    tooLong_.assign(subject).append(word);
    return {TextView(tooLong_).substr(0, subject.size()), TextView(tooLong_).substr(subject.size())};
  }
  const Entry entry{HashOf(statement), static_cast<std::uint32_t>(block_.size()), static_cast<std::uint32_t>(statement.size()),
                    static_cast<std::uint32_t>(subject.size()), static_cast<std::uint32_t>(word.size())};
  block_.append(statement).append(subject).append(word);
  entries_.push_back(entry);
  Place(static_cast<std::uint32_t>(entries_.size() - 1));
  return SubjectOf(entries_.back());
}

void StatementSubjects::ForgetHolding(std::span<const TextView> pieces) {
  if (pieces.empty()) return;
  // What is kept moves down over what is forgotten, in the same order.
  std::size_t kept = 0;
  std::uint32_t keptEnd = 0;
  for (const Entry& entry : entries_) {
    const TextView statement = StatementOf(entry);
    const bool holds = std::any_of(pieces.begin(), pieces.end(),
                                   [&](TextView piece) { return FirstAt(statement, piece) != TextView::npos; });
    if (holds) continue;
    const std::uint32_t size = entry.statementLength + entry.subjectLength + entry.wordLength;
    if (entry.at != keptEnd) {
      std::copy(block_.begin() + entry.at, block_.begin() + entry.at + size, block_.begin() + keptEnd);
    }
    entries_[kept] = entry;
    entries_[kept].at = keptEnd;
    keptEnd += size;
    ++kept;
  }
  if (kept == entries_.size()) return;
  block_.resize(keptEnd);
  entries_.resize(kept);
  std::fill(slots_.begin(), slots_.end(), Slot{});
  for (std::uint32_t index = 0; index < kept; ++index) Place(index);
}

void StatementSubjects::Clear() {
  block_.clear();
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

}  // namespace zerelda
