#include "text/Pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace zerelda {
namespace {

struct PatternCase {
  const char32_t* text;
  const char32_t* pattern;
  bool matches;
};

class PatternTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTable, MatchesTheWholeText) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches) << ToUtf8(c.text) << " ~ " << ToUtf8(c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Language, PatternTable,
    ::testing::Values(
        PatternCase{U"Yes.", U"yes[!a-z]*", true}, PatternCase{U"yes, please.", U"yes[!a-z]*", true},
        PatternCase{U"Yes", U"yes[!a-z]*", false}, PatternCase{U"yesterday.", U"yes[!a-z]*", false},
        PatternCase{U"Why?.", U"why[?]*", true}, PatternCase{U"at 10:30 today", U"*#:#*", true},
        PatternCase{U"at 10 30", U"*#:#*", false}, PatternCase{U"is it?.", U"*[!a-z]is[!a-z]*", false},
        PatternCase{U" is it?.", U"*[!a-z]is[!a-z]*", true}, PatternCase{U"tell me", U"Tell*", true},
        PatternCase{U"TELL ME", U"tell me", true}, PatternCase{U"", U"*", true}, PatternCase{U"", U"?", false},
        PatternCase{U"a", U"", false}, PatternCase{U"", U"", true},
        // Ranges fold letters; a hyphen first or last is itself.
        PatternCase{U"Q", U"[a-z]", true}, PatternCase{U"-", U"[/-]", true}, PatternCase{U",", U"[+-/*]", true},
        PatternCase{U"*", U"[+-/*]", true}, PatternCase{U"0", U"[+-/*]", false}, PatternCase{U"!", U"[a!]", true},
        PatternCase{U"?", U"[?]", true}, PatternCase{U"[", U"[[]", true}, PatternCase{U"]", U"]", true},
        PatternCase{U"x", U"[!a-z]", false}, PatternCase{U"5", U"[!a-z]", true},
        // Malformed patterns match nothing.
        PatternCase{U"a", U"[a-", false}, PatternCase{U"m", U"[z-a]", false},
        PatternCase{U"abc", U"a*b*c", true}, PatternCase{U"abcbc", U"*bc", true},
        PatternCase{U"abcbd", U"*bc", false}, PatternCase{U"x5y", U"x#y", true}));

TEST(Pattern, StaysPolynomialOnManyStars) {
  const std::u32string text(5000, U'a');
  const std::u32string pattern = U"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
  EXPECT_FALSE(MatchesPattern(text, pattern));
  EXPECT_TRUE(MatchesPattern(text + U"b", pattern));
}

}  // namespace
}  // namespace zerelda
