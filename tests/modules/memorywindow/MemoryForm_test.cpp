/*
 * Tests the memory window. ReadAccessCode takes MemoryAccessCode from Settings.cfg, OpensMemory
 * matches a message against the code, and PlaceMemory picks the window's position. MemoryForm, on
 * each Update, refuses plain requests for the memory, opens the window on a message that begins
 * with the code, and keeps the view's text in step with shared memory.
 */
#include "modules/memorywindow/MemoryForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class FakeMemoryView : public MemoryView {
 public:
  void SetText(TextView text) override {
    shown = Text(text);
    ++fills;
  }
  SideWindowGeometry Geometry() override { return geometry; }
  void Place(const WindowRect& frame) override { placed = frame; }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }

  // Main window at top 300 and 90 high, memory window 440 by 260, screen 768 high.
  SideWindowGeometry geometry{{100, 300, 440, 90}, {0, 0, 440, 260}, 768};
  Text shown;
  int fills = 0;
  WindowRect placed;
  bool visible = false;
};

// A valid code is two letters and three digits, with surrounding spaces trimmed and the case kept
// as written. Any other value falls back to QX472 and writes exactly one note line. A missing file
// or a missing key falls back without a note.
TEST_F(BrainFixture, TheAccessCodeIsTwoLettersAndThreeDigitsElseTheDefault) {
  const struct {
    const char* settings;
    TextView code;
    bool noted;
  } cases[] = {
      {nullptr, U"QX472", false},
      {"# no code here\r\n", U"QX472", false},
      {"MemoryAccessCode=AB123\r\n", U"AB123", false},
      {"MemoryAccessCode=zz999", U"zz999", false},
      {"MemoryAccessCode= AB123 \r\n", U"AB123", false},
      {"MemoryAccessCode=AB12\r\n", U"QX472", true},
      {"MemoryAccessCode=AB1234\r\n", U"QX472", true},
      {"MemoryAccessCode=A1123\r\n", U"QX472", true},
      {"MemoryAccessCode=AB*23\r\n", U"QX472", true},
      {"MemoryAccessCode=secret\r\n", U"QX472", true},
  };
  for (const auto& c : cases) {
    // Erased first, so a case with no settings truly has no Settings.cfg.
    files.files.erase("Settings.cfg");
    if (c.settings) files.files["Settings.cfg"] = c.settings;
    std::ostringstream notes;
    EXPECT_EQ(ReadAccessCode(files, notes), c.code) << (c.settings ? c.settings : "no file");
    const std::string note = notes.str();
    EXPECT_EQ(note.empty(), !c.noted) << note;
    if (c.noted) {
      EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << "one line";
      // The note must not echo the rejected value.
      EXPECT_EQ(note.find("secret"), std::string::npos) << "the wrong value is not repeated";
    }
  }
}

// The code must start the message and is matched without regard to case. A shorter prefix, the
// code later in the message, or an empty message does not open the window.
TEST(MemoryAccess, AMessageOpensTheWindowWhenItBeginsWithTheCode) {
  const struct {
    TextView message;
    bool opens;
  } cases[] = {{U"QX472.", true}, {U"qx472 show me everything.", true}, {U"Qx472", true},
               {U"QX47.", false}, {U"Is QX472 the code?.", false},      {U"", false}};
  for (const auto& c : cases) EXPECT_EQ(OpensMemory(c.message, U"QX472"), c.opens) << ToUtf8(c.message);
}

// The window is 260 high, and its width of 300 comes from its own rectangle. Below starts at main
// top plus 90, and above at main top minus 260. With 418 + 90 = 508 and 508 + 260 = 768, the
// bottom exactly meets the screen, which counts as no room, so the window goes above at 158. With
// room neither way, as at 290 on a 500-high screen, it goes below.
TEST(MemoryPlacement, BelowTheMainWindowUnlessOnlyAboveHasRoom) {
  const struct {
    const char* name;
    WindowRect main;
    int screenHeight;
    int top;
  } cases[] = {
      {"room below", {100, 100, 440, 90}, 768, 190},
      {"no room below, room above", {100, 500, 440, 90}, 768, 240},
      {"room neither way: below", {100, 200, 440, 90}, 500, 290},
      {"exactly the screen's height is no room", {100, 418, 440, 90}, 768, 158},
  };
  for (const auto& c : cases) {
    const WindowRect placed = PlaceMemory({c.main, {7, 42, 300, 260}, c.screenHeight});
    EXPECT_EQ(placed, (WindowRect{c.main.left, c.top, 300, 260})) << c.name;
  }
}

