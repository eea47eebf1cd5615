#include "knowledge/MemoryCursor.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(FindPreviousMention(memory, U"CAT"), U"The cat's bowl, the cat's bed.");
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"My cat is black.");
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"");
  ResetMemoryCursor(memory);
  EXPECT_EQ(FindPreviousMention(memory, U"cats"), U"Cats purr.");
}

TEST(MemoryCursor, HeadOfALongerWordAtTheStartEndsTheSearch) {
  MemoryStore memory = With({U"Catalogue.", U"Dogs bark."});
  ResetMemoryCursor(memory);
  EXPECT_EQ(FindPreviousMention(memory, U"cat"), U"");
}

TEST(MemoryCursor, StatementAtMovesToTheStart) {
  MemoryStore memory = With({U"First one.", U"Second one."});
  long long position = 16;  // inside the second statement
  EXPECT_EQ(StatementAt(memory, position), U"Second one.");
  EXPECT_EQ(position, 15);
  EXPECT_EQ(memory.MemoryCursor, 15);
}

}  // namespace
}  // namespace zerelda
