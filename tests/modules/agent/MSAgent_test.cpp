/*
 * Tests the module that voices replies through a character and gives them gestures. Table tests
 * check the free functions ChooseAction and ActOutSequence. AgentTest then drives an MSAgent over
 * a FakeCharacterPlatform through the shared message bus, one Update per tick. It compares the
 * requests the platform recorded and the bot replies the fixture's observer saw. Cases cover
 * switching on and off, commands and their exclusions, replies that wait after a failure, movement
 * across the screen, the reading pose and the options sheet. AgentRecorder is checked last,
 * against a log that turns each action into one line.
 */
#include "modules/agent/MSAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrainFixture.h"
#include "modules/agent/AgentRecorder.h"
#include "modules/agent/FakeCharacterPlatform.h"
#include "modules/agent/Gestures.h"

namespace zerelda {
namespace {

using Requests = std::vector<std::string>;

// Each case pairs a bot reply and a user line with the gesture name expected; an empty gesture
// means that no row matched.
TEST(ChooseAction, GestureForTheReplyOrTheUsersWords) {
  struct Case {
    TextView reply;
    TextView user;
    TextView gesture;
  };
  const Case cases[] = {
      {U"That is not nice.", U"", U"Decline."},
      {U"Hello, I am pleased to meet you.", U"", U"Greet."},
      {U"Hello there.", U"", U"Wave."},
      {U"Are you still there?", U"", U"Get attention."},
      {U"Yes, I do.", U"", U"Acknowledge."},
      {U"Oh no! The cat.", U"", U"Look alert."},
      {U"I am sorry.", U"", U"Look sad."},
      {U"Congratulations on that.", U"", U"Congratulate."},
      {U"What?", U"", U"Ask user to repeat."},
      {U"Up.", U"", U"Look up."},
      {U"I am reading a file.", U"", U"Read."},
      {U"I feel bad.", U"", U"Look sad."},
      {U"Preparing to shutdown...", U"", U"Wave."},
      // "Okay" is no "Ok" followed by a non-letter, so this is row 23, not 6.
      {U"Okay, I've memorised that, tell me more.", U"", U"Think."},
      {U"Paris is the capital.", U"", U"Announce."},
      {U"That is vile.", U"", U"Decline."},
      {U"I understand.", U"", U"Acknowledge."},
      {U"No problem.", U"", U"Acknowledge."},
      // "*hi*" is any word with "hi" in it.
      {U"Which one?", U"", U"Look pleased."},
      {U"Yesterday was fine.", U"", U""},
      // The user's rows come after every row of the reply.
      {U"Cats purr.", U"lol", U"Look pleased."},
      {U"Well done.", U"lol", U"Congratulate."},
      {U"Cats purr.", U"I fuck you", U"Congratulate."},
      // A rule being taught gets no gesture, whatever the reply.
      {U"Well done.", U"If it rains then say wet.", U""},
      // Praise, unless the user negates or asks.
      {U"", U"You don't get it?", U"Look pleased."},
      {U"", U"You are so clever.", U"Look pleased."},
      {U"", U"You are not clever.", U""},
      {U"", U"Is this funny?", U""},
      {U"", U"You are hot", U"Look pleased."},
      {U"", U"Cats purr.", U""},
      {U"", U"", U""},
  };
  // The trace names both inputs, so a failing row shows which pair it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.reply) + " / " + ToUtf8(c.user));
    EXPECT_EQ(ToUtf8(ChooseAction(c.reply, c.user)), ToUtf8(c.gesture));
  }
}

// Rows match by pattern, not by exact name: "Show me a trick." gives the magic steps, and
// "Reading." matches no row although "Read." does. A name with no row gives nullopt, and every
// speak step carries empty text.
TEST(ActOutSequence, RequestsOfTheFirstRowTheGestureMatches) {
  const ActStep speak{ActOp::Speak, U""};
  const auto play = [](TextView name) { return ActStep{ActOp::Play, Text(name)}; };
  const auto playAndSpeak = [](TextView name) { return ActStep{ActOp::PlayAndSpeak, Text(name)}; };
  struct Case {
    TextView action;
    std::optional<std::vector<ActStep>> steps;
  };
  const Case cases[] = {
      {U"Wave.", {{play(U"Wave"), speak, play(U"Blink")}}},
      {U"Get attention.",
       {{play(U"GetAttention"), play(U"GetAttentionContinued"), play(U"GetAttentionContinued"), speak,
         play(U"GetAttentionReturn")}}},
      {U"Congratulate.", {{play(U"Congratulate"), speak, play(U"Pleased")}}},
      {U"Do magic.", {{play(U"DoMagic1"), play(U"DoMagic2"), play(U"Blink"), speak}}},
      {U"Show me a trick.", {{play(U"DoMagic1"), play(U"DoMagic2"), play(U"Blink"), speak}}},
      {U"Ask user to repeat.", {{play(U"DontRecognize"), speak}}},
      {U"Point left.", {{playAndSpeak(U"GestureLeft")}}},
      {U"Gesture up.", {{playAndSpeak(U"GestureUp")}}},
      {U"Look right.", {{speak, play(U"LookRight")}}},
      {U"Look pleased.", {{playAndSpeak(U"Pleased")}}},
      {U"Look busy.", {{speak, play(U"Process")}}},
      {U"Read.", {{play(U"Read"), speak, play(U"ReadContinued"), play(U"ReadContinued"), play(U"ReadReturn")}}},
      {U"You must be sad.", {{playAndSpeak(U"Sad")}}},
      {U"Listen.", {{play(U"StartListening")}}},
      {U"Write.", {{play(U"Write"), speak, play(U"WriteContinued"), play(U"WriteReturn")}}},
      {U"Reading.", std::nullopt},
      {U"Explain that.", std::nullopt},
      {U"Hello.", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.action));
    EXPECT_EQ(ActOutSequence(c.action), c.steps);
  }
}

