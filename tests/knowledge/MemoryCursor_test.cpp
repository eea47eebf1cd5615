/*
 * Tests the memory cursor functions on a MemoryStore filled with AddToMemory. The functions all
 * share memory.MemoryCursor, which ResetMemoryCursor puts at the end of the memory.
 * PreviousStatement and NextStatement step through the statements, and FindPreviousMention
 * searches back from the cursor for a phrase as whole words. StatementAt moves a position to the
 * start of its statement. A randomised test checks the store's word index against PlainWalk, a
 * search done character by character on the whole text.
 */
#include "knowledge/MemoryCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zerelda {
namespace {

MemoryStore With(std::initializer_list<const char32_t*> statements) {
  MemoryStore memory;
  for (const char32_t* s : statements) memory.AddToMemory(s);
  return memory;
}

TEST(MemoryCursor, EmptyMemoryGivesNothing) {
  MemoryStore memory;
  ResetMemoryCursor(memory);
  EXPECT_EQ(PreviousStatement(memory), U"");
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"");
  memory.MemoryCursor = -1;
  EXPECT_EQ(NextStatement(memory), U"");
  long long position = 1;
  EXPECT_EQ(StatementAt(memory, position), U"");
}

TEST(MemoryCursor, WalksBackwardNewestFirstAndForwardOldestFirst) {
  MemoryStore memory = With({U"A", U"B", U"C"});
  ResetMemoryCursor(memory);
  std::vector<Text> backward;
  for (Text s = PreviousStatement(memory); !s.empty(); s = PreviousStatement(memory)) backward.push_back(s);
  EXPECT_EQ(backward, (std::vector<Text>{U"C", U"B", U"A"}));

  // A cursor of -1 makes the forward walk begin with the oldest statement.
  memory.MemoryCursor = -1;
  std::vector<Text> forward;
  for (Text s = NextStatement(memory); !s.empty(); s = NextStatement(memory)) forward.push_back(s);
  EXPECT_EQ(forward, (std::vector<Text>{U"A", U"B", U"C"}));
}

TEST(MemoryCursor, StatementsMayHoldSingleLineBreaks) {
  MemoryStore memory = With({U"one\r\ntwo.", U"three."});
  ResetMemoryCursor(memory);
  EXPECT_EQ(PreviousStatement(memory), U"three.");
  EXPECT_EQ(PreviousStatement(memory), U"one\r\ntwo.");
}

TEST(MemoryCursor, MentionsAreWholeWordsNewestFirstEachOnce) {
  MemoryStore memory = With({U"Cats purr.", U"My cat is black.", U"The cat's bowl, the cat's bed.",
                             U"Concatenate it."});
  ResetMemoryCursor(memory);
  // The search ignores case. Each find moves the cursor to the start of its statement, so the same
  // phrase next finds an older one. In "cat's" the apostrophe is not a letter, so it counts as the
  // word. "Concatenate" and "Cats" do not match "cat", because letters touch the match.
  EXPECT_EQ(FindPreviousMention(memory, U"CAT"), U"The cat's bowl, the cat's bed.");
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"My cat is black.");
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"");
  ResetMemoryCursor(memory);
  EXPECT_EQ(FindPreviousMention(memory, U"cats"), U"Cats purr.");
}

TEST(MemoryCursor, HeadOfALongerWordAtTheStartEndsTheSearch) {
  MemoryStore memory = With({U"Catalogue.", U"Dogs bark."});
  ResetMemoryCursor(memory);
  // "Cat" at position 1 has a letter after it, so it is no match, and no text is left before it to
  // search.
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"");
}

TEST(MemoryCursor, StatementAtMovesToTheStart) {
  MemoryStore memory = With({U"First one.", U"Second one."});
  // The text is "First one." (positions 1 to 10), a four-character separator (11 to 14), then
  // "Second one." from 15. Position 16 therefore moves back to 15.
  long long position = 16;  // inside the second statement
  EXPECT_EQ(StatementAt(memory, position), U"Second one.");
  EXPECT_EQ(position, 15);
  EXPECT_EQ(memory.MemoryCursor, 15);
}

// The walks as they read on the whole text, character by character: what
// the memory's word index must give back, statement for statement and
// cursor for cursor.
struct PlainWalk {
  Text text;
  long long cursor = 0;

