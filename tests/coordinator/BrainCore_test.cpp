/*
 * Drives BrainCore through the fake ports of BrainFixture: files, message boxes, a clock, the
 * application's quit flag and an observer of user and bot messages. Each test calls Start and then
 * imitates the front end's timers. Pump runs on every simulated tick, BrainTick on every second
 * tick and ClockTick once a simulated second. Results are read from Ended, from the messages seen
 * and from the files left behind. The cases cover startup, typed input, the ways of stopping, the
 * crash-recovery file, the options file, and front ends with an agent character or speech engines.
 */
#include "coordinator/BrainCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "BrainFixture.h"
#include "coordinator/Options.h"
#include "knowledge/MemoryFile.h"
#include "knowledge/MemoryRecovery.h"
#include "modules/agent/FakeCharacterPlatform.h"
#include "modules/agent/MSAgent.h"
#include "modules/recognizer/FakeRecogniser.h"
#include "modules/recognizer/SpeechRecognizer.h"
#include "modules/speaker/FakeVoice.h"
#include "modules/speaker/Speaker.h"
#include "modules/window/FakeInterfaceView.h"

namespace zerelda {
namespace {

// Records what the core puts in the input box, whether input is enabled and whether the window was
// shown; it starts hidden so the startup test can see Show being called.
class TestView : public InterfaceView {
 public:
  void ShowInput(TextView text) override { input = Text(text); }
  Text InputText() override { return input; }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsVisible() override { return visible; }
  void Show() override { visible = true; }
  Text input;
  bool enabled = true;
  bool visible = false;
};

class CoordinatorTest : public BrainFixture {
 protected:
  // Each test starts with a one-statement memory file, because Start fails without one.
  CoordinatorTest() { files.files["Memory.dat"] = "Cats purr."; }

  // The ticks as the front ends run them, for `seconds` of simulated time.
  void RunFor(double seconds) {
    // There are 25 ticks of 0.04 s per simulated second. BrainTick runs at odd ticks, so every
    // 0.08 s, and ClockTick at ticks 24, 49 and so on. For example, RunFor(0.2) is 5 ticks with
    // two brain ticks and no clock tick. The loop stops once the core has ended, so nothing is
    // pumped after a stop.
    for (int tick = 0; tick < static_cast<int>(seconds * 25) && !core.Ended(); ++tick) {
      clock.Advance(0.04);
      core.Pump();
      if (tick % 2 == 1) core.BrainTick();
      if (tick % 25 == 24) core.ClockTick();
    }
  }
  // What a memory file, or a recovery file, holds.
  Text Statements(const char* name) {
    MemoryStore memory;
    // An unloadable file gives a marker text, so a failed comparison shows the load failure
    // instead of an empty memory.
    if (LoadMemory(files, memory, name) != LoadResult::Loaded) return U"(unreadable)";
    return memory.MemoryText();
  }
  // Writes a one-statement recovery file in the memory file's format. The order of Put calls
  // decides which file counts as newer, as the last recovery test shows by rewriting the memory
  // file afterwards.
  void PutRecovery(TextView statement) {
    MemoryStore memory;
    memory.AddToMemory(statement);
    files.Put(kRecoveryFileName, MemoryFileBytes(memory));
  }
  // Commits the line as the input box would, then runs 0.2 s, which gives two brain ticks to take
  // and answer it.
  void Type(TextView line) {
    core.interface().CommitLine(line);
    RunFor(0.2);
  }