class AgentTest : public BrainFixture {
 protected:
  // One tick is one Update of the module; nothing posted to the bus is acted on until the next
  // tick.
  void Tick() { agent->Update(); }
  // A line of the user's, taken on the next tick.
  void Say(TextView line) {
    shared.bus.PostUserMessage(line);
    Tick();
  }
  // Only posts the bot's message; it is spoken on the next tick the test runs.
  void Reply(TextView text) { shared.bus.PostBotMessage(text); }
  // Switches her on directly and drops the setup requests, so a test's first Take holds only what
  // follows.
  void Enable() {
    agent->EnableMSAgent({});
    ASSERT_TRUE(agent->AgentActive());
    platform().Take();
  }
  // What this module posted, if anything, since the last call.
  Text Posted() {
    // Returns only the newest post since the last call. The count moves on even when nothing came,
    // so an empty result means that this step posted nothing.
    Text last;
    if (observer.bot.size() > seenPosts_) last = observer.bot.back();
    seenPosts_ = observer.bot.size();
    return last;
  }
  // A fresh module and platform over the same shared state.
  void Restart() {
    // Desktop state lives in shared and would survive into the next case, unlike the module and
    // platform that are rebuilt here.
    shared.desktop = {};
    fake_ = std::make_unique<FakeCharacterPlatform>();
    agent = std::make_unique<MSAgent>(shared, fake_.get());
    // Empty messages, so that it finds nothing of the last case's.
    shared.bus.PostUserMessage(U"");
    Reply(U"");
    Tick();
    // Draining the posts here keeps the empty reply out of the next case's check.
    Posted();
  }

  FakeCharacterPlatform& platform() { return *fake_; }

  // The platform is declared first, so it exists when the agent is built with its pointer; the
  // fixture owns both.
  std::unique_ptr<FakeCharacterPlatform> fake_ = std::make_unique<FakeCharacterPlatform>();
  std::unique_ptr<MSAgent> agent = std::make_unique<MSAgent>(shared, fake_.get());

 private:
  std::size_t seenPosts_ = 0;
};

