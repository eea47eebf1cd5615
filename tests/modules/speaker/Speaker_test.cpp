/*
 * Tests the Speaker module, which says the pieces the main window hands over and answers the
 * spoken commands for choosing a speech engine. The main window hands over a piece by writing a
 * stamp and a text into the shared desktop state, and the module picks them up on its next Update.
 * Each Update is one tick: it first makes sure an engine exists, then speaks any new piece, then
 * answers the user message posted on the bus, with replies read back from the observer. The
 * fixture wires the module to FakeEngines and FakeEngineList. PlaceEngineList, which places the
 * list window, is a plain function and is tested on its own.
 */
#include "modules/speaker/Speaker.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "modules/speaker/FakeVoice.h"

namespace zerelda {
namespace {

// The replies expected when a selection or the options dialog fails. They are compared character
// for character, so they must match the module's wording exactly.
constexpr TextView kSelectFailed = U"There was an error trying to select that engine.";
constexpr TextView kOptionsFailed = U"There seems to have beeen a problem trying to open the speech engine's options.";

class SpeakerTest : public BrainFixture {
 protected:
  // The module's answer to a user message in one tick; empty for none.
  Text Say(TextView message) {
    // Counting the replies first means a reply is taken only when this tick added one. An older
    // reply left in the observer is never mistaken for an answer.
    const std::size_t before = observer.bot.size();
    shared.bus.PostUserMessage(message);
    speaker.Update();
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }
  // The main window hands a piece over.
  void Hand(TextView piece) {
    // Advancing the clock gives each handed piece a stamp different from the last one. The module
    // treats a repeated stamp with the same text as a piece it has already spoken.
    clock.Advance(1);
    shared.desktop.SpeakStamp = shared.Now();
    shared.desktop.SpeakText = Text(piece);
  }

