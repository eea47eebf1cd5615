#include "text/Arithmetic.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "text/NumberWords.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

struct FractionRow {
  TextView pattern;
  TextView find;
  TextView replacement;
};

// The first three have no trailing "*": they apply only when the digit ends
// the text.
constexpr std::array<FractionRow, 11> kHalvesAndQuarters = {{
    {U"*halves of #", U"halves of", U"2th of"},
    {U"*halves of an #", U"halves of an", U"2th of"},
    {U"*halves of a #", U"halves of a", U"2th of"},
    {U"*half of an #*", U"half of an", U"2th of"},
    {U"*half of #*", U"half of", U"2th of"},
    {U"*half an #*", U"half an", U"2th of"},
    {U"*half of a #*", U"half of a", U"2th of"},
    {U"*half a #*", U"half a", U"2th of"},
    {U"*quarter of #*", U"quarter of", U"4th of"},
    {U"*quarter of an #*", U"quarter of an", U"4th of"},
    {U"*quarter of a #*", U"quarter of a", U"4th of"},
}};

constexpr std::array<std::pair<TextView, TextView>, 4> kFractionMarkers = {{
    {U"*#rd of #*", U"rd of "},
    {U"*#th of #*", U"th of "},
    {U"*#rds of #*", U"rds of "},
    {U"*#ths of #*", U"ths of "},
}};

constexpr std::array<std::pair<TextView, TextView>, 7> kOperatorWords = {{
    {U" Plus ", U"+"},
    {U" Minus ", U"-"},
    {U" Multiplied by ", U"*"},
    {U" Times ", U"*"},
    {U" Divided by ", U"/"},
    {U" Add ", U"+"},
    {U" Take away ", U"-"},
}};

constexpr std::array<std::pair<TextView, TextView>, 4> kDivisionPhrases = {{
    {U"*[0-9)] into [0-9(]*", U"into"},
    {U"*[0-9)] in [0-9(]*", U"in"},
    {U"*[0-9)] are there in [0-9(]*", U"are there in"},
    {U"*[0-9)] are in [0-9(]*", U"are in"},
}};

constexpr std::array<std::pair<TextView, std::pair<char32_t, char32_t>>, 3> kBracketKinds = {{
    {U"*[[]*]*", {U'[', U']'}},
    {U"*{*}*", {U'{', U'}'}},
    {U"*<*>*", {U'<', U'>'}},
}};

// A bracket's value that is negative goes back into the expression with this
// mark in place of its minus sign. The left-to-right reading takes the mark
// as part of the number, not as an operator, so "2-(3-5)" is 2 - -2 = 4.
constexpr char32_t kNegativeMark = U'\uE000';

bool IsOperator(char32_t c) { return c == U'+' || c == U'-' || c == U'*' || c == U'/'; }

bool IsOperandCharacter(char32_t c) {
  return IsDigit(c) || c == U'.' || c == U'(' || c == U')' || IsOperator(c);
}

bool IsErrorText(TextView value) { return value.starts_with(U"Error:-"); }

// 0-based start of the operand that ends just before `end`.
std::size_t OperandStartBefore(const Text& text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsOperandCharacter(text[start - 1])) --start;
  return start;
}

// 0-based end (exclusive) of the operand that starts at `start`; a "." that
// ends the text is the sentence's full stop, not part of a number.
std::size_t OperandEndFrom(const Text& text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsOperandCharacter(text[end]) &&
         !(text[end] == U'.' && end + 1 == text.size())) {
    ++end;
  }
  return end;
}

// Rewrites "left <phrase> right" as " right/left", or with the percent
// phrase " (right/100)*left". `joint` is the phrase with its spaces; the
// first occurrence with an operand on both sides is rewritten.
bool RewriteBinaryPhrase(Text& text, TextView joint, TextView opening, TextView middle,
                         std::size_t skipAt = 0) {
  for (std::size_t at = InStr(text, joint); at != 0; at = InStr(text, joint, at + 1)) {
    if (at == skipAt) continue;
    const std::size_t leftEnd = at - 1;
    const std::size_t leftStart = OperandStartBefore(text, leftEnd);
    const std::size_t rightStart = leftEnd + joint.size();
    const std::size_t rightEnd = OperandEndFrom(text, rightStart);
    if (leftStart == leftEnd || rightStart == rightEnd) continue;
    Text before = text.substr(0, leftStart);
    if (!before.empty()) before.pop_back();
    const TextView whole(text);
    text = Concat({before, opening, whole.substr(rightStart, rightEnd - rightStart), middle,
                   whole.substr(leftStart, leftEnd - leftStart), whole.substr(rightEnd)});
    return true;
  }
  return false;
}

