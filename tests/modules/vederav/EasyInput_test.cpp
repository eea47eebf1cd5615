/*
 * Tests the Vede Rav pad, where the user clicks words in columns to build a line and then sends
 * it. The first tests cover the plain helpers: finding the word under a caret, taking back the
 * last word, and looking up columns. The EasyInput module is then driven through FakePadView,
 * which stores whatever the module shows instead of drawing it. A click passes a caret position
 * inside a column's text, and the chosen word is added to the composition line. Talk posts that
 * line on the bus as a user message. Show and hide commands reach the module as user messages,
 * handled in Update.
 */
#include "modules/vederav/EasyInput.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "text/Numbers.h"

namespace zerelda {
namespace {

// Attach records the pad, so a test can check that the module attaches itself to its view when it
// is built.
class FakePadView : public EasyInputView {
 public:
  void Attach(EasyInput& pad) override { attached = &pad; }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  bool IsVisible() override { return visible; }
  void ShowNouns(TextView text) override { nouns = Text(text); }
  void ShowComposition(TextView line) override { composition = Text(line); }

  EasyInput* attached = nullptr;
  bool visible = false;
  Text nouns;
  Text composition;
};

// Any caret inside a word, or on the line break after it, picks that word in lower case. A word
// counts only when a line break follows it, so the caret at 18, the end of the text, gives an
// empty word, and so does the caret at 6 on the unfinished "ele".
TEST(PadWords, TheCaretPicksTheWordOfItsLine) {
  // "What" fills characters 0-3, its line break 4-5; "Where" 6-10, 11-12.
  const Text column = U"What\r\nWhere\r\nWhy\r\n";
  const struct {
    std::size_t caret;
    TextView word;
  } cases[] = {
      {0, U"what"},
      {2, U"what"},
      {4, U"what"},
      {5, U"what"},
      {6, U"where"},
      {9, U"where"},
      {11, U"where"},
      {13, U"why"},
      {16, U"why"},
      // Below the last word no line break follows.
      {18, U""},
      {99, U""},
  };
  for (const auto& c : cases) EXPECT_EQ(WordAtCaret(column, c.caret), c.word) << c.caret;
  EXPECT_EQ(WordAtCaret(U"cat\r\nele", 6), U"") << "a noun list cut short: no line break after it";
  EXPECT_EQ(WordAtCaret(U"Eiffel Tower\r\n", 9), U"eiffel tower");
}

// One trailing space is ignored, and then everything after the last remaining space is cut. "where
// is " therefore becomes "where ". "where  " also becomes "where ", because only an empty word
// stood after the last space.
TEST(PadWords, OopsTakesBackTheLastWord) {
  const struct {
    TextView line;
    TextView after;
  } cases[] = {{U"where is ", U"where "}, {U"where", U""}, {U"where is", U"where "}, {U"a", U""}, {U"", U""},
               {U"where  ", U"where "},   {U" ", U""}};
  for (const auto& c : cases) EXPECT_EQ(TakeBackWord(c.line), c.after) << ToUtf8(c.line);
}

// The name lookup ignores case ("Questions", "nouns"). An unknown name returns kPadColumnCount,
// one past the last column. ColumnText ends every word with a CRLF, the last word included.
TEST(PadWords, ColumnsAreFoundByTheirShortNames) {
  ASSERT_EQ(PadColumns().size(), kPadColumnCount);
  for (std::size_t k = 0; k < kPadColumnCount; ++k) EXPECT_EQ(PadColumnNamed(PadColumns()[k].name), k);
  EXPECT_EQ(PadColumnNamed(U"Questions"), 0u);
  EXPECT_EQ(PadColumnNamed(U"nouns"), kNounColumn);
  EXPECT_EQ(PadColumnNamed(U"adverbs"), kPadColumnCount);
  EXPECT_EQ(ColumnText(PadColumns()[1].words), U"I\r\nMe\r\nYou\r\nWe\r\nMy\r\nYour\r\n");
}

class EasyInputTest : public BrainFixture {
 protected:
  Text Say(TextView message) {
    const std::size_t before = observer.bot.size();
    shared.bus.PostUserMessage(message);
    pad.Update();
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }
  // Searching for the word followed by CRLF finds the start of its line. The offset line + 1 puts
  // the caret inside the word, which is where a real click would land.
  void Click(std::size_t column, TextView word) {
    const Text& text = pad.Column(column);
    const std::size_t line = text.find(Concat({word, kCrLf}));
    ASSERT_NE(line, Text::npos) << ToUtf8(word);
    pad.PickWord(column, line + 1);
  }

