/*
 * Tests the fact-file reader, which feeds a loaded text file to the brain one blank-line-separated
 * paragraph per tick. Each test puts bytes in the fake file system, starts them with StartReading,
 * then drives CheckForFacts by hand or through brain.Update. It checks the read position, the
 * window caption, the saved options and what the bot said. The shared clock decides the pauses:
 * the first paragraph of a fresh file is read at once, and after that a paragraph is read when the
 * user's last activity came before the file was started or more than 30 seconds ago. Reaching the
 * end says kReadingFinished, restores the caption and clears the file state.
 */
#include "brain/steps/Reading.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "coordinator/Options.h"
#include "knowledge/FactReading.h"

namespace zerelda {
namespace {

constexpr TextView kWindowCaption = U"Zerelda 3.0 - Bad Droid Gurl!";
constexpr const char* kPath = "/fake/home/facts.txt";
constexpr TextView kPathText = U"/fake/home/facts.txt";
// 10 + 2 + 17 + 2 characters.
constexpr const char* kTwoFacts = "Cats purr.\n\nDogs bark loudly.\n\n";

class FactReadingTest : public BrainFixture {
 protected:
  FactReadingTest() { brain.GreetingDone = true; }

  // Puts the bytes at kPath and starts reading them; the assertion records a fatal failure if
  // StartReading refuses the file.
  void Load(const std::string& bytes) {
    files.files[kPath] = bytes;
    ASSERT_TRUE(StartReading(shared.reading, files, &caption, shared.bus, kPathText));
  }
  // The reader's turn on a brain tick on which the user said nothing.
  void Tick() {
    brain.InMessage.clear();
    CheckForFacts(brain);
  }
  // Stamps the user's last activity the given number of seconds before now without moving the
  // clock: it steps back, notes activity, then steps forward again.
  void UserActiveSecondsAgo(int seconds) {
    clock.Advance(-seconds);
    shared.bus.NoteUserActivity();
    clock.Advance(seconds);
  }

  ReadingState& reading = shared.reading;
};

TEST_F(FactReadingTest, ReadsOneParagraphPerTickSilentlyThenFinishes) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  EXPECT_TRUE(observer.bot.empty());  // too short to announce

  // The file is 31 characters: this tick reads "Cats purr." and its blank line to position 12, the
  // next reads the rest to 31, and the third finds the end.
  Tick();
  EXPECT_EQ(reading.ReadingPosition, 12);
  EXPECT_TRUE(reading.ReadingNow);
  EXPECT_TRUE(shared.bus.KeepQuiet());
  EXPECT_EQ(caption.caption, U"Reading:- 'facts.txt', 0% has been read so far..");
  EXPECT_EQ(reading.SavedCaption, kWindowCaption);
  EXPECT_TRUE(brain.InMessage.empty());
  EXPECT_TRUE(brain.OutMessage.empty());

  Tick();
  EXPECT_EQ(reading.ReadingPosition, 31);
  // The percentage is of the position before this tick's read: 12 of 31 is 38.7, truncated to 38,
  // just as the first tick showed 0 of 31.
  EXPECT_EQ(caption.caption, U"Reading:- 'facts.txt', 38% has been read so far..");
  EXPECT_TRUE(observer.bot.empty());

  Tick();
  EXPECT_EQ(observer.bot, std::vector<Text>{Text(kReadingFinished)});
  EXPECT_EQ(caption.caption, kWindowCaption);
  EXPECT_TRUE(reading.FactText.empty());
  EXPECT_EQ(reading.ReadingPosition, 0);
  EXPECT_FALSE(reading.ReadingNow);

