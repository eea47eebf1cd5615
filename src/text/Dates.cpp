#include "text/Dates.h"

#include <cmath>
#include <utility>

#include "text/Arithmetic.h"
#include "text/DateFormat.h"
#include "text/DateReader.h"
#include "text/NumberWords.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

struct TensePattern {
  TextView pattern;
  int tense;
};

// Every match sets the tense, so the last one that matches wins.
constexpr TensePattern kTensePatterns[] = {
    {U"*[!a-z]is[!a-z]*", 0}, {U"is[!a-z]*", 0}, {U"isn't", 0},    {U"*do*", 0},     {U"*will*", 1},
    {U"*did*", -1},          {U"*was*", -1},    {U"*can*", 0},     {U"*would*", -1}, {U"*went*", -1},
    {U"*may*", 0},           {U"*might*", -1},  {U"*could*", -1},  {U"*should*", -1}, {U"*shall*", 0},
    {U"*were*", -1},         {U"*does*", 0},    {U"*are*", 0},
};

struct OffsetRange {
  DateUnit unit;
  double lowest;
  double highest;
};

constexpr OffsetRange kOffsetRanges[] = {
    {DateUnit::Year, -1500, 6000},
    {DateUnit::Month, -25000, 94000},
    {DateUnit::Day, -600000, 2800000},
    {DateUnit::Hour, -10000000, 60000000},
    {DateUnit::Minute, -900000000, 2000000000},
    {DateUnit::Second, -900000000, 2000000000},
};

// The statement forms that give an event its date.
enum class EventForm { ItIsOnThe, OnTheItIs, IsOnThe, StartsOnThe };

struct EventPattern {
  TextView pattern;
  EventForm form;
};

constexpr EventPattern kEventPatterns[] = {
    {U"It is * on the *", EventForm::ItIsOnThe},
    {U"on the * it is *", EventForm::OnTheItIs},
    {U"* is on the *", EventForm::IsOnThe},
    {U"* starts on the *", EventForm::StartsOnThe},
};

constexpr TextView kTimePatterns[] = {U"*#:#*", U"*#pm", U"*#am"};

// A month's name, long or short, as a whole word: "Mar" in "Mark" is no
// month.
bool HasMonthWord(TextView statement, int month) {
  const Text spaced = U" " + Text(statement) + U" ";
  return MatchesPattern(spaced, U"*[!a-z]" + MonthName(month) + U"[!a-z]*") ||
         MatchesPattern(spaced, U"*[!a-z]" + ShortMonthName(month) + U"[!a-z]*");
}

// True when the statement names a month and is not about the length of
// one ("There are 30 days in June.").
bool NamesMonth(TextView statement) {
  bool named = false;
  for (int month = 1; month <= 12; ++month) {
    const Text shortName = ShortMonthName(month);
    if (MatchesPattern(statement, U"* days in " + shortName + U"*") ||
        MatchesPattern(statement, U"* days of " + shortName + U"*")) {
      return false;
    }
    if (HasMonthWord(statement, month)) named = true;
  }
  return named;
}

// The number words join "twenty" to "third" but not to "first" or
// "second", which are no ordinal words for them; without this "the twenty
// first of May" would read as the numbers 20 and 1.
void JoinCompoundOrdinals(Text& text) {
  static constexpr std::pair<TextView, TextView> kCompounds[] = {
      {U"twenty first", U"21st"}, {U"twenty second", U"22nd"}, {U"thirty first", U"31st"}};
  for (const auto& [find, replacement] : kCompounds) ReplaceWord(find, replacement, text);
}

bool IsTime(TextView word) { return MatchesAny(word, kTimePatterns); }

// A month name or a number, the way the date steps collect them; empty
// for any other word.
Text DateWord(TextView word) {
  if (MonthOfName(word) != 0) return Text(word);
  const double value = Val(word);
  if (value != 0) return SignedNumberText(value);
  return {};
}

