#include "knowledge/StatementSubjects.h"

#include <gtest/gtest.h>

#include <map>

namespace zerelda {
namespace {

// A small cache against a plain map of what it was given: it must find
// exactly what the map holds, with the subject and word it was given, or
// nothing; and it may only have forgotten by the rules (full, too long,
// holding a forgotten piece).
class StatementSubjectsTest : public ::testing::Test {
 protected:
  void Keep(const Text& statement) {
    const Text subject = U"s:" + statement.substr(0, 3);
    const Text word = U"w" + Text(statement.size() % 4, U'x');
    const auto kept = cache.Keep(statement, subject, word);
    EXPECT_EQ(kept.subject, subject);
    EXPECT_EQ(kept.word, word);
    given[statement] = {subject, word};
  }
  void ExpectFoundAsGiven(TextView statement) {
    const auto found = cache.Find(statement);
    ASSERT_TRUE(found.has_value()) << ToUtf8(statement);
    const auto& [subject, word] = given.at(Text(statement));
    EXPECT_EQ(found->subject, subject) << ToUtf8(statement);
    EXPECT_EQ(found->word, word) << ToUtf8(statement);
  }

  StatementSubjects cache{6, 400};
  std::map<Text, std::pair<Text, Text>> given;
};

TEST_F(StatementSubjectsTest, FindsWhatWasKeptAndNothingElse) {
  // A table of 16 slots for 6 statements: similar texts share slots.
  const Text statements[] = {U"The cat sat.", U"The cat sat", U"the cat sat.", U"", U"A", U"\u00e9t\u00e9 is hot."};
  for (const Text& statement : statements) Keep(statement);
  EXPECT_EQ(cache.Size(), 6u);
  for (const Text& statement : statements) ExpectFoundAsGiven(statement);
  EXPECT_FALSE(cache.Find(U"The cat sat!"));
  EXPECT_FALSE(cache.Find(U"The cat"));
  // A seventh finds the cache full: it starts again with that one alone.
  Keep(U"Dogs bark.");
  EXPECT_EQ(cache.Size(), 1u);
  ExpectFoundAsGiven(U"Dogs bark.");
  EXPECT_FALSE(cache.Find(U"The cat sat."));
}

TEST_F(StatementSubjectsTest, ForgetsTheStatementsThatHoldAPieceAndKeepsTheRestWhole) {
  const Text statements[] = {U"The cat sat.", U"Dogs bark.", U"A catalogue.", U"Birds sing.", U"Fish swim."};
  for (const Text& statement : statements) Keep(statement);
  const TextView pieces[] = {U"cat", U"Fish"};
  cache.ForgetHolding(pieces);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_FALSE(cache.Find(U"The cat sat."));
  EXPECT_FALSE(cache.Find(U"A catalogue."));
  EXPECT_FALSE(cache.Find(U"Fish swim."));
  ExpectFoundAsGiven(U"Dogs bark.");
  ExpectFoundAsGiven(U"Birds sing.");
  // What moved down is found, and what comes after it is kept beside it.
  Keep(U"The cat sat.");
  ExpectFoundAsGiven(U"The cat sat.");
  ExpectFoundAsGiven(U"Birds sing.");
  // Case counts: "dogs" is no piece of "Dogs bark.".
  const TextView lower[] = {U"dogs"};
  cache.ForgetHolding(lower);
  EXPECT_EQ(cache.Size(), 3u);
  // Pieces beyond plain letters, of one character and of several.
  Keep(U"Caf\u00e9 au lait.");
  Keep(U"\U0001F600 smiles.");
  const TextView wide[] = {U"\u00e9 au", U"\U0001F600"};
  cache.ForgetHolding(wide);
  EXPECT_FALSE(cache.Find(U"Caf\u00e9 au lait."));
  EXPECT_FALSE(cache.Find(U"\U0001F600 smiles."));
  EXPECT_EQ(cache.Size(), 3u);
}

TEST_F(StatementSubjectsTest, KeepsNoMoreBytesThanItMay) {
  // 400 bytes at most, statements, subjects and words together: a plain
  // letter takes one.
  Keep(Text(150, U'a'));
  Keep(Text(150, U'b'));
  EXPECT_EQ(cache.Size(), 2u);
  Keep(Text(150, U'c'));
  EXPECT_EQ(cache.Size(), 1u);
  ExpectFoundAsGiven(Text(150, U'c'));
  // One that could never fit is given back, not kept.
  const Text longest(500, U'd');
  const auto kept = cache.Keep(longest, U"subject", U"word");
  EXPECT_EQ(kept.subject, U"subject");
  EXPECT_EQ(kept.word, U"word");
  EXPECT_FALSE(cache.Find(longest));
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace zerelda
