/*
 * Tests the main window, Interface, driven by ticks of 0.04 seconds on the fixture clock against a
 * FakeInterfaceView. A bot reply is split into pieces at sentence ends. Each piece is handed to
 * the voice through the desktop's SpeakStamp and SpeakText as it starts, typed one character per
 * tick, and held for a while. The last piece then brightens from black to white, and the text
 * scrolls when it grows wider than the area. The tests also cover the input line (Enter, recall,
 * auto-return, lines from other modules), closing, menu entries, the layout and the clock line.
 */
#include "modules/window/Interface.h"

#include <gtest/gtest.h>

#include <vector>

#include "BrainFixture.h"
#include "modules/window/FakeInterfaceView.h"
#include "modules/window/ReplyPieces.h"
#include "text/TextOps.h"

namespace zerelda {
namespace {

// NextReplyPiece moves consumed forward and returns an empty piece at the end, so an empty reply
// gives no pieces.
std::vector<Text> Pieces(TextView reply) {
  std::vector<Text> pieces;
  std::size_t consumed = 0;
  for (Text piece = NextReplyPiece(reply, consumed); !piece.empty(); piece = NextReplyPiece(reply, consumed)) {
    pieces.push_back(piece);
  }
  return pieces;
}

// A piece ends after a full stop, a question mark or a colon, together with any marks that follow,
// as in "?." or "...". It does not end after a dot between digits, after a colon before a digit,
// or inside quotes. The space after a break stays at the front of the next piece, a CRLF is
// dropped, and tabs are removed.
TEST(ReplyPieces, SplitAtSentenceEndsOnly) {
  struct Case {
    const char32_t* reply;
    std::vector<Text> pieces;
  };
  const Case cases[] = {
      {U"Hello. How are you?.", {U"Hello.", U" How are you?."}},
      {U"It costs 3.5 pounds. Cheap.", {U"It costs 3.5 pounds.", U" Cheap."}},
      // The dots of an ellipsis stay together; the piece ends after the last.
      {U"Well... I suppose so.", {U"Well...", U" I suppose so."}},
      {U"He said 'Stop.' and left.", {U"He said 'Stop.' and left."}},
      {U"Say \"Go.\" now.", {U"Say \"Go.\" now."}},
      {U"Two kinds: red and blue.", {U"Two kinds:", U" red and blue."}},
      {U"List:\r\nOne.\r\nTwo.", {U"List:", U"One.", U"Two."}},
      {U"Time:10.30 now", {U"Time:10.30 now"}},
      {U"A.B", {U"A.", U"B"}},
      {U"Tab\there.", {U"Tabhere."}},
      {U"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pieces(c.reply), c.pieces) << ToUtf8(c.reply);
}

class InterfaceTest : public BrainFixture {
 protected:
  // At 0.04 seconds a tick, 25 ticks make one second.
  void Tick() {
    clock.Advance(0.04);
    window.Update();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  // Runs the pump until the reply area has nothing more to do.
  void RunUntilShown() {
    // The limit of 2000 ticks stops a test that never reaches white instead of letting it loop for
    // ever.
    Tick();
    for (int i = 0; i < 2000 && !(window.ReplyDone && window.TextColour == kWhite); ++i) Tick();
  }
  std::vector<Text> SpokenWhileShowing() {
    std::vector<Text> spoken;
    // A piece is recorded whenever the stamp or the text changes during a tick, which gives one
    // entry for each hand-over.
    for (int i = 0; i < 2000 && !(window.ReplyDone && window.TextColour == kWhite); ++i) {
      const DateTime stamp = shared.desktop.SpeakStamp;
      const Text text = shared.desktop.SpeakText;
      Tick();
      if (shared.desktop.SpeakStamp != stamp || shared.desktop.SpeakText != text) spoken.push_back(shared.desktop.SpeakText);
    }
    return spoken;
  }

  FakeInterfaceView view;
  Interface window{shared, view};
};

// Tick 1 hands "Hello." to the voice and shows "H", and five more ticks show all six characters.
// The next tick sets the hold: 6 / 40 + 1 = 1.15 seconds, which is 28.75 ticks and so runs for 29.
// One tick after that asks for the next piece. Its leading space is dropped, so the piece shows
// "H" again. WholeMessage is filled only once the whole reply is shown.
TEST_F(InterfaceTest, AReplyIsTypedOneCharacterPerTickAndHeld) {
  shared.bus.PostBotMessage(U"Hello. How are you?.");
  Tick();
  EXPECT_EQ(shared.desktop.SpeakText, U"Hello.") << "the piece goes to the voice as it starts to be typed";
  EXPECT_EQ(window.CurrentSentence, U"Hello.");
  EXPECT_EQ(window.ShownText, U"H");
  Ticks(5);
  EXPECT_EQ(window.ShownText, U"Hello.");
  Tick();
  EXPECT_DOUBLE_EQ(window.HoldTime, 6.0 / 40.0 + 1) << "one second plus one per forty characters";
  // The hold counts from the last character typed: 29 ticks, then one
  // tick to ask for the next piece.
  Ticks(28);
  EXPECT_EQ(shared.desktop.SpeakText, U"Hello.");
  Tick();
  EXPECT_EQ(shared.desktop.SpeakText, U"How are you?.");
  EXPECT_EQ(window.ShownText, U"H");
  EXPECT_TRUE(window.WholeMessage.empty());
  RunUntilShown();
  EXPECT_EQ(window.WholeMessage, U"Hello. How are you?.");
  EXPECT_EQ(view.prints.back().text, U"How are you?.");
  EXPECT_EQ(view.prints.back().colour, kWhite);
}

// The dot in 3.5 does not split, and the ellipsis ends the last piece, so there are exactly three
// hand-overs.
TEST_F(InterfaceTest, EveryPieceIsSpokenOnceInOrder) {
  shared.bus.PostBotMessage(U"One. Two costs 3.5 pounds. Three...");
  EXPECT_EQ(SpokenWhileShowing(), (std::vector<Text>{U"One.", U"Two costs 3.5 pounds.", U"Three..."}));
}

// "Hi." is typed in black, one print per character. It gets a single step to grey 3 before "Bye."
// starts. Going from 0 to 255 in steps of 3 takes 85 steps: that one step plus 84 after "Bye." is
// typed.
TEST_F(InterfaceTest, OnlyTheLastPieceBrightensFromBlackToWhite) {
  shared.bus.PostBotMessage(U"Hi. Bye.");
  Ticks(300);
  std::vector<Colour> colours;
  for (const auto& print : view.log) colours.push_back(print.colour);
  // "Hi." is typed in black and gets one step between the pieces.
  EXPECT_EQ(colours.front(), kBlack);
  const auto greyCount = [&](int level) {
    return std::count(colours.begin(), colours.end(), Colour{level, level, level});
  };
  EXPECT_EQ(greyCount(0), 3) << "three characters typed";
  EXPECT_GT(greyCount(3), 0) << "the single step between two pieces";
  EXPECT_EQ(colours.back(), kWhite);
  // After "Bye." is typed the colour climbs by 3 a tick, 84 more steps.
  std::size_t steps = 0;
  for (std::size_t i = 1; i < colours.size(); ++i) {
    if (colours[i].red == colours[i - 1].red + 3) ++steps;
  }
  EXPECT_EQ(steps, 85u);
  EXPECT_EQ(view.log.back().text, U"Bye.");
  EXPECT_EQ(window.TextColour, kWhite);

  // A new reply starts in black again.
  shared.bus.PostBotMessage(U"Next.");
  Tick();
  EXPECT_EQ(view.prints.back().colour, kBlack);
}

// 15 characters take 90 points, which fits inside 95 (100 minus the 5-point margin). At 16
// characters they take 96, so the area is cleared and the text is printed at 100 - 5 - 96 = -1.
// The whole 27 characters end at -67.
TEST_F(InterfaceTest, ALongPieceScrollsToKeepItsEndInView) {
  // 100 points wide, 6 points a character: 15 characters fit, 16 do not.
  shared.bus.PostBotMessage(U"abcdefghijklmnopqrstuvwxyz.");
  Ticks(15);
  EXPECT_EQ(view.prints.back().left, 0);
  const int clearsBefore = view.clears;
  Tick();
  EXPECT_EQ(view.prints.back().text, U"abcdefghijklmnop");
  EXPECT_DOUBLE_EQ(view.prints.back().left, 100 - 5 - 16 * 6) << "the end stays 5 points from the right edge";
  EXPECT_EQ(view.clears, clearsBefore + 1);
  RunUntilShown();
  EXPECT_DOUBLE_EQ(window.TextLeft, 100 - 5 - 27 * 6);
  EXPECT_DOUBLE_EQ(view.prints.back().left, window.TextLeft) << "the brightening prints at the same place";
}

// Advancing the clock before the first tick makes the refreshed bot stamp later than the time the
// reply was posted.
TEST_F(InterfaceTest, TypingRefreshesTheBotStampAndAnOldReplyIsNotRetyped) {
  shared.bus.PostBotMessage(U"Hi.");
  const DateTime posted = shared.bus.BotMessageStamp();
  clock.Advance(2);
  Tick();
  EXPECT_GT(shared.bus.BotMessageStamp(), posted) << "the idle remark measures silence from the typing";
  RunUntilShown();
  const std::size_t printed = view.prints.size();
  Ticks(50);
  EXPECT_EQ(view.prints.size(), printed) << "nothing is drawn once the reply is white";
  EXPECT_TRUE(window.ReplyDone);
}

// Tabs and newlines are removed, not turned into spaces. The line is sent on the next tick, with a
// capital letter and a full stop added. The user's own line is not shown in the box again.
TEST_F(InterfaceTest, EnterSendsTheCleanedLineTidied) {
  view.ShowInput(U"the\tsky is\nblue");
  window.KeyUp(InputKey::Enter);
  EXPECT_TRUE(shared.bus.NewUserMessage());
  EXPECT_EQ(view.input, U"");
  EXPECT_EQ(window.UsersInput, U"thesky isblue");
  Tick();
  EXPECT_EQ(shared.bus.UserMessage(), U"Thesky isblue.");
  EXPECT_TRUE(window.PendingInput.empty());
  Tick();
  EXPECT_EQ(view.input, U"") << "the user's own line does not come back to the box";
}

// The tab is removed before the cut, so the first 32000 characters that are kept are 31999 'a' and
// one 'b'.
TEST_F(InterfaceTest, ALineKeepsItsFirst32000Characters) {
  const Text pasted = Text(31999, U'a') + U"\tbc" + Text(5000, U'd');
  window.CommitLine(pasted);
  EXPECT_EQ(window.PendingInput, Text(31999, U'a') + U"b");
}

// The new-message flag is raised even for an empty line, but the tick posts nothing, so the user
// message time stays empty.
TEST_F(InterfaceTest, AnEmptyEnterRaisesTheFlagButPostsNothing) {
  window.KeyUp(InputKey::Enter);
  EXPECT_TRUE(shared.bus.NewUserMessage());
  Tick();
  EXPECT_FALSE(shared.bus.UserMessageTime().has_value());
}

// Up walks back from the newest line and, with three lines recorded, wraps from "a" to "c". Down
// from "c" wraps forward to "a". A line sent after a recall is stored in the recalled slot, which
// here is slot 0, and the next line goes to slot 1. Ten more lines fill slots 1 to 9 and then slot
// 0.
TEST_F(InterfaceTest, TheRecallListGoesRoundTenLines) {
  window.KeyUp(InputKey::Up);
  EXPECT_EQ(view.input, U"") << "nothing recorded, nothing recalled";

  for (TextView line : {U"a", U"b", U"c"}) window.CommitLine(line);
  std::vector<Text> shown;
  for (int i = 0; i < 4; ++i) {
    window.KeyUp(InputKey::Up);
    shown.push_back(view.input);
  }
  EXPECT_EQ(shown, (std::vector<Text>{U"c", U"b", U"a", U"c"}));
  window.KeyUp(InputKey::Down);
  EXPECT_EQ(view.input, U"a");

  // A line sent after a recall takes the recalled line's place.
  window.CommitLine(U"d");
  EXPECT_EQ(window.RecallList[0], U"d");
  EXPECT_EQ(window.UserMsgNumber, 1);

  for (int i = 0; i < 10; ++i) window.CommitLine(Text(1, static_cast<char32_t>(U'0' + i)));
  EXPECT_EQ(window.RecallList[1], U"0");
  EXPECT_EQ(window.RecallList[0], U"9") << "ten lines later the oldest is overwritten";
}

// Each of these calls stamps the user message time with the current time; the Help menu is the one
// that does not.
TEST_F(InterfaceTest, KeysAndMenusCountAsUserActivity) {
  clock.Advance(5);
  window.KeyDown();
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());
  clock.Advance(5);
  window.KeyUp(InputKey::Other);
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());
  clock.Advance(5);
  window.OpenMenu(MenuName::File);
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());
  clock.Advance(5);
  window.OpenMenu(MenuName::Commands);
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());
  clock.Advance(5);
  window.Resized();
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());
  const DateTime before = clock.Now();
  clock.Advance(5);
  window.OpenMenu(MenuName::Help);
  EXPECT_EQ(shared.bus.UserMessageStamp(), before) << "the Help menu is not activity";
}

