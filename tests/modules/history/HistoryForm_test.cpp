/*
 * Tests the history window. AddToRecord trims the record of bot replies to kHistoryLimit,
 * PlaceHistory picks where the window goes, and HistoryForm drives both through Update. On each
 * Update the form reads the bus, records only bot replies as "Zerelda: " entries, each followed by
 * kSeparator, and acts on show and hide commands. It also puts each new entry on the screen only
 * after 50 milliseconds per character. FakeHistoryView keeps what was shown and where it was
 * placed, and logs the order of place, show and hide.
 */
#include "modules/history/HistoryForm.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class FakeHistoryView : public HistoryView {
 public:
  void SetText(TextView text) override {
    shown = Text(text);
    ++fills;
  }
  SideWindowGeometry Geometry() override { return geometry; }
  void Place(const WindowRect& frame) override {
    placed = frame;
    events.push_back("place");
  }
  void Show() override {
    visible = true;
    events.push_back("show");
  }
  void Hide() override {
    visible = false;
    events.push_back("hide");
  }
  bool IsVisible() override { return visible; }

  // Fields in order: the main window's left, top, width and height; the history window's own
  // rectangle, whose 160 height is used; and a screen height of 768.
  SideWindowGeometry geometry{{100, 300, 440, 90}, {0, 0, 200, 160}, 768};
  Text shown;
  int fills = 0;
  WindowRect placed;
  bool visible = false;
  std::vector<std::string> events;
};

// A run of one repeated letter, so lengths in the cases can be read off directly.
Text Entry(char32_t letter, std::size_t length) { return Text(length, letter); }

// Worked numbers for "full": a, the separator, b and the separator make 4008 characters, and the
// newest entry with its separator makes 1504, which does not fit. The cut removes a and one
// "\r\n", leaving 2006 characters plus 1504. The last two cases show that 4996 characters plus the
// four-character separator is the most that fits; one more character is refused and leaves the
// record unchanged.
TEST(HistoryRecord, DropsWholeOldEntriesFromTheTopUntilTheNewOneFits) {
  const Text a = Entry(U'a', 2000);
  const Text b = Entry(U'b', 2000);
  const Text newest = Entry(U'c', 1500);
  const Text noBlankLine = Entry(U'x', 4990);
  const struct {
    const char* name;
    Text record;
    Text entry;
    bool added;
    Text after;
  } cases[] = {
      {"an empty entry", U"", U"", false, U""},
      {"the first entry", U"", U"Zerelda: Hi.", true, U"Zerelda: Hi.\r\n\r\n"},
      {"room enough", U"Zerelda: Hi.\r\n\r\n", U"Zerelda: Bye.", true, U"Zerelda: Hi.\r\n\r\nZerelda: Bye.\r\n\r\n"},
      // Up to the first line break of the first blank line: the oldest entry.
      {"full", Concat({a, kSeparator, b, kSeparator}), newest, true,
       Concat({kCrLf, b, kSeparator, newest, kSeparator})},
      {"no blank line: as many characters as the entry", noBlankLine, Entry(U'n', 20), true,
       Concat({Entry(U'x', 4970), Entry(U'n', 20), kSeparator})},
      {"the largest entry that fits", Concat({a, kSeparator}), Entry(U'e', 4996), true,
       Concat({Entry(U'e', 4996), kSeparator})},
      {"an entry that cannot fit with its blank line", U"Zerelda: Hi.\r\n\r\n", Entry(U'e', 4997), false,
       U"Zerelda: Hi.\r\n\r\n"},
      {"an entry over the limit", U"", Entry(U'e', 5001), false, U""},
  };
  for (const auto& c : cases) {
    Text record = c.record;
    EXPECT_EQ(AddToRecord(record, c.entry), c.added) << c.name;
    EXPECT_EQ(record, c.after) << c.name;
  }
}

// Entry lengths (n * 37) % 900 vary up to 899 characters. Over 399 additions, this forces repeated
// trimming.
TEST(HistoryRecord, NeverGrowsOverTheLimitAndAlwaysEndsWithTheNewestEntry) {
  Text record;
  for (std::size_t n = 1; n < 400; ++n) {
    const Text entry = Concat({U"Zerelda: ", Entry(U'a' + n % 26, (n * 37) % 900)});
    ASSERT_TRUE(AddToRecord(record, entry));
    ASSERT_LE(record.size(), kHistoryLimit) << n;
    ASSERT_TRUE(record.ends_with(Concat({entry, kSeparator}))) << n;
    // After a trim, the record starts either at an entry or with the "\r\n" left by a blank-line
    // cut.
    ASSERT_TRUE(record.starts_with(U"Zerelda: ") || record.starts_with(U"\r\nZerelda: ")) << n;
  }
}