  TestView view;
  // Declared after view because members are initialised in declaration order and the core keeps
  // the view's address.
  BrainCore core{shared, FrontEndViews{&view}};
};

TEST_F(CoordinatorTest, StartsShowsTheWindowAndGreets) {
  ASSERT_TRUE(core.Start());
  EXPECT_EQ(observer.bot.front(), U" ") << "the options reader readies the voice";
  RunFor(0.5);
  EXPECT_TRUE(view.visible);
  EXPECT_TRUE(core.brain().GreetingDone);
  EXPECT_EQ(BrainCore::VersionText(), U"3.0");
}

TEST_F(CoordinatorTest, AMissingMemoryEndsTheProgramWithABox) {
  files.files.clear();
  EXPECT_FALSE(core.Start());
  EXPECT_TRUE(core.Ended());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Error!!");
  EXPECT_EQ(boxes.shown[0].text, U"Can't find a memory file within the current folder:- /fake/home");
}

TEST_F(CoordinatorTest, TypedLinesArriveTidiedAndDoNotComeBackToTheBox) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  // The leading and repeated spaces are squeezed, the control character is dropped, and the line
  // gains a capital and a full stop. The recall list keeps the line as typed, without the control
  // character.
  Type(U"  the sky   is blue\x01");
  ASSERT_FALSE(observer.user.empty());
  EXPECT_EQ(observer.user.back(), U"The sky is blue.");
  EXPECT_EQ(view.input, U"");
  EXPECT_EQ(core.interface().RecallList[0], U"  the sky   is blue");
  // A line posted on the bus by another part of the program is shown in the box; a typed line is
  // not.
  shared.bus.PostUserMessage(U"Show recent messages.");
  RunFor(0.1);
  EXPECT_EQ(view.input, U"Show recent messages.") << "another module's line shows in the box";
}

TEST_F(CoordinatorTest, ShutdownWritesEverythingAndEnds) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"The sky is blue.");
  Type(U"Shutdown.");
  EXPECT_EQ(observer.bot.back(), U"Preparing to shutdown...");
  // The timing starts at the Shutdown line. At 6.7 s the core is still running; by 7.7 s it has
  // ended and the options, the memory backup and both fact files have been written.
  RunFor(6.5);
  EXPECT_FALSE(core.Ended()) << "seven seconds to show and speak the last reply";
  RunFor(1);
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(app.quit);
  EXPECT_TRUE(files.files.count("Options.Cfg"));
  EXPECT_TRUE(files.files.count("Memory.bak"));
  EXPECT_NE(files.files["General.FCT"].find("The sky is blue."), std::string::npos);
  EXPECT_NE(files.files["Personal.FCT"].find("My name is Unknown."), std::string::npos);
}

TEST_F(CoordinatorTest, ExitWithoutSavingAsksFirst) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  const MenuEntry exit = *OfferedMenuEntry(U"Exit without saving memory.", {});
  // The confirm box defaults to No; answering No keeps the program running through nine more
  // seconds.
  boxes.answer = BoxAnswer::No;
  core.interface().ChooseMenuEntry(exit);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Memory not saved..");
  EXPECT_EQ(boxes.shown[0].text, U"Do you really want to exit without saving my memory?");
  EXPECT_TRUE(boxes.shown[0].defaultNo);
  RunFor(9);
  EXPECT_FALSE(core.Ended());

  boxes.answer = BoxAnswer::Yes;
  core.interface().ChooseMenuEntry(exit);
  RunFor(9);
  EXPECT_TRUE(core.Ended());
  EXPECT_FALSE(files.files.count("Memory.bak")) << "the memory file was not written";
  EXPECT_TRUE(files.files.count("General.FCT")) << "the fact files are written all the same";
}

TEST_F(CoordinatorTest, FirstCloseIsRefusedTheSecondLetThrough) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  // The first close request is refused: input is disabled and "Shutdown." is fed in as a user
  // line, so the normal stop runs. The second request ends the program at once and still saves the
  // memory.
  EXPECT_FALSE(core.RequestClose());
  EXPECT_FALSE(view.enabled);
  RunFor(0.3);
  EXPECT_EQ(observer.user.back(), U"Shutdown.");
  EXPECT_TRUE(core.RequestClose());
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(files.files.count("Memory.bak")) << "nothing is lost on the way out";
}

