/*
 * Tests the steps that handle dates relative to the fixture's clock. YesterdayTomorrowHandler
 * answers questions about a time some offset away, and RelativeTimeToDate rewrites statements so
 * that the offset becomes the actual date or time. The question cases check the reply, or, when
 * the message is not an offset question, that InMessage is put back. The statement cases check the
 * rewritten InMessage, and a last test stores a rewritten statement and asks DurationHandler about
 * it.
 */
#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Durations.h"
#include "brain/steps/RelativeDates.h"

namespace zerelda {
namespace {

// Today is Tuesday 18 March 2003, 3:45:10 pm.
class RelativeDates : public BrainFixture {
 protected:
  // The statement as RelativeTimeToDate leaves it.
  Text Rewrite(TextView statement) {
    const Text reply = Run(RelativeTimeToDate, statement);
    EXPECT_EQ(reply, U"") << "it never answers";
    return brain.InMessage;
  }
};

TEST_F(RelativeDates, OffsetQuestions) {
  // Worked from Tuesday 18 March, 3:45:10 pm: 2 weeks is 14 days, giving 1 April; 2+3 days is 5,
  // giving Sunday; ten months on from March is January; 100 seconds stays on the same date.
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"Yesterday?.", U"Monday."},
      {U"Tomorrow?.", U"Wednesday."},
      {U"What day will it be tomorrow?.", U"Wednesday."},
      {U"What day was it yesterday?.", U"Monday."},
      {U"What year will it be in 7000 years?.", U"Sorry, I can't calculate dates that far."},
      {U"What time will it be in half an hour?.", U"4:15:10 PM."},
      {U"What time will it be in 2 hours?.", U"5:45:10 PM."},
      {U"What date will it be in 2 weeks?.", U"1/4/2003."},
      {U"What date will it be in a fortnight?.", U"1/4/2003."},
      {U"What date was it 3 days ago?.", U"15/3/2003."},
      {U"What year was it 20 years ago?.", U"1983."},
      {U"What month will it be in 3 weeks?.", U"April."},
      {U"What month will it be in ten months?.", U"January."},
      {U"What day will it be in 2+3 days?.", U"Sunday."},
      {U"What will the date be in 3 days?.", U"21/3/2003."},
      {U"What is the date in 3 days?.", U"21/3/2003."},
      {U"What is the date 3 days from now?.", U"21/3/2003."},
      {U"What year was it last year?.", U"2002."},
      {U"What year will it be next year?.", U"2004."},
      {U"What date will it be in 100 seconds?.", U"18/3/2003."},
      // "a" and "an" before a unit are one of it in a question.
      {U"What date will it be in a week?.", U"25/3/2003."},
      {U"What time will it be in an hour?.", U"4:45:10 PM."},
      {U"What year was it a year ago?.", U"2002."},
      {U"What date will it be in 100000000000000000000 days?.", U"Sorry, I can't calculate dates that far."},
      // Not offset questions: the brain goes on with the message as it was.
      {U"What date will it be next Monday?.", U""},
      {U"What day is it today?.", U""},
      {U"What colour will it be in 3 days?.", U""},
      {U"What date will it be in a while?.", U""},
      {U"What time is it?.", U""},
  };
  for (const auto& [message, reply] : cases) {
    EXPECT_EQ(ToUtf8(Run(YesterdayTomorrowHandler, message)), ToUtf8(reply)) << ToUtf8(message);
    if (Text(reply).empty()) {
      EXPECT_EQ(brain.InMessage, message) << "the message is put back";
    }
  }
}

