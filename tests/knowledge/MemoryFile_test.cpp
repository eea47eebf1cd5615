#include "knowledge/MemoryFile.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class MemoryFileTest : public BrainFixture {
 protected:
  void PutFile(const std::string& bytes) { files.files["Memory.dat"] = bytes; }
  LoadResult Load() { return LoadMemory(*shared.ports.files, shared.memory); }
};

TEST_F(MemoryFileTest, WrittenAndReadBackUnchanged) {
  Remember(U"The sky is blue.");
  Remember(U"Cats purr.");
  Remember(U"A list:\r\nof two lines.");
  shared.memory.MatchWordsText = U">big=^large^'very big'^\r\n";
  shared.memory.WontSayText = U"Nice weather.";
  ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
  const std::string written = files.files["Memory.dat"];
  EXPECT_EQ(written.find("sky"), std::string::npos) << "the file is scrambled";

  SharedState other;
  other.ports = shared.ports;
  ASSERT_EQ(LoadMemory(*other.ports.files, other.memory), LoadResult::Loaded);
  EXPECT_EQ(other.memory.MemoryText(), shared.memory.MemoryText());
  EXPECT_EQ(other.memory.MatchWordsText, shared.memory.MatchWordsText);
  EXPECT_EQ(other.memory.WontSayText, shared.memory.WontSayText);

  // A second round keeps one section of each kind.
  ASSERT_TRUE(WriteMemoryFile(*other.ports.files, other.ports.boxes, other.memory));
  SharedState third;
  third.ports = shared.ports;
  ASSERT_EQ(LoadMemory(*third.ports.files, third.memory), LoadResult::Loaded);
  EXPECT_EQ(third.memory.MemoryText(), shared.memory.MemoryText());
  EXPECT_EQ(third.memory.WontSayText, other.memory.WontSayText);
  EXPECT_EQ(files.files["Memory.bak"], written);
}

TEST_F(MemoryFileTest, ScramblingLeavesUpperCaseAlone) {
  const Text plain = U"Eat Tea NOW sit";
  const Text scrambled = Scramble(plain);
  EXPECT_EQ(scrambled.find(U' '), Text::npos);
  EXPECT_NE(scrambled.find(U'E'), Text::npos);
  EXPECT_NE(scrambled.find(U'T'), Text::npos);
  EXPECT_EQ(Unscramble(scrambled), plain);
}

TEST_F(MemoryFileTest, PlainFileWithMarkerIsAcceptedAndTidied) {
  std::string text = "* 34563 * Starter memory.\r\n\r\nCats purr\r\n\r\n\r\nDogs bark \r\n\r\n";
  text += std::string(300, 'x') + ".\r\n\r\n";
  PutFile(text);
  ASSERT_EQ(Load(), LoadResult::Loaded);
  const Text& memory = shared.memory.MemoryText();
  EXPECT_EQ(memory.substr(0, 28), U"* 44444 * Starter memory.\r\n\r");
  EXPECT_NE(memory.find(U"Cats purr.\r\n\r\nDogs bark.\r\n\r\n"), Text::npos);
  EXPECT_TRUE(memory.ends_with(U".\r\n\r\n"));
}

TEST_F(MemoryFileTest, LongPlainFilesAreRefusedUnlessMarkedEarly) {
  PutFile(std::string(250, 'a') + ".\r\n\r\n");
  EXPECT_EQ(Load(), LoadResult::WrongFormat);
  PutFile(std::string(101, 'b') + "* 34563 *" + std::string(200, 'c'));
  EXPECT_EQ(Load(), LoadResult::WrongFormat);
  PutFile("Short and plain.");
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(shared.memory.MemoryText(), U"Short and plain.\r\n\r\n");
}

TEST_F(MemoryFileTest, MissingFileAndItsMessage) {
  EXPECT_EQ(Load(), LoadResult::Missing);
  EXPECT_EQ(LoadFailureText(LoadResult::Missing, U"/home/bob/zerelda"),
            U"Can't find a memory file within the current folder:- /home/bob/zerelda");
  EXPECT_EQ(LoadFailureText(LoadResult::WrongFormat, U""), U"The memory file is in the wrong format.");
}

TEST_F(MemoryFileTest, FileOfOnlySectionsGivesAnEmptyMemory) {
  PutFile("* 34563 *");
  shared.memory.SetMemoryText(U"");
  SharedState empty;
  empty.ports = shared.ports;
  files.files["Memory.dat"] = ToUtf8(Scramble(U"* MatchWords:\r\n\r\n* WontSay:\r\n\r\n")) + "\r\n";
  ASSERT_EQ(LoadMemory(*empty.ports.files, empty.memory), LoadResult::Loaded);
  EXPECT_EQ(empty.memory.MemoryText(), U"");
  empty.memory.AddToMemory(U"First.");
  empty.memory.MemoryCursor = -1;
  EXPECT_EQ(NextStatement(empty.memory), U"First.");
}

TEST_F(MemoryFileTest, BareLineFeedsReadAsLineBreaks) {
  PutFile("One\n\nTwo.\n\n");
  ASSERT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(shared.memory.MemoryText(), U"One.\r\n\r\nTwo.\r\n\r\n");
}

