// Questions about today and about weekdays near it: "What is the date?",
// "What day comes after Tuesday?", "What date will it be on Friday?".
#include "brain/steps/DateQuestions.h"

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "knowledge/NamedDates.h"
#include "text/DateFormat.h"
#include "text/DateReader.h"
#include "text/Dates.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Any one of these is enough for DateTodayHandler. Patterns ending in '.' need the message to be
// just that text with a full stop, while '[!a-z]' asks for a non-letter, so 'Say the date.'
// matches but 'Say the dates.' does not.
constexpr TextView kDateTodayPatterns[] = {
    U"*What is the date[?]*", U"Date[?]*",           U"*The date[?]*",
    U"*todays date[?]*",      U"*today's date[?]*",  U"*What todays date is[?]*",
    U"*What is the date today[?]*", U"Date.",        U"Say the date[!a-z]*",
};

// Tried by TimeNowHandler on a copy with RemovePlease applied. '*Time[?]*' fires on 'Time?'
// anywhere in a message, not only on a bare question.
constexpr TextView kTimeNowPatterns[] = {
    U"*What time is it[?]*", U"*Time[?]*",        U"*Time it is[?]*", U"*Time of day*[?]*",
    U"tell me the time.",    U"give me the time.", U"Time.",          U"Say the time[!a-z]*",
};

constexpr TextView kDayTodayPatterns[] = {
    U"*What day is it[?]*",     U"*What day it is[?]*", U"*What is the day today[?]*",
    U"*What day is it today[?]*", U"The Day[?]*",       U"The day today[?]*",
    U"Day[?]*",                 U"Day.",
};

constexpr TextView kMonthNowPatterns[] = {
    U"*What *month*in[?]*", U"* month is it[?]*", U"* month it is[?]*", U"*me the month.",
};
// Tried on the message with a space in front.
constexpr TextView kMonthNowSpacedPattern = U"*[!a-z]month is[?]*";
// The broadest month check: any 'month?' at all. MonthNowHandler joins its three checks with OR,
// so their order does not change the answer.
constexpr TextView kMonthNowLastPatterns[] = {U"*month[?]*", U"month."};

constexpr TextView kYearNowPatterns[] = {
    U"What year[?]*", U"*Year is it[?]*", U"*year are we in[?]*", U"year[?]*", U"*the year[?]*", U"Year.",
};

// These only decide that the question is asked; which weekday it names is found by
// NamedWeekdayThisWeek. The leading '* ' needs some text and a space before 'day', as in 'What day
// comes after Tuesday?'.
constexpr TextView kDayAfterPatterns[] = {
    U"* day comes after *day[?]*", U"* day comes next after *day[?]*", U"* day is after *day[?]*",
    U"* day follows *day[?]*",     U"* if *day * what day * it be tomorrow[?]*",
};

constexpr TextView kDayBeforePatterns[] = {
    U"* day comes before *day[?]*", U"* day is before *day[?]*", U"* day before *day[?]*",
    U"* if *day * what day * yesterday[?]*",
};

// "What date will it be on Friday?": the pattern, and the markers around the
// word that says what is asked.
struct QuestionForm {
  // Matched against the whole message by FirstMatch; the first form in its array that matches
  // wins.
  TextView pattern;
  // The asked word is the text TextBetween finds between wordStart and wordEnd, such as 'date'
  // between 'what' and 'will' in 'What date will it be on Friday?'.
  TextView wordStart;
  TextView wordEnd;
};

// Tried in this order. 'What is the month on Friday?' misses the first three and hits the last,
// where the word runs from 'is the' to ' on'; the space keeps the 'on' inside 'month' from cutting
// it short.
constexpr QuestionForm kOnWeekdayForms[] = {
    {U"*What * will it be on *day[?]*", U"what", U"will"},
    {U"*What * is it on *day[?]*", U"what", U"is it"},
    {U"*What will the * be on *day[?]*", U"will the", U"be on"},
    {U"*What is the * on *day[?]*", U"is the", U" on"},
};

// 'What day was it Tuesday?' takes the word between 'what' and 'was'.
constexpr QuestionForm kPastWeekdayForms[] = {
    {U"*What * was it *day[?]*", U"what", U"was"},
    {U"*What * were it *day[?]*", U"what", U"were"},
};

// NextWeekdayHandler takes the first name in this order that follows 'next '.
constexpr TextView kWeekdaysFromMonday[] = {U"Monday", U"Tuesday", U"Wednesday", U"Thursday",
                                             U"Friday", U"Saturday", U"Sunday"};

// A date phrase after a marker: "What day is it on the 25th of December?".
struct MarkerForm {
  TextView pattern;
  // The date phrase is taken from this marker up to the '?'.
  TextView marker;
};

// 'on the' comes first, so '...on the 25th of December?' yields the phrase without 'the'.
constexpr MarkerForm kMonthOfDateForms[] = {
    {U"*What month * on the*", U"on the"},
    {U"*What month * on *", U"on"},
};

