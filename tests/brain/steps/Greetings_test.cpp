/*
 * Tests the greeting steps: the period of the day taken from the clock, the start-up greeting, and
 * recognising greetings, how-are-you questions and goodbyes. The greeting handler tracks who it
 * greeted through brain.greeting.GreetedName and the conversation's user name. Its reply depends
 * on brain.PreviousOutMessage, so the tests set that before each message, often to the bot's last
 * reply, to play out a conversation. Expected texts are exact, double spaces included.
 */
#include "brain/steps/Greetings.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Greetings.h"

namespace zerelda {
namespace {

// The result of FromParts is dereferenced without a check, so only valid times may be passed.
DateTime At(int hour, int minute, int second = 0) {
  // 15 December 2026 is a Tuesday.
  return *DateTime::FromParts(2026, 12, 15, hour, minute, second);
}

class GreetingsTest : public BrainFixture {
 protected:
  Text& UserName() { return shared.conversation.UserName; }
};

// Morning runs from 00:01:01 to 11:58:59, afternoon from 12:01:01 to 13:59:59 and evening from
// 14:00:01 to 23:58:59. Each listed time outside those ranges, including each boundary itself,
// gives None.
TEST(TimeOfDay, StrictComparisonsOnBothEnds) {
  struct Case {
    int hour, minute, second;
    TimeOfDay period;
  };
  const Case cases[] = {
      {0, 0, 0, TimeOfDay::None},         {0, 1, 0, TimeOfDay::None},        {0, 1, 1, TimeOfDay::Morning},
      {11, 58, 59, TimeOfDay::Morning},   {11, 59, 0, TimeOfDay::None},      {12, 0, 0, TimeOfDay::None},
      {12, 1, 0, TimeOfDay::None},        {12, 1, 1, TimeOfDay::Afternoon},  {13, 59, 59, TimeOfDay::Afternoon},
      {14, 0, 0, TimeOfDay::None},        {14, 0, 1, TimeOfDay::Evening},    {23, 58, 59, TimeOfDay::Evening},
      {23, 59, 0, TimeOfDay::None},       {23, 59, 59, TimeOfDay::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
    EXPECT_EQ(TimeOfDayAt(At(c.hour, c.minute, c.second)), c.period);
  }
}

// Neither the hour nor the minute is zero-padded, so 14:05 gives "145". This text becomes part of
// names such as "User937" below.
TEST(TimeOfDay, HourMinuteTextHasNoLeadingZeros) {
  EXPECT_EQ(HourMinuteText(At(14, 5)), U"145");
  EXPECT_EQ(HourMinuteText(At(14, 37)), U"1437");
  EXPECT_EQ(HourMinuteText(At(9, 37)), U"937");
}

TEST_F(GreetingsTest, StartupGreetingTellsTimeAndWeekday) {
  struct Case {
    DateTime now;
    int pick;
    TextView reply;
  };
  const Case cases[] = {
      {At(0, 0), 0, U"Hello there. My name is Zerelda.  How's the world treating you?"},
      {At(12, 0), 0, U"Hello there. My name is Zerelda.  How's the world treating you?"},
      {At(9, 5), 1, U"Hello there. I'm Zerelda. The time is 9:05 am . How are we this Tuesday morning? "},
      {At(13, 0), 3,
       U"Hi as always. You can call me Zerelda.  The time is 1:00 pm .  A wonderful  Tuesday  afternoon to you. "
       U"How's everything going for you? "},
      // This one has no weekday.
      {At(20, 30), 6, U"Hi. It's so good to see you. I go by Zerelda. The time is 8:30 pm .  How are we this evening? "},
      {At(20, 30), 7,
       U"I'm glad you're back. You can call me Zerelda. Hello again. The time is 8:30 pm .  A wonderful Tuesday  "
       U"evening to you. What's the latest news? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.reply));
    clock.SetNow(c.now);
    // Clearing the draws drops any the previous case left unused, so this case's pick is the next
    // one taken.
    random.draws.clear();
    // The pick chooses one of 8 start-up forms. At 0:00 and 12:00 the period is None, and the
    // reply has neither a time nor a weekday.
    random.PickNext(c.pick, 8);
    StartupGreeting(brain);
    EXPECT_EQ(ToUtf8(brain.OutMessage), ToUtf8(c.reply));
  }
}

TEST_F(GreetingsTest, WhatCountsAsAGreeting) {
  struct Case {
    TextView message;
    bool greeting;
  };
  const Case cases[] = {
      {U"Hello.", true},
      {U"Hi there.", true},
      {U"Highway to hell.", false},
      {U"Gidday.", true},
      // "*hey there *" needs a space after "there".
      {U"Hey there.", true},
      {U"Hey you, look at this.", false},
      {U"Heya!.", true},
      {U"Good evening to you.", true},
      {U"Good morning sir.", true},
      {U"Good afternoon my good man.", true},
      {U"Good day.", true},
      {U"Good day mate.", false},
      {U"Good evening, that was fun.", false},
      {U"What a lovely evening.", true},
      {U"Morning.", true},
      {U"He says hey.", false},
      {U"The weather is fine.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    // "Ok." is not a greeting from the bot, so each message is met as a new greeting from a user
    // with no name.
    brain.PreviousOutMessage = U"Ok.";
    EXPECT_EQ(Run(GreetingHandler, c.message), c.greeting ? U"Hello. What is your name?." : U"");
  }
}

TEST_F(GreetingsTest, UnknownUserIsAskedForANameThenWhoItIs) {
  brain.PreviousOutMessage = U"Ok.";
  // The first greeting asks for a name and leaves GreetedName empty.
  EXPECT_EQ(Run(GreetingHandler, U"Hi."), U"Hello. What is your name?.");
  EXPECT_EQ(brain.greeting.GreetedName, U"");
  // Passing the bot's own question back as the previous reply makes the next greeting follow a
  // greeting by the bot. The handler then asks who is there and sets GreetedName to "Unknown".
  brain.PreviousOutMessage = brain.OutMessage;
  EXPECT_EQ(Run(GreetingHandler, U"Hi."), U"Who am I speaking to?.");
  EXPECT_EQ(brain.greeting.GreetedName, U"Unknown");
  // Right after a start-up greeting that begins with "Hi".
  brain.PreviousOutMessage = U"Hi there. The time is 9:05 am . How are we this Tuesday morning? ";
  EXPECT_EQ(Run(GreetingHandler, U"Hello."), U"Who am I speaking to?.");
}

TEST_F(GreetingsTest, KnownUserIsGreetedThenAskedThenDoubted) {
  clock.SetNow(At(9, 37));
  UserName() = U"Anna";
  brain.PreviousOutMessage = U"Ok.";
  // A known user is greeted by name and then asked what they want. A third greeting is doubted,
  // and both the user name and GreetedName become "User" plus HourMinuteText of the clock: 9:37
  // gives "User937".
  EXPECT_EQ(Run(GreetingHandler, U"Hello."), U"Hi Anna.");
  brain.PreviousOutMessage = brain.OutMessage;
  EXPECT_EQ(Run(GreetingHandler, U"Hello."), U"What can I do for you ?.");
  brain.PreviousOutMessage = brain.OutMessage;
  EXPECT_EQ(Run(GreetingHandler, U"Hello."), U"Is it you Anna?.");
  EXPECT_EQ(UserName(), U"User937");
  EXPECT_EQ(brain.greeting.GreetedName, U"User937");
}

TEST_F(GreetingsTest, AfterTheBotsGreetingANewNameIsTakenSilently) {
  clock.SetNow(At(14, 5));
  UserName() = U"Bob";
  brain.greeting.GreetedName = U"anna";
  brain.PreviousOutMessage = U"Hello. What is your name?.";
  // Right after the bot asked for a name, a greeting gets only "." and GreetedName takes the
  // current user name, even though it was "anna" before.
  EXPECT_EQ(Run(GreetingHandler, U"Hi."), U".");
  EXPECT_EQ(brain.greeting.GreetedName, U"Bob");
  // The same person greeted again after a greeting that did not name them.
  brain.PreviousOutMessage = U"Howdy partner.";
  // At 14:05 the new name is "User145".
  EXPECT_EQ(Run(GreetingHandler, U"Hi."), U"Is it you Bob?.");
  EXPECT_EQ(UserName(), U"User145");
  // The greeted name compares without regard to case.
  UserName() = U"BOB";
  brain.greeting.GreetedName = U"bob";
  brain.PreviousOutMessage = U"Ok.";
  EXPECT_EQ(Run(GreetingHandler, U"Hi."), U"Is it you BOB?.");
}

TEST_F(GreetingsTest, HowAreYouByTheTimeOfDay) {
  struct Case {
    DateTime now;
    TextView message;
    int pick;
    TextView reply;
  };
  const Case cases[] = {
      {At(11, 59, 30), U"How are you?.", 0, U""},
      {At(13, 0), U"How are you?.", 3, U"I'm great this Tuesday afternoon. Thanks."},
      {At(9, 0), U"Are you ok?.", 10, U"I'm ready to roll baby this Tuesday morning.  Thanks for asking."},
      {At(21, 0), U"How goes it with you?.", 10, U"I'm ready to roll this Tuesday evening, baby.  Thanks for asking."},
      {At(9, 0), U"How are you, my friend?.", 4, U"I'm not too bad this  Tuesday morning.  Thanks for asking."},
      {At(9, 0), U"How is it going?.", 0, U""},
      {At(9, 0), U"How are things with the family?.", 0, U""},
      {At(9, 0), U"Nice weather.", 0, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    clock.SetNow(c.now);
    random.draws.clear();
    // Each case picks one of 11 replies. At 11:59:30 the period is None and no reply is given, and
    // messages outside the how-are-you forms are not taken.
    random.PickNext(c.pick, 11);
    EXPECT_EQ(ToUtf8(Run(HowAreYouHandler, c.message)), ToUtf8(c.reply));
  }
}

TEST_F(GreetingsTest, GoodbyesNeedTheFinalPeriodAndNoExclusion) {
  struct Case {
    TextView message;
    TextView reply;
  };
  const Case cases[] = {
      {U"Bye.", U"I feel sad to see you leaving. Goodbye."},
      {U"Bye?.", U""},
      {U"Bye", U""},
      {U"Goodbye everyone.", U"I feel sad to see you leaving. Goodbye."},
      // "ybe" is not "bye".
      {U"Maybe.", U""},
      {U"Brb.", U"I'm sorry to see you go, I'll be waiting"},
      {U"Time for me to go.", U"I feel sad to see people leaving. Goodbye."},
      {U"I have to go.", U"I feel sad to see you leaving. Goodbye."},
      {U"Good night.", U"I feel sad to see people leaving."},
      {U"Take care.", U"Yes, take care."},
      {U"It is time for me to go.", U""},
      {U"Nice weather.", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    // A goodbye must end in a plain period, so "Bye?." and "Bye" are not taken. "Time for me to
    // go." is taken but "It is time for me to go." is not.
    EXPECT_EQ(ToUtf8(Run(GoodbyeHandler, c.message)), ToUtf8(c.reply));
  }
}

}  // namespace
}  // namespace zerelda
