/*
 * Tests the alarm clock by setting the fixture's clock to chosen times, calling ClockTick, and
 * comparing what it played, what it asked the launcher to start and how many errors it reported.
 * Each case calls Reset first, which clears the shared fakes and rebuilds the alarm. It then sets
 * the box text, installs the schedule file if there is one, and runs the ticks in order. A
 * separate table checks SplitCommandLine, which turns a schedule command into launcher arguments
 * or rejects it.
 */
#include "modules/alarm/AlarmClock.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "BrainFixture.h"
#include "modules/alarm/CommandSplit.h"

namespace zerelda {
namespace {

// Keeps every file name passed to Play, in call order, so a case can compare the whole sequence of
// sounds, repeats included.
class RecordingPlayer : public SoundPlayer {
 public:
  void Play(const std::string& fileName) override { played.push_back(fileName); }
  std::vector<std::string> played;
};

class FakeAlarmBox : public AlarmBox {
 public:
  // Returns whatever text the test last set. It starts at kInitialAlarmText, the same value Reset
  // restores.
  Text AlarmText() override { return text; }
  Text text{kInitialAlarmText};
};

using Args = std::vector<std::string>;
using Entry = std::pair<std::string, std::string>;

// A full schedule of 36 entries, CR LF, with the given entries first and
// the rest left free.
std::string Schedule(const std::vector<Entry>& entries) {
  // Two lines per entry, the time and then the command, so a full file has kScheduleEntries times
  // two lines.
  std::string file;
  for (std::size_t i = 0; i < kScheduleEntries; ++i) {
    const bool given = i < entries.size();
    // Slots past the given list become a "none" line and an empty line. For example,
    // Schedule({{"9:01", "inside"}}) yields "9:01\r\ninside\r\n" followed only by "none\r\n\r\n"
    // pairs.
    file += (given ? entries[i].first : "none") + "\r\n" + (given ? entries[i].second : "") + "\r\n";
  }
  return file;
}

// Fixes the date, so only the time of day changes between ticks.
DateTime At(int hour, int minute, int second) { return *DateTime::FromParts(2003, 3, 18, hour, minute, second); }

// The alarm clock on the fixture's clock, files and launcher, built afresh
// for every case.
class AlarmClockTest : public BrainFixture {
 protected:
  // Rebuilds the alarm in place so that nothing it remembered from an earlier case, such as a
  // second it already handled, carries over. It also clears every record the cases compare.
  void Reset() {
    files.files.clear();
    launcher.started.clear();
    player.played.clear();
    errors.clear();
    box.text = Text(kInitialAlarmText);
    // The box and the player are fixture members declared before the alarm, so the pointers handed
    // over outlive it. The callback appends each reported line to errors.
    alarm.emplace(shared, &box, &player, [this](const std::string& line) { errors.push_back(line); });
  }
  // The clock is set before ClockTick, so the tick sees the new time.
  void TickAt(int hour, int minute, int second) {
    clock.SetNow(At(hour, minute, second));
    alarm->ClockTick();
  }

