#include "knowledge/RelatedWords.h"

#include <gtest/gtest.h>

namespace zerelda {
namespace {

TEST(RelatedWords, AddMatchWordKeepsEachValueOnce) {
  MemoryStore memory;
  AddMatchWord(memory, U"\"Dog\"", U"Hound");
  AddMatchWord(memory, U"dog", U"hound");
  AddMatchWord(memory, U"dog", U"");
  AddMatchWord(memory, U"Ice Cream", U"dessert");
  AddMatchWord(memory, U"dog", U"pet");
  EXPECT_EQ(memory.MatchWordsText, U">dog=^hound^pet^\r\n>'ice cream'=^dessert^\r\n");
}

}  // namespace
}  // namespace zerelda
