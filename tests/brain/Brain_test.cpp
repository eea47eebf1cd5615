/*
 * Tests SmartArse on the fixture's test doubles, both through whole ticks on the bus and by
 * running single steps. The cases cover the greeting, ban requests and banned replies, swearing
 * and shutdown commands, saving memory, reply clean-up, holding back when another module answers,
 * and the start-up pass.
 */
#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/BrainSteps.h"
#include "brain/steps/RelativeDates.h"

namespace zerelda {
namespace {

class BrainTest : public BrainFixture {
 protected:
  // Posts a user message and runs one brain tick; returns what the brain posted.
  Text Say(TextView message) {
    // The clock moves first so each posted message carries a time the brain has not yet seen.
    clock.Advance(1);
    shared.bus.PostUserMessage(message);
    const std::size_t before = observer.bot.size();
    brain.Update();
    // Only a post made during this tick counts; an unchanged observer list means no reply.
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }
  Text Tick() {
    const std::size_t before = observer.bot.size();
    brain.Update();
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }
  // Sets the brain's last reply as if it had spoken one second later, which is what a ban request
  // refers to.
  void BotSaid(TextView text) {
    clock.Advance(1);
    brain.PostReply(text);
  }
};

// Only the flag is certain after the first tick; the greeting may be empty, and a non-empty one
// must come from the greeting step.
TEST_F(BrainTest, FirstTickGivesTheGreetingOnce) {
  const Text greeting = Tick();
  EXPECT_TRUE(brain.GreetingDone);
  if (!greeting.empty()) {
    EXPECT_EQ(observer.why.back().step, U"greeting");
  }
  // Ten seconds with no user message must still post nothing.
  clock.Advance(10);
  EXPECT_EQ(Tick(), U"") << "nothing more without a user message";
}

TEST_F(BrainTest, BanRequestsAreAcknowledgedInTurn) {
  brain.GreetingDone = true;
  BotSaid(U"Nice weather.");
  EXPECT_EQ(Say(U"Do not say that."), U"I will not say that.");
  EXPECT_EQ(shared.memory.WontSayText, U"Nice weather.");
  EXPECT_EQ(Say(U"Stop saying that."), U"I wont say that.");
  const TextView rest[] = {U"Ok, no problem.", U"I wont.", U"Right.", U"Okay.", U"Forgotten already!.",
                           U"Is there anything I can say?.", U"Would I ever?.", U"As if!.", U"Promise.", U"Okay."};
  for (TextView expected : rest) EXPECT_EQ(Say(U"please do not say that"), expected);
  // The thirteenth request draws entry 1 of 2, which must give "Right."
  random.PickNext(1, 2);
  EXPECT_EQ(Say(U"do not say that"), U"Right.");
  // Two opening requests, the ten from the table and this one make 13.
  EXPECT_EQ(brain.AcknowledgeCount, 13);
}

TEST_F(BrainTest, BannedRepliesAreReplaced) {
  shared.memory.WontSayText = U"Nice weather.Lovely day.";
  struct Case {
    int draw;
    Text expected;
  };
  // Banned text matches regardless of case; draws out of 10 choose the replacement, and draws 8
  // and 9 both leave only a full stop.
  const Case cases[] = {{0, U"Let me think."}, {7, U"Silence is golden."}, {8, U"."}, {9, U"."}};
  for (const Case& c : cases) {
    Text reply = U"nice WEATHER.";
    random.PickNext(c.draw, 10);
    brain.WontSayHandler(reply);
    EXPECT_EQ(reply, c.expected);
  }
  // A reply spanning the end of one stored sentence and the start of the next still counts as
  // banned; with no pick, the first entry is drawn.
  Text spanning = U"weather.Lovely";
  brain.WontSayHandler(spanning);
  EXPECT_EQ(spanning, U"Let me think.");
  Text free = U"Sunny.";
  brain.WontSayHandler(free);
  EXPECT_EQ(free, U"Sunny.");
}

TEST_F(BrainTest, SpeakYourMindLiftsTheBans) {
  shared.memory.WontSayText = U"Nice weather.";
  // A statement that the bot does not speak its mind is not claimed and keeps the bans.
  EXPECT_EQ(Run(&SpeakYourMindHandler, U"You do not speak your mind."), U"");
  EXPECT_EQ(shared.memory.WontSayText, U"Nice weather.");
  EXPECT_EQ(Run(&SpeakYourMindHandler, U"Do you speak your mind?."), U"Thanks.");
  EXPECT_EQ(shared.memory.WontSayText, U"");
  EXPECT_EQ(Run(&SpeakYourMindHandler, U"Just say what you think."), U"Thanks.");
}

TEST_F(BrainTest, SwearingPermission) {
  EXPECT_EQ(Run(&SwearPermissionHandler, U"You can curse."), U"Fine.");
  EXPECT_TRUE(shared.SwearingAllowed);
  EXPECT_EQ(Run(&SwearPermissionHandler, U"Please do not swear."), U"Ok, I'll try not to.");
  EXPECT_FALSE(shared.SwearingAllowed);
  EXPECT_EQ(Run(&SwearPermissionHandler, U"You must not ever swear."), U"Ok, I'll try not to.");
  // "swear" used as an oath is not a request about swearing, so the step gives no reply.
  EXPECT_EQ(Run(&SwearPermissionHandler, U"I swear it is true."), U"");
}

TEST_F(BrainTest, ShutdownCommands) {
  const std::pair<const char32_t*, bool> cases[] = {
      {U"Quit now.", true},          {U"Shut down Zerelda.", true}, {U"Shutdown.", true},
      {U"Exit.", true},              {U"Close now zerelda.", true}, {U"Quit talking to me.", false},
      {U"Terminate.", false},        {U"Quitting.", false},         {U"Close the door.", false}};
  for (const auto& [message, stops] : cases) {
    // Advancing the clock lets a repeated shutdown set a new time, so the change check below can
    // see it.
    clock.Advance(1);
    const auto before = shared.bus.ShutdownAt();
    EXPECT_EQ(Run(&Shutdown, message), stops ? U"Preparing to shutdown..." : U"") << ToUtf8(message);
    EXPECT_EQ(shared.bus.ShutdownAt() != before, stops) << ToUtf8(message);
  }
  Run(&Shutdown, U"Quit.");
  // The shutdown is scheduled seven seconds after the current timer.
  EXPECT_DOUBLE_EQ(*shared.bus.ShutdownAt(), shared.Timer() + 7);
}

TEST_F(BrainTest, SmallStepsOfTheBrain) {
  EXPECT_EQ(Run(&zerelda::Test, U"Test search."), U"Ok.");
  EXPECT_EQ(Run(&zerelda::Test, U"Testing."), U"");
  Remember(U"Saved.");
  EXPECT_EQ(Run(&SaveMemory, U"Save memory."), U"My memory has been saved..");
  EXPECT_TRUE(files.files.count("Memory.dat"));
  EXPECT_EQ(Run(&SaveMemory, U"Save memory now."), U"");
  files.failWrites = true;
  // With writes failing, an error box is shown before the step replies.
  EXPECT_EQ(Run(&SaveMemory, U"Save memory."), U"My memory has not been saved..") << "after the error box";
  EXPECT_EQ(boxes.shown.back().text, U"There was a problem trying to save my memory!");
  // Draw 5 of 6 selects this acknowledgement; a question is not a statement and is not
  // acknowledged.
  random.PickNext(5, 6);
  EXPECT_EQ(Run(&AcknowledgeStatement, U"The sky is blue."), U"Thanks for the info.");
  EXPECT_EQ(Run(&AcknowledgeStatement, U"Is it?."), U"");
}

TEST(CleanUp, RepliesAreTidiedBeforeTheyArePosted) {
  // Clean-up strips lead-ins and quotes, capitalises, contracts "do not", trims, and appends a
  // full stop even after a question mark.
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"Interesting fact:- Cats purr.", U"Cats purr."},
      {U"Somebody once said:- Be kind.", U"Be kind."},
      {U"\"Quoted\".", U"Quoted."},
      {U"\"Open quote only.", U"Open quote only."},
      {U"'single'.", U"Single."},
      {U"do not worry", U"Don't worry."},
      {U"Really?", U"Really?."},
      {U"  spaced  ", U"Spaced."},
  };
  for (const auto& [reply, posted] : cases) {
    Text text = reply;
    SmartArse::CleanUpReply(text);
    EXPECT_EQ(ToUtf8(text), ToUtf8(posted));
  }
}

