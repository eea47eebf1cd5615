/*
 * Answers counting, adding, general arithmetic and number-conversion messages, each as a separate
 * chain step that claims the message by setting OutMessage. Each step first screens InMessage with
 * its trigger patterns; most then work on a copy that NumberWordsToDigits has rewritten, leaving
 * InMessage unchanged. CountToHandler, AddNumbersHandler and AnswerSum pass their final text to
 * EvaluateArithmetic with the shared variables, so stored names can take part in a sum.
 * ArithmeticQuestionHandler tries operator, quantity and part questions in that order, falling
 * through to the next group whenever AnswerSum leaves OutMessage empty.
 */
#include "brain/steps/ArithmeticQuestions.h"

#include <array>
#include <utility>

#include "brain/SmartArse.h"
#include "text/Arithmetic.h"
#include "text/NumberWords.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// CountToHandler
constexpr TextView kCountTrigger = U"Count*to *";
// Applied in order by ReplaceWord, so "up to" becomes "to" and polite openers and filler words
// drop out before the text is held against kCountForm; an empty replacement deletes the word.
constexpr std::array<std::pair<TextView, TextView>, 10> kCountTidying = {{
    {U"Can you", U""},
    {U"Will you", U""},
    {U"Please", U""},
    {U"upto", U"to"},
    {U"up to", U"to"},
    {U"a", U""},
    {U"an", U"a"},
    {U"the", U""},
    {U"way", U""},
    {U"all", U""},
}};
constexpr TextView kCountForm = U"count to #*";
constexpr TextView kTooFar = U"I can't be bothered counting that far.";
// Only limits above this get kTooFar; a limit of exactly 50 is still counted in full.
constexpr double kCountLimit = 50;

// AddNumbersHandler
constexpr std::array<TextView, 2> kAddTriggers = {U"Add*", U"#* #*"};
// Two digits anywhere in the converted text are required, so a lone number such as "Add 7" is
// never summed.
constexpr TextView kTwoDigits = U"*#*#*";
constexpr std::array<TextView, 7> kAddFillerWords = {U"and", U"add",   U"numbers", U"together",
                                                     U"these", U"all", U"to"};

// ArithmeticQuestionHandler
constexpr std::array<TextView, 6> kNotArithmetic = {U"Who *",  U"Where *",    U"Why *",
                                                    U"When *", U"*#/#/#*", U"*#/##/#*"};
constexpr std::array<TextView, 2> kQuestionOrSum = {U"#*#.", U"*[?]*"};
constexpr TextView kAddedTo = U"what is *# added to #*";
constexpr std::array<TextView, 8> kOperatorQuestions = {
    U"* add *",          U"* plus *",          U"* minus *",   U"* take away *",
    U"* multiplied by*", U"*[!a-z]Times[!a-z]*", U"*Divided by*", U"*[-/+*]*"};
constexpr std::array<TextView, 2> kHowManyQuestions = {U"* How many * within *", U"* How many * in *"};
constexpr std::array<TextView, 7> kAmountQuestions = {
    U"What * the amount * in *", U"Tell me *the number * in *", U"What is the amount * in *",
    U"What is the number * in *", U"*What is the sum of*",      U"*Tell *the sum of*",
    U"calculate *"};
// Two numbers side by side, or "# into #", also count as a quantity question; these are tested on
// the converted text rather than on InMessage.
constexpr std::array<TextView, 2> kNumbersInRow = {U"*# #*", U"*# into #*"};
constexpr TextView kPartOf = U"* of *";
// Only tried together with kPartOf, so a percentage, half, quarter or ordinal fraction must come
// with an "of".
constexpr std::array<TextView, 6> kPartQuestions = {U"*# percent of *", U"*#% of *",  U"*half of *",
                                                    U"*quarter of *",   U"*#rd of *", U"*#th of *"};
constexpr TextView kDivideByZeroReply = U"Thou shalt not divide by zero!";

// ConvertNumberHandler
constexpr TextView kConvertTrigger = U"*Convert*#*";
constexpr TextView kConvertReplyStart = U"It is: ";

// The comparison ignores case, so "Add" at the start of a message is skipped just like "add".
bool IsFillerWord(TextView word) {
  for (TextView filler : kAddFillerWords) {
    if (EqualNoCase(word, filler)) return true;
  }
  return false;
}

