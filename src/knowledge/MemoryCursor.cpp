#include "knowledge/MemoryCursor.h"

#include <algorithm>
#include <string>

#include "knowledge/StatementIndex.h"

namespace zerelda {

namespace {

using Pos = long long;
constexpr std::size_t kNone = PackedText::npos;

Pos Size(const MemoryStore& memory) { return static_cast<Pos>(memory.Length()); }

// The first separator at or after `from`.
Pos FindSeparator(const MemoryStore& memory, Pos from) {
  if (from < 1) from = 1;
  const std::size_t at = memory.Packed().Find(kSeparator, static_cast<std::size_t>(from - 1), false);
  return at == kNone ? 0 : static_cast<Pos>(at) + 1;
}

// The last separator that ends at or before `position`.
Pos FindSeparatorBack(const MemoryStore& memory, Pos position) {
  if (position < 1) return 0;
  const std::size_t at = memory.Packed().FindLast(kSeparator, static_cast<std::size_t>(position), false);
  return at == kNone ? 0 : static_cast<Pos>(at) + 1;
}

bool LetterAt(const MemoryStore& memory, Pos position) { return IsLetter(memory.Packed().At(static_cast<std::size_t>(position - 1))); }

// StatementAt on a cursor of the caller's own.
bool SpanAt(const MemoryStore& memory, Pos& position, Pos& cursor, StatementSpan& span) {
  const Pos end = FindSeparator(memory, position);
  if (end <= 1) return false;
  const Pos before = FindSeparatorBack(memory, position);
  const Pos start = before == 0 ? 1 : before + 4;
  position = start;
  cursor = start;
  if (end <= start) return false;
  span = {start, end - start};
  return true;
}

Text SliceOf(const MemoryStore& memory, const StatementSpan& span) {
  return memory.Packed().Slice(static_cast<std::size_t>(span.start - 1), static_cast<std::size_t>(span.length));
}

// The first letters of a phrase that starts with a letter, in lower case:
// a whole-word occurrence of the phrase begins a word of the memory that
// is exactly these letters. Empty when the phrase does not start so, or
// holds a line break, which a statement's words cannot show.
std::string LeadingWord(TextView phrase) {
  std::string word;
  if (phrase.find_first_of(U"\r\n") != TextView::npos) return word;
  for (char32_t c : phrase) {
    if (!IsLetter(c)) break;
    word.push_back(static_cast<char>(FoldCase(c)));
  }
  return word;
}

// The occurrence the search of FindPreviousMention accepts, or 0: the
// last one ending before `searchPoint`, skipping those that are part of a
// longer word, and each time searching on before the one skipped.
Pos AcceptedMention(const MemoryStore& memory, TextView phrase, Pos searchPoint, Pos lowest) {
  const PackedText& text = memory.Packed();
  for (;;) {
    if (searchPoint - 1 < 1) return 0;
    const std::size_t found =
        text.FindLast(phrase, static_cast<std::size_t>(searchPoint - 1), true, static_cast<std::size_t>(lowest - 1));
    if (found == kNone) return 0;
    const Pos at = static_cast<Pos>(found) + 1;
    const bool tail = at > 1 && LetterAt(memory, at - 1);
    const Pos after = at + static_cast<Pos>(phrase.size());
    const bool head = after <= Size(memory) && LetterAt(memory, after);
    if (!tail && !head) return at;
    searchPoint = at;
  }
}

// The statements that hold every run of letters of a phrase as a word, at
// most: those that hold the one of them that fewest statements hold. A
// whole-word occurrence of the phrase holds each run as a word, bounded by
// the phrase's other characters or by the no-letter around it. Null when
// no statement holds one of them.
const StatementIndex::Postings* RarestWordOf(const StatementIndex& index, TextView phrase) {
  const StatementIndex::Postings* rarest = nullptr;
  for (std::size_t at = 0; at < phrase.size();) {
    if (!IsLetter(phrase[at])) {
      ++at;
      continue;
    }
    std::string word;
    for (; at < phrase.size() && IsLetter(phrase[at]); ++at) word.push_back(static_cast<char>(FoldCase(phrase[at])));
    const StatementIndex::Postings* postings = index.StatementsWith(word);
    if (!postings) return nullptr;
    if (!rarest || postings->size() < rarest->size()) rarest = postings;
  }
  return rarest;
}

// The same through the word index: only the statements that hold the
// phrase's words can hold a whole-word occurrence, and an occurrence never
// reaches past its statement.
Pos AcceptedMentionByIndex(const MemoryStore& memory, TextView phrase, Pos searchPoint) {
  const StatementIndex& index = memory.Statements();
  const StatementIndex::Postings* postings = RarestWordOf(index, phrase);
  if (!postings) return 0;
  const auto& entries = index.Entries();
  auto at = std::lower_bound(postings->begin(), postings->end(), searchPoint,
                             [&](std::uint32_t k, Pos value) { return static_cast<Pos>(entries[k].start) < value; });
  while (at != postings->begin()) {
    const StatementIndex::Entry& entry = entries[*--at];
    const Pos end = static_cast<Pos>(entry.start) + static_cast<Pos>(entry.length);
    const Pos found = AcceptedMention(memory, phrase, std::min(searchPoint, end), entry.start);
    if (found != 0) return found;
  }
  return 0;
}

}  // namespace

void ResetMemoryCursor(MemoryStore& memory) { memory.MemoryCursor = Size(memory); }

Text StatementAt(MemoryStore& memory, Pos& position) {
  StatementSpan span;
  if (!SpanAt(memory, position, memory.MemoryCursor, span)) return {};
  return SliceOf(memory, span);
}

Text FindPreviousMention(MemoryStore& memory, TextView phrase) {
  if (memory.MemoryCursor <= 1 || phrase.empty()) return {};
  const std::string word = LeadingWord(phrase);
  const bool indexed = !word.empty() && memory.Statements().CoversAllLetters();
  const Pos at = indexed ? AcceptedMentionByIndex(memory, phrase, memory.MemoryCursor)
                         : AcceptedMention(memory, phrase, memory.MemoryCursor, 1);
  if (at == 0) return {};
  memory.MemoryCursor = at;
  Pos position = at;
  return StatementAt(memory, position);
}

bool StepBack(const MemoryStore& memory, Pos& cursor, StatementSpan& span) {
  if (cursor <= 1) return false;
  const Pos separator = FindSeparatorBack(memory, cursor);
  if (separator == 0) return false;
  const std::string_view bytes = memory.Packed().Bytes();
  Pos k = separator;  // walk back from the start of the separator
  while (k >= 1 && static_cast<unsigned char>(bytes[static_cast<std::size_t>(k - 1)]) < 32) {
    if (k == 1) return false;
    --k;
  }
  if (k < 1) return false;
  Pos position = k - 1;
  cursor = position;
  return SpanAt(memory, position, cursor, span);
}

Text PreviousStatement(MemoryStore& memory) {
  StatementSpan span;
  if (!StepBack(memory, memory.MemoryCursor, span)) return {};
  return SliceOf(memory, span);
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
  return SliceOf(memory, {start, end - start});
}

bool MemoryContains(const MemoryStore& memory, TextView text) {
  // A text that opens with non-letters and then a letter: where it occurs,
  // the letter begins a word of a statement, so only statements with that
  // word need looking at.
  // A text that opens with non-letters, then a word, then a non-letter:
  // where it occurs, that word is a word of a statement, so only the
  // statements with that word need looking at.
  const auto letter = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsLetter) - text.begin());
  const std::string word = letter > 0 && letter < text.size() ? LeadingWord(text.substr(letter)) : std::string();
  const bool indexed = !word.empty() && letter + word.size() < text.size() &&
                       text.substr(0, letter).find_first_of(U"\r\n") == TextView::npos &&
                       memory.Statements().CoversAllLetters();
  if (!indexed) return memory.Packed().Find(text, 0, true) != kNone;
  const StatementIndex& index = memory.Statements();
  const StatementIndex::Postings* postings = index.StatementsWith(word);
  if (!postings) return false;
  for (std::uint32_t k : *postings) {
    const StatementIndex::Entry& entry = index.Entries()[k];
    if (memory.Packed().Find(text, entry.start - 1, true, entry.start - 1 + entry.length) != kNone) return true;
  }
  return false;
}

}  // namespace zerelda