// A line posted by another module is shown in the box, with the caret at its end (21 characters).
// It stays for two seconds, which is 50 ticks: it is still there after 49 ticks and gone after 52.
// A key press clears it at once.
TEST_F(InterfaceTest, AnotherModulesLineShowsInTheBoxForTwoSeconds) {
  shared.bus.PostUserMessage(U"Show recent messages.");
  Tick();
  EXPECT_EQ(view.input, U"Show recent messages.");
  EXPECT_EQ(view.caret, 21);
  Ticks(48);
  EXPECT_EQ(view.input, U"Show recent messages.");
  Ticks(3);
  EXPECT_EQ(view.input, U"");
  EXPECT_TRUE(window.AutoMessage.empty());

  shared.bus.PostUserMessage(U"Hello.");
  Tick();
  window.KeyDown();
  EXPECT_EQ(view.input, U"") << "the next key press clears it";
  view.Type(U'x');
  Ticks(100);
  EXPECT_EQ(view.input, U"x") << "what the user types stays";
}

// 4 seconds is 100 ticks: the line is still there after 100 ticks and sent by tick 102. UsersInput
// keeps the trailing spaces, but the recall list stores the line trimmed. Each character typed
// restarts the wait, so 150 ticks in two halves send nothing. A setting of 80 is above 60, so
// auto-return is off.
TEST_F(InterfaceTest, AutoReturnSendsALineLeftUntouched) {
  shared.desktop.AutoReturnTime = 4;
  for (char32_t c : TextView(U"hello there  ")) view.Type(c);
  Tick();
  Ticks(99);
  EXPECT_EQ(view.input, U"hello there  ");
  Ticks(2);
  EXPECT_EQ(view.input, U"");
  EXPECT_EQ(window.UsersInput, U"hello there  ");
  EXPECT_EQ(window.RecallList[0], U"hello there");
  EXPECT_TRUE(shared.bus.NewUserMessage());
  Tick();
  EXPECT_EQ(shared.bus.UserMessage(), U"Hello there.");

  // Typing moves the caret and puts the deadline off.
  view.Type(U'a');
  Ticks(75);
  view.Type(U'b');
  Ticks(75);
  EXPECT_EQ(view.input, U"ab");

  shared.desktop.AutoReturnTime = 80;
  Ticks(5000);
  EXPECT_EQ(view.input, U"ab") << "above 60 seconds auto-return is off";
}