  FakePadView view;
  EasyInput pad{shared, &view};
};

// The name has to be one word, and a letter straight after it stops it counting, while a letter
// before it does not. "off" hides the pad only as a word on its own, so "offline" is not it.
// Asking to hide the pad twice gives the same reply both times. VedeRavVisible in the desktop
// state follows the view.
TEST_F(EasyInputTest, TheCommandsShowAndHideThePad) {
  EXPECT_EQ(view.attached, &pad);
  const struct {
    TextView message;
    TextView reply;
    bool visible;
  } cases[] = {
      {U"Vede rav.", U"Vede Rav is enabled.", true},
      {U"Show the vede rav please.", U"Vede Rav is already enabled.", true},
      {U"Vede rav off.", U"Vede Rav has been switched off.", false},
      {U"Vede rav off.", U"Vede Rav has been switched off.", false},
      {U"Easypad.", U"Vede Rav is enabled.", true},
      {U"Close the easypad.", U"Vede Rav has been switched off.", false},
      {U"Open the easypad!", U"Vede Rav is enabled.", true},
      {U"Disable the Vede Rav.", U"Vede Rav has been switched off.", false},
      {U"Vede Rav.", U"Vede Rav is enabled.", true},
      {U"Hide Vede Rav.", U"Vede Rav has been switched off.", false},
      // A letter after the name: no command.
      {U"I like the easypads.", U"", false},
      {U"Vede ravens.", U"", false},
      // The name is one word: "easy pad" is none.
      {U"Show easy pad.", U"", false},
      {U"I like the easy pads.", U"", false},
      // Only a letter after the name counts, not one before it.
      {U"Myeasypad.", U"Vede Rav is enabled.", true},
      {U"Easypad offline.", U"Vede Rav is already enabled.", true},
      {U"Easypad off.", U"Vede Rav has been switched off.", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Say(c.message), c.reply) << ToUtf8(c.message);
    EXPECT_EQ(view.visible, c.visible) << ToUtf8(c.message);
    EXPECT_EQ(shared.desktop.VedeRavVisible, c.visible) << ToUtf8(c.message);
  }
}

// Each clicked word is added in lower case, followed by a space. Talk turns the line into a
// sentence, remembers it as the last pad message, and clears the composition. The single bot reply
// is the answer to "Vede rav.", so the pad did not answer its own line. Enter sends the line but
// leaves the last pad message alone, and Oops works on a line the user typed as well as on clicked
// words.
TEST_F(EasyInputTest, ClickedWordsMakeALineThatTalkSends) {
  Say(U"Vede rav.");
  observer.user.clear();
  Click(0, U"Where");
  Click(10, U"is");
  EXPECT_EQ(view.composition, U"where is ");
  pad.Talk();
  EXPECT_EQ(observer.user.back(), U"Where is.");
  EXPECT_EQ(pad.LastPadMessage(), U"Where is.");
  EXPECT_EQ(view.composition, U"");
  pad.Update();
  EXPECT_EQ(observer.bot.size(), 1u) << "the pad does not take its own line";

  pad.Talk();
  EXPECT_EQ(observer.user.size(), 2u);
  EXPECT_EQ(observer.user.back(), U"Where is.") << "an empty line sends the last one again";

  Click(2, U"Good");
  pad.EnterReleased();
  EXPECT_EQ(observer.user.back(), U"Good.");
  EXPECT_EQ(pad.LastPadMessage(), U"Where is.") << "Enter does not change the last pad message";

  pad.CompositionEdited(U"i typed this");
  pad.Oops();
  EXPECT_EQ(view.composition, U"i typed ");
}

// A line that is empty or only spaces counts as nothing. With no earlier pad message to send
// again, Talk asks for words and posts nothing.
TEST_F(EasyInputTest, TalkWithNothingToSayAsksForWords) {
  const struct {
    const char* name;
    TextView composed;
  } cases[] = {{"nothing", U""}, {"only spaces, from clicks below the words", U"  "}};
  for (const auto& c : cases) {
    observer.bot.clear();
    pad.CompositionEdited(c.composed);
    pad.Talk();
    EXPECT_EQ(observer.bot, std::vector<Text>{U"Click on some words first."}) << c.name;
    EXPECT_TRUE(observer.user.empty()) << c.name;
  }
  pad.EnterReleased();
  EXPECT_TRUE(observer.user.empty()) << "Enter on an empty line sends nothing";
}

// The noun column is taken from the conversation's nouns each time the pad is shown. At first it
// is "cat\r\n", five characters, so caret 8 lies beyond it: the word is empty and only a space is
// added. After the pad is shown again, "Eiffel Tower" fills characters 5 to 16, so caret 8 picks
// it. The 4000 distinct nouns make the list longer than kNounColumnLimit, and the column is cut at
// that many characters.
TEST_F(EasyInputTest, TheNounColumnIsFilledAtEveryShowAndCutShort) {
  shared.conversation.Nouns.Add(U"cat");
  Say(U"Vede rav.");
  EXPECT_EQ(view.nouns, U"cat\r\n");
  shared.conversation.Nouns.Add(U"Eiffel Tower");
  EXPECT_EQ(view.nouns, U"cat\r\n") << "not while it is open";
  pad.PickWord(kNounColumn, 8);
  EXPECT_EQ(view.composition, U" ") << "a noun learned since the show is not there yet";
  Say(U"Vede rav off.");
  Say(U"Vede rav.");
  EXPECT_EQ(view.nouns, U"cat\r\nEiffel Tower\r\n");
  pad.PickWord(kNounColumn, 8);
  EXPECT_EQ(view.composition, U" eiffel tower ");

  for (int n = 0; n < 4000; ++n) shared.conversation.Nouns.Add(Concat({U"noun", Text(1, U'a' + n % 26), IntText(n)}));
  Say(U"Vede rav off.");
  Say(U"Vede rav.");
  ASSERT_GT(shared.conversation.Nouns.ListText().size(), kNounColumnLimit);
  EXPECT_EQ(view.nouns, shared.conversation.Nouns.ListText().substr(0, kNounColumnLimit));
}

}  // namespace
}  // namespace zerelda
