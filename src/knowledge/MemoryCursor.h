// Walking the memory with the one shared cursor. Backward walks start at the
// end, so the newest knowledge is always found first.
#pragma once

#include "knowledge/Memory.h"

namespace zerelda {

void ResetMemoryCursor(MemoryStore& memory);
// The statement containing `position`, or empty; `position` and the cursor
// move to its start.
Text StatementAt(MemoryStore& memory, long long& position);
// The nearest earlier statement holding the phrase as whole words, or empty.
Text FindPreviousMention(MemoryStore& memory, TextView phrase);
Text PreviousStatement(MemoryStore& memory);
Text NextStatement(MemoryStore& memory);

// True when the text occurs anywhere in the memory, ignoring case.
bool MemoryContains(const MemoryStore& memory, TextView text);

// Where a statement lies: its 1-based start and its length.
struct StatementSpan {
  long long start = 0;
  long long length = 0;
};
// One step of PreviousStatement on a cursor of the caller's own: false
// where PreviousStatement returns empty, with the cursor moved as it would.
bool StepBack(const MemoryStore& memory, long long& cursor, StatementSpan& span);

}  // namespace zerelda
