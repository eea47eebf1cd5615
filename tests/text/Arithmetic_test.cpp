/*
 * Tests the evaluator that turns spoken or typed sums into a number. Word forms such as "times",
 * "a third of" or "how many 3 in 12" are rewritten into symbols, brackets of every shape are
 * worked out innermost first, and what remains is computed strictly left to right with no
 * precedence. Errors come back as the constants kDivideByZero, kMissingBracket and kOverflow. The
 * single stages are tested on their own, as are named variables in a store that reuses its oldest
 * slot. The last two tests feed deep nesting, long operator runs and random text, and require an
 * answer with no U+E000 mark in it.
 */
#include "text/Arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/Normalise.h"

namespace zerelda {
namespace {

struct SumCase {
  const char32_t* input;
  const char32_t* result;
};

// The store defaults to empty, so cases without variables need none.
Text Evaluate(TextView text, const VariableStore& variables = {}) { return EvaluateArithmetic(text, variables); }

// "2+3*4" gives 20, since it is (2+3)*4, left to right. Numbers side by side multiply, so "1 2 3"
// gives 6. A minus right after an operator is a sign, so "5--3" is 5-(-3) = 8. A stray ")" is
// ignored: "2+3)*4" gives 20.
TEST(EvaluateArithmetic, WordsAndSymbols) {
  const SumCase cases[] = {
      {U"2+3*4", U"20"},
      {U"2+(3*4)", U"14"},
      {U"(2+3)*4", U"20"},
      {U"what is seven and a half times two", U"15"},
      {U"a third of nine", U"3"},
      {U"two thirds of nine", U"6"},
      {U"half of 10", U"5"},
      {U"a quarter of 20", U"5"},
      {U"20 percent of 50", U"10"},
      {U"what is 20% of 50", U"10"},
      {U"how many 3 are there in 12", U"4"},
      {U"3 into 12", U"4"},
      {U"how many 4 are in 2 plus 10", U"3"},
      {U"[2+3]*2", U"10"},
      {U"{2+3}*2", U"10"},
      {U"<2+3>*2", U"10"},
      {U"2 3", U"6"},
      {U"1 2 3", U"6"},
      {U"3-5", U"-2"},
      {U"5+-3", U"2"},
      {U"5*-3", U"-15"},  // a minus right before a number is its sign
      {U"12/-4", U"-3"},
      {U"5--3", U"8"},
      {U"(2)+(3)", U"5"},
      {U"(2)*3", U"6"},
      {U"how many 4s are there in 20", U"5"},
      {U"how many 3s in 12", U"4"},
      {U"2.5", U"2.5"},
      {U"five", U"5"},
      {U"twenty five plus one hundred and six", U"131"},
      {U"7 take away 10", U"-3"},
      {U"1/3", U"0.333333333333333"},
      {U"2+3)*4", U"20"},
  };
  for (const SumCase& c : cases) EXPECT_EQ(ToUtf8(Evaluate(c.input)), ToUtf8(c.result)) << ToUtf8(c.input);
}

// A zero divisor inside brackets, or one whose quotient is later multiplied by 0, still gives the
// error.
TEST(EvaluateArithmetic, DivisionByZeroAnywhere) {
  for (TextView text : {U"10 divided by 0", U"1/0", U"2+(5/(3-3))", U"(1/0)*0", U"0 into 5"}) {
    EXPECT_EQ(Evaluate(text), kDivideByZero) << ToUtf8(text);
  }
}

// The argument is left holding the symbol form of the sum. Text with no sum gives an empty result
// and stays as it was. "What is 7 times 6?." becomes "7*6".
TEST(EvaluateArithmetic, LeavesTheBareExpressionInItsArgument) {
  VariableStore none;
  Text text = U"5 plus 3";
  EXPECT_EQ(EvaluateArithmetic(text, none), U"8");
  EXPECT_EQ(text, U"5+3");
  text = U"hello";
  EXPECT_EQ(EvaluateArithmetic(text, none), U"");
  EXPECT_EQ(text, U"hello");
  text = U"What is 7 times 6?.";
  EXPECT_EQ(EvaluateArithmetic(text, none), U"42");
  EXPECT_EQ(text, U"7*6");
}

// A negative value from a bracket counts as a negative number wherever it
// stands.
TEST(EvaluateArithmetic, NegativeBracketValues) {
  // In "2-(3-5)" the bracket becomes -2 after a "-", and reading it as a signed number gives
  // 2-(-2) = 4.
  const SumCase cases[] = {
      {U"2-(3-5)", U"4"},
      {U"2*(0-3)", U"-6"},
      {U"10/(1-3)", U"-5"},
      {U"(3-5)*2", U"-4"},
      {U"((3-5))", U"-2"},
      {U"(3-5)-(1-4)", U"1"},
      {U"2+(0-2)", U"0"},
  };
  for (const SumCase& c : cases) EXPECT_EQ(ToUtf8(Evaluate(c.input)), ToUtf8(c.result)) << ToUtf8(c.input);
}

TEST(EvaluateArithmetic, OpeningBracketWithoutPartner) {
  EXPECT_EQ(Evaluate(U"2*(5+3"), kMissingBracket);
  EXPECT_EQ(Evaluate(U"what is (2+2"), kMissingBracket);
  // The pairs after the lonely bracket are worked out before it is noticed.
  EXPECT_EQ(Evaluate(U"(1/0"), kDivideByZero);
  EXPECT_EQ(Evaluate(U"(2+(1/0)"), kDivideByZero);
  // Here the division by zero is in a complete pair before the lonely bracket, and the missing
  // bracket is what gets reported.
  EXPECT_EQ(Evaluate(U"(1/0)+((2"), kMissingBracket);
}

TEST(EvaluateArithmetic, NumbersBeyondPlainDecimals) {
  // Results too large for plain digits come back in exponent form: 99999999999 squared is
  // 9.9999999998E+21.
  EXPECT_EQ(Evaluate(U"99999999999 times 99999999999"), U"9.9999999998E+21");
  // A bracket value written with an exponent is read back whole.
  EXPECT_EQ(Evaluate(U"(99999999999*99999999999)/99999999999"), U"99999999999");
  EXPECT_EQ(Evaluate(U"(1/4000000)*2"), U"5E-07");
  // 10^400 is already beyond a double's range of about 1.8E+308. The product 9 * 99999999999^40,
  // about 9E+440, overflows part way through.
  const Text huge = U"1" + Text(400, U'0');
  EXPECT_EQ(Evaluate(huge + U"+1"), kOverflow);
  EXPECT_EQ(Evaluate(U"2*" + huge), kOverflow);
  Text product = U"9";
  for (int k = 0; k < 40; ++k) product += U"*99999999999";
  EXPECT_EQ(Evaluate(product), kOverflow);
}

// A lone number comes back exactly as written, leading zeros included, as "007" shows.
TEST(EvaluateFlat, StrictlyLeftToRight) {
  EXPECT_EQ(EvaluateFlat(U"2+3*4"), U"20");
  EXPECT_EQ(EvaluateFlat(U"12"), U"12");
  EXPECT_EQ(EvaluateFlat(U"007"), U"007");
  EXPECT_EQ(EvaluateFlat(U"8/2/2"), U"2");
  EXPECT_EQ(EvaluateFlat(U"5*-3"), U"-15");
  EXPECT_EQ(EvaluateFlat(U"5-*3"), U"15") << "of several signs the last counts";
  EXPECT_EQ(EvaluateFlat(U"-3"), U"-3");
  EXPECT_EQ(EvaluateFlat(U"4/0"), kDivideByZero);
}

// Adjacent pairs are replaced by their values with nothing in between, so "(2)(3)" becomes "23".
// In "1)+(2", both unmatched brackets are dropped.
TEST(EvaluateBrackets, InnermostFirst) {
  EXPECT_EQ(EvaluateBrackets(U"2*(3+(4-1))"), U"12");
  EXPECT_EQ(EvaluateBrackets(U"(2)(3)"), U"23");
  EXPECT_EQ(EvaluateBrackets(U"1)+(2"), U"1+2");
  EXPECT_EQ(EvaluateBrackets(U"((((5))))"), U"5");
}

// "A percent of B" becomes "(B/100)*A" and "how many A in B" becomes "B/A". A plural "s" after A
// and an "a" before B are dropped.
TEST(ArithmeticWordsToSymbols, RewritesPhrases) {
  const SumCase cases[] = {
      {U"5 Plus 3 minus 1", U"5+3-1"},
      {U"2 times 3 divided by 4", U"2*3/4"},
      {U"how many 3 are there in 12", U"how many 12/3"},
      {U"how many 3s within a 12", U"how many 12/3"},
      {U"what is 20% of 50", U"what is (50/100)*20"},
      {U"20 percent of 50.", U" (50/100)*20."},
      {U"1 2 3", U"1*2*3"},
  };
  for (const SumCase& c : cases) {
    Text text = c.input;
    ArithmeticWordsToSymbols(text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.result)) << ToUtf8(c.input);
  }
}

// Only some fractions are rewritten at this stage. "half of 10" becomes "(1*(10/2))" and "two
// thirds of nine" becomes "(2*(9/3))". "three quarters of 8" only has its count turned into a
// digit, and "a fifth" is left alone.
TEST(RewriteFractions, FractionsBecomeSums) {
  const SumCase cases[] = {
      {U"a third of nine", U"a (1*(9/3))"},
      {U"two thirds of nine", U"(2*(9/3))"},
      {U"half of 10", U"(1*(10/2))"},
      {U"what is half of 10", U"what is (1*(10/2))"},
      {U"three quarters of 8", U"3 quarters of 8"},
      {U"a fifth", U"a fifth"},
  };
  for (const SumCase& c : cases) {
    Text text = c.input;
    RewriteFractions(text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.result)) << ToUtf8(c.input);
  }
}

