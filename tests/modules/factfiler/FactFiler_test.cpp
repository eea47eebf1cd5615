/*
 * Tests the fact filer: two helpers that filter file names and join a folder with a name, the load
 * request that shows the picker, and the two ways of choosing a file. A choice made through the
 * picker goes through FileChosen, and a typed path goes through PathChosen; both set the file
 * path, name and reading state in shared.reading. The fixture's pump hook records whether reading
 * had already begun when events were pumped. That lets a test check that the picker is hidden and
 * events are pumped before reading starts.
 */
#include "modules/factfiler/FactFiler.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "knowledge/FactReading.h"

namespace zerelda {
namespace {

// Logs Show and Hide calls in order, so tests can check both which calls were made and their
// sequence.
class RecordingPicker : public FactPickerWindow {
 public:
  void Show() override { events.push_back("show"); }
  void Hide() override { events.push_back("hide"); }
  std::vector<std::string> events;
};

class FactFilerTest : public BrainFixture {
 protected:
  FactFilerTest() {
    // The pump runs while the window is hidden; note what was read by then.
    pump.onEvents = [this] { eventsSeenReading = !shared.reading.FactText.empty(); };
  }

  // Posts the text as the user and then runs exactly one Update, so the filer sees only this
  // message.
  void Say(TextView message) {
    shared.bus.PostUserMessage(message);
    filer.Update();
  }

  RecordingPicker picker;
  // The picker is declared before the filer, so its address is valid when the filer is
  // constructed.
  FactFiler filer{shared, &picker};
  bool eventsSeenReading = false;
};

// Only a final ".txt" or ".fct" counts, in any case, and the input order is kept. "txt" with no
// dot, "notes.txt.bak" and "facts.fctx" are dropped.
TEST(FactPicker, ListsOnlyTextAndFactFiles) {
  const std::vector<Text> names = {U"notes.txt", U"General.FCT", U"Personal.fct", U"README.TXT", U"photo.jpg",
                                   U"notes.txt.bak", U"txt", U"facts.fctx"};
  EXPECT_EQ(FilterFactFiles(names), (std::vector<Text>{U"notes.txt", U"General.FCT", U"Personal.fct", U"README.TXT"}));
}

TEST(FactPicker, JoinsTheFolderAndTheFileName) {
  // The separator is added only when the folder does not already end in one; the second and third
  // calls show that "/" is not doubled.
  EXPECT_EQ(PathInFolder(U"/home/ann/facts", U"cats.txt"), U"/home/ann/facts/cats.txt");
  EXPECT_EQ(PathInFolder(U"/home/ann/facts/", U"cats.txt"), U"/home/ann/facts/cats.txt");
  EXPECT_EQ(PathInFolder(U"/", U"cats.txt"), U"/cats.txt");
}

// In these cases a request asks only when it starts with "load" and mentions "knowledge", in any
// case. "Please load knowledge." and "Load the file." do neither.
TEST_F(FactFilerTest, ALoadRequestShowsThePickerAndAsksForAFile) {
  const struct {
    TextView message;
    bool asks;
  } cases[] = {{U"Load knowledge.", true},
               {U"Load my knowledge file.", true},
               {U"load KNOWLEDGE", true},
               {U"Please load knowledge.", false},
               {U"Load the file.", false}};
  for (const auto& c : cases) {
    // The fixture persists across the loop, so both records are cleared before each message.
    picker.events.clear();
    observer.bot.clear();
    Say(c.message);
    EXPECT_EQ(observer.bot, c.asks ? std::vector<Text>{U"Select one."} : std::vector<Text>{}) << ToUtf8(c.message);
    EXPECT_EQ(picker.events, c.asks ? std::vector<std::string>{"show"} : std::vector<std::string>{})
        << ToUtf8(c.message);
  }
}

TEST_F(FactFilerTest, ADoubleClickHidesThePickerThenStartsReading) {
  files.files["/home/ann/facts/cats.txt"] = std::string(150, 'c');
  // Starts with reading off, to show that FileChosen turns it on.
  shared.reading.ReadingAllowed = false;
  filer.FileChosen(U"/home/ann/facts", U"cats.txt");
  EXPECT_EQ(picker.events, std::vector<std::string>{"hide"});
  EXPECT_EQ(pump.calls, 1);
  // False here means reading had not started when the single pump ran, so the hide is handled
  // first.
  EXPECT_FALSE(eventsSeenReading);
  EXPECT_EQ(shared.reading.FactFilePath, U"/home/ann/facts/cats.txt");
  EXPECT_EQ(shared.reading.FactFileName, U"cats.txt");
  EXPECT_TRUE(shared.reading.ReadingAllowed);
  EXPECT_EQ(observer.bot, std::vector<Text>{Text(kReadingShortAnnouncement)});
}

TEST_F(FactFilerTest, AFileThatHasGoneIsIgnoredAndReadingGoesOn) {
  files.files["/fake/home/cats.txt"] = "Cats purr.\n\n";
  // This sets a valid current file; the next test shows that a relative path is taken under
  // /fake/home.
  filer.PathChosen(U"cats.txt");
  shared.reading.ReadingPosition = 12;
  // The chosen file does not exist, so the path, the position of 12 and the silence of the bot
  // must all stay as they were.
  filer.FileChosen(U"/fake/home", U"gone.txt");
  EXPECT_EQ(shared.reading.FactFilePath, U"/fake/home/cats.txt");
  EXPECT_EQ(shared.reading.ReadingPosition, 12);
  EXPECT_TRUE(observer.bot.empty());
}

TEST_F(FactFilerTest, APathWithoutTheWindowIsTakenInTheProgramFolder) {
  files.files["/fake/home/cats.txt"] = "Cats purr.\n\n";
  files.files["/fake/home/more/dogs.fct"] = "Dogs bark.\n\n";
  files.files["/data/birds.txt"] = "Birds sing.\n\n";
  const struct {
    TextView typed;
    TextView path;
  } cases[] = {{U"cats.txt", U"/fake/home/cats.txt"},
               {U"more/dogs.fct", U"/fake/home/more/dogs.fct"},
               {U"/data/birds.txt", U"/data/birds.txt"}};
  // A relative path is joined to the program folder, and an absolute one is kept as typed.
  for (const auto& c : cases) {
    filer.PathChosen(c.typed);
    EXPECT_EQ(shared.reading.FactFilePath, c.path) << ToUtf8(c.typed);
  }
}

}  // namespace
}  // namespace zerelda
