/*
 * Tests the Qt character platform against a throwaway program folder that holds two character
 * packages, the second a copy of the first under another name. Each test builds its own
 * ProgramFolder, creates a platform on its path and must call Connect before Load, the dialogs or
 * the options sheet do anything. Characters are loaded under an identifier, and a later Connect,
 * Load under the same identifier, Unload or Disconnect leaves older handles refusing every call.
 * The chosen default and the options are kept as text files in the characters folder, so a new
 * platform on the same folder sees them. WaitFor keeps the Qt event loop running so timed speech
 * and balloons can play.
 */
#include "character/QtCharacterPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "character/CharacterDialogs.h"

namespace zerelda {
namespace {

namespace fs = std::filesystem;

// A program folder with Zerelda and a second character, Zelda, who is
// Zerelda under another name.
class ProgramFolder {
 public:
  // The folder name carries the process id, so test processes running side by side never share a
  // folder; anything left by an earlier run with the same id is removed first.
  ProgramFolder() : folder_(fs::temp_directory_path() / ("character_platform_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    const fs::path zerelda = folder_ / "characters" / "Zerelda";
    fs::create_directories(zerelda.parent_path());
    // The shipped package is copied whole, subfolders included, from the data folder given at
    // build time.
    fs::copy(ZERELDA_DATA_DIR "/characters/Zerelda", zerelda, fs::copy_options::recursive);
    const fs::path zelda = folder_ / "characters" / "Zelda";
    fs::copy(zerelda, zelda, fs::copy_options::recursive);
    std::string manifest = Read(zelda / "character.json");
    // Nine is the length of the quoted name with its quotes, so exactly the first quoted name in
    // the copy's manifest is swapped, which is what makes the copy load with Name() Zelda.
    manifest.replace(manifest.find("\"Zerelda\""), 9, "\"Zelda\"");
    // The temporary stream is closed at the end of this statement, so the new manifest is on disk
    // before any test loads it.
    std::ofstream(zelda / "character.json") << manifest;
  }
  // Removing the whole folder also drops default.txt and options.txt, so no choice leaks into the
  // next test.
  ~ProgramFolder() { fs::remove_all(folder_); }

  std::string Path() const { return folder_.string(); }
  // Builds paths inside the characters subfolder, where packages, default.txt and options.txt
  // live.
  std::string Characters(const std::string& file) const { return (folder_ / "characters" / file).string(); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path folder_;
};

// Lets the event loop run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

TEST(QtCharacterPlatform, LoadsOnlyWhileConnectedAndEveryHandleStaysSafe) {
  ProgramFolder folder;
  QtCharacterPlatform platform(folder.Path());
  EXPECT_EQ(platform.Load(U"Body", U""), nullptr) << "not connected";
  ASSERT_TRUE(platform.Connect());
  Character* body = platform.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), U"Zerelda");
  EXPECT_EQ(body->Width(), 128);
  EXPECT_EQ(body->Height(), 160);
  EXPECT_FALSE(body->Visible());
  // Play refuses an animation the package does not have and accepts one it does.
  EXPECT_FALSE(body->Play(U"Moonwalk"));
  EXPECT_TRUE(body->Play(U"Wave"));
  body->SetLeft(300);
  body->SetTop(200);
  EXPECT_EQ(body->Left(), 300);
  EXPECT_EQ(body->Top(), 200);
  const ScreenSize screen = platform.Screen();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.height, 0);

  // Connecting again is a new control: what was loaded is gone, and the
  // old handle refuses everything instead of dangling.
  ASSERT_TRUE(platform.Connect());
  // The old handle now answers every call with false, an empty name or zero.
  EXPECT_FALSE(body->Show());
  EXPECT_FALSE(body->Speak(U"Hello"));
  EXPECT_EQ(body->Name(), U"");
  EXPECT_EQ(body->Width(), 0);
  Character* again = platform.Load(U"Body", U"");
  ASSERT_NE(again, nullptr);
  // A second load under the same identifier replaces the first.
  Character* replaced = platform.Load(U"Body", U"Zelda");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Name(), U"Zelda");
  EXPECT_FALSE(again->Show());
  // Unloading the identifier also invalidates the handle that replaced the first.
  platform.Unload(U"Body");
  EXPECT_FALSE(replaced->Show());
  platform.Disconnect();
  // After Disconnect the platform refuses loads just as it did before the first Connect.
  EXPECT_EQ(platform.Load(U"Body", U""), nullptr);
}

TEST(QtCharacterPlatform, FindsPackagesByNameAndOnlyInsideItsFolder) {
  ProgramFolder folder;
  QtCharacterPlatform platform(folder.Path());
  ASSERT_TRUE(platform.Connect());
  struct Case {
    std::u32string fileName;
    std::u32string name;  // empty: the load fails
  };
  // A trailing .chr names the same package, while relative climbs and absolute paths fail even
  // when, as with ../characters/Zelda, the target exists.
  const Case cases[] = {
      {U"Zelda", U"Zelda"},
      {U"Zerelda.chr", U"Zerelda"},
      {U"Nobody", U""},
      {U"../characters/Zelda", U""},
      {U"..", U""},
      {U"/tmp", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.fileName));
    Character* character = platform.Load(U"Body", c.fileName);
    // A failed load shows as an empty name, so it can be compared with the table.
    EXPECT_EQ(character ? character->Name() : U"", c.name);
  }
}