// She is placed at once, at left (1024 - 128) / 2 = 448 and top 768 - 160 = 608. The greeting is
// only posted at this point, and the next tick plays it.
TEST_F(AgentTest, ShowAgentPlacesHerAndGreetsOnTheNextTick) {
  Say(U"Show agent.");
  EXPECT_EQ(platform().Take(), (Requests{"Connect", "Load Body", "Top 608", "Left 448"}));
  EXPECT_EQ(Posted(), U"Hello, I am pleased to meet you.");
  EXPECT_TRUE(shared.desktop.AgentActive);
  EXPECT_EQ(agent->AgentName, U"Zerelda");

  Tick();
  EXPECT_EQ(platform().Take(),
            (Requests{"Play Greet", "Show", "Speak Hello, I am pleased to meet you.", "Play Blink"}));
  Tick();
  EXPECT_EQ(platform().Take(), Requests{}) << "spoken once";
}

// A failed Speak keeps the text in MessageToSay. Each later tick replays the sequence from its
// first play, and the text is cleared only once every step succeeds.
TEST_F(AgentTest, AReplyThePlatformFailsOnWaitsForTheNextTick) {
  Enable();
  platform().failing = {"Speak"};
  Reply(U"Well done.");
  Tick();
  EXPECT_EQ(platform().Take(), (Requests{"Play Congratulate", "Show", "Speak Well done. failed"}));
  EXPECT_EQ(agent->MessageToSay, U"Well done.");

  platform().failing = {"Play Congratulate"};
  Tick();
  EXPECT_EQ(platform().Take(), Requests{"Play Congratulate failed"});

  platform().failing.clear();
  Tick();
  EXPECT_EQ(platform().Take(), (Requests{"Play Congratulate", "Speak Well done.", "Play Pleased"}));
  EXPECT_EQ(agent->MessageToSay, U"");
  Tick();
  EXPECT_EQ(platform().Take(), Requests{});
}

// A reply posted before the user's line is taken into the gesture the user's words choose, and
// spoken within that sequence.
TEST_F(AgentTest, TheWaitingReplyAndTheUsersGesture) {
  Enable();
  // Praise: the waiting reply is spoken between her pleasure and her blink.
  Reply(U"Cats purr.");
  Say(U"You are so clever");
  EXPECT_EQ(platform().Take(), (Requests{"Play Pleased", "Show", "Speak Cats purr.", "Play Blink"}));

  // A question is no gesture and no act-out row: the reply waits a tick.
  Reply(U"Maybe.");
  Say(U"Is this funny?");
  EXPECT_EQ(platform().Take(), Requests{});
  Tick();
  EXPECT_EQ(platform().Take(), Requests{"Speak Maybe."});

  // A newer reply replaces the one still waiting.
  Reply(U"First.");
  Reply(U"Second.");
  Tick();
  EXPECT_EQ(platform().Take(), Requests{"Speak Second."});

  // The system's own name is spelt for the voice.
  Reply(U"Parlevox, Parlevoxes.");
  Tick();
  EXPECT_EQ(platform().Take(), Requests{"Speak Parle vox, Parlevoxes."});

  // A gesture typed with nothing to say still brings her out.
  platform().body.visible = false;
  // Visibility was cleared first, so the expected "Show" comes from the gesture itself.
  Say(U"Wave.");
  EXPECT_EQ(platform().Take(), (Requests{"Play Wave", "Show", "Play Blink"}));
}