void OperatorWordsToSigns(Text& text) {
  for (const auto& [word, sign] : kOperatorWords) ReplaceAll(word, sign, text);
}

void AdjacentNumbersMultiply(Text& text) {
  if (!MatchesPattern(text, U"*[0-9] [0-9]*")) return;
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    if (text[k] == U' ' && IsDigit(text[k - 1]) && IsDigit(text[k + 1])) text[k] = U'*';
  }
}

// "How many 4s are there in 20": a number written as a plural is the number.
void PluralNumbersToNumbers(Text& text) {
  for (std::size_t k = text.size(); k-- > 1;) {
    const bool plural = (text[k] == U's' || text[k] == U'S') && IsDigit(text[k - 1]) &&
                        (k + 1 == text.size() || !IsLetter(text[k + 1]));
    if (plural) text.erase(k, 1);
  }
}

void DivisionPhrases(Text& text) {
  PluralNumbersToNumbers(text);
  ReplaceWord(U"within", U"in", text);
  ReplaceWord(U"an", U"", text);
  ReplaceWord(U"a", U"", text);
  for (const auto& [pattern, phrase] : kDivisionPhrases) {
    if (!MatchesPattern(text, pattern)) continue;
    RewriteBinaryPhrase(text, Concat({U" ", phrase, U" "}), U" ", U"/");
    return;
  }
}

void Percentages(Text& text) {
  ReplaceAll(U" percent of ", U"% of ", text);
  if (!MatchesPattern(text, U"*[0-9)]% of [0-9(]*")) return;
  RewriteBinaryPhrase(text, U"% of ", U" (", U"/100)*", 1);
}

// While a "[" has a "]" somewhere after it, the first "[" and the first "]"
// become round brackets; likewise for the other kinds. This is the same as
// testing "*[[]*]*" before every pass, in one sweep.
void OtherBracketsToRound(Text& text) {
  for (const auto& [pattern, pair] : kBracketKinds) {
    const auto [open, close] = pair;
    std::size_t lastClose = text.rfind(close);
    std::size_t firstOpen = text.find(open);
    std::size_t firstClose = text.find(close);
    while (firstOpen != Text::npos && lastClose != Text::npos && firstOpen < lastClose) {
      text[firstOpen] = U'(';
      text[firstClose] = U')';
      if (firstClose == lastClose) lastClose = firstClose == 0 ? Text::npos : text.rfind(close, firstClose - 1);
      firstOpen = text.find(open, firstOpen + 1);
      firstClose = text.find(close, firstClose + 1);
    }
  }
}

Text BareExpression(const Text& text) {
  Text expression;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    const bool kept = IsDigit(c) || c == U'(' || c == U')' || IsOperator(c) || (c == U'.' && k + 1 < text.size());
    if (kept) expression.push_back(c);
  }
  return expression;
}

// The value of a number read by the left-to-right evaluation, starting at
// `k` on a digit or "."; leaves `k` after it. Bracket values that were
// written with an exponent ("1.5E+20") are read back whole. A number too
// large for a double is infinite, one too small 0.
double ReadNumber(TextView expression, std::size_t& k) {
  std::string number;
  bool wholePart = false;  // a digit other than 0 before the point
  bool beforePoint = true;
  while (k < expression.size() && (IsDigit(expression[k]) || expression[k] == U'.')) {
    const char32_t c = expression[k++];
    if (c == U'.') beforePoint = false;
    if (beforePoint && c != U'0' && c != U'.') wholePart = true;
    number.push_back(static_cast<char>(c));
  }
  char exponentSign = 0;
  if (k + 2 < expression.size() && expression[k] == U'E' && (expression[k + 1] == U'+' || expression[k + 1] == U'-') &&
      IsDigit(expression[k + 2])) {
    exponentSign = static_cast<char>(expression[k + 1]);
    number.push_back('e');
    number.push_back(exponentSign);
    k += 2;
    while (k < expression.size() && IsDigit(expression[k])) number.push_back(static_cast<char>(expression[k++]));
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    const bool grows = exponentSign == 0 ? wholePart : exponentSign == '+';
    return grows ? HUGE_VAL : 0;
  }
  return error == std::errc() ? value : 0;
}

