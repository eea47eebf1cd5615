/*
 * Checks the side windows of the Qt front end (the word pad, the message history and the memory
 * window) and the commands menu that opens and closes them, all driven through a BrainCore running
 * on the fixture's clock. Tests click word columns at points computed from each line's cursor
 * rectangle, or commit lines through the core's interface, then run the core for a while so the
 * brain's answers and the windows' reactions arrive before text, geometry, focus and menu captions
 * are checked. The fixture declares the main window and every side window before the core, because
 * the core takes their addresses from Views() as it is built, and the history and memory forms
 * need the main window and its input box first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "BrainFixture.h"
#include "coordinator/BrainCore.h"
#include "modules/vederav/EasyInput.h"
#include "qt/common/QtCommon.h"
#include "qt/factfiler/QtFactPicker.h"
#include "qt/history/QtHistoryForm.h"
#include "qt/memorywindow/QtMemoryForm.h"
#include "qt/vederav/QtVedeRav.h"
#include "qt/window/QtMainWindow.h"

namespace zerelda {
namespace {

// The columns as a user reads them, left to right, top to bottom.
const QStringList kColumnWords[] = {
    {"What", "Where", "Why", "When", "Which", "Who", "Will", "How", "Can"},
    {"I", "Me", "You", "We", "My", "Your"},
    {"Good", "Love", "Funny", "Nice", "Beautiful", "Clever", "Happy", "Lovely", "Kind", "Like"},
    {"Bad", "Hate", "Silly", "Nasty", "Ugly", "Stupid", "Sad", "Horrible", "Greedy", "Smelly", "Rubbish"},
    {"Best", "Smallest", "Strongest", "Lightest", "Fastest", "Funniest", "Hottest"},
    {"Worst", "Largest", "Weakest", "Heaviest", "Slowest", "Daftest", "Coldest"},
    {"Hot", "Light", "On", "High", "True", "Start", "Old", "Go", "In", "Up"},
    {"Cold", "Dark", "Off", "Low", "False", "Finish", "Young", "Stop", "Out", "Down"},
    {"Stand", "Run",   "Jump",  "Fly",  "Talk", "Shout",  "Swim",  "Buy",  "Catch", "Eat",   "Type",
     "Going", "Work",  "Sleep", "Play", "Come", "Watch",  "Teach", "Look", "See",   "Taste", "Feel",
     "Want",  "Drive", "Shoot", "Hit",  "Give", "Borrow", "Move",  "Sing", "Laugh", "Hello"},
    {"Sit",    "Walk", "Crawl", "Fall",  "Think", "Whisper", "Float", "Sell",  "Release", "Swallow", "Write",
     "Coming", "Rest", "Dream", "Stop",  "Go",    "Listen",  "Learn", "Hear",  "Smell",   "Touch",   "Hurt",
     "Need",   "Ride", "Kick",  "Smack", "Take",  "Steal",   "Wait",  "Dance", "Cry",     "Goodbye"},
    {"is", "it", "Not", "a", "Wont", "Do", "Now", "and", "then", "am", "To", "the", "are"},
};

// The middle of a line of a column, where a user clicks on its word.
QPoint OnLine(QPlainTextEdit& column, int line, int fromLeft = -1) {
  // The cursor sits at the start of block number `line`, and cursorRect gives its rectangle in
  // viewport coordinates, so the returned point can go straight to the viewport. The y is that
  // line's vertical centre.
  QTextCursor cursor(column.document()->findBlockByNumber(line));
  const QRect rect = column.cursorRect(cursor);
  // A negative fromLeft (the default -1) means six pixels in from where the line's text begins.
  // Any other value is an absolute x in the viewport, so 1 lands at the far left and width - 2
  // lands at the far right.
  const int x = fromLeft >= 0 ? fromLeft : rect.x() + 6;
  return {x, rect.center().y()};
}

// The click goes to the viewport rather than the edit itself, because the viewport receives the
// mouse events and its coordinates are the ones cursorRect uses.
void Click(QPlainTextEdit& column, const QPoint& at) {
  QTest::mouseClick(column.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// True only when neither the minimise hint nor the maximise hint is set.
bool WithoutMinimiseOrMaximise(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  return !(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint);
}

TEST(VedeRavWindow, TheColumnsStandInTheirOrderWithTheirWords) {
  QtVedeRav pad;
  EXPECT_EQ(pad.windowTitle(), QStringLiteral("Vede Rav - Create messages using the mouse."));
  EXPECT_EQ(pad.minimumSize(), pad.maximumSize()) << "a fixed size";
  EXPECT_TRUE(WithoutMinimiseOrMaximise(pad));
  EXPECT_EQ(pad.TalkButton()->text(), QStringLiteral("Talk"));
  EXPECT_EQ(pad.OopsButton()->text(), QStringLiteral("Oops"));
  EXPECT_TRUE(pad.TalkButton()->font().bold());
  EXPECT_TRUE(pad.OopsButton()->font().bold());
  pad.show();
  int right = -1;
  // `right` starts at -1, so a first column at x 0 passes. After that, each column must begin
  // strictly past the pixel where the previous one ends, so no two columns overlap.
  for (std::size_t k = 0; k < kPadColumnCount; ++k) {
    WordColumn* column = pad.Column(k);
    EXPECT_TRUE(column->isReadOnly()) << k;
    EXPECT_GT(column->x(), right) << "column " << k << " stands right of the one before";
    right = column->x() + column->width();
    // The noun column is skipped here because its words come from what the conversation has
    // learned, not from a fixed list.
    if (k == kNounColumn) continue;
    // Each word is followed by a line break, the last word included.
    EXPECT_EQ(column->toPlainText(), kColumnWords[k].join('\n') + '\n') << k;
    // Every word shows whole, on a line of its own.
    const int widest = column->fontMetrics().horizontalAdvance(kColumnWords[k].join(' ').split(' ').first());
    EXPECT_GE(column->viewport()->width(), widest) << k;
    // The last line's top must lie inside the viewport, so every line starts in view without
    // scrolling.
    EXPECT_GE(column->viewport()->height(), column->cursorRect(QTextCursor(column->document()->lastBlock())).top())
        << k;
  }
  // Opposites face each other, line for line.
  for (const auto& [left, rightColumn] : {std::pair{4, 5}, std::pair{6, 7}}) {
    // The paired columns have the same word counts (7 and 7, then 10 and 10), so every line index
    // taken from the left column also exists in the right one.
    for (int line = 0; line < static_cast<int>(kColumnWords[left].size()); ++line) {
      EXPECT_EQ(OnLine(*pad.Column(left), line).y(), OnLine(*pad.Column(rightColumn), line).y());
    }
  }
}

// Memory holds the single line "Cats purr."; the constructor body runs after every member, the
// core included, is built, so Attach gets a complete core.
class SideWindowTest : public BrainFixture {
 protected:
  SideWindowTest() {
    files.files["Memory.dat"] = "Cats purr.";
    window.Attach(core);
  }
  // This is called while the core member is being initialised; the windows it points to are
  // declared earlier, so they already exist.
  FrontEndViews Views() {
    FrontEndViews views;
    views.window = &window;
    views.commandsMenu = &window;
    views.factPicker = &picker;
    views.easyInput = &pad;
    views.history = &history;
    views.memory = &memory;
    return views;
  }
  // After a successful start, half a second of running lets the startup messages settle before a
  // test looks at anything.
  void Start() {
    ASSERT_TRUE(core.Start());
    RunFor(0.5);
  }
  // The loop runs 25 ticks per simulated second, each advancing the clock 0.04 s, with the brain
  // ticking only on odd ticks. RunFor(0.5) gives 12 ticks (12.5 truncated) and 6 brain ticks. The
  // loop stops early once the core has ended.
  void RunFor(double seconds) {
    for (int tick = 0; tick < static_cast<int>(seconds * 25) && !core.Ended(); ++tick) {
      clock.Advance(0.04);
      core.Pump();
      if (tick % 2 == 1) core.BrainTick();
      QCoreApplication::processEvents();
    }
  }
  // The line is committed as if the user had entered it, then half a second runs so the brain can
  // answer.
  void Type(TextView line) {
    core.interface().CommitLine(line);
    RunFor(0.5);
  }
  // This is the bottom edge of the screen's available area, in global coordinates.
  int ScreenHeight() const {
    const QRect available = window.screen()->availableGeometry();
    return available.y() + available.height();
  }

  MainWindow window;
  QtFactPicker picker{QDir::currentPath()};
  QtVedeRav pad;
  QtHistoryForm history{window, *window.InputBox()};
  QtMemoryForm memory{window, *window.InputBox()};
  BrainCore core{shared, Views()};
};

// "Vede rav." must show the pad centred on its screen to within two pixels in each direction.
TEST_F(SideWindowTest, ClickedWordsAndTalkGetAnAnswerThatShowsInTheInputBox) {
  Start();
  Type(U"Vede rav.");
  ASSERT_TRUE(pad.isVisible());
  EXPECT_EQ(observer.bot.back(), U"Vede Rav is enabled.");
  const QRect screen = pad.screen()->availableGeometry();
  EXPECT_LE(std::abs(pad.frameGeometry().center().x() - screen.center().x()), 2) << "centred";
  EXPECT_LE(std::abs(pad.frameGeometry().center().y() - screen.center().y()), 2) << "centred";

  Click(*pad.Column(0), OnLine(*pad.Column(0), 1));
  // Right of the word, past its end: still its line.
  Click(*pad.Column(10), OnLine(*pad.Column(10), 0, pad.Column(10)->viewport()->width() - 2));
  EXPECT_EQ(pad.CompositionLine()->text(), QStringLiteral("where is "));
  const std::size_t replies = observer.bot.size();
  // Talk sends the composition with a capital letter and a full stop, then clears it.
  QTest::mouseClick(pad.TalkButton(), Qt::LeftButton);
  EXPECT_EQ(observer.user.back(), U"Where is.");
  EXPECT_EQ(pad.CompositionLine()->text(), QString());
  // The sent line shows in the main input box after 0.2 s and has left it 2.5 s later, while the
  // brain has answered.
  RunFor(0.2);
  EXPECT_EQ(window.InputBox()->text(), QStringLiteral("Where is.")) << "a pad line shows in the input box";
  RunFor(2.5);
  EXPECT_EQ(window.InputBox()->text(), QString()) << "for a moment";
  EXPECT_GT(observer.bot.size(), replies) << "the brain answers it";

  // Below the last word, then "Oops" takes the lone space back.
  Click(*pad.Column(1), {10, pad.Column(1)->viewport()->height() - 4});
  EXPECT_EQ(pad.CompositionLine()->text(), QStringLiteral(" "));
  QTest::mouseClick(pad.OopsButton(), Qt::LeftButton);
  EXPECT_EQ(pad.CompositionLine()->text(), QString());
  QTest::keyClicks(pad.CompositionLine(), QStringLiteral("cats purr"));
  QTest::keyClick(pad.CompositionLine(), Qt::Key_Return);
  EXPECT_EQ(observer.user.back(), U"Cats purr.");

  // The typed "off" line hides the pad again.
  Type(U"Vede rav off.");
  EXPECT_FALSE(pad.isVisible());
}

// The box counts one character for each line break, the column's text two:
// a click on a line far down a column picks that line's word all the same.
TEST_F(SideWindowTest, AClickAnywhereOnALinePicksItsWord) {
  Start();
  Type(U"Vede rav.");
  EasyInput& module = core.Find<EasyInput>();
  // Every column before the noun column is tried at three x positions per line: 1 px from the
  // left, the default of six pixels into the text, and 2 px from the right edge.
  for (std::size_t k = 0; k < kNounColumn; ++k) {
    WordColumn& column = *pad.Column(k);
    for (int line = 0; line < static_cast<int>(kColumnWords[k].size()); ++line) {
      const QString word = kColumnWords[k][line].toLower() + ' ';
      for (const int x : {1, -1, column.viewport()->width() - 2}) {
        // Emptying the composition before each click leaves exactly the clicked word, lower-cased
        // with a trailing space, to compare.
        module.CompositionEdited(U"");
        Click(column, OnLine(column, line, x));
        EXPECT_EQ(ToQString(module.Composition()), word) << "column " << k << " line " << line << " x " << x;
      }
    }
  }
}

// Nouns added before Start show in the order they were added. A click 40 px into the second line
// picks the whole two-word noun, lower-cased.
TEST_F(SideWindowTest, TheNounColumnShowsWhatWasLearnedAndAClickPicksANoun) {
  shared.conversation.Nouns.Add(U"cat");
  shared.conversation.Nouns.Add(U"Eiffel Tower");
  Start();
  Type(U"Vede rav.");
  WordColumn& nouns = *pad.Column(kNounColumn);
  EXPECT_EQ(nouns.toPlainText(), QStringLiteral("cat\nEiffel Tower\n"));
  Click(nouns, OnLine(nouns, 1, nouns.cursorRect(QTextCursor(nouns.document()->findBlockByNumber(1))).x() + 40));
  EXPECT_EQ(pad.CompositionLine()->text(), QStringLiteral("eiffel tower "));
}

TEST_F(SideWindowTest, TheHistoryGoesAboveTheMainWindowAsWideAsItWithTheNewestInView) {
  Start();
  // At y 400 there is room above the main window, so the history goes flush above it: its bottom +
  // 1 equals the window's top, with the same left edge and width.
  window.move(120, 400);
  RunFor(0.1);
  Type(U"Show recent messages.");
  ASSERT_TRUE(history.isVisible());
  EXPECT_EQ(history.windowTitle(), QStringLiteral("Message History:"));
  EXPECT_EQ(history.frameGeometry().bottom() + 1, window.frameGeometry().top());
  EXPECT_EQ(history.frameGeometry().left(), window.frameGeometry().left());
  EXPECT_EQ(history.frameGeometry().width(), window.frameGeometry().width());
  EXPECT_EQ(QApplication::focusWidget(), window.InputBox()) << "the focus goes back to the input box";
  EXPECT_TRUE(history.Box()->isReadOnly());
  EXPECT_EQ(history.Box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  // Twelve posted bot messages are not all in the record after 0.5 s, but they are after 3 s more.
  // The record begins with an entry that has nothing after the name, then the observer's second
  // bot message.
  for (int n = 0; n < 12; ++n) shared.bus.PostBotMessage(U"One more line to scroll the record along.");
  RunFor(0.5);
  EXPECT_FALSE(history.Box()->toPlainText().endsWith(QStringLiteral("along.\n\n"))) << "not before its time";
  RunFor(3);
  const QString greeting = QStringLiteral("Zerelda:  \n\nZerelda: ") + ToQString(observer.bot[1]) + "\n\n";
  EXPECT_TRUE(history.Box()->toPlainText().startsWith(greeting)) << "every bot message, from the first";
  EXPECT_TRUE(
      history.Box()->toPlainText().endsWith(QStringLiteral("Zerelda: One more line to scroll the record along.\n\n")));
  // The bar must have something to scroll and must sit at its maximum.
  QScrollBar* bar = history.Box()->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum()) << "the newest entry in view";

  Type(U"Hide recent messages.");
  EXPECT_FALSE(history.isVisible());
  // At y 40 there is no room above, so the history is placed below and must still end above the
  // screen's bottom.
  window.move(120, 40);
  RunFor(0.1);
  Type(U"Show the history window.");
  EXPECT_EQ(history.frameGeometry().top(), window.frameGeometry().bottom() + 1) << "no room above: below";
  EXPECT_GT(ScreenHeight(), history.frameGeometry().bottom());
}

// Captions of the visible actions only, in menu order.
QStringList VisibleCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) {
    if (action->isVisible()) captions << action->text();
  }
  return captions;
}

// Triggers the first visible action with exactly this caption. If there is none, it records a
// non-fatal failure and the test goes on.
void Choose(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->isVisible() && action->text() == caption) return action->trigger();
  }
  ADD_FAILURE() << "no entry " << caption.toStdString();
}

// The voice's and speech input's entries come before the side windows'.
QStringList WithVoiceEntries(const QStringList& sideWindows) {
  // The three voice and speech entries always lead the list.
  return QStringList{"Enable Microsoft Agent", "Select Text to Speech engine", "Enable speech recognition"} +
         sideWindows;
}

TEST_F(SideWindowTest, TheCommandsMenuFollowsTheWindowsAlsoWhenTheyAreClosedByHand) {
  // Each side-window entry flips between its show and hide caption as its window opens and closes.
  Start();
  QMenu* commands = window.CommandsMenuWidget();
  EXPECT_EQ(VisibleCaptions(commands), WithVoiceEntries({"Show recent messages", "Vede Rav"}));
  Choose(commands, QStringLiteral("Show recent messages"));
  RunFor(0.3);
  EXPECT_TRUE(history.isVisible());
  Choose(commands, QStringLiteral("Vede Rav"));
  RunFor(0.3);
  EXPECT_TRUE(pad.isVisible());
  EXPECT_EQ(VisibleCaptions(commands), WithVoiceEntries({"Hide recent messages", "Hide Vede Rav"}));
  Choose(commands, QStringLiteral("Hide recent messages"));
  // Closing the pad directly, rather than through the menu or a typed line, must still bring its
  // menu entry back to "Vede Rav".
  pad.close();
  RunFor(0.3);
  EXPECT_FALSE(history.isVisible());
  EXPECT_EQ(VisibleCaptions(commands), WithVoiceEntries({"Show recent messages", "Vede Rav"}));
  Type(U"Vede rav.");
  EXPECT_EQ(observer.bot.back(), U"Vede Rav is enabled.") << "closed by hand, so not already enabled";
}

// The memory window has a fixed size and no minimise or maximise buttons. The access line opens it
// with the newest memory, "Tigers are big cats.", at the end.
TEST_F(SideWindowTest, TheAccessCodeOpensTheMemoryWindowOnTheNewestMemories) {
  Start();
  EXPECT_EQ(memory.windowTitle(), QStringLiteral("Memory Contents:"));
  EXPECT_EQ(memory.minimumSize(), memory.maximumSize()) << "a fixed size";
  EXPECT_TRUE(WithoutMinimiseOrMaximise(memory));
  EXPECT_TRUE(memory.Box()->isReadOnly());
  window.move(120, 40);
  RunFor(0.1);
  Type(U"Tigers are big cats.");
  Type(U"qx472 please");
  ASSERT_TRUE(memory.isVisible());
  EXPECT_TRUE(memory.Box()->toPlainText().endsWith(QStringLiteral("Tigers are big cats.\n\n")));
  // characterCount includes the document's final paragraph separator, so count - 1 is the last
  // position: the cursor is at the very end.
  EXPECT_EQ(memory.Box()->textCursor().position(), memory.Box()->document()->characterCount() - 1);
  // With the main window at y 40 the memory window fits below it, flush against its bottom and
  // aligned on the left; focus stays in the input box.
  EXPECT_EQ(memory.frameGeometry().top(), window.frameGeometry().bottom() + 1) << "room below";
  EXPECT_EQ(memory.frameGeometry().left(), window.frameGeometry().left());
  EXPECT_EQ(QApplication::focusWidget(), window.InputBox());
  Type(U"Close your memory.");
  EXPECT_FALSE(memory.isVisible());
  EXPECT_EQ(observer.bot.back(), U"Ok.");
}

}  // namespace
}  // namespace zerelda
