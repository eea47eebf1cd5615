// Arithmetic written in words or symbols: "seven and a half times two",
// "a third of nine", "20 percent of 50", "how many 3 are there in 12".
// Evaluation is innermost bracket first and, inside a bracket, strictly left
// to right: there is no operator precedence ("2+3*4" is 20).
#pragma once

#include "text/Text.h"
#include "text/Variables.h"

namespace zerelda {

// Results that are not numbers. Callers look for "Divide by zero" (or, more
// generally, for a letter) in a result.
inline constexpr TextView kDivideByZero = U"Error:- Divide by zero";
// An opening bracket that nothing closes, as in "2*(5+3".
inline constexpr TextView kMissingBracket = U"Error:- Missing closing bracket";
// A value beyond the range of a double, as in a number of 400 digits.
inline constexpr TextView kOverflow = U"Error:- Overflow";

// Evaluates the free text. The result is a number text ("14", "-2", "2.5"),
// one of the error texts above, the bare expression when it has digits but
// no operator ("5"), or empty when the text holds no digit. When the text
// holds a digit, it is replaced by the bare expression that was evaluated
// ("5 plus 3" leaves "5+3").
Text EvaluateArithmetic(Text& text, const VariableStore& variables);
// The same on a copy, for callers that only want the result.
Text EvaluateArithmetic(TextView text, const VariableStore& variables);

// "2 3rds of 9" becomes "(2*(9/3))", "half of 10" becomes "(1*(10/2))".
void RewriteFractions(Text& text);
// Operator words, adjacent numbers, "how many 3 are there in 12" and
// "20% of 50" become symbols.
void ArithmeticWordsToSymbols(Text& text);

// The evaluator proper, on a bare expression of digits, ".", brackets and
// the signs + - * /. A ")" that nothing opened closes everything before it;
// a "(" that nothing closes gives kMissingBracket. A negative value that
// comes out of a bracket is a negative number wherever it stands, so
// "2-(3-5)" is 4 and "2*(0-3)" is -6.
Text EvaluateBrackets(TextView expression);
// One bracket's content, left to right; of several signs in a row the last
// one counts ("5*-3" is 2). An expression without a sign comes back as it
// is ("007"). A number written with an exponent, as a large or small
// bracket value is, is read whole.
Text EvaluateFlat(TextView expression);

}  // namespace zerelda