// Each case says one line and checks the reply posted, whether she is active afterwards, and the
// platform requests in their order.
TEST_F(AgentTest, CommandsInTheirOrderWithTheirExclusions) {
  constexpr TextView kAlready = U"I am already active. To disable me, just tell me 'Disable agent'.";
  constexpr TextView kHello = U"Hello, I am pleased to meet you.";
  const Requests enabling = {"Connect", "Load Body", "Top 608", "Left 448"};
  struct Case {
    bool active;
    TextView line;
    TextView reply;
    bool activeAfter;
    Requests requests;
    std::vector<std::string> failing = {};
  };
  const Case cases[] = {
      {false, U"Show agent.", kHello, true, enabling},
      {true, U"Use the agent.", kAlready, true, {}},
      // "*option*" keeps the switch-on command off it.
      {false, U"Show agent options.", U"", false, {}},
      {true, U"Show agent options.", U"Ok.", true, {"Options on"}},
      {true, U"Show Zerelda settings.", U"Ok.", true, {"Options on"}},
      {false, U"Show all available characters.", U"Ok.", true,
       {"Connect", "Load Body", "Top 608", "Left 448", "Dialog"}},
      {true, U"Select Agent character.", U"Ok.", true, {"Dialog"}},
      {true, U"Select Agent character.", U"Ok.", true, {"Dialog failed"}, {"Dialog"}},
      {true, U"Disable agent.", U"", false, {"Hide", "Unload Body", "Disconnect"}},
      // The switch-on command comes first, and "*Activate*" is in "Deactivate".
      {true, U"Deactivate the agent.", kAlready, true, {}},
      {false, U"Deactivate the agent.", kHello, true, enabling},
      {true, U"Play Wave.", U"Done.", true, {"Play Wave"}},
      {true, U"Play Dance.", U"", true, {"Play Dance failed"}, {"Play Dance"}},
      {false, U"Play Wave.", U"", false, {}},
      {false, U"Show agent.", U"There has been a problem trying to enable the agent.", false,
       {"Connect", "Load Body failed", "Disconnect"}, {"Load"}},
      {false, U"Select the agent.", U"There was a problem activating MSAgent.", false, {"Connect failed"},
       {"Connect"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line) + (c.active ? " (active)" : " (inactive)"));
    // Every case gets a new module and platform, so nothing from the case before carries over;
    // failing prefixes are set only after Enable.
    Restart();
    if (c.active) Enable();
    platform().failing = c.failing;
    Say(c.line);
    EXPECT_EQ(Posted(), c.reply);
    EXPECT_EQ(agent->AgentActive(), c.activeAfter);
    EXPECT_EQ(platform().Take(), c.requests);
  }
}

// With no platform, the switch-on command gives the same problem message as a failed load and
// leaves her inactive.
TEST_F(AgentTest, WithoutAPlatformSwitchingOnFails) {
  MSAgent alone(shared, nullptr);
  shared.bus.PostUserMessage(U"Show agent.");
  alone.Update();
  EXPECT_EQ(observer.bot.back(), U"There has been a problem trying to enable the agent.");
  EXPECT_FALSE(alone.AgentActive());
}