  // Idle again: nothing more happens.
  Tick();
  EXPECT_EQ(observer.bot.size(), 1u);
}

TEST_F(FactReadingTest, WhatTheLearningStepsReplyIsNeverSaid) {
  UserActiveSecondsAgo(5);
  // A paragraph that could end a conversation is read like any other: the position moves past its
  // 24 characters, yet nothing reaches OutMessage or the user.
  Load("I have to go now, bye.\n\n");
  Tick();
  EXPECT_EQ(reading.ReadingPosition, 24);
  EXPECT_TRUE(brain.OutMessage.empty());
  EXPECT_TRUE(brain.InMessage.empty());
  EXPECT_TRUE(observer.bot.empty());
}

TEST_F(FactReadingTest, SkipsShortLongAndQuestionParagraphsAndReadsOn) {
  UserActiveSecondsAgo(5);
  const std::string tooLong(401, 'x');
  // Each of the first three paragraphs is skipped, being very short, 401 characters long or a
  // question; the fourth is read, and a fifth tick finds the end.
  Load("Hi.\n\n" + tooLong + "\n\nIs the sky blue?\n\nThe sky is blue.\n\n");
  observer.bot.clear();
  long long last = 0;
  for (int tick = 0; tick < 4; ++tick) {
    Tick();
    // Strictly greater: a skipped paragraph must still advance the position, or the reader would
    // stay on it.
    EXPECT_GT(reading.ReadingPosition, last);
    last = reading.ReadingPosition;
  }
  EXPECT_TRUE(observer.bot.empty());
  Tick();
  EXPECT_EQ(observer.bot, std::vector<Text>{Text(kReadingFinished)});
}

// One row of the pause rule: when the file was started, if at all, and when the user was last
// active, both in seconds before now, and whether the tick should read.
struct PauseCase {
  const char* name;
  bool hasStartTime;
  int startSecondsAgo;     // when the file was started
  int activitySecondsAgo;  // the user's last activity
  bool reads;
};

class ReadingPauseTest : public FactReadingTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ReadingPauseTest, ReadsOnlyWhileTheUserIsQuiet) {
  const PauseCase& c = GetParam();
  Load(kTwoFacts);
  // Starts past the first paragraph so the tick under test obeys the pause rule; reading moves the
  // position from 12 to 31.
  reading.ReadingPosition = 12;
  if (c.hasStartTime) reading.ReadingStartTime = shared.Now().AddSeconds(-c.startSecondsAgo);
  UserActiveSecondsAgo(c.activitySecondsAgo);
  Tick();
  EXPECT_EQ(reading.ReadingPosition, c.reads ? 31 : 12);
  EXPECT_EQ(reading.ReadingNow, c.reads);
}

// The rows show the rule: activity strictly before the start second lets reading go on, otherwise
// the user must have been quiet for more than 30 seconds, so 30 fails and 31 passes; a file with
// no start time, as after a restart, needs that quiet too.
INSTANTIATE_TEST_SUITE_P(
    FactReading, ReadingPauseTest,
    ::testing::Values(PauseCase{"ActivityBeforeTheStart", true, 10, 11, true},
                      PauseCase{"ActivityInTheStartSecond", true, 10, 10, false},
                      PauseCase{"ActivityAfterTheStart", true, 40, 12, false},
                      PauseCase{"ThirtySecondsQuietIsNotEnough", true, 40, 30, false},
                      PauseCase{"MoreThanThirtySecondsQuiet", true, 40, 31, true},
                      PauseCase{"ResumedFileWaitsForQuiet", false, 0, 30, false},
                      PauseCase{"ResumedFileAfterQuiet", false, 0, 31, true}),
    [](const ::testing::TestParamInfo<PauseCase>& param) { return std::string(param.param.name); });

// The first paragraph is read despite activity this very second, and the start time is stamped as
// now; the second tick then counts as activity in the start second and waits until 31 seconds
// pass.
TEST_F(FactReadingTest, AFileStartsAtOnceAndThenWaitsForQuiet) {
  UserActiveSecondsAgo(0);
  Load(kTwoFacts);
  Tick();
  EXPECT_EQ(reading.ReadingPosition, 12);
  EXPECT_EQ(reading.ReadingStartTime, shared.Now());
  Tick();
  EXPECT_EQ(reading.ReadingPosition, 12);
  clock.Advance(31);
  Tick();
  EXPECT_EQ(reading.ReadingPosition, 31);
}