TEST_F(MemoryFileTest, LearnedTextNeverBecomesASectionHeader) {
  // A fact file's paragraph keeps its single line breaks.
  Remember(U"Read this:\r\n* MatchWords:\r\n>sky=^sea^\r\n* WontSay:\r\nNothing.");
  Remember(U"It ends in * WontSay:");
  Remember(U"Bare line feeds\n* MatchWords:\n>sky=^sea^");
  // A stand-in character typed for the space reads back as one.
  Remember(U"Stand-ins\r\n*\u00a4WontSay:\r\nNothing.");
  shared.memory.MatchWordsText = U">cats=^felines^\r\n";
  shared.memory.WontSayText = U"Boring.";
  const Text learned = U"Read this:\r\n* MatchWords: \r\n>sky=^sea^\r\n* WontSay: \r\nNothing.\r\n\r\n"
                       U"It ends in * WontSay:.\r\n\r\nBare line feeds\r\n* MatchWords: \r\n>sky=^sea^.\r\n\r\n"
                       U"Stand-ins\r\n* WontSay: \r\nNothing.\r\n\r\n";
  for (int save = 1; save <= 2; ++save) {
    ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
    ASSERT_EQ(Load(), LoadResult::Loaded);
    EXPECT_EQ(ToUtf8(shared.memory.MatchWordsText), ">cats=^felines^\r\n") << save;
    EXPECT_EQ(ToUtf8(shared.memory.WontSayText), "Boring.") << save;
    EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(learned)) << save;
  }
}

TEST_F(MemoryFileTest, RelatedWordsWithoutTheirLastLineBreakStillEndTheirSection) {
  PutFile("Cats purr.\r\n\r\n* MatchWords:\r\n>cats=^felines^");
  ASSERT_EQ(Load(), LoadResult::Loaded);
  shared.memory.WontSayText = U"Boring.";
  for (int save = 1; save <= 2; ++save) {
    ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
    ASSERT_EQ(Load(), LoadResult::Loaded);
    EXPECT_EQ(ToUtf8(shared.memory.MatchWordsText), ">cats=^felines^\r\n") << save;
    EXPECT_EQ(ToUtf8(shared.memory.WontSayText), "Boring.") << save;
  }
}

TEST_F(MemoryFileTest, FailedSaveSaysSoAndKeepsTheMemory) {
  Remember(U"Keep me.");
  files.failWrites = true;
  EXPECT_FALSE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Error!!");
  EXPECT_EQ(boxes.shown[0].text, U"There was a problem trying to save my memory!");
  EXPECT_EQ(shared.memory.MemoryText(), U"Keep me.\r\n\r\n");
}

TEST_F(MemoryFileTest, FactFilesAreAppended) {
  files.files["General.FCT"] = "Old.\r\n\r\n\r\n";
  shared.memory.GeneralFactsText = U"The sky is blue.\r\n\r\n";
  shared.memory.PersonalFactsText = U"My name is Unknown.\r\n\r\n";
  SaveFactFiles(*shared.ports.files, shared.memory);
  EXPECT_EQ(files.files["General.FCT"], "Old.\r\n\r\n\r\nThe sky is blue.\r\n\r\n\r\n");
  EXPECT_EQ(files.files["Personal.FCT"], "My name is Unknown.\r\n\r\n\r\n");
}

TEST_F(MemoryFileTest, ReadsEveryKindOfCharacterAndWritesItBack) {
  // Bare line feeds, each read as two characters, and then a long last
  // statement without one.
  std::string manyBareLines = "* 34563 *\n\n";
  Text manyBareLinesRead = U"* 44444 *.\r\n\r\n";
  for (int k = 0; k < 40; ++k) {
    manyBareLines += "Cat.\n\n";
    manyBareLinesRead += U"Cat.\r\n\r\n";
  }
  manyBareLines += std::string(400, 'x') + ".";
  manyBareLinesRead += Text(400, U'x') + U".\r\n\r\n";
  const struct {
    const char* name;
    std::string file;
    Text memory;
  } cases[] = {
      {"bare line feeds", manyBareLines, manyBareLinesRead},
      {"characters beyond Latin-1", "* 34563 * Smile \xF0\x9F\x98\x80 at \xC4\x80 and \xC3\xA9.\r\n\r\n",
       U"* 44444 * Smile \U0001F600 at \u0100 and \u00E9.\r\n\r\n"},
      {"the byte that stands in for them", "* 34563 * A \x7F rubout.\r\n\r\n", U"* 44444 * A \x7F rubout.\r\n\r\n"},
      // A stray byte makes the whole file Windows-1252.
      {"not UTF-8", "* 34563 * \x93Quoted\x94 \xC3\xA9.\r\n\r\n", U"* 44444 * \u201CQuoted\u201D \u00C3\u00A9.\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    ASSERT_EQ(Load(), LoadResult::Loaded);
    EXPECT_EQ(shared.memory.MemoryText(), c.memory);
    ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
    SharedState other;
    other.ports = shared.ports;
    ASSERT_EQ(LoadMemory(*other.ports.files, other.memory), LoadResult::Loaded);
    EXPECT_EQ(other.memory.MemoryText(), c.memory);
  }
}

}  // namespace
}  // namespace zerelda