TEST_F(RelativeDates, OffsetQuestionsAcrossMonthEndsAndLeapYears) {
  // A month after 31 January 2004 is 29 February, the last day of that leap month; a year after 29
  // February 2004 is 28 February 2005; 15 minutes from 11:50 pm on 31 December crosses into the
  // new year.
  clock.SetNow(*DateTime::FromParts(2004, 1, 31, 10, 0, 0));
  EXPECT_EQ(Run(YesterdayTomorrowHandler, U"What date will it be in 1 month?."), U"29/2/2004.");
  EXPECT_EQ(Run(YesterdayTomorrowHandler, U"What date will it be in 2 days?."), U"2/2/2004.");
  clock.SetNow(*DateTime::FromParts(2004, 2, 29, 10, 0, 0));
  EXPECT_EQ(Run(YesterdayTomorrowHandler, U"What date will it be in 1 year?."), U"28/2/2005.");
  clock.SetNow(*DateTime::FromParts(2003, 12, 31, 23, 50, 0));
  EXPECT_EQ(Run(YesterdayTomorrowHandler, U"What year will it be in 15 minutes?."), U"2004.");
}

TEST_F(RelativeDates, StatementsAreStoredWithTheActualDate) {
  // Tense picks the direction for weekdays: "went there on Monday" is 17 March, "will go there on
  // Monday" 24 March, and today's weekday in the past goes back a week to 11 March, while "next"
  // skips the coming week. Offsets of days or more give the date, hours add the time, and day-word
  // forms pad to two digits. Questions, vague amounts, "a minute" and 7000 years are left alone.
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"I saw him 3 days ago.", U"I saw him on the 15/3/2003."},
      {U"I went to the cinema three days ago.", U"I went to the cinema on the 15/3/2003."},
      {U"I met her 2 years ago.", U"I met her on the 18/3/2001."},
      {U"I phoned 2 hours ago.", U"I phoned at 1:45:10 PM on the 18/3/2003."},
      {U"I will phone in 2 hours.", U"I will phone at 5:45:10 PM on the 18/3/2003."},
      {U"I will see you in 2 weeks.", U"I will see you on the 1/4/2003."},
      {U"I will call in half an hour.", U"I will call at 4:15:10 PM on the 18/3/2003."},
      {U"In 3 days I will be free.", U"on the 21/3/2003 I will be free."},
      {U"Christmas is 9 days away.", U"Christmas on the 27/3/2003."},
      {U"5 days until christmas.", U"on the 23/3/2003 it is christmas."},
      {U"I will see you tomorrow.", U"I will see you on the 19/03/2003."},
      {U"I will see you tomorrow morning.", U"I will see you on the 19/03/2003."},
      {U"I saw her yesterday evening.", U"I saw her on the 17/03/2003."},
      {U"I will go in the morning.", U"I will go on the 19/03/2003."},
      {U"I will see you next Monday.", U"I will see you on 31/03/2003."},
      {U"I will see you next Tuesday.", U"I will see you on 01/04/2003."},
      {U"I went there on Monday.", U"I went there on 17/03/2003."},
      {U"I will go there on Monday.", U"I will go there on 24/03/2003."},
      {U"I went there on Tuesday.", U"I went there on 11/03/2003."},
      // Left as they are.
      {U"Did I see you 3 days ago?.", U"Did I see you 3 days ago?."},
      {U"There are 5 days until christmas.", U"There are 5 days until christmas."},
      {U"I went there many years ago.", U"I went there many years ago."},
      {U"I will be back in a minute.", U"I will be back in a minute."},
      {U"Long ago there was a king.", U"Long ago there was a king."},
      {U"I live in Paris.", U"I live in Paris."},
      {U"The sky is blue.", U"The sky is blue."},
      {U"I saw him 7000 years ago.", U"I saw him 7000 years ago."},
  };
  for (const auto& [statement, expected] : cases) {
    EXPECT_EQ(ToUtf8(Rewrite(statement)), ToUtf8(expected)) << ToUtf8(statement);
  }
}

TEST_F(RelativeDates, ARewrittenStatementDatesTheEventLater) {
  // The rewritten "on the 23/3/2003 it is christmas." lets DurationHandler count 5 days from 18
  // March, with or without the question mark.
  Remember(Rewrite(U"5 days until christmas."));
  // The event is named "christmas", without the statement's full stop.
  EXPECT_EQ(Run(DurationHandler, U"How many days until christmas."), U"There are 5 days.");
  EXPECT_EQ(Run(DurationHandler, U"How many days until christmas?."), U"There are 5 days.");
}

}  // namespace
}  // namespace zerelda