// Fresh activity mid-file pauses the reader: the caption goes back to the window title and
// ReadingNow drops, but the place in the file is kept.
TEST_F(FactReadingTest, APauseBringsTheCaptionBack) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  Tick();
  ASSERT_NE(caption.caption, kWindowCaption);
  UserActiveSecondsAgo(0);
  Tick();
  EXPECT_EQ(caption.caption, kWindowCaption);
  EXPECT_FALSE(reading.ReadingNow);
  EXPECT_EQ(reading.ReadingPosition, 12);
}

// On the tick that carries the user's message the reader stays at position 0; it reads only on the
// following Update.
TEST_F(FactReadingTest, TheUsersMessageIsNeverTakenOverByAParagraph) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  shared.bus.PostUserMessage(U"Hello there.");
  brain.Update();
  EXPECT_EQ(brain.InMessage, U"Hello there.");
  EXPECT_EQ(reading.ReadingPosition, 0);
  brain.Update();
  EXPECT_EQ(reading.ReadingPosition, 12);
}

// Clearing ReadingAllowed takes two ticks: the first restores the caption with the text still
// loaded, the second drops the text, the position and the FactFilePath option, and says nothing.
TEST_F(FactReadingTest, StopReadingPausesThenForgetsTheFile) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  Tick();
  reading.ReadingAllowed = false;
  Tick();
  EXPECT_EQ(caption.caption, kWindowCaption);
  EXPECT_FALSE(reading.FactText.empty());
  Tick();
  EXPECT_TRUE(reading.FactText.empty());
  EXPECT_EQ(reading.ReadingPosition, 0);
  EXPECT_EQ(Contains(OptionsText(shared), U"FactFilePath="), false);
  EXPECT_TRUE(observer.bot.empty());
}

TEST_F(FactReadingTest, AbortReadingHandlerStopsOnlyOnAStopRequest) {
  const struct {
    TextView message;
    bool stops;
  } cases[] = {
      {U"Please stop reading.", true}, {U"Cancel reading.", true},    {U"Stop reading.", true},
      {U"Abort reading now.", true},   {U"reading stop.", false},     {U"I like reading.", false},
      {U"Stop the reading.", false},   {U"Stop reading", true},      {U"Stop readings please.", true},
  };
  // ReadingAllowed is reset before each case so one stop can't hide the next result. The rows show
  // a stop word must come directly before "reading", that "readings" counts, and that a missing
  // full stop doesn't matter.
  for (const auto& c : cases) {
    reading.ReadingAllowed = true;
    const Text reply = Run(AbortReadingHandler, c.message);
    EXPECT_EQ(reply, c.stops ? Text(kReadingAborted) : Text()) << ToUtf8(c.message);
    EXPECT_EQ(reading.ReadingAllowed, !c.stops) << ToUtf8(c.message);
  }
}

TEST_F(FactReadingTest, AMissingFileChangesNothing) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  Tick();
  // A failed StartReading leaves the file already being read, its path and its position untouched.
  EXPECT_FALSE(StartReading(shared.reading, files, &caption, shared.bus, U"/fake/home/gone.txt"));
  EXPECT_EQ(reading.FactFilePath, kPathText);
  EXPECT_EQ(reading.ReadingPosition, 12);
}

TEST_F(FactReadingTest, StartingAFileSetsTheReadingState) {
  // Cleared first to show StartReading turns it back on; it also splits off the file name, starts
  // at 0 and announces this longer file.
  reading.ReadingAllowed = false;
  files.files["/fake/home/old.fct"] = "Caf\xe9 au lait is nice.\r\n\r\n" + std::string(100, 'y');
  ASSERT_TRUE(StartReading(shared.reading, files, &caption, shared.bus, U"/fake/home/old.fct"));
  EXPECT_EQ(reading.FactFileName, U"old.fct");
  EXPECT_EQ(reading.FactFilePath, U"/fake/home/old.fct");
  EXPECT_TRUE(reading.ReadingAllowed);
  EXPECT_EQ(reading.ReadingPosition, 0);
  // Not valid UTF-8, so read as Windows-1252.
  EXPECT_EQ(Left(reading.FactText, 4), U"Caf\u00e9");
  EXPECT_EQ(observer.bot, std::vector<Text>{Text(kReadingShortAnnouncement)});
}