  // These are declared before speaker, so they are built first and already exist when speaker's
  // initializer takes their addresses.
  FakeEngines engines;
  FakeEngineList list;
  Speaker speaker{shared, &engines, &list};
};

// When the first engine is available the fallback is never tried. Otherwise the fallback is tried
// once, and None means neither engine could be made. Five ticks check that a failed engine is not
// tried again: firstTries stays at 1.
TEST_F(SpeakerTest, TriesTheFirstEngineThenTheFallbackOnceAndNeverAgain) {
  const struct {
    bool first;
    bool fallback;
    EngineKind kind;
    int fallbackTries;
  } cases[] = {{true, true, EngineKind::First, 0},
               {false, true, EngineKind::Fallback, 1},
               {true, false, EngineKind::First, 0},
               {false, false, EngineKind::None, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    FakeEngines made;
    made.first = c.first;
    made.fallback = c.fallback;
    // A fresh Speaker and a fresh FakeEngines for each case, so the try counts start at zero.
    Speaker tried(shared, &made, &list);
    for (int tick = 0; tick < 5; ++tick) tried.Update();
    EXPECT_EQ(tried.Kind, c.kind);
    EXPECT_EQ(tried.EngineActive, c.kind != EngineKind::None);
    EXPECT_EQ(tried.NoEnginesAvailable, c.kind == EngineKind::None);
    EXPECT_EQ(made.firstTries, 1);
    EXPECT_EQ(made.fallbackTries, c.fallbackTries);
  }
}

// Say runs Update, which finds no engine, so neither the handed piece nor any command reaches the
// voice. The second Speaker is given no engine factory and no list at all, and still ends in
// NoEnginesAvailable after one tick.
TEST_F(SpeakerTest, WithoutAnEngineNothingIsSpokenAndNoCommandAnswered) {
  engines.first = engines.fallback = false;
  Hand(U"Hello.");
  for (TextView message : {U"Show speech engines.", U"Use speech engine 1.", U"Open speech options."}) {
    EXPECT_EQ(Say(message), U"") << ToUtf8(message);
  }
  EXPECT_TRUE(engines.log.calls.empty());
  EXPECT_FALSE(list.visible);
  Speaker none(shared, nullptr, nullptr);
  none.Update();
  EXPECT_TRUE(none.NoEnginesAvailable);
}

// While the engine is still being prepared, Update neither tries it nor sets either flag, and
// commands get no answer. Once it is ready, the one try speaks only the latest piece, because the
// desktop holds a single text: "Hello." was replaced before it could be spoken.
TEST_F(SpeakerTest, AnEngineStillBeingMadeHoldsTheModuleUntilItIsReady) {
  engines.preparing = true;
  Hand(U"Hello.");
  EXPECT_EQ(Say(U"Show speech engines."), U"");
  EXPECT_EQ(engines.firstTries, 0);
  EXPECT_FALSE(speaker.EngineActive || speaker.NoEnginesAvailable);
  Hand(U"How are you?.");
  engines.preparing = false;
  speaker.Update();
  EXPECT_EQ(engines.firstTries, 1);
  EXPECT_EQ(engines.log.spoken, std::vector<std::string>{"How are you?."}) << "the latest piece, once";
}

// A piece counts as new when its stamp changes or its text changes, with case ignored. Before
// speaking, a space is put after each comma, so "one,two, three" gets two spaces before "three".
// The word Parlevox is also split, but only where it stands as a whole word, so "Parlevoxes" is
// left as it is.
TEST_F(SpeakerTest, SpeaksEachHandedPieceOnceAndPrepared) {
  struct Step {
    bool newStamp;
    TextView piece;
    const char* spoken;  // null: nothing
  };
  const Step steps[] = {
      {true, U"Hello.", "Hello."},
      {false, U"Hello.", nullptr},
      {false, U"HELLO.", nullptr},  // compared ignoring case
      {true, U"Hello.", "Hello."},  // a new stamp: a new piece
      {false, U"Parlevox is here.", "Parle vox is here."},
      {false, U"one,two, three", "one, two,  three"},
      {false, U"Parlevoxes, Parlevox.", "Parlevoxes,  Parle vox."},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(ToUtf8(step.piece));
    // Without a new stamp, shared.Now() returns the same time as the step before, because the
    // fixture clock has not moved.
    if (step.newStamp) clock.Advance(1);
    shared.desktop.SpeakStamp = shared.Now();
    shared.desktop.SpeakText = Text(step.piece);
    // The log is cleared so that each step sees only what it made the voice say.
    engines.log.spoken.clear();
    speaker.Update();
    EXPECT_EQ(engines.log.spoken, step.spoken ? std::vector<std::string>{step.spoken} : std::vector<std::string>{});
  }
}

// The second piece is spoken at the very next tick, even though the first one would still be
// playing.
TEST_F(SpeakerTest, EachNewPieceIsSpokenAtOnceWithoutWaitingForTheOneBefore) {
  Hand(U"This is a very long first sentence that takes a while to say.");
  speaker.Update();
  Hand(U"Short.");
  speaker.Update();
  EXPECT_EQ(engines.log.calls, (std::vector<std::string>{
                                   "speak This is a very long first sentence that takes a while to say.",
                                   "speak Short."}))
      << "the voice drops what it is still saying at each new text";
}

// Bare numbers and "Select N" act only while the list is shown; "Use speech engine N" acts either
// way. Engines are counted from 1 by the user and from 0 by the voice, so "2" becomes "select 1".
// "one plus one" is worked out to 2. An engine number outside the list still reaches the voice and
// is reported as failed, while 0 and 1.5 are refused before the voice is asked. The desktop's
// EngineListVisible always follows the fake list's visibility.
TEST_F(SpeakerTest, TheCommands) {
  struct Case {
    TextView message;
    bool listShownBefore;
    TextView reply;
    const char* voiceCall;  // what the voice was asked, if anything
    bool listShownAfter;
  };
  const Case cases[] = {
      {U"Select Text to Speech engine.", false, U"Enter the number of the speech engine.", nullptr, true},
      {U"Show speech engines.", false, U"Ok.", nullptr, true},
      {U"Please show me the speech engines.", false, U"Ok.", nullptr, true},
      {U"2.", true, U"Speech engine 2 has been selected.", "select 1", true},
      {U"two.", true, U"Speech engine 2 has been selected.", "select 1", true},
      {U"2.", false, U"", nullptr, false},
      {U"Select 3.", true, U"Speech engine 3 has been selected.", "select 2", true},
      {U"Select 3.", false, U"", nullptr, false},
      {U"Use speech engine 3.", false, U"Speech engine 3 has been selected.", "select 2", false},
      {U"Use speech engine 9.", false, kSelectFailed, "select 8", false},
      {U"Use speech engine 0.", false, kSelectFailed, nullptr, false},
      {U"Use speech engine 1.5.", false, kSelectFailed, nullptr, false},
      {U"Use speech engine one plus one.", false, U"Speech engine 2 has been selected.", "select 1", false},
      {U"Hide the speech engines.", true, U"Done.", nullptr, false},
      {U"Close speech engines.", true, U"Done.", nullptr, false},
      {U"Hide speech engines.", false, U"Done.", nullptr, false},
      {U"Open speech options.", false, kOptionsFailed, "options", false},
      {U"Open the engine's settings.", false, kOptionsFailed, "options", false},
      {U"2 cats.", true, U"", nullptr, true},
      {U"Speech engines.", false, U"", nullptr, false},
      {U"Engine.", true, U"", nullptr, true},
  };
  // One tick first makes the engine, so every case below runs against a working voice.
  speaker.Update();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    list.visible = c.listShownBefore;
    engines.log.calls.clear();
    EXPECT_EQ(ToUtf8(Say(c.message)), ToUtf8(c.reply));
    EXPECT_EQ(engines.log.calls, c.voiceCall ? std::vector<std::string>{c.voiceCall} : std::vector<std::string>{});
    EXPECT_EQ(list.visible, c.listShownAfter);
    EXPECT_EQ(shared.desktop.EngineListVisible, c.listShownAfter);
  }
}

// Here the fallback engine is in use, and the options command answers "Ok." instead of
// kOptionsFailed.
TEST_F(SpeakerTest, TheFallbacksDialogOpens) {
  engines.first = false;
  speaker.Update();
  EXPECT_EQ(Say(U"Open speech options."), U"Ok.");
  EXPECT_EQ(engines.log.calls, std::vector<std::string>{"options"});
}

// Showing the list sets its click callback. A click is only stored, and the selection happens at
// the next Update: index 0 selects engine 1, and index 7 is past the fake's voices, so that
// selection fails.
TEST_F(SpeakerTest, AClickOnTheListSelectsAtTheNextTick) {
  speaker.Update();
  EXPECT_EQ(Say(U"Show speech engines."), U"Ok.");
  ASSERT_TRUE(list.clicked);
  list.clicked(0);
  EXPECT_TRUE(engines.log.calls.empty()) << "nothing before the tick";
  speaker.Update();
  EXPECT_EQ(observer.bot.back(), U"Speech engine 1 has been selected.");
  EXPECT_EQ(engines.log.calls, std::vector<std::string>{"select 0"});
  list.clicked(7);
  speaker.Update();
  EXPECT_EQ(observer.bot.back(), kSelectFailed);
}

// Each entry is a space, the number counted from 1, a full stop, a space, a tab and the voice
// name. Two-digit numbers get no different padding. The position expected is the same as the first
// PlaceEngineList case.
TEST_F(SpeakerTest, TheListShowsEveryVoiceNumberedBesideTheMainWindow) {
  engines.voices = {U"Alto", U"Tenor", U"Bass", U"A", U"B", U"C", U"D", U"E", U"F", U"English (Caribbean)"};
  speaker.Update();
  Say(U"Show speech engines.");
  ASSERT_EQ(list.entries.size(), 10u);
  EXPECT_EQ(list.entries[0], U" 1. \tAlto");
  EXPECT_EQ(list.entries[9], U" 10. \tEnglish (Caribbean)");
  EXPECT_EQ(list.left, 292);
  EXPECT_EQ(list.top, 320);
}

// The list is 440 by 369 and the screen is 768 high. The list is centred on the main window: in
// the first case, 292 + (440 - 440) / 2 = 292. It goes below the window, at top + height (200 +
// 120 = 320), while the window's top is at most 384, half the screen. Lower down it goes above:
// 385 - 369 = 16. In the narrow case the left edge is 0 + (200 - 440) / 2 = -120, and the top is
// 700 - 369 = 331.
TEST(EngineListPlace, BelowTheMainWindowOrAboveItInTheLowerHalf) {
  const struct {
    WindowRect main;
    int left;
    int top;
  } cases[] = {
      {{292, 200, 440, 120}, 292, 320},  // centred, directly below
      {{100, 384, 640, 120}, 200, 504},  // at the middle: still below
      {{100, 385, 640, 120}, 200, 16},   // lower half: directly above
      {{0, 700, 200, 60}, -120, 331},    // a narrow window: the list overhangs both sides
  };
  for (const auto& c : cases) {
    const WindowRect placed = PlaceEngineList({c.main, {0, 0, 440, 369}, 768});
    EXPECT_EQ(placed.left, c.left) << c.main.top;
    EXPECT_EQ(placed.top, c.top) << c.main.top;
  }
}

}  // namespace
}  // namespace zerelda