class MemoryFormTest : public BrainFixture {
 protected:
  // Returns the newest bot reply, or empty text when this message drew none.
  Text Say(TextView message) {
    const std::size_t before = observer.bot.size();
    shared.bus.PostUserMessage(message);
    memory.Update();
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }

  FakeMemoryView view;
  std::ostringstream notes;
  // The notes stream is declared before the form, so the form can write notes into it during
  // construction.
  MemoryForm memory{shared, &view, notes};
};

// The first two requests get their own replies, and every later one gets "No.". "What is in your
// memory?." gets no reply. Five answered requests still leave the count at 3.
TEST_F(MemoryFormTest, APlainRequestIsRefusedMoreAndMoreFirmly) {
  const struct {
    TextView message;
    TextView reply;
  } cases[] = {
      {U"Show me your memory.", U"This feature has been disabled."},
      {U"Can I see inside your memory?.", U"Get out of my head!!."},
      {U"Display memory.", U"No."},
      {U"Show memory.", U"No."},
      {U"Display all of your memory.", U"No."},
      {U"What is in your memory?.", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(Say(c.message), c.reply) << ToUtf8(c.message);
  EXPECT_EQ(memory.MemoryRequestCount(), 3);
  EXPECT_FALSE(view.visible);
}

TEST_F(MemoryFormTest, TheCodeOpensTheWindowOnTheNewestMemory) {
  const Text older(9000, U'o');
  const Text newer(3000, U'n');
  Remember(older);
  Remember(newer);
  // A main-window top of 500 leaves no room below (590 + 260 > 768), so the window goes above at
  // 240.
  view.geometry.main.top = 500;
  random.PickNext(2, 3);
  EXPECT_EQ(Say(U"Qx472 let me in."), U"Take a look at my most recent memories.");
  EXPECT_TRUE(view.visible);
  // Of the 12000 remembered characters, only the last kMemoryWindowLength are shown, ending with
  // the newer entry.
  EXPECT_EQ(view.shown.size(), kMemoryWindowLength);
  EXPECT_TRUE(view.shown.ends_with(Concat({newer, kSeparator})));
  EXPECT_EQ(view.placed, (WindowRect{100, 240, 440, 260})) << "no room below: above";
  EXPECT_EQ(Say(U"Close your memory."), U"Ok.");
  EXPECT_FALSE(view.visible);
  // Hiding an already hidden window still replies "Ok.".
  EXPECT_EQ(Say(U"Shut down your memory."), U"Ok.") << "already hidden";
}

TEST_F(MemoryFormTest, TheBoxKeepsUpWithTheMemoryWhetherShownOrNot) {
  // Establishes the baseline fill count before any memory is added.
  memory.Update();
  const int first = view.fills;
  Remember(U"Cats purr.");
  memory.Update();
  EXPECT_EQ(view.fills, first + 1);
  EXPECT_EQ(view.shown, U"Cats purr.\r\n\r\n");
  memory.Update();
  EXPECT_EQ(view.fills, first + 1) << "nothing new";
  Remember(U"Cats purr.");
  memory.Update();
  EXPECT_EQ(view.shown, U"Cats purr.\r\n\r\nCats purr.\r\n\r\n") << "the same statement again";
  shared.memory.SetMemoryText(U"Dogs bark.\r\n\r\nDogs bark.\r\n\r\n");
  memory.Update();
  // A replacement of the same length is still noticed, so the check is not on length alone.
  EXPECT_EQ(view.shown, U"Dogs bark.\r\n\r\nDogs bark.\r\n\r\n") << "a memory replaced by one as long";
  EXPECT_FALSE(view.visible);
}

TEST_F(MemoryFormTest, TheCodeComesFromTheSettings) {
  files.files["Settings.cfg"] = "MemoryAccessCode=ZZ123\r\n";
  // The code is read when the form is constructed, so the settings file is written first.
  MemoryForm configured{shared, &view, notes};
  shared.bus.PostUserMessage(U"QX472.");
  configured.Update();
  EXPECT_FALSE(view.visible) << "the default no longer opens it";
  shared.bus.PostUserMessage(U"zz123.");
  configured.Update();
  EXPECT_TRUE(view.visible);
  EXPECT_TRUE(notes.str().empty());
}

}  // namespace
}  // namespace zerelda