// The answer step of ArithmeticQuestionHandler; leaves OutMessage empty when
// the text holds no number, so that the next group may be tried.
void AnswerSum(SmartArse& b, Text& t) {
  // Both rewrites reduce the phrase to a plain "in", so "within a" and "in a" questions reach
  // EvaluateArithmetic in the same form.
  if (MatchesPattern(t, U"* within a *")) ReplaceWord(U"within a", U"in", t);
  if (MatchesPattern(t, U"* in a *")) ReplaceWord(U"in a", U"in", t);
  const Text result = EvaluateArithmetic(t, b.shared.variables);
  if (result.empty()) {
    b.OutMessage.clear();
    return;
  }
  // EvaluateArithmetic reports division by zero inside its result text; that case gets a fixed
  // reply with no full stop appended.
  if (Contains(result, U"Divide by zero")) {
    b.OutMessage = kDivideByZeroReply;
    return;
  }
  b.OutMessage = result + U".";
}

// Besides testing, this rewrites "added to" as "add" in t, and that change stays in t for the
// later groups. The operator list is checked against InMessage, before number words become digits.
bool IsOperatorQuestion(SmartArse& b, Text& t) {
  if (MatchesPattern(t, kAddedTo)) {
    ReplaceWord(U"added to", U"add", t);
    return true;
  }
  return MatchesAny(b.InMessage, kOperatorQuestions);
}

bool IsQuantityQuestion(const SmartArse& b, const Text& t) {
  // The leading space lets a message that starts with "How many" match the "* How many *"
  // patterns.
  return MatchesAny(U" " + b.InMessage, kHowManyQuestions) || MatchesAny(b.InMessage, kAmountQuestions) ||
         MatchesAny(t, kNumbersInRow);
}

bool IsPartQuestion(const Text& t) { return MatchesPattern(t, kPartOf) && MatchesAny(t, kPartQuestions); }

}  // namespace

void CountToHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, kCountTrigger)) return;
  Text t = NumberWordsToDigits(b.InMessage);
  for (const auto& [find, replacement] : kCountTidying) ReplaceWord(find, replacement, t);
  if (!MatchesPattern(t, kCountForm)) return;
  // The text after "to" is evaluated first, so an expression or a stored variable can give the
  // limit; Val then turns that result into a number.
  const double n = Val(EvaluateArithmetic(TextBetween(U"to", U"", t), b.shared.variables));
  if (n > kCountLimit) {
    b.OutMessage = kTooFar;
    return;
  }
  // Zero and negative limits are not counted: the value is echoed once with a full stop after it.
  if (n < 1) {
    b.OutMessage = SignedNumberText(n) + U".";
    return;
  }
  Text counted;
  // A fractional limit stops at its whole part: for n = 2.5 the loop runs for i = 1 and i = 2
  // only, each number followed by a full stop.
  for (int i = 1; i <= n; ++i) counted += SignedNumberText(i) + U".";
  b.OutMessage = counted;
}

void AddNumbersHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kAddTriggers)) return;
  Text t = NumberWordsToDigits(b.InMessage);
  if (!MatchesPattern(t, kTwoDigits)) return;
  Text expression;
  TokenReader tokens(t);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    if (IsFillerWord(word)) continue;
    // A word whose Val is 0 ends the step with no reply, and this drops a literal 0 as well.
    // Otherwise the numbers are joined with "+", so "Add 3 and 4" becomes "3+4".
    if (Val(word) == 0) return;
    if (!expression.empty()) expression += U"+";
    expression += word;
  }
  // The result is used as it stands, with no full stop added, unlike AnswerSum.
  b.OutMessage = EvaluateArithmetic(expression, b.shared.variables);
}

void ArithmeticQuestionHandler(SmartArse& b) {
  // Questions starting with Who, Where, Why or When, and slash-separated dates, are refused before
  // any conversion.
  if (MatchesAny(b.InMessage, kNotArithmetic)) return;
  Text t = NumberWordsToDigits(b.InMessage);
  // Only text with a question mark, or a digit-led sum ending in a full stop such as "3+4.", goes
  // on.
  if (!MatchesAny(t, kQuestionOrSum)) return;
  if (IsOperatorQuestion(b, t)) {
    AnswerSum(b, t);
    if (!b.OutMessage.empty()) return;
  }
  if (IsQuantityQuestion(b, t)) {
    AnswerSum(b, t);
    if (!b.OutMessage.empty()) return;
  }
  // The part group comes last; if AnswerSum finds nothing, OutMessage stays empty and the message
  // passes to the next step.
  if (IsPartQuestion(t)) AnswerSum(b, t);
}

void ConvertNumberHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, kConvertTrigger)) return;
  Text t = TextBetween(U"Convert", U"", b.InMessage);
  // Only one trailing full stop is removed before the digits are turned into words.
  if (!t.empty() && t.back() == U'.') t.pop_back();
  b.OutMessage = Text(kConvertReplyStart) + DigitsToNumberWords(t) + U".";
}

}  // namespace zerelda
