#include "knowledge/MemoryCursor.h"

namespace zerelda {

namespace {

using Pos = long long;

Pos Size(const MemoryStore& memory) { return static_cast<Pos>(memory.Length()); }

Pos FindSeparator(const MemoryStore& memory, Pos from) {
  if (from < 1) from = 1;
  return static_cast<Pos>(InStrExact(memory.MemoryText(), kSeparator, static_cast<std::size_t>(from)));
}

// The last separator that ends at or before `position`.
Pos FindSeparatorBack(const MemoryStore& memory, Pos position) {
  if (position < 1) return 0;
  return static_cast<Pos>(InStrRevExact(memory.MemoryText(), kSeparator, static_cast<std::size_t>(position)));
}

}  // namespace

void ResetMemoryCursor(MemoryStore& memory) { memory.MemoryCursor = Size(memory); }

Text StatementAt(MemoryStore& memory, Pos& position) {
  const Pos end = FindSeparator(memory, position);
  if (end <= 1) return {};
  const Pos before = FindSeparatorBack(memory, position);
  const Pos start = before == 0 ? 1 : before + 4;
  position = start;
  memory.MemoryCursor = start;
  if (end <= start) return {};
  return Mid(memory.MemoryText(), static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

Text FindPreviousMention(MemoryStore& memory, TextView phrase) {
  if (memory.MemoryCursor <= 1 || phrase.empty()) return {};
  const Text& text = memory.MemoryText();
  const Text& lower = memory.LowerText();
  const Text needle = Lower(phrase);
  Pos searchPoint = memory.MemoryCursor;
  for (;;) {
    if (searchPoint - 1 < 1) return {};
    const Pos at = static_cast<Pos>(InStrRevExact(lower, needle, static_cast<std::size_t>(searchPoint - 1)));
    if (at == 0) return {};
    const bool tail = at > 1 && IsLetter(text[static_cast<std::size_t>(at - 2)]);
    const Pos after = at + static_cast<Pos>(needle.size());
    const bool head = after <= Size(memory) && IsLetter(text[static_cast<std::size_t>(after - 1)]);
    if (tail || head) {
      searchPoint = at;
      continue;
    }
    memory.MemoryCursor = at;
    Pos position = at;
    return StatementAt(memory, position);
  }
}

Text PreviousStatement(MemoryStore& memory) {
  if (memory.MemoryCursor <= 1) return {};
  const Pos separator = FindSeparatorBack(memory, memory.MemoryCursor);
  if (separator == 0) return {};
  const Text& text = memory.MemoryText();
  Pos k = separator;  // walk back from the start of the separator
  while (k >= 1 && text[static_cast<std::size_t>(k - 1)] < 32) {
    if (k == 1) return {};
    --k;
  }
  if (k < 1) return {};
  Pos position = k - 1;
  memory.MemoryCursor = position;
  return StatementAt(memory, position);
}

Text NextStatement(MemoryStore& memory) {
  if (memory.MemoryCursor == -1) {
    memory.MemoryCursor = 1;
  } else {
    if (memory.MemoryCursor >= Size(memory)) return {};
    const Pos separator = FindSeparator(memory, memory.MemoryCursor);
    if (separator == 0) return {};
    memory.MemoryCursor = separator + 4;
  }
  const Pos end = FindSeparator(memory, memory.MemoryCursor);
  if (end == 0) return {};
  const Pos start = memory.MemoryCursor;
  memory.MemoryCursor = end;
  return Mid(memory.MemoryText(), static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace zerelda