// The collected text, or "1 " and the collected text for a month and a
// year alone; nothing when neither reads as a date.
std::optional<Text> AsDateText(const Text& collected, DateTime today) {
  if (ReadsAsDate(collected, today)) return collected;
  Text first = U"1 " + collected;
  if (ReadsAsDate(first, today)) return first;
  return std::nullopt;
}

}  // namespace

Text OrdinalSuffix(TextView day) {
  static constexpr std::pair<TextView, TextView> kSpecial[] = {
      {U"1", U"1st"},   {U"2", U"2nd"},   {U"3", U"3rd"},   {U"21", U"21st"},
      {U"22", U"22nd"}, {U"23", U"23rd"}, {U"31", U"31st"},
  };
  for (const auto& [number, ordinal] : kSpecial) {
    if (day == number) return Text(ordinal);
  }
  return Text(day) + U"th";
}

int TenseOfText(TextView text) {
  int tense = 0;
  for (const auto& [pattern, value] : kTensePatterns) {
    if (MatchesPattern(text, pattern)) tense = value;
  }
  return tense;
}

Text DescribeOffsetDate(const DateOffsets& offsets, DateTime now, const VariableStore& variables) {
  const TextView texts[] = {offsets.years, offsets.months, offsets.days,
                            offsets.hours, offsets.minutes, offsets.seconds};
  double counts[6] = {};
  for (std::size_t k = 0; k < 6; ++k) {
    if (texts[k].empty()) continue;
    counts[k] = Val(EvaluateArithmetic(texts[k], variables));
    if (!(counts[k] >= kOffsetRanges[k].lowest && counts[k] <= kOffsetRanges[k].highest)) {
      return Text(kOffsetError);
    }
  }
  DateTime d = now;
  for (std::size_t k = 0; k < 6; ++k) {
    const auto moved = AddUnits(d, kOffsetRanges[k].unit, static_cast<std::int64_t>(std::trunc(counts[k])));
    if (!moved) return Text(kOffsetError);
    d = *moved;
  }
  return U"Time: " + FormatDate(d, U"h:mm:ss AMPM") + U"." + U" Day: " + FormatDate(d, U"dddd") + U"." +
         U" Month: " + FormatDate(d, U"mmmm") + U"." + U" Day of month: " + OrdinalSuffix(FormatDate(d, U"d")) +
         U"." + U" Year: " + FormatDate(d, U"yyyy") + U"." + U" Date: " + FormatDate(d, U"d/m/yyyy") + U".";
}

std::optional<DateTime> ParseDateExpression(TextView statement, DateTime today) {
  if (statement.empty()) return std::nullopt;
  if (!MatchesPattern(statement, U"*#/#*") && !NamesMonth(statement)) return std::nullopt;

  Text t(statement);
  JoinCompoundOrdinals(t);
  t = NumberWordsToDigits(t);
  static constexpr std::pair<TextView, TextView> kOrdinals[] = {
      {U"first", U"1"},  {U"twenty second", U"22"}, {U"thirty second", U"32"}, {U"second", U"2"},
      {U"1st", U"1"},    {U"2nd", U"2"},            {U"3rd", U"3"},
  };
  for (const auto& [find, replacement] : kOrdinals) ReplaceWord(find, replacement, t);
  ReplaceAll(U"th ", U" ", t);
  ReplaceAll(U".", U"-", t);
  ReplaceAll(U",", U" ", t);
  ReplaceWord(U" o'clock", U":00", t);

  Text collected;
  TokenReader tokens(t);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    const Text kept = IsTime(word) ? word : DateWord(word);
    if (!kept.empty()) collected += kept + U" ";
  }
  const auto dateText = AsDateText(collected, today);
  if (!dateText) return std::nullopt;
  return ReadDate(*dateText, today);
}