// Setting x twice reuses its slot, so NextVariableSlot stays at 1. Values are trimmed of spaces,
// and a plural form of a name is also replaced: "apples" by apple's value, "boxes" by box's.
TEST(Variables, SetAndSubstitute) {
  VariableStore store;
  SetVariable(store, U"x", U"5");
  EXPECT_EQ(Evaluate(U"x times 2", store), U"10");
  SetVariable(store, U"x", U"7");
  EXPECT_EQ(store.NextVariableSlot, 1u);
  EXPECT_EQ(Evaluate(U"x times 2", store), U"14");
  SetVariable(store, U"apple", U" 3 ");
  Text text = U"apples plus 2";
  SubstituteVariables(store, text);
  EXPECT_EQ(text, U"3 plus 2");
  text = U"two boxes";
  SetVariable(store, U"box", U"4");
  SubstituteVariables(store, text);
  EXPECT_EQ(text, U"two 4");
}

TEST(Variables, FiftyFirstNameTakesTheOldestSlot) {
  VariableStore store;
  // k gives two letters per name, "vaa", "vba" and onward, so all fifty names differ. The
  // fifty-first name overwrites slot 0, which held "vaa", the oldest, and the next slot becomes 1.
  for (int k = 0; k < 50; ++k) SetVariable(store, U"v" + Text(1, U'a' + k % 26) + Text(1, U'a' + k / 26), U"1");
  EXPECT_EQ(store.VariableNames[0], U"vaa");
  SetVariable(store, U"newest", U"9");
  EXPECT_EQ(store.VariableNames[0], U"newest");
  EXPECT_EQ(store.VariableValues[0], 9);
  EXPECT_EQ(store.NextVariableSlot, 1u);
}

