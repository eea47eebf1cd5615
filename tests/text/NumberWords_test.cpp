/*
 * Tests turning number words into digits while leaving other words alone, ordinal words into digit
 * forms, and digits back into words. It also tests taking the first word or number off the front
 * of a text, either by popping from a string or through a reader that leaves its source untouched.
 * The expected outputs record how results are shaped, such as a leading space where hundreds are
 * joined and sums that are not made across thousands.
 */
#include "text/NumberWords.h"

#include <gtest/gtest.h>

namespace zerelda {
namespace {

struct WordsCase {
  const char32_t* input;
  const char32_t* expected;
};

TEST(NumberWordsToDigits, TurnsNumberWordsIntoDigits) {
  const WordsCase cases[] = {
      {U"twenty five", U"25"},
      {U"Twenty Five", U"25"},
      {U"twenty", U"20"},
      {U"twenty 55", U"20 55"},
      {U"ninety nine red balloons", U"99 red balloons"},
      {U"one hundred and twenty five", U" 125"},
      {U"a hundred and six", U" 106"},
      {U"a thousand", U"1000"},
      {U"two thousand", U"2000"},
      {U"one thousand five hundred", U"1000 500"},
      {U"one hundred and one hundred", U" 200"},
      {U"200 and you", U"200 and you"},
      {U"the third of may", U"the 3rd of may"},
      {U"two thirds of nine", U"2 3rds of 9"},
      {U"how many fives", U"how many 5"},
      {U"hundreds of people", U"hundred of people"},
      {U"someone is alone", U"someone is alone"},
      {U"", U""},
  };
  for (const WordsCase& c : cases) {
    EXPECT_EQ(ToUtf8(NumberWordsToDigits(c.input)), ToUtf8(c.expected)) << ToUtf8(c.input);
  }
}

TEST(NumberWordsToDigits, LeavesItsArgumentAlone) {
  // The result is returned as a new text, and the argument keeps its words.
  const Text text = U"seven";
  EXPECT_EQ(NumberWordsToDigits(text), U"7");
  EXPECT_EQ(text, U"seven");
}

// Joining "100 and 5" must keep a bracket or a letter that stands just
// before the number, and the number's value with it.
TEST(NumberWordsToDigits, HundredsJoinedAfterABracket) {
  EXPECT_EQ(NumberWordsToDigits(U"(one hundred and five)*2"), U"( 105)*2");
  EXPECT_EQ(NumberWordsToDigits(U"x100 and 5"), U"x 105");
  // The minus stays with the 100 and the 5 is added to it: -100 + 5 gives -95.
  EXPECT_EQ(NumberWordsToDigits(U"-100 and 5"), U"-95");
}

TEST(OrdinalWordsToDigits, OnlyTheListedWords) {
  // Only listed ordinals change, so "first", "second" and "eleventh" pass through, while plurals
  // keep their s after the suffix, as in "5ths".
  const WordsCase cases[] = {
      {U"the third", U"the 3rd"},
      {U"two fifths", U"two 5ths"},
      {U"the twentieth and the hundredth", U"the 20th and the 100th"},
      {U"the first and the second", U"the first and the second"},
      {U"the eleventh", U"the eleventh"},
  };
  for (const WordsCase& c : cases) {
    Text text = c.input;
    OrdinalWordsToDigits(text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.expected)) << ToUtf8(c.input);
  }
}

TEST(DigitsToNumberWords, SpellsEveryNumber) {
  // Digits after a point are read as one number, so "3.05" loses its zero. "0" gives a capitalised
  // "Zero", and a ten-digit number is left as digits.
  const WordsCase cases[] = {
      {U"105", U"one hundred and five"},
      {U"21", U"twenty one"},
      {U"1500", U"one thousand and five hundred"},
      {U"1000000", U"one million"},
      {U"0", U"Zero"},
      {U"007", U"seven"},
      {U"123", U"one hundred and twenty three"},
      {U"123456789",
       U"one hundred and twenty three million four hundred and fifty six thousand and seven hundred and eighty nine"},
      {U"3.05", U"three point five"},
      {U"-5", U"-five"},
      {U"2 cats and 13 dogs", U"two cats and thirteen dogs"},
      {U"1234567890", U"1234567890"},
      {U"no digits here", U"no digits here"},
  };
  for (const WordsCase& c : cases) {
    EXPECT_EQ(ToUtf8(DigitsToNumberWords(c.input)), ToUtf8(c.expected)) << ToUtf8(c.input);
  }
}

TEST(PopFirstToken, TakesWordsAndNumbersOffTheFront) {
  // Leading spaces are skipped, and the rest starts at the character after the token. A point
  // between digits stays inside the token.
  Text text = U"  12.5, apples";
  EXPECT_EQ(PopFirstToken(text), U"12.5");
  EXPECT_EQ(text, U", apples");
  EXPECT_EQ(PopFirstToken(text), U"apples");
  EXPECT_EQ(text, U"");
  EXPECT_EQ(PopFirstToken(text), U"");

  // The reader yields the same tokens without changing its text, and an empty token marks the end.
  TokenReader reader(U"  12.5, apples");
  EXPECT_EQ(reader.Next(), U"12.5");
  EXPECT_EQ(reader.Next(), U"apples");
  EXPECT_EQ(reader.Next(), U"");
}

TEST(PopFirstToken, EdgesOfATokenAndOfTheText) {
  struct Case {
    const char32_t* text;
    const char32_t* token;
    const char32_t* rest;
  };
  const Case cases[] = {
      {U"10:30 am", U"10:30", U"am"},
      {U"a(b c", U"ab", U"c"},
      {U"end.", U"end", U"."},
      {U"3.", U"3", U"."},
      {U"x.5", U"x", U".5"},
      {U"...", U"", U""},
      {U"", U"", U""},
  };
  for (const Case& c : cases) {
    Text text = c.text;
    EXPECT_EQ(ToUtf8(PopFirstToken(text)), ToUtf8(c.token)) << ToUtf8(c.text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.rest)) << ToUtf8(c.text);
    EXPECT_EQ(ToUtf8(TokenReader(c.text).Next()), ToUtf8(c.token)) << ToUtf8(c.text);
  }
}

}  // namespace
}  // namespace zerelda
