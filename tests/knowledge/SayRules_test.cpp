#include "knowledge/SayRules.h"

#include <gtest/gtest.h>

#include "text/Numbers.h"

namespace zerelda {
namespace {

TEST(SayRuleTable, KeepsTheNewestHundredRules) {
  SayRuleTable table;
  for (int k = 0; k < 101; ++k) table.Store(SayRule{kSays, U"Someone", IntText(k), U"say it.\r\n"});
  EXPECT_EQ(table.SayRuleCount, 100);
  EXPECT_EQ(table.LatestSayRule, 0);
  // The 101st rule took the place of the first; the second is now the oldest.
  EXPECT_EQ(ToUtf8(table.SayRules[0].Question), "100");
  EXPECT_EQ(ToUtf8(table.SayRules[1].Question), "1");
  EXPECT_EQ(ToUtf8(table.Back(1).Question), "99");
  EXPECT_EQ(ToUtf8(table.Back(99).Question), "1");
}

TEST(SayRuleTable, AlternativesEndAtTheLastLineBreak) {
  SayRule rule{kSays, U"Someone", U"hello.", U"say hi.\r\nwave.\r\nnot finished"};
  EXPECT_EQ(Alternatives(rule), (std::vector<Text>{U"say hi.", U"wave."}));
  EXPECT_TRUE(HasAnswer(rule, U"wave."));
  EXPECT_TRUE(HasAnswer(rule, U"Say hi."));
  // A whole-word test, not a whole-answer test.
  EXPECT_TRUE(HasAnswer(rule, U"hi."));
  EXPECT_FALSE(HasAnswer(rule, U"ay hi."));
  rule.Answers.clear();
  for (int k = 0; k < 40; ++k) AddAnswer(rule, U"say " + IntText(k) + U".");
  const std::vector<Text> answers = Alternatives(rule);
  ASSERT_EQ(answers.size(), 29u);
  EXPECT_EQ(ToUtf8(answers.back()), "say 28.");
}

}  // namespace
}  // namespace zerelda