TEST_F(CoordinatorTest, ACloseDuringTheStopLeavesTheChoiceNotToSave) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  boxes.answer = BoxAnswer::Yes;
  // Answering Yes starts an exit without saving. A close request one second into that stop is
  // refused, and a later one ends the program, keeping the choice not to write memory.
  core.interface().ChooseMenuEntry(*OfferedMenuEntry(U"Exit without saving memory.", {}));
  RunFor(1);
  EXPECT_FALSE(core.RequestClose());
  RunFor(1);
  EXPECT_TRUE(core.RequestClose());
  EXPECT_TRUE(core.Ended());
  EXPECT_FALSE(files.files.count("Memory.bak")) << "the memory file was not written";
  EXPECT_TRUE(files.files.count("General.FCT"));
}

TEST_F(CoordinatorTest, ACloseBeforeTheBrainTookTheExitLeavesTheChoiceToo) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  boxes.answer = BoxAnswer::Yes;
  core.interface().ChooseMenuEntry(*OfferedMenuEntry(U"Exit without saving memory.", {}));
  // Here the close comes right after the menu choice, before any brain tick has taken the exit,
  // and the choice not to save still holds.
  EXPECT_FALSE(core.RequestClose());
  RunFor(8);
  EXPECT_TRUE(core.Ended());
  EXPECT_FALSE(files.files.count("Memory.bak")) << "the memory file was not written";
}

TEST_F(CoordinatorTest, AStopCheckLongAfterTheDeadlineStillStops) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"Shutdown.");
  // Stopped in the terminal (Ctrl-Z), or busy with a long line.
  clock.Advance(45);
  // A single tick 45 s past the shutdown finds the deadline long gone and stops at once, still
  // writing the memory backup.
  RunFor(0.1);
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(files.files.count("Memory.bak"));
}

TEST_F(CoordinatorTest, TheSessionSavesEverythingAndItsEndAddsOnlyWhatCameSince) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"The sky is blue.");
  // CommitData saves the options, memory and fact files but keeps running. StopNow then ends the
  // program at once. The memory file gets the new statement, and General.FCT gains only the line
  // learned since the checkpoint. Statements in the memory are separated by two CRLFs and fact
  // lines by three.
  core.CommitData();
  EXPECT_FALSE(core.Ended()) << "a checkpoint goes on";
  EXPECT_TRUE(files.files.count("Options.Cfg"));
  EXPECT_EQ(Statements("Memory.dat"), U"Cats purr.\r\n\r\nThe sky is blue.\r\n\r\n");
  EXPECT_EQ(files.files["General.FCT"], "The sky is blue.\r\n\r\n\r\n");
  Type(U"Grass is green.");
  core.StopNow();
  EXPECT_TRUE(core.Ended());
  EXPECT_EQ(Statements("Memory.dat"), U"Cats purr.\r\n\r\nThe sky is blue.\r\n\r\nGrass is green.\r\n\r\n");
  EXPECT_EQ(files.files["General.FCT"], "The sky is blue.\r\n\r\n\r\nGrass is green.\r\n\r\n\r\n");
}

TEST_F(CoordinatorTest, WhatSheLearnsIsKeptForACrashAtMostEveryHalfMinute) {
  ASSERT_TRUE(core.Start());
  RunFor(2);
  // Nothing was learned during the first two seconds, so no recovery file is written.
  EXPECT_FALSE(files.files.count(kRecoveryFileName)) << "nothing new to keep";
  Type(U"The sky is blue.");
  // About a second after a new statement, the recovery file holds the whole memory.
  RunFor(1.1);
  EXPECT_EQ(Statements(kRecoveryFileName), U"Cats purr.\r\n\r\nThe sky is blue.\r\n\r\n");
  const auto first = files.written[kRecoveryFileName];
  Type(U"Grass is green.");
  // A second statement 20 s after the last write leaves the file's bytes unchanged. By 31 s the
  // half-minute has passed and the file holds both statements.
  RunFor(20);
  EXPECT_EQ(files.written[kRecoveryFileName], first) << "not again within half a minute";
  RunFor(11);
  EXPECT_EQ(Statements(kRecoveryFileName),
            U"Cats purr.\r\n\r\nThe sky is blue.\r\n\r\nGrass is green.\r\n\r\n");
  Type(U"Shutdown.");
  RunFor(8);
  ASSERT_TRUE(core.Ended());
  EXPECT_FALSE(files.files.count(kRecoveryFileName)) << "a clean stop removes it";
}

