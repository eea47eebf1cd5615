#include "knowledge/StatementIndex.h"

#include <algorithm>

#include "knowledge/MemoryCursor.h"
#include "knowledge/MemoryFile.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The part of a statement that is scored: a rule only by its condition.
void SetScoredPart(StatementIndex::Entry& entry, const Text& statement) {
  entry.scoredStart = entry.start;
  entry.scoredLength = static_cast<std::uint32_t>(statement.size());
  if (statement.size() < 3 || !EqualNoCase(TextView(statement).substr(0, 3), U"if ")) return;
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

StatementIndex::Entry MakeEntry(long long start, const Text& statement) {
  StatementIndex::Entry entry{};
  entry.start = static_cast<std::uint32_t>(start);
  entry.length = static_cast<std::uint32_t>(statement.size());
  entry.skip = statement.find(U'=') != Text::npos || statement.ends_with(U"?.") || IsFileMarker(statement);
  SetScoredPart(entry, statement);
  return entry;
}

}  // namespace

// The index follows the walk that PreviousStatement makes from the end of
// the memory. Each step of that walk depends only on the text before the
// cursor, so once a walk over a grown memory reaches a cursor the earlier
// walk also stood at, the rest of it is the earlier walk.
void StatementIndex::CatchUp(MemoryStore& memory) {
  const bool grown = built_ && memory.Generation() == indexedGeneration_ && memory.Length() >= indexedLength_;
  if (!grown) return Rebuild(memory);
  if (memory.Length() == indexedLength_) return;

  const long long oldLength = static_cast<long long>(indexedLength_);
  const long long keptCursor = memory.MemoryCursor;
  std::vector<Entry> fresh;
  memory.MemoryCursor = static_cast<long long>(memory.Length());
  long long convergedAt = -1;
  for (;;) {
    const long long state = memory.MemoryCursor;
    if (state <= oldLength) {
      const auto at = std::lower_bound(entries_.begin(), entries_.end(), state,
                                       [](const Entry& e, long long value) { return e.start < value; });
      const bool known = state == oldLength || (at != entries_.end() && at->start == state);
      if (known) {
        convergedAt = state;
        break;
      }
    }
    const Text statement = PreviousStatement(memory);
    if (statement.empty()) {
      endCursor_ = memory.MemoryCursor;
      break;
    }
    fresh.push_back(MakeEntry(memory.MemoryCursor, statement));
  }
  memory.MemoryCursor = keptCursor;

  if (convergedAt < 0) entries_.clear();
  const auto keep = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return static_cast<long long>(e.start) >= convergedAt; });
  entries_.erase(keep, entries_.end());
  entries_.insert(entries_.end(), fresh.rbegin(), fresh.rend());
  indexedLength_ = memory.Length();
}

void StatementIndex::Rebuild(MemoryStore& memory) {
  const long long keptCursor = memory.MemoryCursor;
  entries_.clear();
  ResetMemoryCursor(memory);
  for (;;) {
    const Text statement = PreviousStatement(memory);
    if (statement.empty()) break;
    entries_.push_back(MakeEntry(memory.MemoryCursor, statement));
  }
  endCursor_ = memory.MemoryCursor;
  memory.MemoryCursor = keptCursor;
  std::reverse(entries_.begin(), entries_.end());
  indexedLength_ = memory.Length();
  indexedGeneration_ = memory.Generation();
  built_ = true;
}


}  // namespace zerelda
