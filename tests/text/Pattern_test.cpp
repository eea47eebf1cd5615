/*
 * Tests wildcard matching of a whole text, where letters are compared without case. * stands for
 * any run, ? for one character, # for one digit, and brackets hold a list with ranges and ! for
 * negation. The tables cover list edge cases and malformed patterns. A pattern with many stars
 * must still finish on a long text, and randomised rounds check that the matcher's quick paths for
 * common word shapes give the same answers as its general path.
 */
#include "text/Pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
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
  // The pattern must cover the whole text, so "Yes" fails "yes[!a-z]*" because the list needs one
  // more character.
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
  // A long run of a's against a pattern with many stars and a final b would blow up with naive
  // backtracking. The test needs a quick no here, and a yes once a b is added.
  const std::u32string text(5000, U'a');
  const std::u32string pattern = U"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
  EXPECT_FALSE(MatchesPattern(text, pattern));
  EXPECT_TRUE(MatchesPattern(text + U"b", pattern));
}

// The shapes answered without the general matcher ("word", "*word*",
// "*[!a-z]word[!a-z]*", "*[!a-z]word*" and their kin) against the same
// patterns with the word's first letter written as a list of one, which
// only the general matcher reads.
TEST(Pattern, ShortCutsAgreeWithTheGeneralMatch) {
  // The set mixes case, space, full stop, a digit, an apostrophe and two characters beyond a to z,
  // so the quick paths meet word edges and case folding.
  constexpr char32_t kLetters[] = {U'a', U'B', U'b', U' ', U'.', 0xC9, 0xE9, U'1', U'\''};
  // The seed is fixed, so each run draws the same rounds; below() steps a 64-bit linear
  // congruential generator and takes its high bits.
  std::uint64_t seed = 77;
  const auto below = [&](std::size_t n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((seed >> 33) % n);
  };
  const auto randomText = [&](std::size_t most) {
    Text out;
    for (std::size_t k = below(most + 1); k > 0; --k) out.push_back(kLetters[below(std::size(kLetters))]);
    return out;
  };
  const TextView shapes[][2] = {{U"", U""},           {U"*", U"*"},           {U"*", U""},
                                {U"", U"*"},          {U"*[!a-z]", U"[!a-z]*"}, {U"*[!a-z]", U"*"}};
  for (int round = 0; round < 4000; ++round) {
    const Text text = randomText(12);
    Text word = randomText(3);
    if (word.empty()) word = U"b";
    // A word opening with an apostrophe, space or full stop has that character swapped for 'a', so
    // those openings stay out of the shapes compared.
    if (word[0] == U'\'' || word[0] == U' ' || word[0] == U'.') word[0] = U'a';
    const auto& [head, tail] = shapes[below(std::size(shapes))];
    const Text quick = Text(head) + word + Text(tail);
    // The general form puts the word's first letter in brackets, so "*ab*" becomes "*[a]b*". That
    // has the same meaning, but only the general path reads lists.
    const Text general = Text(head) + U"[" + word.substr(0, 1) + U"]" + word.substr(1) + Text(tail);
    EXPECT_EQ(MatchesPattern(text, quick), MatchesPattern(text, general)) << ToUtf8(text) << " ~ " << ToUtf8(quick);
  }
}

}  // namespace
}  // namespace zerelda