// The number may be a sum. "Enable" with no number gives 4 seconds. "Disable", values below 1 and
// values too big to hold all give 80, which means off. 1.4 becomes 1. The reply is written to the
// bus directly, so the bot stamp stays the same. The user's line is still posted, and its time
// matches the reply's, so the brain takes it as answered. Setting 33 first means every case has to
// change the value.
TEST_F(InterfaceTest, AutoReturnCommandsSetThePauseAndAnswerThemselves) {
  struct Case {
    const char32_t* line;
    int seconds;
  };
  const Case cases[] = {
      {U"Auto return 10", 10},         {U"set auto enter to 2 + 3", 5}, {U"Enable auto return", 4},
      {U"auto enter on please", 4},    {U"Disable auto return", 80},     {U"Turn the auto return off", 80},
      // Below one second every keystroke would be sent: off.
      {U"Auto return 0", 80},          {U"auto return 0.5", 80},         {U"auto return 1 - 3", 80},
      {U"auto return 1.4", 1},         {U"auto return 99999999999", 80},
  };
  for (const Case& c : cases) {
    RunUntilShown();
    shared.desktop.AutoReturnTime = 33;
    const DateTime stamp = shared.bus.BotMessageStamp();
    clock.Advance(3);
    window.CommitLine(c.line);
    Tick();
    EXPECT_EQ(shared.desktop.AutoReturnTime, c.seconds) << ToUtf8(c.line);
    EXPECT_EQ(shared.bus.BotMessage(), U"Auto-return has been set..") << ToUtf8(c.line);
    EXPECT_EQ(shared.bus.BotMessageStamp(), stamp) << "set directly, not posted";
    Text posted = c.line;
    TidySentence(posted);
    EXPECT_EQ(observer.user.back(), posted);
    // The line is still posted, and counts as answered for the brain.
    EXPECT_EQ(shared.bus.UserMessageTime(), shared.bus.BotMessageTime()) << ToUtf8(c.line);
    EXPECT_EQ(observer.bot.back(), U"Auto-return has been set..");
  }
  // A line that mentions auto return but has neither a number nor a switch word gets no reply.
  window.CommitLine(U"What is auto return?");
  const TimeValue before = shared.bus.BotMessageTime();
  Tick();
  EXPECT_EQ(shared.bus.BotMessageTime(), before) << "no number, no switch: not a command";
}