TEST_F(CoordinatorTest, AFailedSaveAtTheStopKeepsTheRecoveryFile) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"The sky is blue.");
  RunFor(1.1);
  Type(U"Shutdown.");
  // Writes fail from the Shutdown on. The memory save fails and an error box is shown, and the
  // recovery file keeps what was learned.
  files.failWrites = true;
  RunFor(8);
  ASSERT_TRUE(core.Ended());
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back().text, U"There was a problem trying to save my memory!");
  EXPECT_EQ(Statements(kRecoveryFileName), U"Cats purr.\r\n\r\nThe sky is blue.\r\n\r\n");
}

TEST_F(CoordinatorTest, ARecoveryFileNewerThanTheMemoryIsRestoredOnYes) {
  // The recovery file is put after the memory file, so it is newer. Start asks with a Yes/No box
  // whose default is not No. Yes replaces the loaded memory with the recovery file's statements.
  PutRecovery(U"Dogs bark.");
  boxes.answer = BoxAnswer::Yes;
  ASSERT_TRUE(core.Start());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            U"Zerelda did not shut down properly last time. Restore what she learned since her memory was last "
            U"saved?");
  EXPECT_EQ(boxes.shown[0].buttons, BoxButtons::YesNo);
  EXPECT_FALSE(boxes.shown[0].defaultNo);
  EXPECT_EQ(shared.memory.MemoryText(), U"Dogs bark.\r\n\r\n");
  EXPECT_TRUE(files.files.count(kRecoveryFileName)) << "kept until the memory is saved";
}

TEST_F(CoordinatorTest, StopSignalsWhileTheRecoveryBoxWaitsStopOnlyAfterTheStart) {
  files.files["Options.Cfg"] = "AutoReturnTime=4\r\n";
  PutRecovery(U"Dogs bark.");
  boxes.answer = BoxAnswer::Yes;
  // Two signals, and the session's request to save, while the box is up.
  boxes.whileShown = [&] {
    EXPECT_FALSE(core.RequestClose());
    EXPECT_FALSE(core.RequestClose());
    core.CommitData();
    EXPECT_FALSE(files.files.count("Memory.bak")) << "nothing written before the memory is read";
  };
  ASSERT_TRUE(core.Start());
  boxes.whileShown = nullptr;
  RunFor(8);
  ASSERT_TRUE(core.Ended());
  EXPECT_EQ(Statements("Memory.dat"), U"Dogs bark.\r\n\r\n");
  EXPECT_NE(files.files["Options.Cfg"].find("AutoReturnTime=4"), std::string::npos);
}

TEST_F(CoordinatorTest, ARecoveryFileIsRemovedOnNoAndAnOlderOneNotOffered) {
  PutRecovery(U"Dogs bark.");
  // No keeps the memory that was loaded and deletes the recovery file.
  boxes.answer = BoxAnswer::No;
  ASSERT_TRUE(core.Start());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(shared.memory.MemoryText(), U"Cats purr.\r\n\r\n");
  EXPECT_FALSE(files.files.count(kRecoveryFileName));

  PutRecovery(U"Dogs bark.");
  // Writing the memory file again after the recovery file makes the memory the newer one, so no
  // recovery is offered.
  files.Put("Memory.dat", files.files["Memory.dat"]);
  EXPECT_FALSE(RecoveryWaiting(files)) << "saved since";
}

