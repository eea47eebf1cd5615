// Where the backward walk over the memory finds each statement, so that a
// search need not walk the memory again.
#pragma once

#include <cstdint>
#include <vector>

#include "knowledge/Memory.h"

namespace zerelda {

// Where the backward walk over memory finds each statement, kept in step
// with the memory as it grows so that a search need not walk it again.
class StatementIndex {
 public:
  struct Entry {
    std::uint32_t start;        // 1-based; where the walk leaves the cursor
    std::uint32_t length;       // of the statement as stored
    std::uint32_t scoredStart;  // 1-based start of the part that is scored
    std::uint32_t scoredLength;
    bool skip;  // a stored variable or question, or the file's marker
  };

  // Brings the index up to date with the memory.
  void CatchUp(MemoryStore& memory);
  // The statements in memory order, oldest first; the walk takes them from
  // the back.
  const std::vector<Entry>& Entries() const { return entries_; }
  // Where the cursor stands once the walk has taken every statement.
  long long EndCursor() const { return endCursor_; }

 private:
  void Rebuild(MemoryStore& memory);
  std::vector<Entry> entries_;
  long long endCursor_ = 0;
  std::size_t indexedLength_ = 0;
  std::uint64_t indexedGeneration_ = 0;
  bool built_ = false;
};

}  // namespace zerelda