constexpr MarkerForm kDayOfDateForms[] = {
    {U"*What day * on the*", U"on the"},
    {U"*What day * on *", U"on"},
};

// Only the date part, so the handlers step in whole days and never see the clock time.
DateTime Today(const SmartArse& b) { return b.shared.Now().DatePart(); }

// The word of the question when it is one that a weekday can answer.
bool IsDateWord(TextView word) {
  return EqualNoCase(word, U"month") || EqualNoCase(word, U"year") || EqualNoCase(word, U"date") ||
         EqualNoCase(word, U"day");
}

// 'day', 'month' and 'year' get the weekday name, the month name or the four-digit year; any other
// word, which after IsDateWord can only be 'date', gets the full weekday, month, day and year
// layout.
Text AnswerFor(TextView word, DateTime day) {
  if (EqualNoCase(word, U"day")) return FormatDate(day, U"dddd") + U".";
  if (EqualNoCase(word, U"month")) return FormatDate(day, U"mmmm") + U".";
  if (EqualNoCase(word, U"year")) return FormatDate(day, U"yyyy") + U".";
  return FormatDate(day, U"dddd, mmmm d yyyy") + U".";
}

// Returns a pointer into the static array, so it stays valid; null when no form matches.
template <typename Form, std::size_t N>
const Form* FirstMatch(TextView message, const Form (&forms)[N]) {
  for (const Form& form : forms) {
    if (MatchesPattern(message, form.pattern)) return &form;
  }
  return nullptr;
}

// Of the seven days from today, the first whose weekday name the message
// names, followed by anything but a letter.
std::optional<DateTime> NamedWeekdayThisWeek(const SmartArse& b) {
  // Steps 0 to 6 meet each weekday name exactly once, starting with today, so null means no name
  // is followed by a non-letter. If two names appear, the one coming soonest from today wins.
  const DateTime today = Today(b);
  for (int i = 0; i < 7; ++i) {
    const DateTime d = today.AddDays(i);
    if (MatchesPattern(b.InMessage, U"*" + DayName(d.Weekday()) + U"[!a-z]*")) return d;
  }
  return std::nullopt;
}

}  // namespace

void DateOnWeekdayHandler(SmartArse& b) {
  const auto* form = FirstMatch(b.InMessage, kOnWeekdayForms);
  if (!form) return;
  const Text word = TextBetween(form->wordStart, form->wordEnd, b.InMessage);
  if (!IsDateWord(word)) return;
  // The weekday must be the whole text from ' on' to '?': 'on Friday?' gives 'Friday', but 'on
  // Friday please?' gives no reply.
  const Text weekday = TextBetween(U" on", U"?", b.InMessage);
  const DateTime today = Today(b);
  // Today's own weekday means the same day next week.
  for (int i = 1; i <= 8; ++i) {
    // With today a Wednesday, 'Friday' is hit at i = 2 and 'Wednesday' only at i = 7. Steps 1 to 7
    // reach every name, so a valid name always gets an answer.
    const DateTime d = today.AddDays(i);
    if (!EqualNoCase(DayName(d.Weekday()), weekday)) continue;
    b.OutMessage = AnswerFor(word, d);
    return;
  }
}

// Looks back from yesterday, so the nearest past day with a named weekday wins, and today's name
// gives the same day last week. The name may sit anywhere, with no check on what follows it.
void PastWeekdayHandler(SmartArse& b) {
  const auto* form = FirstMatch(b.InMessage, kPastWeekdayForms);
  if (!form) return;
  const Text word = TextBetween(form->wordStart, form->wordEnd, b.InMessage);
  if (!IsDateWord(word)) return;
  const DateTime today = Today(b);
  for (int i = 1; i <= 8; ++i) {
    const DateTime d = today.AddDays(-i);
    if (!MatchesPattern(b.InMessage, U"*" + DayName(d.Weekday()) + U"*")) continue;
    b.OutMessage = AnswerFor(word, d);
    return;
  }
}

void NextWeekdayHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*What * will it be next *day[?]*")) return;
  const Text word = TextBetween(U"what", U"will", b.InMessage);
  if (!IsDateWord(word)) return;
  const TextView* target = nullptr;
  for (const TextView& name : kWeekdaysFromMonday) {
    if (MatchesPattern(b.InMessage, U"* next " + Text(name) + U"*")) {
      target = &name;
      break;
    }
  }
  if (!target) return;
  // For 'day' the answer is just the named weekday, with no counting of dates.
  if (EqualNoCase(word, U"day")) {
    b.OutMessage = Text(*target) + U".";
    return;
  }
  // "next Monday" is the Monday after the coming one.
  const DateTime today = Today(b);
  // seen counts matching days from today (k = 0) and the second one is answered. Today Monday,
  // 'next Monday' gives k = 7; today Wednesday, it gives k = 12. The '||' bumps seen only on a
  // matching day.
  int seen = 0;
  for (int k = 0; k <= 16; ++k) {
    const DateTime d = today.AddDays(k);
    if (!EqualNoCase(DayName(d.Weekday()), *target) || ++seen < 2) continue;
    b.OutMessage = AnswerFor(word, d);
    return;
  }
}

void DayAfterHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kDayAfterPatterns)) return;
  // 'What day comes after Sunday?' finds the coming Sunday, adds a day and answers 'Monday.'; with
  // no weekday name found there is no reply.
  if (const auto day = NamedWeekdayThisWeek(b)) b.OutMessage = DayName(day->AddDays(1).Weekday()) + U".";
}

void DayBeforeHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kDayBeforePatterns)) return;
  if (const auto day = NamedWeekdayThisWeek(b)) b.OutMessage = DayName(day->AddDays(-1).Weekday()) + U".";
}

void MonthOfDateHandler(SmartArse& b) {
  const auto* form = FirstMatch(b.InMessage, kMonthOfDateForms);
  if (!form) return;
  // The marker is looked for after "what month", whose own letters hold
  // an "on".
  const std::size_t question = InStr(b.InMessage, U"what month");
  // The +10 skips the ten characters of 'what month'. For '...on the 25th of December?' t becomes
  // the text after 'on the', up to the '?'.
  Text t = TextBetween(form->marker, U"?", Mid(b.InMessage, question + 10));
  if (Contains(t, U"christmas")) {
    b.OutMessage = U"It will be December.";
    return;
  }
  // A phrase holding 'day', such as a weekday name, is echoed back as it stands.
  if (Contains(t, U"day")) {
    b.OutMessage = t + U".";
    return;
  }
  // Ordinals and 'of' are stripped for ReadDate: '25th of December' becomes '25 December'. Dots
  // turn into dashes, so '3.4' reads as '3-4'. Only the first of each ordinal ending is replaced.
  ReplaceFirst(U"1st", U"1", t);
  ReplaceFirst(U"2nd", U"2", t);
  ReplaceFirst(U"3rd", U"3", t);
  ReplaceFirst(U"th ", U" ", t);
  ReplaceFirst(U" of", U"", t);
  ReplaceAll(U".", U"-", t);
  if (const auto date = ReadDate(t, Today(b))) b.OutMessage = FormatDate(*date, U"mmmm") + U".";
}

void DayOfDateHandler(SmartArse& b) {
  const auto* form = FirstMatch(b.InMessage, kDayOfDateForms);
  if (!form) return;
  const Text phrase = TextBetween(form->marker, U"?", b.InMessage);
  // ReadDatePhrase turns the phrase into text using memory, the conversation and today's date. If
  // ReadDate then parses that text, its weekday is the answer; otherwise the text itself is used,
  // but only when it holds 'day'. Anything else gets no reply.
  const Text result = ReadDatePhrase(b.shared.memory, b.shared.conversation, b.shared.Now().DatePart(), phrase, DatePhraseKind::WeekdayQuestion);
  const auto date = ReadDate(result, Today(b));
  const Text w = date ? DayName(date->Weekday()) : result;
  if (Contains(w, U"day")) b.OutMessage = w + U".";
}

void DateTodayHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kDateTodayPatterns)) return;
  const DateTime today = Today(b);
  // The day number goes through OrdinalSuffix, then ' of ' and the month name are added.
  b.OutMessage = U"The " + OrdinalSuffix(FormatDate(today, U"d")) + U" of " + FormatDate(today, U"mmmm") + U".";
}

void TimeNowHandler(SmartArse& b) {
  Text message = b.InMessage;
  // Works on a copy, so 'please' is ignored here while InMessage stays whole for other handlers.
  RemovePlease(message);
  if (!MatchesAny(message, kTimeNowPatterns)) return;
  b.OutMessage = U"The time is " + FormatDate(b.shared.Now(), U"H:mm am/pm") + U".";
}

void DayTodayHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kDayTodayPatterns)) return;
  b.OutMessage = U"It is " + FormatDate(Today(b), U"dddd") + U".";
}

void MonthNowHandler(SmartArse& b) {
  // The added space lets '[!a-z]' match at the very start, so 'Month is?' matches as well as 'The
  // month is?'.
  if (!MatchesAny(b.InMessage, kMonthNowPatterns) && !MatchesPattern(U" " + b.InMessage, kMonthNowSpacedPattern) &&
      !MatchesAny(b.InMessage, kMonthNowLastPatterns)) {
    return;
  }
  b.OutMessage = FormatDate(Today(b), U"mmmm") + U".";
}

void YearNowHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kYearNowPatterns)) return;
  b.OutMessage = U"The year is " + FormatDate(Today(b), U"yyyy") + U".";
}

}  // namespace zerelda