namespace {

// Every date form below holds a "/" or a month's name, long or short, as a
// word: either way a word that begins with the short name's letters. Most
// statements have neither, and this finds it out in one pass.
bool MayHoldDate(TextView statement) {
  if (statement.find(U'/') != TextView::npos) return true;
  const char32_t* const* names = Regional().monthNames;
  for (std::size_t k = 0; k + 3 <= statement.size(); ++k) {
    if (!IsLetter(statement[k]) || (k > 0 && IsLetter(statement[k - 1]))) continue;
    const TextView start = statement.substr(k, 3);
    for (int month = 0; month < 12; ++month) {
      if (EqualNoCase(start, TextView(names[month]).substr(0, 3))) return true;
    }
  }
  return false;
}

}  // namespace

bool HoldsDate(TextView statement) {
  if (!MayHoldDate(statement)) return false;
  if (MatchesPattern(statement, U"*#/*#/#*")) return true;
  for (int month = 1; month <= 12; ++month) {
    if (HasMonthWord(statement, month)) return true;
  }
  return false;
}

namespace {

NamedDate EventInForm(EventForm form, TextView statement) {
  switch (form) {
    case EventForm::ItIsOnThe:
      return {TextBetween(U"It is", U"on the", statement), TextBetween(U"on the", U"", statement)};
    case EventForm::OnTheItIs:
      return {TextBetween(U"it is", U"", statement), TextBetween(U"on the", U"it is", statement)};
    case EventForm::IsOnThe:
      return {TextBetween(U"", U"is on the", statement), TextBetween(U"on the", U"", statement)};
    case EventForm::StartsOnThe:
      return {TextBetween(U"", U"starts on the", statement), TextBetween(U"on the", U"", statement)};
  }
  return {};
}

}  // namespace

std::optional<NamedDate> EventOf(TextView statement) {
  for (const auto& [pattern, form] : kEventPatterns) {
    if (!MatchesPattern(statement, pattern)) continue;
    NamedDate event = EventInForm(form, statement);
    // The name is looked for in texts that close in their own way ("until
    // christmas?."), so it goes without the statement's full stop.
    while (!event.name.empty() && (event.name.back() == U'.' || event.name.back() == U'?' ||
                                   event.name.back() == U'!' || event.name.back() == U' ')) {
      event.name.pop_back();
    }
    return event;
  }
  return std::nullopt;
}

// Puts the date in place of the name; true when the name was there.
bool ReplaceName(TextView name, TextView date, Text& copy) {
  if (name.empty() || !MatchesPattern(copy, U"*" + Text(name) + U"*")) return false;
  ReplaceWord(name, date, copy);
  return true;
}

Text DatePhraseDigits(TextView phrase) {
  Text t(phrase);
  JoinCompoundOrdinals(t);
  return NumberWordsToDigits(t);
}

Text ReadDateWords(Text t, DateTime today, DatePhraseKind kind) {
  const bool duration = kind == DatePhraseKind::DurationQuestion;
  ReplaceWord(U"first", U"1", t);
  ReplaceWord(U"second", U"2", t);
  if (duration) {
    ReplaceAll(U"o'clock", U"am", t);
    ReplaceAll(U".", U"-", t);
  }

  const TextView weekdayLike = duration ? U"*day" : U"*[a-z]day";
  Text collected;
  TokenReader tokens(t);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    const bool unchanged = IsTime(word) || EqualNoCase(word, U"pm") || EqualNoCase(word, U"am") ||
                           MatchesPattern(word, weekdayLike);
    const Text kept = unchanged ? word : DateWord(word);
    if (!kept.empty()) collected += kept + U" ";
  }
  if (auto dateText = AsDateText(collected, today)) return std::move(*dateText);
  if (!duration || !Contains(collected, U"day")) return collected;

  // "friday" is the coming Friday.
  for (int i = 1; i <= 7; ++i) {
    const DateTime d = today.AddDays(i);
    const Text name = DayName(d.Weekday());
    if (!Contains(collected, name)) continue;
    ReplaceWord(name, GeneralDate(d), collected);
    break;
  }
  return collected;
}

}  // namespace zerelda