// The first close is refused. It disables the window, turns saving on, and posts "Shutdown." at
// the next tick; after that, a close is allowed.
TEST_F(InterfaceTest, TheFirstCloseIsRefusedAndSendsShutdown) {
  shared.bus.SetSaveMemoryOnExit(false);
  EXPECT_FALSE(window.RequestClose());
  EXPECT_FALSE(view.enabled);
  EXPECT_TRUE(shared.bus.SaveMemoryOnExit());
  Tick();
  EXPECT_EQ(shared.bus.UserMessage(), U"Shutdown.");
  EXPECT_TRUE(window.RequestClose());
}

// When a shutdown is already requested, the close is still refused, but the earlier choice not to
// save memory is kept.
TEST_F(InterfaceTest, ACloseDuringAStopKeepsTheChoiceNotToSave) {
  shared.bus.SetSaveMemoryOnExit(false);
  shared.bus.RequestShutdown(shared.Timer() + 7);
  EXPECT_FALSE(window.RequestClose());
  EXPECT_FALSE(shared.bus.SaveMemoryOnExit());
}

TEST_F(InterfaceTest, CommandsAndMenuEntriesPostTheirLines) {
  // An empty command posts nothing. A command caption gets a full stop added, while a menu message
  // is posted exactly as given. The tick after that shows it in the box as another module's line.
  window.ChooseCommand(U"");
  EXPECT_TRUE(observer.user.empty());
  window.ChooseCommand(U"Show recent messages");
  EXPECT_EQ(observer.user.back(), U"Show recent messages.");
  window.PostMenuMessage(U"Load knowledge file.");
  EXPECT_EQ(observer.user.back(), U"Load knowledge file.");
  Tick();
  EXPECT_EQ(view.input, U"Load knowledge file.") << "a menu command shows in the box";
}