TEST_F(FactReadingTest, ABinaryFileIsReadThroughWithoutHarm) {
  std::string bytes;
  // 37 shares no factor with 256, so the bytes cycle through every value, zero and high bytes
  // included.
  for (int k = 0; k < 3000; ++k) bytes.push_back(static_cast<char>((k * 37) % 256));
  Load(bytes);
  int ticks = 0;
  // The 5000-tick cap keeps a reader that never reaches the end from hanging the test.
  while (!reading.FactText.empty() && ticks < 5000) {
    Tick();
    ++ticks;
  }
  EXPECT_TRUE(reading.FactText.empty());
  EXPECT_EQ(observer.bot.back(), kReadingFinished);
}

TEST_F(FactReadingTest, AReadingPositionSurvivesARestart) {
  UserActiveSecondsAgo(5);
  Load(kTwoFacts);
  Tick();
  const Text options = OptionsText(shared);
  EXPECT_TRUE(Contains(options, U"\r\nFactFilePath=/fake/home/facts.txt\r\nReadingPosition=12\r\n"));

  // The next run: the options bring the file back, and reading goes on
  // from the saved place once the user has been quiet long enough.
  SharedState next;
  // The new state shares the old one's ports, so it sees the same fake files, clock and caption as
  // the fixture.
  WirePorts(next, shared.ports);
  SmartArse nextBrain(next);
  files.files[kOptionsFileName] = ToUtf8(options);
  ReadOptions(next, {});
  EXPECT_EQ(next.reading.ReadingPosition, 12);
  EXPECT_EQ(next.reading.FactFileName, U"facts.txt");
  // The start time is not saved, so the resumed file falls under the 30-second quiet rule: fresh
  // activity holds it at 12 until the clock moves 31 seconds.
  EXPECT_FALSE(next.reading.ReadingStartTime.has_value());
  next.bus.NoteUserActivity();
  CheckForFacts(nextBrain);
  EXPECT_EQ(next.reading.ReadingPosition, 12);
  clock.Advance(31);
  CheckForFacts(nextBrain);
  EXPECT_EQ(next.reading.ReadingPosition, 31);
  EXPECT_EQ(caption.caption, U"Reading:- 'facts.txt', 38% has been read so far..");
}

TEST_F(FactReadingTest, ARestoredPositionBeyondTheEndJustFinishes) {
  files.files[kPath] = kTwoFacts;
  // Position 9999 lies past the 31-character file, so the first tick finishes at once and the
  // saved position is dropped.
  files.files[kOptionsFileName] = "FactFilePath=/fake/home/facts.txt\r\nReadingPosition=9999\r\n\r\n";
  ReadOptions(shared, {});
  observer.bot.clear();
  UserActiveSecondsAgo(31);
  Tick();
  EXPECT_EQ(observer.bot, std::vector<Text>{Text(kReadingFinished)});
  EXPECT_EQ(caption.caption, kWindowCaption);
  EXPECT_FALSE(Contains(OptionsText(shared), U"ReadingPosition="));
}

TEST_F(FactReadingTest, ARestoredFileThatIsGoneIsNotRead) {
  // With the restored path gone, no text is loaded and the caption is never set.
  files.files[kOptionsFileName] = "FactFilePath=/fake/home/gone.txt\r\nReadingPosition=12\r\n\r\n";
  ReadOptions(shared, {});
  UserActiveSecondsAgo(31);
  Tick();
  EXPECT_TRUE(reading.FactText.empty());
  EXPECT_EQ(caption.history.size(), 0u);
}

}  // namespace
}  // namespace zerelda