  RecordingPlayer player;
  FakeAlarmBox box;
  std::vector<std::string> errors;
  // Held in an optional so Reset can destroy it and construct a fresh one.
  std::optional<AlarmClock> alarm;
};

TEST_F(AlarmClockTest, TheTickSoundsLaunchesAndChimes) {
  using Time = std::array<int, 3>;
  struct Case {
    const char* name;
    Text alarm;
    std::optional<std::string> timer;  // nothing: no Timer.txt at all
    std::vector<Time> ticks;
    std::vector<std::string> sounds;
    std::vector<Args> launches;
    // Only the count of reported lines is checked here; their wording is checked in
    // AReportNamesTheEntryAndItsLine.
    int errors = 0;
  };
  // Every slot is "none", so nothing is launched and only the alarm and the chimes can sound.
  const std::string free = Schedule({});
  // From the half-hour case: cuckoo.wav at each full hour, bell.wav at each half hour, and nothing
  // at quarter hours or one second past a mark. A time without AM or PM, such as "7:15", is taken
  // as 24-hour, so 19:15 does not match it.
  const Case cases[] = {
      {"a time without seconds is due in its second 0",
       U"7:15", free, {{7, 14, 59}, {7, 15, 0}, {7, 15, 1}, {19, 15, 0}}, {"siren.wav"}, {}},
      {"a 24-hour time with seconds", U"19:15:30", free, {{7, 15, 30}, {19, 15, 29}, {19, 15, 30}}, {"siren.wav"}, {}},
      {"an empty box never sounds, not even at midnight", U"", free, {{0, 0, 0}, {7, 15, 0}}, {"cuckoo.wav"}, {}},
      {"a box that is no time never sounds", U"abc", free, {{0, 0, 0}, {6, 0, 0}}, {"cuckoo.wav", "cuckoo.wav"}, {}},
      {"the initial alarm: the siren, then at once the cuckoo",
       Text(kInitialAlarmText), free, {{5, 59, 59}, {6, 0, 0}}, {"siren.wav", "cuckoo.wav"}, {}},
      {"the half-hour marks round the clock",
       U"",
       free,
       {{0, 0, 0}, {0, 30, 0}, {12, 0, 0}, {15, 0, 0}, {15, 15, 0}, {15, 30, 0}, {15, 30, 1}, {23, 30, 0}, {23, 59, 59}},
       {"cuckoo.wav", "bell.wav", "cuckoo.wav", "cuckoo.wav", "bell.wav", "bell.wav"},
       {}},
      {"an entry at 8 PM starts the editor, and the cuckoo sounds",
       U"",
       Schedule({{"8:00:00 PM", "gedit notes.txt"}}),
       {{8, 0, 0}, {20, 0, 0}},
       {"cuckoo.wav", "cuckoo.wav"},
       {{"gedit", "notes.txt"}}},
      {"12:00:00 AM is midnight and 12:00:00 PM noon",
       U"",
       Schedule({{"12:00:00 PM", "noon"}, {"12:00:00 AM", "midnight"}}),
       {{0, 0, 0}, {12, 0, 0}},
       {"cuckoo.wav", "cuckoo.wav"},
       {{"midnight"}, {"noon"}}},
      {"entries at one time start in file order",
       U"",
       Schedule({{"7:31 PM", "first"}, {"nonsense", "never"}, {"19:31", "second"}, {" 7:31:00 pm ", "third"}}),
       {{19, 31, 0}},
       {},
       {{"first"}, {"second"}, {"third"}}},
      {"quoting reaches the launcher; the home folder is its business",
       U"",
       Schedule({{"9:01", R"("/opt/My Editor/edit" ~/notes.txt 'a b')"}}),
       {{9, 1, 0}},
       {},
       {{"/opt/My Editor/edit", "~/notes.txt", "a b"}}},
      {"lines after the 72nd are not read",
       U"",
       Schedule({{"9:01", "inside"}}) + "9:01\r\noutside\r\n",
       {{9, 1, 0}},
       {},
       {{"inside"}}},
      {"a short file keeps the entries it has; the alarm still sounds",
       U"7:05",
       std::string("7:05\r\nfirst\r\n7:05\r\n"),
       {{7, 5, 0}},
       {"siren.wav"},
       {{"first"}}},
      {"no Timer.txt: no launches, the alarm and the chimes go on",
       U"7:00", std::nullopt, {{7, 0, 0}}, {"siren.wav", "cuckoo.wav"}, {}},
      {"bare LF, CR LF, bare CR and no ending at all",
       U"",
       std::string("7:05\nfirst\n7:05\r\nsecond\r7:05\rthird\n7:05\nfourth"),
       {{7, 5, 0}},
       {},
       {{"first"}, {"second"}, {"third"}, {"fourth"}}},
      {"a bad command line is skipped and reported, the rest go on",
       U"",
       Schedule({{"7:05", R"(gedit "notes.txt)"}, {"7:05", "no-such-editor notes.txt"}, {"7:05", "   "},
                 {"7:05", "true"}}),
       {{7, 5, 0}},
       {},
       {{"no-such-editor", "notes.txt"}, {"true"}},
       2},
      {"two ticks in one second fire once",
       U"7:05",
       Schedule({{"7:05", "once"}}),
       {{7, 5, 0}, {7, 5, 0}, {7, 5, 1}},
       {"siren.wav"},
       {{"once"}}},
  };
  // Each case starts from Reset, so a case's file, box text and records cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The launcher still records a start it cannot perform. So in the bad-command case,
    // "no-such-editor" appears in launches and is also one of the two reports; the other report is
    // the unclosed quote, and the blank command is skipped without a report.
    launcher.unstartable = {"no-such-editor"};
    box.text = c.alarm;
    // A nullopt timer leaves the schedule file absent altogether, which is different from an empty
    // file.
    if (c.timer) files.files[kScheduleFile] = *c.timer;
    for (const Time& t : c.ticks) TickAt(t[0], t[1], t[2]);
    EXPECT_EQ(player.played, c.sounds);
    EXPECT_EQ(launcher.started, c.launches);
    EXPECT_EQ(static_cast<int>(errors.size()), c.errors);
  }
}

// The schedule is read again on each tick. An edit made between 9:59:57 and 9:59:58 is therefore
// used, and the new entry fires at 10:00:00.
TEST_F(AlarmClockTest, AnEditToTheScheduleTakesEffectAtTheNextSecond) {
  Reset();
  files.files[kScheduleFile] = Schedule({});
  // This first tick sees the all-free schedule.
  TickAt(9, 59, 57);
  files.files[kScheduleFile] = Schedule({{"10:00:00 AM", "gedit"}});
  TickAt(9, 59, 58);
  TickAt(9, 59, 59);
  EXPECT_TRUE(launcher.started.empty());
  TickAt(10, 0, 0);
  EXPECT_EQ(launcher.started, std::vector<Args>{{"gedit"}});
}

// Entries are numbered from 1 and counted over every slot, "none" slots included. So "ghost --boo"
// in the second slot is reported as entry 2.
TEST_F(AlarmClockTest, AReportNamesTheEntryAndItsLine) {
  Reset();
  launcher.unstartable = {"ghost"};
  files.files[kScheduleFile] = Schedule({{"none", ""}, {"7:05", "ghost --boo"}, {"7:05", "say 'hi"}});
  TickAt(7, 5, 0);
  ASSERT_EQ(errors.size(), 2u);
  // Only the start of the line is fixed, so any detail after the quoted command may vary.
  EXPECT_TRUE(errors[0].starts_with("Timer.txt, entry 2: cannot start \"ghost --boo\"")) << errors[0];
  EXPECT_TRUE(errors[1].starts_with("Timer.txt, entry 3: cannot start \"say 'hi\"")) << errors[1];
}

// The terminal hands over neither a box nor a player: the schedule still
// runs, and nothing sounds.
TEST_F(AlarmClockTest, WithoutABoxOrAPlayerTheScheduleStillRuns) {
  Reset();
  files.files[kScheduleFile] = Schedule({{"6:00", "first"}});
  // Built with no box, no player and no error callback; only the launcher's record is checked.
  AlarmClock bare(shared, nullptr, nullptr);
  clock.SetNow(At(6, 0, 0));
  bare.ClockTick();
  EXPECT_EQ(launcher.started, std::vector<Args>{{"first"}});
}

// SplitCommandLine returns nullopt for an unclosed quote, and an empty list for a line that is
// empty or only whitespace.
TEST(CommandSplit, QuotesGroupAndBackslashesEscape) {
  struct Case {
    Text line;
    std::optional<std::vector<Text>> words;
  };
  using Words = std::vector<Text>;
  // Single quotes keep everything literally, backslashes and double quotes included. Inside double
  // quotes, a backslash escapes a double quote or a backslash. Outside quotes, a backslash escapes
  // a space, and a trailing backslash is kept. Quoted pieces next to plain text join into one
  // word, and "$", ";", backquotes, "|" and "~" are ordinary characters.
  const Case cases[] = {
      {U"gedit notes.txt", Words{U"gedit", U"notes.txt"}},
      {U" \tgedit \t notes.txt  ", Words{U"gedit", U"notes.txt"}},
      {U"\"/opt/My Editor/edit\" file", Words{U"/opt/My Editor/edit", U"file"}},
      {U"My\\ Editor", Words{U"My Editor"}},
      {U"echo 'a \"b\" \\c'", Words{U"echo", U"a \"b\" \\c"}},
      {U"echo \"a 'b' \\\"c\\\" \\\\d\"", Words{U"echo", U"a 'b' \"c\" \\d"}},
      {U"pre\"mid dle\"post'!'", Words{U"premid dlepost!"}},
      {U"prog \"\" ''", Words{U"prog", U"", U""}},
      {U"prog end\\", Words{U"prog", U"end\\"}},
      {U"prog $HOME;rm -rf `x` | y", Words{U"prog", U"$HOME;rm", U"-rf", U"`x`", U"|", U"y"}},
      {U"~/bin/tool ~", Words{U"~/bin/tool", U"~"}},
      {U"", Words{}},
      {U"   ", Words{}},
      {U"prog \"unclosed", std::nullopt},
      {U"prog 'unclosed", std::nullopt},
      {U"prog \"ends in an escaped quote\\\"", std::nullopt},
  };
  for (const Case& c : cases) {
    // The trace shows the line in UTF-8, since gtest cannot print Text directly.
    SCOPED_TRACE(ToUtf8(c.line));
    EXPECT_EQ(SplitCommandLine(c.line), c.words);
  }
}

}  // namespace
}  // namespace zerelda