// Every entry chosen by its caption, as script mode chooses them, does what
// a click on it does; an entry that is not offered now is not chosen.
TEST_F(InterfaceTest, MenuEntriesChosenByCaption) {
  // The help and about counts carry over from row to row, so each row gives a running total.
  // Captions match without regard to case or a trailing full stop, and a part of a caption does
  // not match. "Abort reading" is not offered because the commands array does not contain it.
  // "Save memory and exit." posts "Shutdown." and turns saving on, which the check after the loop
  // confirms.
  struct Case {
    const char32_t* caption;
    bool offered;
    const char32_t* posted;  // the user message, or empty for none
    int help;
    int about;
  };
  const Case cases[] = {
      {U"Read Facts.", true, U"Load knowledge file.", 0, 0},
      {U"Save memory", true, U"Save memory.", 0, 0},
      {U"Show recent messages", true, U"Show recent messages.", 0, 0},
      {U"Quick Guide", true, U"", 1, 0},
      {U"About", true, U"", 1, 1},
      {U"Save memory.", true, U"Save memory.", 1, 1},
      {U"Abort reading", false, U"", 1, 1},
      {U"save memory", true, U"Save memory.", 1, 1},
      {U"show recent messages.", true, U"Show recent messages.", 1, 1},
      {U"Save", false, U"", 1, 1},
      {U"", false, U"", 1, 1},
      {U".", false, U"", 1, 1},
      {U"Save memory and exit.", true, U"Shutdown.", 1, 1},
  };
  CommandsMenuEntries commands;
  commands[0] = U"Show recent messages";
  shared.bus.SetSaveMemoryOnExit(false);
  for (const Case& c : cases) {
    observer.user.clear();
    const auto entry = OfferedMenuEntry(c.caption, commands);
    EXPECT_EQ(entry.has_value(), c.offered) << ToUtf8(c.caption);
    if (entry) window.ChooseMenuEntry(*entry);
    EXPECT_EQ(observer.user.empty() ? Text() : observer.user.back(), Text(c.posted)) << ToUtf8(c.caption);
    EXPECT_EQ(view.helpShown, c.help) << ToUtf8(c.caption);
    EXPECT_EQ(view.aboutShown, c.about) << ToUtf8(c.caption);
  }
  EXPECT_TRUE(shared.bus.SaveMemoryOnExit());

  // The unsaved exit asks first, and only a Yes shuts down.
  const MenuEntry exit = *OfferedMenuEntry(U"Exit without saving memory.", commands);
  observer.user.clear();
  boxes.answer = BoxAnswer::No;
  window.ChooseMenuEntry(exit);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Memory not saved..");
  EXPECT_EQ(boxes.shown[0].text, U"Do you really want to exit without saving my memory?");
  EXPECT_TRUE(observer.user.empty());
  EXPECT_TRUE(shared.bus.SaveMemoryOnExit());
  boxes.answer = BoxAnswer::Yes;
  window.ChooseMenuEntry(exit);
  EXPECT_EQ(observer.user.back(), U"Shutdown.");
  EXPECT_FALSE(shared.bus.SaveMemoryOnExit());
}

