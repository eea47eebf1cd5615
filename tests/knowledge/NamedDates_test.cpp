#include "knowledge/NamedDates.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "text/DateFormat.h"
#include "text/DateReader.h"
#include "text/TextOps.h"

namespace zerelda {
namespace {

// DatePart drops the time, so relative phrases below are read from the start of that day.
const DateTime kToday = DateTime::FromParts(2003, 3, 18, 15, 45, 10)->DatePart();  // a Tuesday

// Uses the brain fixture's shared memory and conversation with statements added by Remember.
class DatesWithMemory : public BrainFixture {};

// The text is compared in the voice of the stored statements, whose
// conversion may change the case of a letter.
#define EXPECT_SAME_TEXT(a, b) EXPECT_TRUE(EqualNoCase(a, b)) << ToUtf8(a)

// A phrase naming an event stored with a date in memory is replaced by that statement's date text,
// while text naming none is left as it is. An empty memory changes nothing.
TEST_F(DatesWithMemory, ResolveNamedDatesPutsTheDatesOfEventsInPlace) {
  Text text = U"how many days until christmas";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"how many days until christmas") << "an empty memory changes nothing";

  Remember(U"Christmas day is on the 25th of December.");
  Remember(U"On the 1st of April it is fools day.");
  Remember(U"The sky is blue.");
  // This statement has no date, so "the party" is never replaced with it.
  Remember(U"The party is on the way.");  // no date in it

  text = U"how many days until christmas";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"how many days until 25th of December.");

  // The name is found without the statement's full stop, however the
  // text closes.
  text = U"the party is on fools day.";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"the party is on 1st of April.");
  text = U"the party is on fools day";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"the party is on 1st of April");
  text = U"is the party on fools day?.";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"is the party on 1st of April?.");

  text = U"between christmas day and fools day.";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  // Each name takes the date text with the statement's own full stop, which is why a full stop
  // appears mid-sentence before "and".
  EXPECT_SAME_TEXT(text, U"between 25th of December. and 1st of April.");

  Text empty;
  ResolveNamedDates(shared.memory, shared.conversation, empty);
  EXPECT_EQ(empty, U"");
}

// Both exam statements name the event; the one remembered later supplies the date.
TEST_F(DatesWithMemory, ResolveNamedDatesTakesTheNewestStatementFirst) {
  Remember(U"The exam is on the 5th of June.");
  Remember(U"The exam is on the 7th of June.");
  Remember(U"It is the party on the 9/5/2003.");
  Text text = U"the exam";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"7th of June.");
  text = U"the party";
  ResolveNamedDates(shared.memory, shared.conversation, text);
  EXPECT_SAME_TEXT(text, U"9/5/2003.");
}

TEST_F(DatesWithMemory, ReadDatePhraseOfAWeekdayQuestion) {
  Remember(U"Christmas day is on the 25th of December.");
  // The phrase is resolved to text, then ReadDate parses that text against today and GeneralDate
  // prints day/month/year. When no date results, the resolved text itself is shown, so the
  // expected strings record what the phrase was reduced to.
  const auto read = [&](TextView phrase) {
    const Text result = ReadDatePhrase(shared.memory, shared.conversation, kToday, phrase, DatePhraseKind::WeekdayQuestion);
    const auto date = ReadDate(result, kToday);
    return date ? ToUtf8(GeneralDate(*date)) : "no date: " + ToUtf8(result);
  };
  EXPECT_EQ(read(U"the 25th of December"), "25/12/2003");
  EXPECT_EQ(read(U"christmas day"), "25/12/2003");
  EXPECT_EQ(read(U"the first of May 2004"), "01/05/2004");
  EXPECT_EQ(read(U"the twenty first of May"), "21/05/2003");
  EXPECT_EQ(read(U"May 2004"), "01/05/2004");
  EXPECT_EQ(read(U"Friday the 13th of June"), "13/06/2003");
  // The day and month are found and rewritten, but the day does not exist, so ReadDate gives no
  // date.
  EXPECT_EQ(read(U"the 31st of February"), "no date:  31 February ");
  EXPECT_EQ(read(U"friday"), "no date: friday ");
  EXPECT_EQ(read(U"a sunny day"), "no date: ");  // "day" alone is not weekday-like here
}

TEST_F(DatesWithMemory, ReadDatePhraseOfADurationQuestion) {
  Remember(U"Christmas day is on the 25th of December.");
  const auto read = [&](TextView phrase) {
    // In a duration question a bare weekday means its next occurrence strictly after today, and a
    // clock time alone falls on today.
    const Text result = ReadDatePhrase(shared.memory, shared.conversation, kToday, phrase, DatePhraseKind::DurationQuestion);
    const auto date = ReadDate(result, kToday);
    return date ? ToUtf8(GeneralDate(*date)) : "no date: " + ToUtf8(result);
  };
  EXPECT_EQ(read(U"christmas?."), "25/12/2003");
  EXPECT_EQ(read(U"friday?."), "21/03/2003");   // the coming Friday
  EXPECT_EQ(read(U"tuesday."), "25/03/2003");   // today's weekday is a week ahead
  EXPECT_EQ(read(U"5pm on friday?."), "21/03/2003 5:00:00 PM");
  EXPECT_EQ(read(U"5 o'clock"), "18/03/2003 5:00:00 AM");
  EXPECT_EQ(read(U"the 10th of May 2003?."), "10/05/2003");
  // "today" is returned as text but is not read as a date here.
  EXPECT_EQ(read(U"today?."), "no date: today ");
}

}  // namespace
}  // namespace zerelda