bool NeedsEvaluation(TextView expression) {
  for (char32_t c : expression) {
    if (IsOperator(c) || c == kNegativeMark) return true;
  }
  return false;
}

Text MarkNegative(Text value) {
  if (!value.empty() && value.front() == U'-') value.front() = kNegativeMark;
  return value;
}

Text UnmarkNegatives(Text text) {
  for (char32_t& c : text) {
    if (c == kNegativeMark) c = U'-';
  }
  return text;
}

// The place of the last "(" that no ")" closes, or npos.
std::size_t LastUnclosedBracket(TextView expression) {
  std::vector<std::size_t> opens;
  for (std::size_t k = 0; k < expression.size(); ++k) {
    if (expression[k] == U'(') opens.push_back(k);
    if (expression[k] == U')' && !opens.empty()) opens.pop_back();
  }
  return opens.empty() ? TextView::npos : opens.back();
}

// Replaces every bracket pair in `expression` by its value, innermost
// first, into `out`. Reading left to right, each ")" closes the latest open
// "(" and its content is replaced by its value; a ")" that nothing opened
// closes everything before it. Every pair's content is the same as when the
// innermost pair is taken from the right each time, so the values are too,
// and the work stays linear in deeply nested expressions. Returns the error
// text that ended the work, or empty.
Text ReduceBrackets(TextView expression, Text& out) {
  out.clear();
  out.reserve(expression.size());
  std::vector<std::size_t> opens;
  for (char32_t c : expression) {
    if (c == U'(') {
      opens.push_back(out.size());
      out.push_back(c);
      continue;
    }
    if (c != U')') {
      out.push_back(c);
      continue;
    }
    std::size_t open = 0;
    std::size_t contentStart = 0;
    if (!opens.empty()) {
      open = opens.back();
      opens.pop_back();
      contentStart = open + 1;
    }
    const Text value = EvaluateFlat(TextView(out).substr(contentStart));
    if (IsErrorText(value)) return value;
    out.resize(open);
    out += MarkNegative(value);
  }
  return {};
}

}  // namespace

Text EvaluateFlat(TextView expression) {
  if (!NeedsEvaluation(expression)) return Text(expression);
  char32_t pending = U'+';
  bool negative = false;
  bool afterSign = false;
  double total = 0;
  std::size_t k = 0;
  while (k < expression.size()) {
    const char32_t c = expression[k];
    if (IsDigit(c) || c == U'.') {
      double value = ReadNumber(expression, k);
      if (negative) value = -value;
      negative = false;
      afterSign = false;
      if (pending == U'/' && value == 0) return Text(kDivideByZero);
      if (pending == U'+') total += value;
      if (pending == U'-') total -= value;
      if (pending == U'*') total *= value;
      if (pending == U'/') total /= value;
      if (!std::isfinite(value) || !std::isfinite(total)) return Text(kOverflow);
      continue;
    }
    ++k;
    if (c == kNegativeMark) negative = true;
    if (!IsOperator(c)) continue;
    // Of several signs in a row the last counts, except that a minus right
    // before the number is the number's own sign: "5*-3" is 5 * -3.
    const bool numberFollows = k < expression.size() && (IsDigit(expression[k]) || expression[k] == U'.');
    if (c == U'-' && afterSign && numberFollows) {
      negative = true;
      continue;
    }
    pending = c;
    afterSign = true;
  }
  return NumberText(total);
}

