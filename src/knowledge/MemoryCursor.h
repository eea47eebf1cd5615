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

}  // namespace zerelda
