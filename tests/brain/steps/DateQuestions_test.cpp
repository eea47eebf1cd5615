#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/DateQuestions.h"
#include "text/DateFormat.h"

namespace zerelda {
namespace {

DateTime At(int y, int mo, int d, int h = 15, int mi = 45, int s = 10) {
  return *DateTime::FromParts(y, mo, d, h, mi, s);
}

struct Question {
  StepFunction step;
  const char32_t* message;
  const char32_t* reply;  // empty: not handled
};

// Today is Tuesday 18 March 2003, 3:45:10 pm, unless a test moves the clock.
class DateQuestions : public BrainFixture {
 protected:
  template <std::size_t N>
  void ExpectReplies(const Question (&questions)[N]) {
    for (const Question& q : questions) {
      EXPECT_EQ(ToUtf8(Run(q.step, q.message)), ToUtf8(q.reply)) << ToUtf8(q.message);
    }
  }
};

TEST_F(DateQuestions, QuestionsAboutNow) {
  const Question questions[] = {
      {DateTodayHandler, U"What is the date?.", U"The 18th of March."},
      {DateTodayHandler, U"Date.", U"The 18th of March."},
      {DateTodayHandler, U"Say the date please.", U"The 18th of March."},
      {DateTodayHandler, U"Tell me todays date?.", U"The 18th of March."},
      {DateTodayHandler, U"I have a date.", U""},
      {TimeNowHandler, U"What time is it?.", U"The time is 3:45 pm."},
      {TimeNowHandler, U"Time please.", U"The time is 3:45 pm."},
      {TimeNowHandler, U"Please tell me the time.", U"The time is 3:45 pm."},
      {TimeNowHandler, U"Time of day?.", U"The time is 3:45 pm."},
      {TimeNowHandler, U"I have no time.", U""},
      {DayTodayHandler, U"What day is it today?.", U"It is Tuesday."},
      {DayTodayHandler, U"Day.", U"It is Tuesday."},
      {DayTodayHandler, U"Have a nice day.", U""},
      {MonthNowHandler, U"What month are we in?.", U"March."},
      {MonthNowHandler, U"Which month is it?.", U"March."},
      {MonthNowHandler, U"Month is?.", U"March."},
      {MonthNowHandler, U"Tell me the month.", U"March."},
      {MonthNowHandler, U"month.", U"March."},
      {MonthNowHandler, U"A month of sundays.", U""},
      {YearNowHandler, U"What year is it?.", U"The year is 2003."},
      {YearNowHandler, U"What year are we in?.", U"The year is 2003."},
      {YearNowHandler, U"Year.", U"The year is 2003."},
      {YearNowHandler, U"A year of sundays.", U""},
  };
  ExpectReplies(questions);
}

TEST_F(DateQuestions, DateTodayWritesTheOrdinalDay) {
  const std::pair<DateTime, const char32_t*> days[] = {
      {At(2003, 3, 1), U"The 1st of March."},
      {At(2003, 3, 22), U"The 22nd of March."},
      {At(2003, 3, 13), U"The 13th of March."},
      {At(2004, 2, 29), U"The 29th of February."},
  };
  for (const auto& [day, reply] : days) {
    clock.SetNow(day);
    EXPECT_EQ(Run(DateTodayHandler, U"What is the date today?."), reply);
  }
}

TEST_F(DateQuestions, TimeNowIsOnTheTwelveHourClock) {
  clock.SetNow(At(2003, 3, 18, 0, 5, 0));
  EXPECT_EQ(Run(TimeNowHandler, U"Time."), U"The time is 12:05 am.");
  clock.SetNow(At(2003, 3, 18, 12, 0, 59));
  EXPECT_EQ(Run(TimeNowHandler, U"Time."), U"The time is 12:00 pm.");
}

TEST_F(DateQuestions, DateOnWeekdayGivesTheComingWeekday) {
  const Question questions[] = {
      {DateOnWeekdayHandler, U"What date will it be on Friday?.", U"Friday, March 21 2003."},
      {DateOnWeekdayHandler, U"What day is it on friday?.", U"Friday."},
      {DateOnWeekdayHandler, U"What month will it be on Monday?.", U"March."},
      {DateOnWeekdayHandler, U"What will the date be on Sunday?.", U"Sunday, March 23 2003."},
      {DateOnWeekdayHandler, U"What is the year on Monday?.", U"2003."},
      // Today's own weekday means next week.
      {DateOnWeekdayHandler, U"What date will it be on Tuesday?.", U"Tuesday, March 25 2003."},
      {DateOnWeekdayHandler, U"What colour will it be on Friday?.", U""},
      {DateOnWeekdayHandler, U"What date will it be on holiday?.", U""},
  };
  ExpectReplies(questions);
  clock.SetNow(At(2003, 12, 31));  // a Wednesday
  EXPECT_EQ(Run(DateOnWeekdayHandler, U"What year will it be on Friday?."), U"2004.");
}

TEST_F(DateQuestions, PastWeekdayGivesTheLastWeekday) {
  const Question questions[] = {
      {PastWeekdayHandler, U"What date was it on Monday?.", U"Monday, March 17 2003."},
      {PastWeekdayHandler, U"What date was it on Tuesday?.", U"Tuesday, March 11 2003."},
      {PastWeekdayHandler, U"What month were it on Saturday?.", U"March."},
      {PastWeekdayHandler, U"What day was it yesterday?.", U""},  // no weekday named
      {PastWeekdayHandler, U"What time was it on Monday?.", U""},
  };
  ExpectReplies(questions);
  clock.SetNow(At(2004, 1, 2));  // a Friday: the last Monday was in 2003
  EXPECT_EQ(Run(PastWeekdayHandler, U"What year was it on Monday?."), U"2003.");
}

TEST_F(DateQuestions, NextWeekdayIsTheOneAfterTheComingOne) {
  const Question questions[] = {
      {NextWeekdayHandler, U"What date will it be next Monday?.", U"Monday, March 31 2003."},
      {NextWeekdayHandler, U"What date will it be next Wednesday?.", U"Wednesday, March 26 2003."},
      {NextWeekdayHandler, U"What day will it be next Friday?.", U"Friday."},
      {NextWeekdayHandler, U"What month will it be next Sunday?.", U"March."},
      {NextWeekdayHandler, U"What date will it be next holiday?.", U""},
  };
  ExpectReplies(questions);
  clock.SetNow(At(2003, 3, 17));  // a Monday
  EXPECT_EQ(Run(NextWeekdayHandler, U"What date will it be next Monday?."), U"Monday, March 24 2003.");
}

TEST_F(DateQuestions, DayBeforeSaturdayIsFridayEveryDayOfTheWeek) {
  for (int d = 16; d <= 22; ++d) {
    clock.SetNow(At(2003, 3, d));
    EXPECT_EQ(Run(DayBeforeHandler, U"What day comes before Saturday?."), U"Friday.") << d;
    EXPECT_EQ(Run(DayAfterHandler, U"What day comes after Saturday?."), U"Sunday.") << d;
  }
}

TEST_F(DateQuestions, DayAfterAndBefore) {
  const Question questions[] = {
      {DayAfterHandler, U"What day comes after Tuesday?.", U"Wednesday."},
      {DayAfterHandler, U"Which day follows Sunday?.", U"Monday."},
      {DayAfterHandler, U"So if today is Monday then what day will it be tomorrow?.", U"Tuesday."},
      {DayBeforeHandler, U"What day is before Monday?.", U"Sunday."},
      {DayBeforeHandler, U"So if today is Friday then what day was it yesterday?.", U"Thursday."},
      {DayBeforeHandler, U"What day comes before holiday?.", U""},
      {DayAfterHandler, U"What day comes after Tuesdays?.", U""},
  };
  ExpectReplies(questions);
}

TEST_F(DateQuestions, MonthOfDate) {
  const Question questions[] = {
      {MonthOfDateHandler, U"What month is it on the 5th of June?.", U"June."},
      {MonthOfDateHandler, U"What month is it on the 21st of May?.", U"May."},
      {MonthOfDateHandler, U"What month will it be on 25/12?.", U"December."},
      {MonthOfDateHandler, U"What month is it on christmas day?.", U"It will be December."},
      {MonthOfDateHandler, U"What month is it on my birthday?.", U"my birthday."},
      // The "on" inside "month" is not the marker.
      {MonthOfDateHandler, U"What month is it on monday?.", U"monday."},
      {MonthOfDateHandler, U"Based on the news, what month is it on the 5th of June?.", U"June."},
      {MonthOfDateHandler, U"What month is it on the 31st of February?.", U""},
      {MonthOfDateHandler, U"What month is it?.", U""},
  };
  ExpectReplies(questions);
}

TEST_F(DateQuestions, DayOfDate) {
  const Question questions[] = {
      {DayOfDateHandler, U"What day is it on the 25th of December?.", U"Thursday."},
      {DayOfDateHandler, U"What day will it be on the first of May 2004?.", U"Saturday."},
      {DayOfDateHandler, U"What day is it on 29/2/2004?.", U"Sunday."},
      {DayOfDateHandler, U"What day is it on the 31st of February?.", U""},
      {DayOfDateHandler, U"What day is it on christmas day?.", U""},  // the memory gives no date
  };
  ExpectReplies(questions);
  Remember(U"Christmas day is on the 25th of December.");
  EXPECT_EQ(Run(DayOfDateHandler, U"What day is it on christmas day?."), U"Thursday.");
}

}  // namespace
}  // namespace zerelda