Text EvaluateBrackets(TextView expression) {
  const Text wrapped = Concat({U"(", expression, U")"});
  Text out;
  // Working from the innermost pair outwards, an opening bracket without a
  // partner is met once the pairs after it are done; a division by zero
  // among those still counts.
  const std::size_t unclosed = LastUnclosedBracket(wrapped);
  if (unclosed != TextView::npos) {
    const Text error = ReduceBrackets(TextView(wrapped).substr(unclosed + 1), out);
    return error.empty() ? Text(kMissingBracket) : error;
  }
  const Text error = ReduceBrackets(wrapped, out);
  if (!error.empty()) return error;
  return UnmarkNegatives(std::move(out));
}

void RewriteFractions(Text& text) {
  if (!MatchesPattern(text, U"* of *") && !MatchesPattern(text, U"* an *")) return;
  text = NumberWordsToDigits(text);
  for (const FractionRow& row : kHalvesAndQuarters) {
    if (MatchesPattern(text, row.pattern)) ReplaceWord(row.find, row.replacement, text);
  }
  TextView marker;
  for (const auto& [pattern, candidate] : kFractionMarkers) {
    if (MatchesPattern(text, pattern)) {
      marker = candidate;
      break;
    }
  }
  if (marker.empty()) return;
  // Positions below are 1-based; `at` is where the marker starts.
  const auto at1 = [&](std::size_t position) -> char32_t {
    return position >= 1 && position <= text.size() ? text[position - 1] : 0;
  };
  const auto isNumberCharacter = [](char32_t c) { return IsDigit(c) || c == U'.'; };
  for (std::size_t at = InStr(text, marker); at != 0; at = InStr(text, marker, at + 1)) {
    const std::size_t operandStart = at + marker.size();
    if (!IsDigit(at1(at - 1)) || !IsDigit(at1(operandStart))) continue;
    std::size_t denominatorStart = at - 1;
    while (denominatorStart > 1 && isNumberCharacter(at1(denominatorStart - 1))) --denominatorStart;
    const Text denominator = Mid(text, denominatorStart, at - denominatorStart);
    Text numerator = U"1";
    Text prefix;
    if (denominatorStart > 1 && at1(denominatorStart - 1) == U' ') {
      std::size_t reached = denominatorStart - 1;
      while (reached >= 1 && at1(reached) == U' ') --reached;
      if (IsDigit(at1(reached))) {
        std::size_t numeratorStart = reached;
        while (numeratorStart > 1 && isNumberCharacter(at1(numeratorStart - 1))) --numeratorStart;
        numerator = Mid(text, numeratorStart, reached - numeratorStart + 1);
        prefix = Left(text, numeratorStart - 1);
      } else {
        prefix = Left(text, reached + 1);
      }
    } else if (denominatorStart > 1) {
      prefix = Left(text, denominatorStart - 1);
    }
    std::size_t operandEnd = operandStart;
    while (IsDigit(at1(operandEnd + 1))) ++operandEnd;
    const Text operand = Mid(text, operandStart, operandEnd - operandStart + 1);
    text = Concat({prefix, U"(", numerator, U"*(", operand, U"/", denominator, U"))", Mid(text, operandEnd + 1)});
    return;
  }
}

void ArithmeticWordsToSymbols(Text& text) {
  OperatorWordsToSigns(text);
  AdjacentNumbersMultiply(text);
  DivisionPhrases(text);
  Percentages(text);
}

Text EvaluateArithmetic(Text& text, const VariableStore& variables) {
  Text t = NumberWordsToDigits(text);
  SubstituteVariables(variables, t);
  if (!MatchesPattern(t, U"*[0-9]*")) return {};
  ReplaceAll(U" and a half", U".5", t);
  RewriteFractions(t);
  ArithmeticWordsToSymbols(t);
  OtherBracketsToRound(t);
  text = BareExpression(t);
  // An operator between two operands, each a number or a bracket; the
  // second may carry its own minus sign.
  if (MatchesPattern(text, U"*[0-9)][+-/*][0-9(]*") || MatchesPattern(text, U"*[0-9)][+-/*]-[0-9(]*")) {
    return EvaluateBrackets(text);
  }
  if (MatchesPattern(text, U"*#*")) return text;
  return {};
}

Text EvaluateArithmetic(TextView text, const VariableStore& variables) {
  Text copy(text);
  return EvaluateArithmetic(copy, variables);
}

}  // namespace zerelda