// The reply area is laid out only when it is wanted and the inner height is at least 40. With it,
// the layout is {width, true, 30, 50}; without it, {width, false, 0, 20}.
TEST(WindowLayout, FollowsTheInnerSize) {
  struct Case {
    WindowGeometry geometry;
    bool replyWanted;
    WindowLayout layout;
  };
  const Case cases[] = {
      {{300, 70, 20, 20, false}, true, {300, true, 30, 50}},
      {{500, 40, 20, 20, false}, true, {500, true, 30, 50}},
      {{500, 39, 20, 20, false}, true, {500, false, 0, 20}},
      {{300, 70, 20, 20, false}, false, {300, false, 0, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutWindow(c.geometry, c.replyWanted), c.layout) << c.geometry.innerHeight << c.replyWanted;
  }
}

// Minimising makes the bot keep quiet, and no layout is applied even after a tick. Restoring
// clears the quiet flag and lays the window out at once. Hiding the reply area lays it out again
// without the area.
TEST_F(InterfaceTest, MinimisingKeepsTheBotQuietAndSkipsTheLayout) {
  view.geometry.minimised = true;
  view.layout = {};
  window.Resized();
  EXPECT_TRUE(shared.bus.KeepQuiet());
  Tick();
  EXPECT_EQ(view.layout, WindowLayout{}) << "no layout while minimised";

  view.geometry = {400, 70, 20, 20, false};
  window.Resized();
  EXPECT_FALSE(shared.bus.KeepQuiet());
  EXPECT_EQ(view.layout, (WindowLayout{400, true, 30, 50}));
  window.ShowReplyArea(false);
  EXPECT_EQ(view.layout, (WindowLayout{400, false, 0, 20})) << "the agent shows the reply instead";
}

TEST(ClockLine, ReadsLikeADiary) {
  // The line starts with a space, gives the day as two digits and the month as three letters, and
  // uses a 12-hour clock in which midnight shows as 12 AM.
  EXPECT_EQ(ClockLineText(*DateTime::FromParts(2007, 3, 5, 21, 15, 2)), U" 05 Mar 2007 - 09:15:02 PM");
  EXPECT_EQ(ClockLineText(*DateTime::FromParts(2026, 12, 15, 0, 5, 0)), U" 15 Dec 2026 - 12:05:00 AM");
}

TEST_F(InterfaceTest, TheClockTickWritesTheClockLine) {
  // The expected text is the fixture clock's starting time, written in the same format.
  window.ClockTick();
  EXPECT_EQ(view.clockLine, U" 18 Mar 2003 - 03:45:10 PM");
}

}  // namespace
}  // namespace zerelda