// Words that wake many steps of the chain: statements, questions, numbers,
// dates, pronouns, contractions, articles to correct.
Text LongLine(std::size_t length, unsigned seed) {
  // The line is built from words picked by a linear congruential step on the seed, each followed
  // by a space, until it reaches the length. It is then cut to exactly that length, possibly
  // mid-word. The same seed always gives the same line.
  constexpr TextView kWords[] = {
      U"i",     U"you",    U"my",   U"he",  U"it",     U"don't", U"is",     U"what", U"if",     U"then",
      U"say",   U"means",  U"same", U"as",  U"=",      U"+",     U"2",      U"3.5",  U"twenty", U"monday",
      U"2007",  U":)",     U",",    U".",   U"a",      U"apple", U"the",    U"and",  U"please", U"hello",
      U"name",  U"10:30",  U"am",   U"1st", U"second", U"times", U"of",     U"sky",  U"blue",   U"cats",
      U"purr",  U"o'clock", U"th",  U"not", U"remember", U"stop", U"reading", U"dr.", U"...",    U"e-mail",
      U"a owl", U"a egg",  U"a ice", U"a apple", U"a uncle"};
  Text line;
  while (line.size() < length) {
    seed = seed * 1103515245u + 12345u;
    line += kWords[(seed >> 16) % std::size(kWords)];
    line += U' ';
  }
  line.resize(length);
  return line;
}

TEST_F(CoordinatorTest, ALongLineCostsTimeInProportionToItsLength) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  // The lines go in as the box would post them, past the box's own limit.
  const auto seconds = [&](std::size_t length) {
    double total = 0;
    for (unsigned seed : {1u, 2u}) {
      // Each with the memory it started with: only the line grows.
      shared.memory.SetMemoryText(U"Cats purr.\r\n\r\n");
      core.interface().PendingInput = LongLine(length, seed);
      shared.bus.NoteLineCommitted();
      const auto start = std::chrono::steady_clock::now();
      RunFor(0.3);
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total;
  };
  // Four times the length: four times the time, sixteen if it were square.
  // The two lengths are timed side by side and the best of three pairs
  // counts, for a machine that is busy with other things.
  double shorter = 0;
  double longer = 0;
  double best = 1e9;
  // There are up to three pairs, stopping at the first ratio under 8. For example, 0.5 s for 30000
  // characters and 2.1 s for 120000 gives 4.2 and passes; cost that grows with the square of the
  // length would give about 16.
  for (int attempt = 0; attempt < 3 && best >= 8; ++attempt) {
    const double s = seconds(30000);
    const double l = seconds(120000);
    if (l / s < best) {
      best = l / s;
      shorter = s;
      longer = l;
    }
  }
  EXPECT_LT(best, 8) << shorter << " s, then " << longer << " s";
}

TEST_F(CoordinatorTest, OptionsAreReadAndWritten) {
  files.files["Options.Cfg"] = "AutoReturnTime=4\r\n";
  ASSERT_TRUE(core.Start());
  EXPECT_EQ(shared.desktop.AutoReturnTime, 4);
  EXPECT_FALSE(shared.desktop.AgentActive);
  shared.reading.FactFilePath = U"/data/facts.txt";
  shared.reading.ReadingPosition = 120;
  // OptionsText writes only the keys that are set, each ending in CRLF, in the order shown, with a
  // blank line at the end. The agent is off because the file does not name it.
  EXPECT_EQ(OptionsText(shared), U"AutoReturnTime=4\r\nFactFilePath=/data/facts.txt\r\nReadingPosition=120\r\n\r\n");
}

// The whole pump with her: the main window's reply area gives way to her
// while she is out, and the options file remembers her.
class AgentCoordinatorTest : public BrainFixture {
 protected:
  AgentCoordinatorTest() { files.files["Memory.dat"] = "Cats purr."; }

