/*
 * Tests the shared step helpers: pattern groups with exclusions, random choice from reply lists
 * and frames, storing the input as memory, and repeating the previous reply. The fixture's random
 * source replays queued draws, so PickNext(i, n) makes a choice among n fall on index i.
 */
#include "brain/steps/Family.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "knowledge/PointOfView.h"

namespace zerelda {
namespace {

constexpr TextView kExclusions[] = {U"*he *"};
constexpr TextView kHello[] = {U"hello*"};
constexpr TextView kAny[] = {U"*"};
constexpr TextView kGreeted[] = {U"Hi.", U"Hey.", U"Yo."};
constexpr TextView kFallback[] = {U"Whatever."};
// Groups are tried in order, so "*" only catches what "hello*" missed. RunFamily returns the index
// of the matching group, or -1 with no reply when an exclusion matched.
constexpr ReplyGroup kGroups[] = {{kHello, kGreeted}, {kAny, kFallback}};

class FamilyTest : public BrainFixture {
 protected:
  // Returns a copy of the statement in the bot's perspective, which is how RememberStep's stored
  // text is expected to read.
  Text Converted(TextView statement) {
    Text out(statement);
    ConvertToBotPerspective(shared.conversation, out);
    return out;
  }
};

TEST_F(FamilyTest, ExclusionsComeFirstThenTheFirstMatchingGroup) {
  struct Case {
    TextView message;
    int group;
    TextView reply;
  };
  const Case cases[] = {
      {U"Hello there.", 0, U"Hi."},
      {U"Something else.", 1, U"Whatever."},
      // "hello*" and "*" both match, but the exclusion holds.
      {U"Hello, he said.", -1, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    brain.InMessage = Text(c.message);
    // Clearing OutMessage stops a reply from the previous case from passing for this one.
    brain.OutMessage.clear();
    EXPECT_EQ(RunFamily(brain, kExclusions, kGroups), c.group);
    EXPECT_EQ(ToUtf8(brain.OutMessage), ToUtf8(c.reply));
  }
}

// OneOf takes int(draw × n): 0.999999 × 3 = 2.999997 gives index 2, "Yo.", and 0.0 gives index 0,
// "Hi.".
TEST_F(FamilyTest, OneOfDrawsIntOfRandomTimesN) {
  random.PickNext(2, 3);
  EXPECT_EQ(OneOf(brain, kGreeted), U"Yo.");
  random.draws.push_back(0.999999);
  EXPECT_EQ(OneOf(brain, kGreeted), U"Yo.");
  random.draws.push_back(0.0);
  EXPECT_EQ(OneOf(brain, kGreeted), U"Hi.");
}

// With a single reply there is nothing to choose, so no draw is used up.
TEST_F(FamilyTest, AFixedReplyDrawsNothing) {
  random.PickNext(1, 3);
  EXPECT_EQ(OneOf(brain, kFallback), U"Whatever.");
  // The queued draw is still there for the next choice.
  EXPECT_EQ(OneOf(brain, kGreeted), U"Hey.");
}

TEST_F(FamilyTest, OneFramedPutsTheTextBetweenTheFrame) {
  constexpr Framed frames[] = {{U"<", U">"}, {U"Because ", U" Right?"}};
  // Index 1 of 2 picks the second frame, whose prefix and suffix wrap the text unchanged.
  random.PickNext(1, 2);
  EXPECT_EQ(OneFramed(brain, frames, U"The sky is blue."), U"Because The sky is blue. Right?");
}

TEST_F(FamilyTest, RememberStepStoresStatementsButNotCommands) {
  brain.InMessage = U"I like tea.";
  RememberStep(brain);
  brain.InMessage = U"Tell me a story.";
  RememberStep(brain);
  // "Stop means halt." defines a word rather than giving a command.
  brain.InMessage = U"Stop means halt.";
  RememberStep(brain);
  // Stored statements keep the order they were given, each followed by CRLF twice.
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()),
            ToUtf8(Converted(U"I like tea.") + U"\r\n\r\n" + Converted(U"Stop means halt.") + U"\r\n\r\n"));
  // The reply is the handler's business.
  EXPECT_TRUE(brain.OutMessage.empty());
}

TEST_F(FamilyTest, PreviousReplyRule) {
  struct Case {
    TextView previous;
    bool decided;
    TextView reply;
  };
  const Case cases[] = {
      {U"I said:- Hello.", true, U"I said:- Hello."},
      {U"i SAID: something", true, U"i SAID: something"},
      {U"", true, U"I didn't say anything."},
      {U"The sky is blue.", false, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.previous));
    brain.PreviousOutMessage = Text(c.previous);
    brain.OutMessage.clear();
    EXPECT_EQ(PreviousReplyRule(brain), c.decided);
    EXPECT_EQ(ToUtf8(brain.OutMessage), ToUtf8(c.reply));
  }
}

}  // namespace
}  // namespace zerelda
