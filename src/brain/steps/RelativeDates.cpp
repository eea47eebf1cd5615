// Times relative to now: "3 days ago", "in 2 weeks", "next Monday", "half
// an hour". Statements are rewritten with the actual date before they are
// stored, so that what is learned stays true later; questions about such
// times are answered from now plus the offset.
#include "brain/steps/RelativeDates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "text/Arithmetic.h"
#include "text/DateFormat.h"
#include "text/Dates.h"
#include "text/NumberWords.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The units an offset is read for, in this order; seconds only in the
// plural, so that "second" as in "the second time" is no offset.
constexpr TextView kOffsetUnits[] = {U"year", U"month", U"week", U"day", U"hour", U"minute", U"seconds"};
enum OffsetIndex { kYears, kMonths, kWeeks, kDays, kHours, kMinutes, kSeconds };

// What "What date ..." must be followed by, and where the offset part is.
enum class OffsetPart { BeforeFromNow, AfterBe, AfterBeIn, AfterItIn, AfterIn, WasItAgo, AfterLast, WereItAgo };

struct OffsetForm {
  TextView pattern;
  OffsetPart part;
};

constexpr OffsetForm kOffsetForms[] = {
    {U"* from now*", OffsetPart::BeforeFromNow}, {U"will it be next *", OffsetPart::AfterBe},
    {U"will it be in *", OffsetPart::AfterBeIn}, {U"will the * be in *", OffsetPart::AfterBeIn},
    {U"is it in *", OffsetPart::AfterItIn},      {U"in *", OffsetPart::AfterIn},
    {U"was it * ago*", OffsetPart::WasItAgo},    {U"was it last*", OffsetPart::AfterLast},
    {U"were it * ago*", OffsetPart::WereItAgo},
};

constexpr TextView kQuestionUnits[] = {U"year", U"month", U"week", U"day", U"hour", U"minute", U"second"};

constexpr TextView kAnsweredWords[] = {U"year", U"month", U"day", U"time", U"date"};

constexpr TextView kCalculationTooFar = U"Sorry, I can't calculate dates that far.";

constexpr TextView kTomorrowWords[] = {U"tomorrow morning", U"tomorrow afternoon", U"tomorrow evening",
                                       U"tomorrow night", U"tomorrow"};
constexpr TextView kYesterdayWords[] = {U"yesterday morning", U"yesterday afternoon", U"yesterday evening",
                                        U"yesterday night", U"yesterday"};

struct ReadOffsetsResult {
  DateOffsets offsets;
  // A count was given: a quantity starting with a digit, or tomorrow,
  // yesterday or a fortnight.
  bool found = false;
};

// The word that ends two characters before `at` (1-based), back to the
// previous space or comma.
Text WordBefore(TextView text, std::size_t at) {
  if (at <= 2) return {};
  const std::size_t end = at - 2;
  std::size_t start = end;
  while (start > 1 && text[start - 2] != U' ' && text[start - 2] != U',') --start;
  if (text[end - 1] == U' ' || text[end - 1] == U',') return {};
  return Mid(text, start, end - start + 1);
}

// Whether "a week" counts as one week. Statements leave it alone ("I will
// be back in a minute." is no appointment); a question means it.
enum class Articles { Ignored, CountAsOne };

// A count of days as number text; one far beyond any date is written out in
// full, since number text would put it as "1E+20", which reads as a sum.
Text DayCountText(double days) {
  if (std::abs(days) < 1e15) return SignedNumberText(days);
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", days);
  return FromUtf8(digits);
}

