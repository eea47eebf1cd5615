/*
 * Tests the duration and calendar-event handlers against a fixture clock that reads Tuesday 18
 * March 2003, 3:45:10 pm. A duration question names a unit and one or two dates. A date may be
 * explicit, a weekday, a time of day, or an event whose date comes from a remembered statement.
 * Calendar events are remembered dated statements that fall from tomorrow to 29 days ahead, listed
 * by date.
 */
#include <gtest/gtest.h>

#include <string>

#include "BrainFixture.h"
#include "brain/steps/Durations.h"

namespace zerelda {
namespace {

// Today is Tuesday 18 March 2003, 3:45:10 pm.
class Durations : public BrainFixture {};

TEST_F(Durations, CountsToTheDateTheMemoryGivesAnEvent) {
  // Nothing has been remembered yet, so the event name has no date and the handler says it does
  // not know.
  EXPECT_EQ(Run(DurationHandler, U"How many days until christmas?."), U"I aint gotta a clue.");
  Remember(U"Christmas day is on the 25th of December.");
  // 18 March to 25 December 2003 is 13 + 30 + 31 + 30 + 31 + 31 + 30 + 31 + 30 + 25 = 282 days,
  // which is 40 whole weeks and 9 months. "since" gives the same count as "until", so the
  // direction of the question does not change the answer.
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"How many days until christmas?.", U"There are 282 days."},
      {U"How many weeks until christmas?.", U"There are 40 weeks."},
      {U"How many days since christmas?.", U"There are 282 days."},
      {U"How many days away is christmas?.", U"There are 282 days."},
      {U"How many days till christmas day?.", U"There are 282 days."},
      {U"How many months off christmas?.", U"There are 9 months."},
      {U"What number of days are there between now and christmas?.", U"There are 282 days."},
  };
  for (const auto& [message, reply] : cases) EXPECT_EQ(ToUtf8(Run(DurationHandler, message)), ToUtf8(reply));
}

TEST_F(Durations, CountsBetweenDates) {
  // Argument order does not matter: 1st to 10th May is 9 days either way. 2004 is a leap year, so
  // 28/2 to 1/3 (day first) spans 29 February and gives 2 days. Friday is 3 days after Tuesday.
  // The 30th of March is 12 days off, under a month, so the reply is "no months". A count of 1
  // takes the singular form. 1 January 2010 is 6 whole years ahead, and 19 March 2002 is 364 days
  // back, which is no year. Christmas has no date because nothing is remembered in this test, and
  // 31 February is not a date.
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"How many days between the 1st of May 2003 and the 10th of May 2003?.", U"There are 9 days."},
      {U"How many days between the 10th of May 2003 and the 1st of May 2003?.", U"There are 9 days."},
      {U"How many days are there between 28/2/2004 and 1/3/2004?.", U"There are 2 days."},
      {U"How many days until friday?.", U"There are 3 days."},
      {U"How many months until the 30th of March?.", U"There are no months."},
      {U"How many days until the 19th of March?.", U"There is 1 day."},
      {U"How many days since the 17th of March?.", U"There is 1 day."},
      {U"How many years until the 1st of January 2010?.", U"There are 6 years."},
      {U"How many years since the 19th of March 2002?.", U"There are no years."},
      {U"How many days between christmas and the 10th of May 2003?.", U"I aint gotta a clue."},
      {U"How many days until the 31st of February?.", U"I aint gotta a clue."},
  };
  for (const auto& [message, reply] : cases) {
    // The streamed message names the case that failed.
    EXPECT_EQ(ToUtf8(Run(DurationHandler, message)), ToUtf8(reply)) << ToUtf8(message);
  }
}

TEST_F(Durations, OnlyCountQuestionsWithADate) {
  const char32_t* notHandled[] = {
      U"How many hours in a week?.",          // no date form
      U"How many hours are there in 3 days?.",  // the unit is day, and no day count is asked
      U"I have been waiting for days until now.",
      U"How many days?.",
  };
  // An empty reply means the handler did not take the message.
  for (const char32_t* message : notHandled) EXPECT_EQ(Run(DurationHandler, message), U"") << ToUtf8(message);
}

