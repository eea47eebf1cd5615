/*
 * Tests date helpers used on chat statements: ordinal suffixes for day numbers, the tense read
 * from a sentence, a description of now shifted by six offsets, extracting a date from a
 * statement, and a quick check for whether a statement holds a date. A fixed now and its midnight
 * serve as the reference for every result. Offsets are text worked out as sums and cut to whole
 * numbers. Each offset has its own inclusive range, and breaking a range, or the year limit, turns
 * the whole description into the text "Error".
 */
#include "text/Dates.h"

#include <gtest/gtest.h>

#include "text/DateFormat.h"
#include "text/DateReader.h"
#include "text/TextOps.h"

namespace zerelda {
namespace {

const DateTime kNow = *DateTime::FromParts(2003, 3, 18, 15, 45, 10);  // a Tuesday
// Midnight of now serves as today for ParseDateExpression, which takes the year from it when a
// statement gives none.
const DateTime kToday = kNow.DatePart();

TEST(Dates, OrdinalSuffix) {
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"1", U"1st"},   {U"2", U"2nd"},   {U"3", U"3rd"},   {U"4", U"4th"},   {U"11", U"11th"}, {U"12", U"12th"},
      {U"13", U"13th"}, {U"21", U"21st"}, {U"22", U"22nd"}, {U"23", U"23rd"}, {U"30", U"30th"}, {U"31", U"31st"},
  };
  // 11, 12 and 13 take "th" despite their last digit.
  for (const auto& [day, expected] : cases) EXPECT_EQ(OrdinalSuffix(day), expected);
}

TEST(Dates, TenseOfTextLetsTheLastMatchingPatternWin) {
  // Each sentence is matched against the tense patterns in a fixed order, and the tense of the
  // last pattern that matches is kept: -1 past, 0 present, 1 future.
  const std::pair<const char32_t*, int> cases[] = {
      {U"I went there on Monday.", -1},
      {U"I will go on Monday.", 1},
      {U"I will go in May.", 0},  // "*may*" comes after "*will*"
      {U"It was raining.", -1},
      {U"The shop is open.", 0},
      {U"Hello.", 0},
      {U"They were here and they are here.", 0},  // "*are*" is tested last
  };
  for (const auto& [text, tense] : cases) EXPECT_EQ(TenseOfText(text), tense) << ToUtf8(text);
}

TEST(Dates, DescribeOffsetDateDescribesNowPlusTheOffsets) {
  const VariableStore variables;
  // The six offsets are years, months, days, hours, minutes and seconds, and an empty one counts
  // as zero. Three days take Tuesday the 18th to Friday the 21st, and the closing date is written
  // without leading zeros.
  EXPECT_EQ(DescribeOffsetDate({U"", U"", U"3", U"", U"", U""}, kNow, variables),
            U"Time: 3:45:10 PM. Day: Friday. Month: March. Day of month: 21st. Year: 2003. Date: 21/3/2003.");
  EXPECT_EQ(DescribeOffsetDate({}, kNow, variables),
            U"Time: 3:45:10 PM. Day: Tuesday. Month: March. Day of month: 18th. Year: 2003. Date: 18/3/2003.");
  // Offsets are added in order, years first: 31 January 2004 plus one month.
  const DateTime endOfJanuary = *DateTime::FromParts(2003, 1, 31, 9, 5, 0);
  // The time fields then act on 9:05:00: plus 2 hours and minus 5 minutes gives 11:00, and 30
  // seconds gives 11:00:30.
  EXPECT_EQ(DescribeOffsetDate({U"1", U"1", U"", U"2", U"-5", U"30"}, endOfJanuary, variables),
            U"Time: 11:00:30 AM. Day: Sunday. Month: February. Day of month: 29th. Year: 2004. Date: 29/2/2004.");
  // Sums are worked out and fractions cut off.
  EXPECT_EQ(TextBetween(U"date:", U".", DescribeOffsetDate({U"", U"", U"2+3", U"", U"", U""}, kNow, variables)),
            U"23/3/2003");
  EXPECT_EQ(TextBetween(U"date:", U".", DescribeOffsetDate({U"", U"", U"1.9", U"", U"", U""}, kNow, variables)),
            U"19/3/2003");
  // -1.9 becomes -1, not -2, so fractions are cut toward zero.
  EXPECT_EQ(TextBetween(U"date:", U".", DescribeOffsetDate({U"", U"", U"-1.9", U"", U"", U""}, kNow, variables)),
            U"17/3/2003");
}