ReadOffsetsResult ReadOffsets(TextView phrase, const VariableStore& variables, Articles articles) {
  Text p(phrase);
  ReplaceWord(U"half hour", U"30 minutes", p);
  ReplaceWord(U"half an hour", U"30 minutes", p);
  if (articles == Articles::CountAsOne) {
    for (TextView unit : kOffsetUnits) {
      ReplaceWord(U"a " + Text(unit), U"1 " + Text(unit), p);
      ReplaceWord(U"an " + Text(unit), U"1 " + Text(unit), p);
    }
  }
  p = NumberWordsToDigits(p);
  ArithmeticWordsToSymbols(p);

  ReadOffsetsResult result;
  Text quantities[7];
  for (std::size_t k = 0; k < std::size(kOffsetUnits); ++k) {
    const Text unit(kOffsetUnits[k]);
    if (!MatchesPattern(p, U"* " + unit + U"*")) continue;
    Text q = WordBefore(p, InStr(p, unit));
    if (EqualNoCase(q, U"next")) q = U"1";
    if (EqualNoCase(q, U"last")) q = U"-1";
    if (!q.empty() && IsDigit(q.front())) result.found = true;
    quantities[k] = std::move(q);
  }
  if (Contains(p, U"tomorrow")) quantities[kDays] = U"1";
  if (Contains(p, U"yesterday")) quantities[kDays] = U"-1";
  if (MatchesPattern(p, U"*fort*night*")) quantities[kDays] = U"14";
  if (Contains(p, U"tomorrow") || Contains(p, U"yesterday") || MatchesPattern(p, U"*fort*night*")) {
    result.found = true;
  }
  if (MatchesPattern(p, U"* ago*")) {
    for (Text& q : quantities) q.insert(q.begin(), U'-');
  }
  // Days and weeks are worked out like every other count, so that "in 2+3
  // days" is five days as "in 2+3 hours" is five hours.
  const double days = Val(EvaluateArithmetic(TextView(quantities[kDays]), variables)) +
                      7 * Val(EvaluateArithmetic(TextView(quantities[kWeeks]), variables));
  result.offsets = {quantities[kYears],   quantities[kMonths],  DayCountText(days),
                    quantities[kHours],   quantities[kMinutes], quantities[kSeconds]};
  return result;
}

Text OffsetPartOf(TextView t) {
  for (const auto& [pattern, part] : kOffsetForms) {
    if (!MatchesPattern(t, pattern)) continue;
    switch (part) {
      case OffsetPart::BeforeFromNow: return TextBetween(U"", U"from now", t);
      case OffsetPart::AfterBe: return TextBetween(U"be", U"", t);
      case OffsetPart::AfterBeIn: return TextBetween(U"be in", U"", t);
      case OffsetPart::AfterItIn: return TextBetween(U"it in", U"", t);
      case OffsetPart::AfterIn: return TextBetween(U"in", U"", t);
      case OffsetPart::WasItAgo: return TextBetween(U"was it", U"ago", t);
      case OffsetPart::AfterLast: return TextBetween(U"last", U"", t);
      case OffsetPart::WereItAgo: return TextBetween(U"were it", U"ago", t);
    }
  }
  return {};
}

// "What date will it be in 3 days?": now plus the offset, described field
// by field. Only YesterdayTomorrowHandler asks it.
void WhatDateHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*What date *[?]*")) return;
  const Text t = TextBetween(U"what date", U"?", b.InMessage);
  const bool named = Contains(t, U"tomorrow") || Contains(t, U"yesterday") || MatchesPattern(t, U"*fort*night*");
  if (!named) {
    const Text part = OffsetPartOf(t);
    const bool hasUnit = std::any_of(std::begin(kQuestionUnits), std::end(kQuestionUnits),
                                     [&](TextView unit) { return Contains(part, unit); });
    if (part.empty() || !hasUnit) return;
  }
  const ReadOffsetsResult read = ReadOffsets(b.InMessage, b.shared.variables, Articles::CountAsOne);
  b.OutMessage = DescribeOffsetDate(read.offsets, b.shared.Now(), b.shared.variables) + U".";
}

// The form of the question and the word it asks about ("What year was it
// 20 years ago?" asks for the year). Some forms are turned round first so
// that WhatDateHandler sees "What <word> will it be ...".
bool QuestionWord(SmartArse& b, Text& word) {
  Text& m = b.InMessage;
  if (MatchesPattern(m, U"*What * will it be*") || MatchesPattern(m, U"*What * will the * be *")) {
    word = TextBetween(U"What", U"will", m);
  } else if (MatchesPattern(m, U"*What * was it *")) {
    word = TextBetween(U"What", U"was", m);
  } else if (MatchesPattern(m, U"*What * were it *")) {
    word = TextBetween(U"What", U"were", m);
  } else if (MatchesPattern(m, U"*What * is it *")) {
    word = TextBetween(U"What", U"is", m);
  } else if (MatchesPattern(m, U"*What will the * be *")) {
    word = TextBetween(U"the", U"be", m);
    ReplaceWord(U"will the " + word, word + U" will it", m);
  } else if (MatchesPattern(m, U"*What is the * in *")) {
    word = TextBetween(U"the", U"in", m);
    ReplaceWord(U"is the " + word, word + U" is it", m);
  } else if (MatchesPattern(m, U"*What is the * from now*")) {
    word = TextBetween(U"the ", U" ", m);
    ReplaceWord(U"is the " + word, word + U" is it", m);
  } else {
    return false;
  }
  return true;
}