TEST(Variables, LargeValuesGoBackAsPlainDigits) {
  VariableStore store;
  SetVariable(store, U"big", U"1000000000000000000");
  SetVariable(store, U"tiny", U"0.0000001");
  // 1E18 / 1000 gives 1E+15, and 1E-7 * 10 gives 1E-06.
  EXPECT_EQ(Evaluate(U"big divided by 1000", store), U"1E+15");
  EXPECT_EQ(Evaluate(U"tiny times 10", store), U"1E-06");
}

// Bad input of every kind ends with an answer, quickly, and never leaks the
// evaluator's own marks.
TEST(EvaluateArithmetic, SurvivesHostileInput) {
  // Ten thousand nested pairs around 1+1 give 2. The same openers without closers are a missing
  // bracket, and ten thousand stray closers are ignored.
  const Text nested = Text(10000, U'(') + U"1+1" + Text(10000, U')');
  EXPECT_EQ(Evaluate(nested), U"2");
  EXPECT_EQ(Evaluate(Text(10000, U'(') + U"1+1"), kMissingBracket);
  EXPECT_EQ(Evaluate(U"1+1" + Text(10000, U')')), U"2");
  // An even run of 10000 minus signs leaves 5+3, so the whole gives 9.
  EXPECT_EQ(Evaluate(U"5" + Text(10000, U'-') + U"3+1"), U"9");
  Text operators = U"1";
  for (int k = 0; k < 10000; ++k) operators += U"+1";
  EXPECT_EQ(Evaluate(operators), U"10001");
  Text words;
  // 2000 repeats of word operators and unclosed bracket openers. Only a non-empty answer is
  // required.
  for (int k = 0; k < 2000; ++k) words += U"2 in [3 of {4% of <a third of 5 into ";
  EXPECT_FALSE(Evaluate(words).empty());
}

TEST(EvaluateArithmetic, RandomInputNeverBreaksIt) {
  // Digits, every bracket, the operators, and the letters of the word forms.
  constexpr TextView kAlphabet = U"0123456789()[]{}<>+-*/.% ofinthalfquarterrdsandpercentxE";
  std::uint64_t state = 88172645463325252ull;
  // A shift-and-xor generator from a fixed seed, so every run sees the same 3000 strings.
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  VariableStore store;
  SetVariable(store, U"x", U"-2");
  for (int round = 0; round < 3000; ++round) {
    Text text;
    // Lengths 0 to 59.
    const std::size_t length = next() % 60;
    for (std::size_t k = 0; k < length; ++k) text.push_back(kAlphabet[next() % kAlphabet.size()]);
    const Text result = EvaluateArithmetic(text, store);
    // The result must never contain the private-use character U+E000.
    EXPECT_EQ(result.find(U'\uE000'), Text::npos) << ToUtf8(text);
    // The text that EvaluateArithmetic left behind then goes through NormaliseInput as well.
    NormaliseInput(text);
  }
}

}  // namespace
}  // namespace zerelda