TEST_F(Durations, ATimeAloneIsThatTimeToday) {
  // From 3:45:10 pm, 5 pm is 1 h 14 min 50 s away, which is reported as 2 hours and as 75 minutes.
  // 10:30 am is 5 h 15 min 10 s back, which is reported as 315 minutes.
  EXPECT_EQ(Run(DurationHandler, U"How many hours until 5pm?."), U"There are 2 hours.");
  EXPECT_EQ(Run(DurationHandler, U"How many minutes until 5pm?."), U"There are 75 minutes.");
  EXPECT_EQ(Run(DurationHandler, U"How many minutes since 10:30?."), U"There are 315 minutes.");
}

// 100 years with 24 leap days is 36524 days, and 36524 × 86400 = 3155673600. That is above the
// signed 32-bit limit of 2147483647, so a signed 32-bit count would overflow here.
TEST_F(Durations, CountsBeyondThirtyTwoBitsStayRight) {
  EXPECT_EQ(Run(DurationHandler, U"How many seconds between the 1st of January 1900 and the 1st of January 2000?."),
            U"There are 3155673600 seconds.");
}

class CalendarEvents : public BrainFixture {};

// With no dated statements the handler says so. Events are listed by date rather than by the order
// they were remembered, and each statement is followed by CRLF. "What are my events?." is not
// taken, but the other calendar requests are.
TEST_F(CalendarEvents, ListsTheComingFourWeeksInDateOrder) {
  EXPECT_EQ(Run(CalendarEventsHandler, U"Events."), U"I haven't found any dates.");
  Remember(U"The exam is on the 5th of April.");
  Remember(U"The party is on the 25th of March.");
  EXPECT_EQ(Run(CalendarEventsHandler, U"Events."),
            U"The upcoming events are:\r\nThe party is on the 25th of March.\r\nThe exam is on the 5th of April.\r\n");
  EXPECT_EQ(Run(CalendarEventsHandler, U"What are my events?."), U"");
  for (const char32_t* request : {U"Show me my calendar.", U"Tell me the dates.", U"Diary.", U"Schedule."}) {
    EXPECT_NE(Run(CalendarEventsHandler, request), U"") << ToUtf8(request);
  }
}

// Today, a past date, a date 30 days ahead, a question and a statement of how many days a month
// has are all left out. The two kept statements show that the window runs from tomorrow to 29 days
// ahead.
TEST_F(CalendarEvents, LeavesOutTodayThePastFarAheadAndQuestions) {
  Remember(U"The dentist is on the 18th of March.");  // today
  Remember(U"The match was on the 17th of March.");
  Remember(U"The play is on the 17th of April.");  // 30 days ahead
  Remember(U"Is the fair on the 20th of March?");
  Remember(U"There are 31 days in March.");
  EXPECT_EQ(Run(CalendarEventsHandler, U"Events."), U"I haven't found any dates.");
  Remember(U"The play is on the 16th of April.");  // 29 days ahead
  Remember(U"The fair is on the 19th of March.");  // tomorrow
  EXPECT_EQ(Run(CalendarEventsHandler, U"Events."),
            U"The upcoming events are:\r\nThe fair is on the 19th of March.\r\nThe play is on the 16th of April.\r\n");
}

TEST_F(CalendarEvents, SameDayKeepsTheNewestFirstAndAtMost29AreListed) {
  // Event k falls on the (19 + k mod 10)th of March, tomorrow to 10 days
  // ahead. Its name has no digits, which would read as part of the date.
  const auto statement = [](int k) {
    // For k = 12 the name is "Bc" and the statement reads "Event Bc is on the 21/3/2003."; the day
    // numbers run from 19 to 28.
    const std::string name{static_cast<char>('A' + k / 10), static_cast<char>('a' + k % 10)};
    return "Event " + name + " is on the " + std::to_string(19 + k % 10) + "/3/2003.";
  };
  for (int k = 1; k <= 40; ++k) Remember(FromUtf8(statement(k)));
  // The 29 newest are events 12 to 40, by day, the newest first on each day.
  const int expected[] = {40, 30, 20, 31, 21, 32, 22, 12, 33, 23, 13, 34, 24, 14, 35,
                          25, 15, 36, 26, 16, 37, 27, 17, 38, 28, 18, 39, 29, 19};
  // The expected list is built from the same statements, so the handler must repeat each one
  // exactly.
  std::string list = "The upcoming events are:\r\n";
  for (int k : expected) list += statement(k) + "\r\n";
  EXPECT_EQ(ToUtf8(Run(CalendarEventsHandler, U"Events.")), list);
}

}  // namespace
}  // namespace zerelda