bool IsAnsweredWord(TextView word) {
  return std::any_of(std::begin(kAnsweredWords), std::end(kAnsweredWords),
                     [&](TextView w) { return EqualNoCase(word, w); });
}

// The units of the list, without its empty end marker.
template <typename Visit>
bool AnyUnit(Visit visit) {
  return std::any_of(kDateNames.begin(), kDateNames.end(),
                     [&](TextView unit) { return !unit.empty() && visit(Text(unit)); });
}

// Rewrites the phrase of a statement with the date it comes to; the text
// put in its place, or empty when the phrase holds no usable offset.
Text ApplyPhrase(SmartArse& b, const Text& phrase) {
  if (phrase.empty() || MatchesPattern(phrase, U"* * * * *")) return {};
  const ReadOffsetsResult read = ReadOffsets(phrase, b.shared.variables, Articles::Ignored);
  if (!read.found) return {};
  const Text description = DescribeOffsetDate(read.offsets, b.shared.Now(), b.shared.variables);
  if (description == kOffsetError) return {};
  const Text time = TextBetween(U"time:", U".", description);
  const Text date = TextBetween(U"date:", U".", description);
  const bool clock = Contains(phrase, U"hour") || Contains(phrase, U"minute") || Contains(phrase, U"second");
  const Text replacement = (clock ? U"at " + time + U" " : Text()) + U"on the " + date;
  ReplaceWord(phrase, replacement, b.InMessage);
  EnsureFullStop(b.InMessage);
  return replacement;
}

void ReplaceDayWords(Text& message, const TextView (&words)[5], DateTime day) {
  for (TextView word : words) ReplaceWord(word, U"on the " + GeneralDate(day), message);
}

// "3 days ago": from the word before the first unit to the last "ago".
void RewriteAgo(SmartArse& b) {
  Text& m = b.InMessage;
  m = NumberWordsToDigits(m);
  const std::size_t ago = InStrRev(m, U" ago");
  if (ago == 0) return;
  const std::size_t end = ago + 3;
  std::size_t first = 0;
  AnyUnit([&](const Text& unit) {
    const std::size_t at = InStr(m, unit);
    if (at != 0 && (first == 0 || at < first)) first = at;
    return false;
  });
  if (first == 0) return;
  std::size_t start = first > 2 ? first - 2 : 1;
  while (start > 1 && m[start - 2] != U' ') --start;
  if (start > end) return;
  ApplyPhrase(b, Mid(m, start, end - start + 1));
}

// "next Monday" is the Monday 8 to 14 days ahead.
void RewriteNextWeekday(SmartArse& b, DateTime today) {
  for (int i = 1; i <= 7; ++i) {
    const DateTime d = today.AddDays(7 + i);
    const Text name = DayName(d.Weekday());
    if (!MatchesPattern(b.InMessage, U"* next " + name + U"[!a-z]*")) continue;
    ReplaceWord(U"next " + name, U"on " + GeneralDate(d), b.InMessage);
    return;
  }
}

// "on Monday" is the coming Monday, or the last one when the statement is
// in the past tense.
void RewriteOnWeekday(SmartArse& b, DateTime today) {
  const int step = TenseOfText(b.InMessage) == -1 ? -1 : 1;
  for (int i = 1; i <= 7; ++i) {
    const DateTime d = today.AddDays(step * i);
    const Text name = DayName(d.Weekday());
    if (!MatchesPattern(b.InMessage, U"* on " + name + U"[!a-z]*")) continue;
    ReplaceWord(name, GeneralDate(d), b.InMessage);
    return;
  }
}

// "in 2 weeks": from an "in " that starts a word to the first unit after it.
void RewriteIn(SmartArse& b) {
  const Text& m = b.InMessage;
  for (std::size_t p = InStr(m, U"in "); p != 0; p = InStr(m, U"in ", p + 1)) {
    if (p > 1 && IsLetter(m[p - 2])) continue;
    std::size_t found = 0;
    std::size_t unitLength = 0;
    AnyUnit([&](const Text& unit) {
      const std::size_t at = InStr(m, U" " + unit, p + 3);
      if (at != 0 && (found == 0 || at < found)) {
        found = at;
        unitLength = unit.size();
      }
      return false;
    });
    if (found == 0) continue;
    std::size_t end = found + unitLength;  // the last letter of the unit
    if (end < m.size() && (m[end] == U's' || m[end] == U'S')) ++end;
    ApplyPhrase(b, Mid(m, p, end - p + 1));
    return;
  }
}

