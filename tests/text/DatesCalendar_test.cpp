/*
 * Tests calendar arithmetic: adding a count of units to a date, counting units between two dates,
 * and showing times through the general date and a custom format. Adding months or years keeps the
 * day of the month unless the target month is shorter, and then the day moves to that month's last
 * day. Results outside the years 100 to 9999, or counts that would overflow, give no value.
 * Counting goes by unit boundaries crossed, not by whole units elapsed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "text/DateFormat.h"
#include "text/DateTime.h"

namespace zerelda {
namespace {

// The time parts default to midnight, and the dereference relies on each call here passing a valid
// date.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST(DatesCalendar, AddingKeepsTheDayOrMovesItBackToTheMonthEnd) {
  struct Case {
    DateTime from;
    DateUnit unit;
    std::int64_t count;
    DateTime expected;
  };
  // The time of day is carried through a month step. For example, 31 January 2003 at 9:30 plus one
  // month reaches February, which has 28 days, so the result is 28 February at 9:30.
  const Case cases[] = {
      {At(2003, 1, 31, 9, 30), DateUnit::Month, 1, At(2003, 2, 28, 9, 30)},
      {At(2004, 1, 31), DateUnit::Month, 1, At(2004, 2, 29)},
      {At(2004, 2, 29), DateUnit::Year, 1, At(2005, 2, 28)},
      {At(2003, 3, 31), DateUnit::Month, -1, At(2003, 2, 28)},
      {At(2003, 12, 15), DateUnit::Month, 1, At(2004, 1, 15)},
      {At(2003, 1, 15), DateUnit::Month, -13, At(2001, 12, 15)},
      {At(2003, 12, 31, 23, 59, 59), DateUnit::Second, 1, At(2004, 1, 1)},
      {At(2003, 3, 18), DateUnit::Week, 2, At(2003, 4, 1)},
      {At(2003, 3, 1), DateUnit::Day, -1, At(2003, 2, 28)},
      {At(2003, 3, 18, 15, 45, 10), DateUnit::Minute, 30, At(2003, 3, 18, 16, 15, 10)},
      {At(2003, 3, 18, 23), DateUnit::Hour, 2, At(2003, 3, 19, 1)},
  };
  for (const Case& c : cases) {
    const auto got = AddUnits(c.from, c.unit, c.count);
    ASSERT_TRUE(got.has_value()) << ToUtf8(GeneralDate(c.from));
    EXPECT_EQ(ToUtf8(GeneralDate(*got)), ToUtf8(GeneralDate(c.expected)));
  }
}

TEST(DatesCalendar, AddingBeyondTheSupportedYearsGivesNothing) {
  EXPECT_FALSE(AddUnits(At(9999, 12, 31), DateUnit::Day, 1).has_value());
  EXPECT_FALSE(AddUnits(At(100, 1, 1), DateUnit::Second, -1).has_value());
  // From 2003, adding 7996 years reaches 9999 and adding 7997 reaches 10000, one past the last
  // supported year.
  EXPECT_FALSE(AddUnits(At(2003, 3, 18), DateUnit::Year, 7997).has_value());
  EXPECT_TRUE(AddUnits(At(2003, 3, 18), DateUnit::Year, 7996).has_value());
  // Extreme counts must give no value instead of wrapping around.
  EXPECT_FALSE(AddUnits(At(2003, 3, 18), DateUnit::Second, INT64_MAX).has_value());
  EXPECT_FALSE(AddUnits(At(2003, 3, 18), DateUnit::Month, INT64_MIN).has_value());
}

TEST(DatesCalendar, CountingCrossesUnitBoundaries) {
  struct Case {
    DateUnit unit;
    DateTime from;
    DateTime to;
    std::int64_t expected;
  };
  // The result is the number of boundaries crossed: midnights for days, Sundays for weeks, and
  // month and year starts. So 31 March to 1 April is one month, and the result is negative when to
  // comes before from.
  const Case cases[] = {
      // Midnights: from the afternoon to the next morning is one day.
      {DateUnit::Day, At(2003, 3, 18, 15, 45, 10), At(2003, 12, 25), 282},
      {DateUnit::Day, At(2003, 3, 18, 23, 59, 59), At(2003, 3, 19), 1},
      {DateUnit::Day, At(2003, 3, 18), At(2003, 3, 18, 23, 59), 0},
      {DateUnit::Day, At(2004, 1, 1), At(2003, 12, 31, 12), -1},
      {DateUnit::Day, At(2004, 2, 28), At(2004, 3, 1), 2},
      // Sundays passed: 23 March to 21 December.
      {DateUnit::Week, At(2003, 3, 18, 15, 45, 10), At(2003, 12, 25), 40},
      {DateUnit::Week, At(2003, 3, 22), At(2003, 3, 23), 1},  // Saturday to Sunday
      {DateUnit::Week, At(2003, 3, 23), At(2003, 3, 29), 0},  // Sunday to Saturday
      {DateUnit::Week, At(2003, 3, 23), At(2003, 3, 16), -1},
      {DateUnit::Month, At(2003, 3, 31), At(2003, 4, 1), 1},
      {DateUnit::Month, At(2003, 3, 1), At(2003, 3, 31), 0},
      {DateUnit::Month, At(2003, 3, 18), At(2002, 12, 31), -3},
      {DateUnit::Year, At(2003, 12, 31), At(2004, 1, 1), 1},
      {DateUnit::Hour, At(2003, 3, 18, 15, 45, 10), At(2003, 3, 18, 17), 2},
      {DateUnit::Minute, At(2003, 3, 18, 15, 45, 10), At(2003, 3, 18, 17), 75},
      {DateUnit::Second, At(1900, 1, 1), At(2000, 1, 1), 3155673600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountUnits(c.unit, c.from, c.to), c.expected)
        << ToUtf8(GeneralDate(c.from)) << " to " << ToUtf8(GeneralDate(c.to));
  }
}

TEST(DatesCalendar, GeneralDateShowsTheTimeUnlessMidnight) {
  // A single second past midnight is enough to bring the time back, as 12:00:01 AM.
  EXPECT_EQ(GeneralDate(At(2003, 3, 18)), U"18/03/2003");
  EXPECT_EQ(GeneralDate(At(2003, 3, 18, 0, 0, 1)), U"18/03/2003 12:00:01 AM");
  EXPECT_EQ(GeneralDate(At(2003, 3, 18, 12)), U"18/03/2003 12:00:00 PM");
  // With am/pm, hours 0 and 12 both print as 12.
  EXPECT_EQ(FormatDate(At(2003, 3, 18, 0, 5), U"H:mm am/pm"), U"12:05 am");
  EXPECT_EQ(FormatDate(At(2003, 3, 18, 12, 5), U"H:mm am/pm"), U"12:05 pm");
}

}  // namespace
}  // namespace zerelda