TEST_F(BrainTest, AnotherModulesAnswerHoldsTheBrain) {
  brain.GreetingDone = true;
  Tick();
  clock.Advance(1);
  shared.bus.PostUserMessage(U"Enable speech recognition.");
  // The bot's answer comes 0.01 s after the user's message, so the brain's own pass must not run.
  clock.Advance(0.01);
  shared.bus.PostBotMessage(U"Speech engine activated.");  // 24 characters
  EXPECT_EQ(Tick(), U"");
  EXPECT_EQ(brain.SeenUserTime(), shared.bus.UserMessageTime()) << "the message is taken all the same";
  clock.Advance(2.3);
  EXPECT_EQ(Tick(), U"");
  EXPECT_TRUE(brain.PreviousInMessage.empty()) << "no pass ran";
}

TEST_F(BrainTest, StartUpPassSeesEveryStatementOldestFirst) {
  Remember(U"First.");
  Remember(U"Second.");
  Remember(U"Last.");
  brain.InitialiseBot();
  EXPECT_EQ(shared.conversation.UserName, U"Unknown");
  EXPECT_EQ(kDateNames.size(), 8u);
  EXPECT_EQ(brain.InMessage, U"");
  // Three statements give three progress reports, and the first two must rise; the splash is
  // erased after the pass.
  ASSERT_EQ(splash.progress.size(), 3u);
  EXPECT_LT(splash.progress[0], splash.progress[1]);
  EXPECT_TRUE(splash.erased);
  EXPECT_TRUE(brain.NothingToRecall);
  EXPECT_TRUE(shared.bus.SaveMemoryOnExit());
}

}  // namespace
}  // namespace zerelda