bool UnitBefore(const SmartArse& b, TextView word) {
  return AnyUnit([&](const Text& unit) {
    return MatchesPattern(b.InMessage, U"* " + unit + U" " + Text(word) + U"*") ||
           MatchesPattern(b.InMessage, U"* " + unit + U"s " + Text(word) + U"*");
  });
}

// "Christmas is 9 days away.": from the "is" to the "away".
void RewriteAway(SmartArse& b) {
  const Text& m = b.InMessage;
  const std::size_t is = InStr(m, U" is ");
  if (is == 0) return;
  const std::size_t away = InStr(m, U" away", is + 1);
  if (away == 0) return;
  ApplyPhrase(b, Mid(m, is + 1, away + 4 - is));
}

// "5 days until christmas." becomes "on the ... it is christmas.", which
// ResolveNamedDates can use later.
void RewriteUntil(SmartArse& b) {
  const std::size_t until = InStr(b.InMessage, U" until ");
  if (until == 0) return;
  const Text replacement = ApplyPhrase(b, Left(b.InMessage, until + 5));
  if (!replacement.empty()) ReplaceWord(replacement, replacement + U" it is", b.InMessage);
}

}  // namespace

void YesterdayTomorrowHandler(SmartArse& b) {
  const Text saved = b.InMessage;
  Text word;
  if (MatchesPattern(b.InMessage, U"Yesterday[?]*")) {
    word = U"Day";
    b.InMessage = U"What day was it yesterday?";
  } else if (MatchesPattern(b.InMessage, U"*Tomorrow[?]*")) {
    word = U"Day";
    b.InMessage = U"What day will it be tomorrow?";
  } else if (!QuestionWord(b, word)) {
    b.InMessage = saved;
    return;
  }
  // Questions about next Monday belong to the weekday handlers.
  if (MatchesPattern(b.InMessage, U"* next *day*")) {
    b.InMessage = saved;
    return;
  }
  if (IsAnsweredWord(word)) {
    ReplaceFirst(word, U"date", b.InMessage);
    WhatDateHandler(b);
    if (Contains(b.OutMessage, kOffsetError)) {
      b.OutMessage = Text(kCalculationTooFar);
    } else if (!b.OutMessage.empty()) {
      b.OutMessage = TextBetween(word + U":", U".", b.OutMessage) + U".";
    }
  }
  if (b.OutMessage.empty()) b.InMessage = saved;
}

void RelativeTimeToDate(SmartArse& b) {
  Text& m = b.InMessage;
  if (Contains(m, U"?")) return;
  const DateTime today = b.shared.Now().DatePart();
  if (MatchesPattern(U" " + m, U"*[!a-z]in the morning*")) {
    ReplaceWord(U"in the morning", U"on the " + GeneralDate(today.AddDays(1)), m);
    return;
  }
  if (MatchesPattern(m, U"*tomorrow[!a-z]*")) {
    ReplaceDayWords(m, kTomorrowWords, today.AddDays(1));
    return;
  }
  if (MatchesPattern(m, U"*yesterday[!a-z]*")) {
    ReplaceDayWords(m, kYesterdayWords, today.AddDays(-1));
    return;
  }
  if (MatchesPattern(m, U"* ago[!a-z]*")) {
    const bool unitAgo = AnyUnit([&](const Text& unit) {
      return MatchesPattern(m, U"*" + unit + U" ago[!a-z]*") || MatchesPattern(m, U"*" + unit + U"s ago[!a-z]*");
    });
    if (unitAgo) RewriteAgo(b);
    return;
  }
  if (MatchesPattern(m, U"* next *day[!a-z]*")) {
    RewriteNextWeekday(b, today);
    return;
  }
  if (MatchesPattern(m, U"* on *day[!a-z]*")) {
    RewriteOnWeekday(b, today);
    return;
  }
  if (MatchesPattern(U" " + m, U"*[!a-z]in *")) {
    RewriteIn(b);
    return;
  }
  if (MatchesPattern(m, U"* is * away[!a-z]*") && UnitBefore(b, U"away")) {
    RewriteAway(b);
    return;
  }
  if (MatchesPattern(m, U"* until *") && UnitBefore(b, U"until")) RewriteUntil(b);
}

}  // namespace zerelda