// The window is 160 high. Above the main window needs a top greater than 0: 300 - 160 = 140 fits,
// but 160 - 160 = 0 does not. Below needs its bottom to stay under the screen height: with 100 +
// 90 = 190 and 190 + 160 = 350 on a 350-high screen, there is no room. With no room either way,
// the top stays at 42, the current position. Left and width always follow the main window.
TEST(HistoryPlacement, AboveTheMainWindowElseBelowItElseWhereItWas) {
  const struct {
    const char* name;
    WindowRect main;
    int screenHeight;
    int top;
  } cases[] = {
      {"room above", {100, 300, 440, 90}, 768, 140},
      {"too near the top: below", {100, 100, 440, 90}, 768, 190},
      {"just the history's height above: below", {100, 160, 440, 90}, 768, 250},
      {"no room either way", {100, 100, 440, 90}, 350, 42},
  };
  for (const auto& c : cases) {
    const WindowRect placed = PlaceHistory({c.main, {7, 42, 200, 160}, c.screenHeight});
    EXPECT_EQ(placed, (WindowRect{c.main.left, c.top, c.main.width, 160})) << c.name;
  }
}

class HistoryFormTest : public BrainFixture {
 protected:
  void Say(TextView message) {
    shared.bus.PostUserMessage(message);
    history.Update();
  }
  void Reply(TextView message) {
    shared.bus.PostBotMessage(message);
    history.Update();
  }
  // Enough time for the newest entry to reach the screen.
  void Settle() {
    // Ten seconds covers the 50-milliseconds-per-character delay for every entry these tests use.
    clock.Advance(10);
    history.Update();
  }

  FakeHistoryView view;
  // The view is declared before the form, so its address is valid when the form is constructed.
  HistoryForm history{shared, &view};
};

// A show while hidden logs place and then show; a hide logs only hide. The desktop flag must match
// the view after every message, including those that do nothing.
TEST_F(HistoryFormTest, TheCommandTestTakesTheFirstCaseThatApplies) {
  const struct {
    TextView message;
    bool visibleBefore;
    std::vector<std::string> events;
  } cases[] = {
      {U"Show History.", false, {"place", "show"}},
      {U"show history?", false, {"place", "show"}},
      {U"Show recent messages.", false, {"place", "show"}},
      {U"Open the history window.", false, {"place", "show"}},
      {U"Bring up the message history.", false, {"place", "show"}},
      {U"Can I see recent messages?.", false, {"place", "show"}},
      {U"Hide recent messages.", true, {"hide"}},
      {U"Do not show the message history.", true, {"hide"}},
      {U"Close the history window.", true, {"hide"}},
      {U"Remove the message history.", true, {"hide"}},
      // A "see" comes before the hiding words.
      {U"Hide the recent messages I see.", false, {"place", "show"}},
      {U"Recent messages are nice.", true, {}},
      {U"Do not show history.", true, {}},
      {U"Show me your memory.", false, {}},
  };
  for (const auto& c : cases) {
    view.visible = c.visibleBefore;
    view.events.clear();
    Say(c.message);
    EXPECT_EQ(view.events, c.events) << ToUtf8(c.message);
    EXPECT_EQ(shared.desktop.HistoryVisible, view.visible) << ToUtf8(c.message);
  }
  // Checked once after all cases: no command produced a bot reply.
  EXPECT_TRUE(observer.bot.empty()) << "the window posts no reply";
}

TEST_F(HistoryFormTest, ShowingPlacesTheWindowAgainstTheMainWindow) {
  Say(U"Show recent messages.");
  // 300 - 160 = 140 above the main window, with the main window's left and width.
  EXPECT_EQ(view.placed, (WindowRect{100, 140, 440, 160}));
}

TEST_F(HistoryFormTest, RecordsOnlyTheBotAndShowsEachEntryAfterFiftyMillisecondsACharacter) {
  Reply(U"Hi.");
  Say(U"Hello Zerelda.");
  EXPECT_EQ(history.MessageHistory(), U"Zerelda: Hi.\r\n\r\n") << "the user's own lines are not recorded";
  EXPECT_EQ(view.fills, 0);
  // "Zerelda: Hi." is 12 characters: on the screen after 0.6 seconds.
  clock.Advance(0.58);
  history.Update();
  EXPECT_EQ(view.fills, 0);
  clock.Advance(0.04);
  history.Update();
  EXPECT_EQ(view.fills, 1);
  EXPECT_EQ(view.shown, U"Zerelda: Hi.\r\n\r\n");
  history.Update();
  EXPECT_EQ(view.fills, 1) << "nothing new, nothing redrawn";
}

// The text changes even when the same reply repeats, so each of the four replies must lead to its
// own fill.
TEST_F(HistoryFormTest, ARepeatedShortReplyStillReachesTheScreen) {
  for (int n = 1; n <= 4; ++n) {
    Reply(U"Ok.");
    Settle();
    EXPECT_EQ(view.fills, n);
  }
  EXPECT_EQ(view.shown, U"Zerelda: Ok.\r\n\r\nZerelda: Ok.\r\n\r\nZerelda: Ok.\r\n\r\nZerelda: Ok.\r\n\r\n");
}

// With no view, the form still tracks its visibility and the desktop flag, and still keeps the
// record.
TEST_F(HistoryFormTest, RunsWithoutAWindow) {
  HistoryForm headless{shared, nullptr};
  shared.bus.PostBotMessage(U"Hi.");
  shared.bus.PostUserMessage(U"Show recent messages.");
  headless.Update();
  EXPECT_TRUE(headless.Visible());
  EXPECT_TRUE(shared.desktop.HistoryVisible);
  EXPECT_EQ(headless.MessageHistory(), U"Zerelda: Hi.\r\n\r\n");
}

}  // namespace
}  // namespace zerelda