TEST_F(AgentTest, MovementPlacesFromTheTable) {
  struct Case {
    TextView line;
    int left;
    int top;
    std::string move;  // empty: not a movement command
  };
  // She is 127 x 161 on 1024 x 768: the middle is at 448.5 and 303.5,
  // which go to the even neighbours 448 and 304.
  const Case cases[] = {
      {U"Move to the top left.", 448, 607, "MoveTo 0 0 5"},
      {U"Move up", 448, 607, ""},
      {U"Move up.", 448, 607, "MoveTo 448 0 5"},
      {U"Float to the top.", 448, 607, "MoveTo 448 0 5"},
      {U"Fly to the middle.", 0, 0, "MoveTo 448 304 5"},
      {U"Go to the center.", 0, 0, "MoveTo 448 304 5"},
      {U"Move to the corner.", 0, 0, "MoveTo 897 607 5"},
      {U"Move to the middle top.", 0, 600, "MoveTo 448 0 5"},
      {U"Move to the left side.", 448, 607, "MoveTo 0 607 5"},
      {U"Move down to the right.", 0, 0, "MoveTo 897 607 5"},
      {U"Go to the other side.", 100, 300, "MoveTo 897 300 5"},
      {U"Go to the other side.", 512, 300, "MoveTo 897 300 5"},
      {U"Go to the other side.", 600, 300, "MoveTo 0 300 5"},
      {U"Move around.", 600, 300, "MoveTo 0 300 5"},
      {U"Move to the shop.", 0, 0, ""},
      {U"Could you go up.", 0, 0, ""},
      {U"Please go.", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    Restart();
    // Size is set before Enable, so every place uses 127 by 161: the far corner is 1024 - 127 =
    // 897 and 768 - 161 = 607.
    platform().body.width = 127;
    platform().body.height = 161;
    Enable();
    platform().body.left = c.left;
    platform().body.top = c.top;
    Say(c.line);
    const Requests requests = platform().Take();
    // A line that is not a movement command gives no request and no reply.
    if (c.move.empty()) {
      EXPECT_EQ(requests, Requests{});
      EXPECT_EQ(Posted(), U"");
      continue;
    }
    // Only the last request is the move; any requests before it are not checked.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), c.move);
    EXPECT_EQ(Posted(), U"Here I am.");
  }
}

TEST_F(AgentTest, MovementRepliesAreDrawnOneOfFive) {
  Enable();
  random.PickNext(4, 5);
  Say(U"Move to the top.");
  EXPECT_EQ(Posted(), U"Your wish is my command.");
  random.PickNext(2, 5);
  Say(U"Move to the bottom.");
  EXPECT_EQ(Posted(), U"I am here.");
}

// Two ticks while reading give a single "Play Reading", so the pose is not replayed on each tick.
// Ending the reading stops the animation before the return. While she is disabled, reading asks
// nothing of the platform.
TEST_F(AgentTest, ReadingPoseWhileAFactFileIsRead) {
  Enable();
  shared.reading.ReadingNow = true;
  Tick();
  Tick();
  EXPECT_EQ(platform().Take(), Requests{"Play Reading"});
  shared.reading.ReadingNow = false;
  Tick();
  Tick();
  EXPECT_EQ(platform().Take(), (Requests{"Stop", "Play ReadReturn"}));

  agent->DisableAgent();
  platform().Take();
  shared.reading.ReadingNow = true;
  Tick();
  EXPECT_EQ(platform().Take(), Requests{}) << "nothing while she is away";
}

// The desktop flag follows the platform's sheet on each tick, so closing it on the platform side
// clears AgentOptionsShowing.
TEST_F(AgentTest, TheOptionsSheetIsReadForTheMenu) {
  Enable();
  Say(U"Show agent options.");
  EXPECT_TRUE(shared.desktop.AgentOptionsShowing);
  platform().optionsVisible = false;  // the user closed it
  Tick();
  EXPECT_FALSE(shared.desktop.AgentOptionsShowing);
}

// Writes each action as "kind name=text ..." so the whole log compares as strings.
class ActionLines : public ActionLog {
 public:
  void Action(const std::string& kind, const std::vector<ActionField>& fields) override {
    std::string line = kind;
    for (const ActionField& field : fields) line += " " + field.name + "=" + field.text;
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

// The recorder refuses a load before Connect and a load that names a file. It knows "wave" but not
// "Dance", and once unloaded its body refuses to speak. Only the successful load, play, move and
// unload reach the log; Connect is not written.
TEST(AgentRecorder, RecordsWhatSheDoesAndRefusesWhatSheLacks) {
  ActionLines log;
  AgentRecorder recorder(log);
  EXPECT_EQ(recorder.Load(U"Body", U""), nullptr) << "not connected";
  ASSERT_TRUE(recorder.Connect());
  EXPECT_EQ(recorder.Load(U"Body", U"Somebody.acs"), nullptr);
  Character* body = recorder.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), U"Zerelda");
  EXPECT_TRUE(body->Play(U"wave"));
  EXPECT_FALSE(body->Play(U"Dance"));
  EXPECT_TRUE(body->MoveTo(10, 20, 5));
  EXPECT_EQ(body->Left(), 10);
  recorder.Unload(U"Body");
  EXPECT_FALSE(body->Speak(U"Gone.")) << "an unloaded character does nothing";
  EXPECT_EQ(log.lines, (std::vector<std::string>{"agent op=Load id=Body", "agent op=Play arg=wave",
                                                 "agent op=MoveTo x=10 y=20 speed=5", "agent op=Unload id=Body"}));
}

}  // namespace
}  // namespace zerelda