  long long Size() const { return static_cast<long long>(text.size()); }
  // Positions here are one-based, as InStr uses. The end is the first separator at or after the
  // position. The start is 1 when no separator comes before the position, and otherwise four
  // characters past the separator. The cursor moves to the start even when the statement comes out
  // empty.
  Text StatementAt(long long position) {
    const auto end = static_cast<long long>(InStrExact(text, kSeparator, static_cast<std::size_t>(std::max(position, 1LL))));
    if (end <= 1) return {};
    const auto before = static_cast<long long>(InStrRevExact(text, kSeparator, static_cast<std::size_t>(position)));
    const long long start = before == 0 ? 1 : before + 4;
    cursor = start;
    if (end <= start) return {};
    return Mid(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  }
  // Searches back from just before the cursor. A match counts only when no letter touches it on
  // either side; otherwise the search goes on before it. text[at - 2] is the character just before
  // a one-based match. For example, in "Catalogue." the phrase "cat" at 1 has 'a' after it, so the
  // search point becomes 1 and the next pass returns nothing.
  Text PreviousMention(TextView phrase) {
    if (cursor <= 1 || phrase.empty()) return {};
    for (long long searchPoint = cursor;;) {
      if (searchPoint - 1 < 1) return {};
      const auto at = static_cast<long long>(InStrRev(text, phrase, static_cast<std::size_t>(searchPoint - 1)));
      if (at == 0) return {};
      const bool tail = at > 1 && IsLetter(text[static_cast<std::size_t>(at - 2)]);
      const long long after = at + static_cast<long long>(phrase.size());
      const bool head = after <= Size() && IsLetter(text[static_cast<std::size_t>(after - 1)]);
      if (!tail && !head) {
        cursor = at;
        return StatementAt(at);
      }
      searchPoint = at;
    }
  }
};

// The pieces include non-ASCII letters, line breaks inside statements, and phrases that span
// pieces or a full stop. This tests word edges, and matches across statement ends, against the
// plain model. Each round adds 3 + round statements of one to six pieces and a full stop.
TEST(MemoryCursor, TheWordIndexWalksAsTheWholeTextReads) {
  const TextView pieces[] = {U"is",  U"Is",   U"this", U"isle", U"cat", U"Cats", U"a cat", U"\r\n", U"\u00E9is",
                             U"IS.", U"is?", U"=",    U"\u0100", U"the", U"is is"};
  const TextView phrases[] = {U"is",   U"Cat", U"a cat", U"is is", U" cat ", U" cat",
                              U"the",  U"cats", U"\u0100", U"is?", U"\r\nis", U". is",
                              U"is this", U"the isle", U"is\u00E9is", U"a cat. is", U"IS is? Cats"};
  std::uint64_t seed = 4242;
  // below(n) gives a value in [0, n) from the high bits of a 64-bit linear congruential step with
  // a fixed seed, so every run is the same.
  const auto below = [&](std::size_t n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((seed >> 33) % n);
  };
  for (int round = 0; round < 40; ++round) {
    MemoryStore memory;
    PlainWalk plain;
    for (int k = 0; k < 3 + round; ++k) {
      Text statement;
      for (std::size_t w = 1 + below(6); w > 0; --w) statement += Text(pieces[below(std::size(pieces))]) + U" ";
      statement += U".";
      memory.AddToMemory(statement);
      // Part of the time the index is there before the memory grows.
      if (below(20) == 0) memory.Statements();
    }
    plain.text = memory.MemoryText();
    for (const TextView phrase : phrases) {
      SCOPED_TRACE(ToUtf8(phrase));
      ResetMemoryCursor(memory);
      plain.cursor = plain.Size();
      // Both walks start at the end and step back at most 400 times. Each step compares the
      // returned statement and the cursor, and the loop stops at the first empty result.
      for (int step = 0; step < 400; ++step) {
        const Text expected = plain.PreviousMention(phrase);
        ASSERT_EQ(FindPreviousMention(memory, phrase), expected) << step;
        ASSERT_EQ(memory.MemoryCursor, plain.cursor) << step;
        if (expected.empty()) break;
      }
      EXPECT_EQ(MemoryContains(memory, phrase), InStr(plain.text, phrase) != 0);
    }
  }
}

}  // namespace
}  // namespace zerelda
