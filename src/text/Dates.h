// The date routines the date and time handlers share: ordinal day numbers,
// the tense of a sentence, now plus an offset, the statements that date an
// event, and the date a statement or a question talks about. Event names
// are looked up in the memory by knowledge/NamedDates.
#pragma once

#include <optional>

#include "text/DateTime.h"
#include "text/Text.h"
#include "text/Variables.h"

namespace zerelda {

// "1" gives "1st", "22" gives "22nd"; "11" gives "11th".
Text OrdinalSuffix(TextView day);

// -1 past, 0 present, 1 future, from the verbs (and look-alikes) in the text.
int TenseOfText(TextView text);

// Offsets as the user gave them: empty, a number, or a sum such as "2+3".
struct DateOffsets {
  Text years;
  Text months;
  Text days;
  Text hours;
  Text minutes;
  Text seconds;
};

inline constexpr TextView kOffsetError = U"Error";

// Now plus the offsets, described field by field: "Time: 3:45:10 PM. Day:
// Friday. Month: March. Day of month: 21st. Year: 2003. Date: 21/3/2003."
// Callers take single fields out with TextBetween. "Error" when an offset is
// out of range or the date leaves the supported range.
Text DescribeOffsetDate(const DateOffsets& offsets, DateTime now, const VariableStore& variables);

// An event and the date a statement gives it: "Christmas day is on the
// 25th of December." gives "Christmas day" and "25th of December.".
struct NamedDate {
  Text name;
  Text date;
};
// Whether the statement holds a date at all (a d/m/y date or a month).
bool HoldsDate(TextView statement);
std::optional<NamedDate> EventOf(TextView statement);
// Puts the date in place of the name in `copy`; true when the name was there.
bool ReplaceName(TextView name, TextView date, Text& copy);

// The date a stored statement talks about ("My exam is on the 5th of June."
// gives 5 June of this year), or nothing.
std::optional<DateTime> ParseDateExpression(TextView statement, DateTime today);

// Which question a date phrase comes from: they keep slightly different
// words.
enum class DatePhraseKind { WeekdayQuestion, DurationQuestion };

// The two halves of reading the date phrase of a question, with the event
// names put in place between them (knowledge/NamedDates): the number words
// of the phrase as digits, then the date text the words come to, or a text
// that does not read as a date (callers test it with ReadsAsDate).
Text DatePhraseDigits(TextView phrase);
Text ReadDateWords(Text phrase, DateTime today, DatePhraseKind kind);

}  // namespace zerelda
