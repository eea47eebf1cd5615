/*
 * Pins the text operations and number formatting with gtest: one parameterised body runs every
 * replacement row, and plain tests give exact outputs for tidying, splitting, extraction and
 * number text. Results are compared as UTF-8 so that failures print readable strings.
 */
#include "text/TextOps.h"

#include <gtest/gtest.h>

#include "text/Numbers.h"

namespace zerelda {
namespace {

using Op = void (*)(TextView, TextView, Text&);

// One replacement row: the function under test, its search, replacement and text arguments, and
// the text it must leave behind; name labels a failure.
struct ReplaceCase {
  const char* name;
  Op op;
  const char32_t* search;
  const char32_t* replacement;
  const char32_t* text;
  const char32_t* expected;
};

class ReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTable, RewritesInPlace) {
  const ReplaceCase& c = GetParam();
  Text text = c.text;
  c.op(c.search, c.replacement, text);
  EXPECT_EQ(ToUtf8(text), ToUtf8(c.expected)) << c.name;
}

// ReplaceAll searches its own result again, so Grrrrrrr shrinks to Grrr!, yet you becomes you all
// only once per occurrence, and a change of case alone alters just the first i. ReplaceWord needs
// non-letters on both sides, counting digits and apostrophes as such, drops the space beside a
// removed word, and resumes after the inserted text.
INSTANTIATE_TEST_SUITE_P(
    Operations, ReplaceTable,
    ::testing::Values(
        ReplaceCase{"first only", &ReplaceFirst, U"cat", U"dog", U"cat and Cat", U"dog and Cat"},
        ReplaceCase{"first, empty search", &ReplaceFirst, U"", U"x", U"abc", U"abc"},
        ReplaceCase{"all, shrinking repeats", &ReplaceAll, U"Grrrr", U"Grrr", U"Grrrrrrr!", U"Grrr!"},
        ReplaceCase{"all, case only", &ReplaceAll, U"i", U"I", U"i think i am", U"I think i am"},
        ReplaceCase{"all, growing", &ReplaceAll, U"you", U"you all", U"you and you", U"you all and you all"},
        ReplaceCase{"all, double spaces", &ReplaceAll, U"  ", U" ", U"a     b  c", U"a b c"},
        ReplaceCase{"all, empty search", &ReplaceAll, U"", U"x", U"abc", U"abc"},
        ReplaceCase{"word inside words", &ReplaceWord, U"cat", U"dog", U"concatenate the cat", U"concatenate the dog"},
        ReplaceCase{"word removed", &ReplaceWord, U"the", U"", U"the cat sat on the mat", U"cat sat on mat"},
        ReplaceCase{"word before comma", &ReplaceWord, U"the", U"", U"Take the, box", U"Take, box"},
        ReplaceCase{"word between", &ReplaceWord, U"the", U"", U"a the b", U"a b"},
        ReplaceCase{"digits are boundaries", &ReplaceWord, U"1", U"one", U"10", U"one0"},
        ReplaceCase{"apostrophes are boundaries", &ReplaceWord, U"can", U"may", U"can't", U"may't"},
        ReplaceCase{"empty search, untrimmed", &ReplaceWord, U"", U"x", U"  a  ", U"  a  "},
        ReplaceCase{"replacement not searched", &ReplaceWord, U"a", U"a a", U"a b", U"a a b"}));

TEST(TextOps, RemovePleaseAloneGivesEmpty) {
  Text text = U"please";
  RemovePlease(text);
  EXPECT_EQ(text, U"");
}

// The start text matches in any case, an empty end text reads to the end, and the result is
// trimmed; with xyz absent, what follows the first three characters of hello world comes back.
TEST(TextOps, TextBetween) {
  EXPECT_EQ(TextBetween(U"my name is", U"", U"My name is Bob."), U"Bob.");
  EXPECT_EQ(TextBetween(U"tell", U"that", U"Tell Mary that I am late."), U"Mary");
  EXPECT_EQ(TextBetween(U"xyz", U"", U"hello world"), U"lo world");
  EXPECT_EQ(TextBetween(U"", U"", U" a b "), U"a b");
}

// A full stop is appended even after a question or exclamation mark, runs of spaces collapse and
// are pulled off punctuation and quotes, and blank input comes back empty.
TEST(TextOps, TidySentence) {
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"  hello   , world ?", U"Hello, world?."},
      {U"he said ' hi ' twice", U"He said 'hi' twice."},
      {U"he said \" hi \" twice", U"He said \"hi\" twice."},
      {U"   ", U""},
      {U"How are you?", U"How are you?."},
      {U"Hello!", U"Hello!."},
      {U"don't stop", U"Don't stop."},
      {U"", U""},
  };
  for (const auto& [input, expected] : cases) {
    Text text = input;
    TidySentence(text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(expected)) << ToUtf8(input);
  }
}