  FakeInterfaceView window;
  FakeCharacterPlatform characters;
  // A lambda builds the views in the member initialiser, because the agent is set on FrontEndViews
  // after it is constructed.
  BrainCore agentCore{shared, [this] {
                        FrontEndViews views{&window};
                        views.agent = &characters;
                        return views;
                      }()};
  // Unlike RunFor, this loop has no clock ticks and no check for an ended core.
  void Run(double seconds) {
    for (int tick = 0; tick < static_cast<int>(seconds * 25); ++tick) {
      clock.Advance(0.04);
      agentCore.Pump();
      if (tick % 2 == 1) agentCore.BrainTick();
    }
  }
  // Checks that the character platform received a "Speak <text>" request for the text.
  bool Spoke(TextView text) {
    const std::string said = "Speak " + ToUtf8(text);
    return std::find(characters.requests.begin(), characters.requests.end(), said) != characters.requests.end();
  }
};

TEST_F(AgentCoordinatorTest, TheOptionsBringHerOutAndTheReplyAreaGivesWay) {
  files.files["Options.Cfg"] = "MSAgent=On\r\nAutoReturnTime=80\r\n";
  ASSERT_TRUE(agentCore.Start());
  EXPECT_TRUE(shared.desktop.AgentActive);
  // With the agent out at start, no bot message appears, unlike the single space seen at a plain
  // start.
  EXPECT_TRUE(observer.bot.empty()) << "no space for the voice while she is out";
  Run(1);
  ASSERT_FALSE(observer.bot.empty());
  EXPECT_TRUE(Spoke(observer.bot.back())) << "she says the greeting";
  EXPECT_FALSE(window.layout.replyVisible);
  EXPECT_TRUE(OptionsText(shared).starts_with(U"MSAgent=On\r\n"));

  // Switching the agent off brings the reply area back and drops the agent's line from the options
  // text.
  agentCore.interface().CommitLine(U"Disable agent.");
  Run(1);
  EXPECT_FALSE(shared.desktop.AgentActive);
  EXPECT_TRUE(window.layout.replyVisible);
  EXPECT_TRUE(OptionsText(shared).starts_with(U"AutoReturnTime=80"));
}

TEST_F(BrainFixture, OptionsSwitchOnWhatTheyName) {
  bool agent = false;
  bool speech = false;
  bool voice = false;
  // The callbacks are, in order, for the agent, the voice and speech input.
  const OptionsActions actions{[&] { agent = true; }, [&] { voice = true; }, [&] { speech = true; }};
  // SpeechRecognition=On starts both the voice and speech input. The seven-digit pause comes back
  // as its first five digits.
  files.files["Options.Cfg"] = "msagent=on\r\nSpeechRecognition=On\r\nAutoReturnTime=1234567\r\n";
  ReadOptions(shared, actions);
  EXPECT_FALSE(agent) << "keys are matched with case";
  EXPECT_TRUE(voice);
  EXPECT_TRUE(speech);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 12345);

  // The fact file named in the options is read: its file name, its text and the reading position
  // are set.
  files.files["Options.Cfg"] = "MSAgent=On\r\nAutoReturnTime=80\r\nFactFilePath=/f/a.txt\r\nReadingPosition=42\r\n";
  files.files["/f/a.txt"] = "One.\r\n\r\nTwo.";
  ReadOptions(shared, actions);
  EXPECT_TRUE(agent);
  EXPECT_EQ(shared.reading.FactFileName, U"a.txt");
  EXPECT_EQ(shared.reading.ReadingPosition, 42);
  EXPECT_EQ(shared.reading.FactText, U"One.\r\n\r\nTwo.");

  files.files.erase("Options.Cfg");
  // With no options file, the current pause is left as it is.
  shared.desktop.AutoReturnTime = 80;
  ReadOptions(shared, actions);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 80);

  files.files["Options.Cfg"] = "AutoReturnTime=0\r\n";
  ReadOptions(shared, actions);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 80) << "a stored pause below a second turns auto-return off";
}