TEST(QtCharacterPlatform, TheDefaultCharacterIsChosenInItsDialog) {
  ProgramFolder folder;
  QtCharacterPlatform platform(folder.Path());
  EXPECT_FALSE(platform.ShowDefaultCharacterDialog()) << "not connected";
  ASSERT_TRUE(platform.Connect());
  ASSERT_TRUE(platform.ShowDefaultCharacterDialog());
  DefaultCharacterDialog* dialog = platform.DefaultCharacterChooser();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  auto* list = dialog->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Zelda");
  EXPECT_EQ(list->item(1)->text(), "Zerelda");
  // No default.txt exists yet, so the default is Zerelda, the second row.
  EXPECT_EQ(list->currentRow(), 1) << "the current default is selected";
  list->setCurrentRow(0);
  // Clicking OK hides the dialog and writes the chosen name and a newline to default.txt.
  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(ProgramFolder::Read(folder.Characters("default.txt")), "Zelda\n");
  Character* body = platform.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), U"Zelda");

  // A default that no longer loads falls back to Zerelda.
  fs::remove_all(folder.Characters("Zelda"));
  body = platform.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), U"Zerelda");
}

TEST(QtCharacterPlatform, TheOptionsSheetChangesBalloonVoiceAndSize) {
  ProgramFolder folder;
  std::vector<std::string> said;
  QtCharacterPlatform platform(folder.Path(),
                               CharacterVoice{[&said](TextView text) { said.push_back(ToUtf8(text)); }, {}});
  // Five ms per character and a ten ms hold make each speech finish within a few event loop
  // passes.
  ActorTiming quick;
  quick.msPerCharacter = 5;
  quick.balloonHold = 10;
  platform.SetTiming(quick);
  // Asked before Connect, the sheet stays hidden.
  platform.SetOptionsVisible(true);
  EXPECT_FALSE(platform.OptionsVisible()) << "not connected";
  ASSERT_TRUE(platform.Connect());
  Character* body = platform.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  body->SetLeft(400);
  body->SetTop(600);
  body->Speak(U"One");
  ASSERT_TRUE(WaitFor([&] { return said.size() == 1; }));
  EXPECT_EQ(said[0], "One");

  platform.SetOptionsVisible(true);
  ASSERT_TRUE(platform.OptionsVisible());
  CharacterOptionsDialog* sheet = platform.OptionsSheet();
  auto* size = sheet->findChild<QComboBox*>();
  ASSERT_NE(size, nullptr);
  // Picks the entry whose data is 150, a size of 150 percent: 128 by 160 becomes 192 by 240.
  size->setCurrentIndex(size->findData(150));
  EXPECT_EQ(body->Width(), 192);
  EXPECT_EQ(body->Height(), 240);
  // She grows about her feet.
  EXPECT_EQ(body->Left(), 400 - 32);
  EXPECT_EQ(body->Top(), 600 - 80);
  for (QCheckBox* box : sheet->findChildren<QCheckBox*>()) {
    // Unticks the box whose caption mentions speaking aloud, turning the voice off.
    if (box->text().contains("aloud")) box->setChecked(false);
  }
  body->Speak(U"Two");
  body->Play(U"Blink");
  // "Two" takes 15 ms to say and 10 ms to hold; give it far longer.
  QElapsedTimer clock;
  clock.start();
  // Used as a 300 ms pause that keeps events flowing; its result is not needed.
  WaitFor([&] { return clock.elapsed() > 300; });
  EXPECT_EQ(said.size(), 1u) << "the voice is off";
  platform.SetOptionsVisible(false);
  EXPECT_FALSE(platform.OptionsVisible());
  EXPECT_EQ(ProgramFolder::Read(folder.Characters("options.txt")), "balloon=on\nvoice=off\nsize=150\n");

  // The choices outlive the platform.
  QtCharacterPlatform later(folder.Path());
  ASSERT_TRUE(later.Connect());
  EXPECT_EQ(later.Load(U"Body", U"")->Width(), 192);
}

// Returns the first visible top-level window with exactly this title, or null when none is shown.
QWidget* ShownWindow(const QString& title) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowTitle() == title && window->isVisible()) return window;
  }
  return nullptr;
}

TEST(QtCharacterPlatform, ALongSpeechKeepsItsBalloonSmallAndUnloadingSilencesIt) {
  ProgramFolder folder;
  int silenced = 0;
  QtCharacterPlatform platform(folder.Path(), CharacterVoice{[](TextView) {}, [&silenced] { ++silenced; }});
  ASSERT_TRUE(platform.Connect());
  Character* body = platform.Load(U"Body", U"");
  ASSERT_NE(body, nullptr);
  body->SetLeft(300);
  body->SetTop(800);
  std::u32string speech;
  // A hundred repeats with carriage return and line feed pairs make a speech far taller than the
  // balloon is allowed to be.
  for (int i = 0; i < 100; ++i) speech += U"Line after line\r\nof things to say. ";
  body->Speak(speech);
  ASSERT_TRUE(WaitFor([] { return ShownWindow("Character balloon") != nullptr; }));
  const QWidget* balloon = ShownWindow("Character balloon");
  EXPECT_LT(balloon->height(), 260);
  // Her top is at 800, so a balloon ending at or above it sits over her head.
  EXPECT_LE(balloon->geometry().bottom(), 800) << "above her head";
  EXPECT_NE(ShownWindow("Character"), nullptr);
  platform.Unload(U"Body");
  // Unloading calls the voice's stop callback exactly once and hides both her window and the
  // balloon.
  EXPECT_EQ(silenced, 1);
  EXPECT_EQ(ShownWindow("Character balloon"), nullptr);
  EXPECT_EQ(ShownWindow("Character"), nullptr);
}

}  // namespace
}  // namespace zerelda
