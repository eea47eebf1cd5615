/*
 * Reads free text as a date, a time or both against a fixed today, and checks each result through
 * its general date text. The cases cover day and month in either order, full and short month
 * names, several separators, two-digit years, weekdays beside a date, and times given alone or
 * with a date. A second table checks that impossible, incomplete or cluttered text gives no date.
 * Month and weekday name lookups are checked on their own.
 */
#include "text/DateReader.h"

#include <gtest/gtest.h>

#include "text/DateFormat.h"

namespace zerelda {
namespace {

// Cases that leave out the year take 2003 from here, so "25/12" expects 25/12/2003. A time given
// alone lands on 18 March.
const DateTime kToday = *DateTime::FromParts(2003, 3, 18);

TEST(DateReader, ReadsDatesInTheRegionalOrders) {
  struct Case {
    const char32_t* text;
    const char32_t* expected;  // the general date text
  };
  // A result at exactly midnight shows no time, so "12 am" and "12:00:00 AM 25/12/2003" expect
  // only the date.
  const Case cases[] = {
      {U" 25 December ", U"25/12/2003"},
      {U"1 May 2003", U"01/05/2003"},
      {U" 5 June ", U"05/06/2003"},
      {U"25 dec", U"25/12/2003"},
      {U"December 25", U"25/12/2003"},
      {U"December 25, 2004", U"25/12/2004"},
      {U"2004 December 25", U"25/12/2004"},
      {U"25-Dec-2004", U"25/12/2004"},
      {U"25/12", U"25/12/2003"},
      {U"25/12/2004", U"25/12/2004"},
      {U"25-12-2004", U"25/12/2004"},
      {U"25.12.2004", U"25/12/2004"},
      {U" 25  12  2004 ", U"25/12/2004"},
      {U"2004/12/25", U"25/12/2004"},
      {U"29/2/2004", U"29/02/2004"},
      {U"1/1/100", U"01/01/100"},
      {U"31/12/9999", U"31/12/9999"},
      // Two-digit years: below 50 in the 2000s, from 50 in the 1900s.
      {U"18/3/03", U"18/03/2003"},
      {U"25 Dec 49", U"25/12/2049"},
      {U"25 Dec 50", U"25/12/1950"},
      {U"1/1/0", U"01/01/2000"},
      // A weekday beside a date changes nothing.
      {U"Friday 21 March 2003", U"21/03/2003"},
      {U"Tuesday, March 18 2003", U"18/03/2003"},
      {U"fri 25 december", U"25/12/2003"},
      // Times, alone (today) or beside a date.
      {U"10:30", U"18/03/2003 10:30:00 AM"},
      {U"5pm", U"18/03/2003 5:00:00 PM"},
      {U"5 PM", U"18/03/2003 5:00:00 PM"},
      {U"3:45:10 PM", U"18/03/2003 3:45:10 PM"},
      {U"10:30am", U"18/03/2003 10:30:00 AM"},
      {U"12 am", U"18/03/2003"},
      {U"12:15 pm", U"18/03/2003 12:15:00 PM"},
      {U"23:59:59", U"18/03/2003 11:59:59 PM"},
      {U"25 December 5 pm", U"25/12/2003 5:00:00 PM"},
      // What the formats write reads back.
      {U"3:45:10 PM 18/03/2003", U"18/03/2003 3:45:10 PM"},
      {U"12:00:00 AM 25/12/2003", U"25/12/2003"},
      {U"18/03/2003 3:45:10 PM", U"18/03/2003 3:45:10 PM"},
      {U"21/3/2003", U"21/03/2003"},
  };
  for (const Case& c : cases) {
    const auto got = ReadDate(c.text, kToday);
    // ASSERT ends the loop before the dereference below can run on an empty result, and the input
    // text is streamed so a failure names its case.
    ASSERT_TRUE(got.has_value()) << ToUtf8(c.text);
    EXPECT_EQ(ToUtf8(GeneralDate(*got)), ToUtf8(c.expected)) << ToUtf8(c.text);
  }
}

TEST(DateReader, RejectsWhatIsNoDate) {
  const char32_t* cases[] = {
      U"",
      U"   ",
      U"31 February",
      U"29/2/2003",
      U"31/4/2003",
      U"13/13/2003",
      U"32/1",
      U"0/1/2003",
      U"May 2004",   // a month and a year only
      U"3/2004",
      U"2004",
      U"25",
      U"friday",
      U"friday 5pm",  // which Friday is for the caller to say
      U"25 Smarch",
      U"25 December?",
      U"25 December and",
      U"25 Dec Jan",
      U"1 2 3 4",
      U"25 December 10000",
      U"1/1/99999",
      U"1/1/099",  // three digits are the year itself
      U"pm",
      U"10:30 10:45",
      U"24:00",
      U"10:60",
      U"13pm",
      U"10:",
      U":30",
      U"2003 December",
      U"25 2003 December",
  };
  // Only the yes or no answer of ReadsAsDate is checked here, not what a partial read might
  // produce.
  for (const char32_t* text : cases) {
    EXPECT_FALSE(ReadsAsDate(text, kToday)) << ToUtf8(text);
  }
}

TEST(DateReader, NamesOfMonthsAndWeekdays) {
  // Full names and three-letter forms match in any case, while a longer partial form such as
  // "Decem" gives 0. Weekdays run from Sunday as 1 to Saturday as 7.
  EXPECT_EQ(MonthOfName(U"december"), 12);
  EXPECT_EQ(MonthOfName(U"Sep"), 9);
  EXPECT_EQ(MonthOfName(U"Decem"), 0);
  EXPECT_EQ(WeekdayOfName(U"SUNDAY"), 1);
  EXPECT_EQ(WeekdayOfName(U"sat"), 7);
  EXPECT_EQ(WeekdayOfName(U"day"), 0);
}

}  // namespace
}  // namespace zerelda