TEST(Dates, DescribeOffsetDateRefusesOffsetsOutOfRange) {
  const VariableStore variables;
  // Each row but the last steps one past a single field's limit, on the high or low side, with
  // years, months, days, hours, minutes and seconds in turn.
  const DateOffsets outOfRange[] = {
      {U"7000", U"", U"", U"", U"", U""},      {U"-1501", U"", U"", U"", U"", U""},
      {U"", U"94001", U"", U"", U"", U""},     {U"", U"", U"2800001", U"", U"", U""},
      {U"", U"", U"", U"-10000001", U"", U""}, {U"", U"", U"", U"", U"2000000001", U""},
      {U"", U"", U"", U"", U"", U"-900000001"},
      // Each within its range, but together beyond the year 9999.
      {U"6000", U"94000", U"", U"", U"", U""},
  };
  for (const DateOffsets& offsets : outOfRange) EXPECT_EQ(DescribeOffsetDate(offsets, kNow, variables), U"Error");
  // The ends of the ranges are included.
  EXPECT_NE(DescribeOffsetDate({U"6000", U"", U"", U"", U"", U""}, kNow, variables), U"Error");
  EXPECT_NE(DescribeOffsetDate({U"-1500", U"", U"", U"", U"", U""}, kNow, variables), U"Error");
  EXPECT_NE(DescribeOffsetDate({U"", U"", U"", U"", U"2000000000", U""}, kNow, variables), U"Error");
}

TEST(Dates, ParseDateExpressionFindsTheDateOfAStatement) {
  struct Case {
    const char32_t* statement;
    const char32_t* expected;  // general date text, or empty for nothing
  };
  // A month and year with no day give the first of that month, a count of days next to a month
  // gives nothing, and "3 o'clock" is read as 3 AM.
  const Case cases[] = {
      {U"My exam is on the 5th of June.", U"05/06/2003"},
      {U"The party is in May 2004.", U"01/05/2004"},
      {U"There are 30 days in June.", U""},
      {U"There are 31 days of Dec.", U""},
      {U"The meeting is on 25/12/2004 at 10:30.", U"25/12/2004 10:30:00 AM"},
      {U"on the 23/12/2003 it is christmas.", U"23/12/2003"},
      {U"Christmas day is on the 25th of December.", U"25/12/2003"},
      {U"The match starts on the first of April at 3 o'clock.", U"01/04/2003 3:00:00 AM"},
      {U"The match starts on the second of April at 5pm.", U"02/04/2003 5:00:00 PM"},
      {U"The concert is on the twenty first of May.", U"21/05/2003"},
      {U"The concert is on the twenty second of May.", U"22/05/2003"},
      {U"The concert is on the twenty third of May.", U"23/05/2003"},
      {U"Her birthday is on March the 3rd.", U"03/03/2003"},
      {U"I like cheese.", U""},
      // A month counts only as a whole word.
      {U"Mark lives at number 10.", U""},
      {U"Octavia is 10.", U""},
      {U"Her birthday is on 3 Mar.", U"03/03/2003"},
      {U"The sale ends 5-Dec.", U"05/12/2003"},
      {U"I decided nothing.", U""},
      {U"The exam is on the 31st of February.", U""},
      {U"", U""},
  };
  for (const Case& c : cases) {
    const auto got = ParseDateExpression(c.statement, kToday);
    EXPECT_EQ(got ? ToUtf8(GeneralDate(*got)) : "", ToUtf8(c.expected)) << ToUtf8(c.statement);
  }
}

// A date is a month's name or its first three letters as a word, or
// digits and slashes; a word that only begins like a month is none.
TEST(Dates, HoldsDateOnlyWithAMonthWordOrSlashes) {
  // A single fraction such as 1/2 is not taken as a date, while a full day, month and year with
  // slashes is.
  const struct {
    TextView statement;
    bool holds;
  } cases[] = {
      {U"Christmas is on the 25th of December.", true},
      {U"It is on the 1st of may", true},
      {U"DEC 5 is the day.", true},
      {U"Jan.", true},
      {U"Maybe it is in mayhem.", false},
      {U"I remember the market in Spain.", false},
      {U"Octopus day is soon.", false},
      {U"The sale is 12/05/2020.", true},
      {U"A 1/2 pint.", false},
      // Only a to z are letters: after an accented one a word begins.
      {U"\u00C9jan is a name.", true},
      {U"So is xMay.", false},
      {U"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsDate(c.statement), c.holds) << ToUtf8(c.statement);
}

}  // namespace
}  // namespace zerelda