// Quoting apostrophes split off while the one in don't stays, as does the point in 3.5; 150 words
// with 101 passed give 99 tokens.
TEST(TextOps, SplitIntoTokens) {
  const std::vector<Text> tokens = SplitIntoTokens(U"I said 'don't', ok.");
  const std::vector<Text> expected = {U"I", U"said", U"'", U"don't", U"'", U",", U"ok", U"."};
  EXPECT_EQ(tokens, expected);
  const std::vector<Text> money = SplitIntoTokens(U"It costs 3.5 dollars.");
  EXPECT_EQ(money[2], U"3.5");
  EXPECT_EQ(money.back(), U".");
  Text longSentence;
  for (int k = 0; k < 150; ++k) longSentence += U"w ";
  EXPECT_EQ(SplitIntoTokens(longSentence, 101).size(), 99u);
}

TEST(TextOps, SplitIntoWords) {
  const std::vector<Text> expected = {U"what", U"is", U"2", U"+", U"3"};
  EXPECT_EQ(SplitIntoWords(U"what is 2+3?"), expected);
  Text many;
  for (int k = 0; k < 40; ++k) many += U"w ";
  EXPECT_EQ(SplitIntoWords(many, 21).size(), 20u);
}

// Stopping is not taken for Stop, and a command that is found comes back capitalised.
TEST(TextOps, FindCommandWord) {
  EXPECT_EQ(FindCommandWord(U"Stop the music."), U"Stop");
  EXPECT_EQ(FindCommandWord(U"Stop means halt."), U"");
  EXPECT_EQ(FindCommandWord(U"Stopping."), U"");
  EXPECT_EQ(FindCommandWord(U"shutdown now."), U"Shutdown");
  EXPECT_EQ(FindCommandWord(U"Show is another word."), U"");
}

TEST(TextOps, StripTrailingFullStops) {
  Text text = U"Yes...";
  StripTrailingFullStops(text);
  EXPECT_EQ(text, U"Yes");
}

// Val reads a number at the start after any spaces, ignores what follows it, and gives 0 when no
// number starts the text.
TEST(Numbers, ValueOfText) {
  EXPECT_DOUBLE_EQ(Val(U"  12.5kg"), 12.5);
  EXPECT_DOUBLE_EQ(Val(U"-3"), -3);
  EXPECT_DOUBLE_EQ(Val(U"1e3"), 1000);
  EXPECT_DOUBLE_EQ(Val(U"abc"), 0);
  EXPECT_DOUBLE_EQ(Val(U".5"), 0.5);
}

// Exponent form, with a capital E and a two-digit exponent, starts at 16 integer digits and below
// 0.0001.
TEST(Numbers, NumberText) {
  EXPECT_EQ(NumberText(14), U"14");
  EXPECT_EQ(NumberText(-2), U"-2");
  EXPECT_EQ(NumberText(2.5), U"2.5");
  EXPECT_EQ(NumberText(0.1 + 0.2), U"0.3");
  EXPECT_EQ(NumberText(1e15), U"1E+15");
  EXPECT_EQ(NumberText(123456789012345.0), U"123456789012345");
  EXPECT_EQ(NumberText(0.00001), U"1E-05");
  EXPECT_EQ(NumberText(0.0001), U"0.0001");
}

// PlainNumberText never uses an exponent but keeps 15 significant digits, so 123456789012345678
// becomes 123456789012346000; SignedNumberText puts a space where a minus sign would go.
TEST(Numbers, PlainAndSignedNumberText) {
  for (double value : {0.0, 5.0, -2.0, 0.1 + 0.2, 123.456, 1.0 / 3, 999999999999999.0, -0.0001}) {
    EXPECT_EQ(PlainNumberText(value), NumberText(value)) << value;
  }
  EXPECT_EQ(PlainNumberText(1.5e20), U"150000000000000000000");
  EXPECT_EQ(PlainNumberText(-2.5e-7), U"-0.00000025");
  EXPECT_EQ(PlainNumberText(123456789012345678.0), U"123456789012346000");
  EXPECT_EQ(SignedNumberText(5), U" 5");
  EXPECT_EQ(SignedNumberText(0), U" 0");
  EXPECT_EQ(SignedNumberText(-5), U"-5");
}

}  // namespace
}  // namespace zerelda