// The voice and speech input wired in: the options start them, the pump
// runs them in their places.
class SpeechWiringTest : public BrainFixture {
 protected:
  SpeechWiringTest() { files.files["Memory.dat"] = "Cats purr."; }

  void RunFor(double seconds) {
    for (int tick = 0; tick < static_cast<int>(seconds * 25) && !wired.Ended(); ++tick) {
      clock.Advance(0.04);
      wired.Pump();
      if (tick % 2 == 1) wired.BrainTick();
    }
  }

  // Wires in the fake voice engines, the engine list and the speech recogniser next to the plain
  // view.
  FrontEndViews Views() {
    FrontEndViews views{&view};
    views.voices = &engines;
    views.engineList = &list;
    views.recogniser = &recogniser;
    return views;
  }

  TestView view;
  FakeEngines engines;
  FakeEngineList list;
  FakeRecogniser recogniser;
  BrainCore wired{shared, Views()};
};

TEST_F(SpeechWiringTest, TheOptionsPrepareTheVoiceAndSwitchOnSpeechInput) {
  files.files["Options.Cfg"] = "SpeechRecognition=On\r\nAutoReturnTime=80\r\n";
  ASSERT_TRUE(wired.Start());
  // Start tries the voice once, before any tick. SpeechRecognition=On leaves the recogniser active
  // and listening. Disabling the engine removes that line from the options text at once.
  EXPECT_EQ(engines.firstTries, 1) << "the voice is made before the first tick";
  EXPECT_TRUE(wired.Find<SpeechRecognizer>().Active);
  EXPECT_TRUE(recogniser.listening);
  EXPECT_EQ(OptionsText(shared), U"SpeechRecognition=On\r\nAutoReturnTime=80\r\n\r\n");
  wired.Find<SpeechRecognizer>().DisableEngine();
  EXPECT_EQ(OptionsText(shared), U"AutoReturnTime=80\r\n\r\n");
}

TEST_F(SpeechWiringTest, ARecognisedQuestionIsAnsweredAndSpoken) {
  ASSERT_TRUE(wired.Start());
  RunFor(1);
  wired.interface().CommitLine(U"Enable speech recognition");
  // The run is 0.12 s, that is three ticks with a single brain tick.
  RunFor(0.12);
  EXPECT_EQ(observer.bot.back(), U"Speech engine activated.") << "answered in the pump, not by the brain";
  // The recognised words arrive as the user's line just as they were said, with no capital and no
  // full stop. The brain answers with the time, and the voice speaks that answer.
  recogniser.Recognise(U"what time is it");
  RunFor(3.5);
  ASSERT_GE(observer.user.size(), 2u);
  EXPECT_EQ(observer.user.back(), U"what time is it");
  EXPECT_EQ(observer.bot.back().substr(0, 12), U"The time is ") << ToUtf8(observer.bot.back());
  EXPECT_EQ(observer.bot[observer.bot.size() - 2], U"Speech engine activated.") << "the brain kept quiet";
  EXPECT_EQ(engines.log.spoken.back(), ToUtf8(observer.bot.back()));
}

TEST_F(SpeechWiringTest, WhileTheAgentIsActiveTheVoiceIsIdleAndItsListHidden) {
  ASSERT_TRUE(wired.Start());
  RunFor(1);
  wired.interface().CommitLine(U"Show speech engines.");
  RunFor(0.2);
  ASSERT_TRUE(list.visible);
  const std::size_t spoken = engines.log.spoken.size();
  // Making the agent active hides the engine list on the next pump, and the voice speaks nothing
  // more.
  shared.desktop.AgentActive = true;
  shared.bus.PostBotMessage(U"Nobody hears this.");
  RunFor(0.5);
  EXPECT_FALSE(list.visible);
  EXPECT_FALSE(shared.desktop.EngineListVisible);
  EXPECT_EQ(engines.log.spoken.size(), spoken);
}

}  // namespace
}  // namespace zerelda
