/*
 * Checks that reading and writing the memory file agree with a slow reference reading in the
 * literal namespace. The reference decodes the whole file, picks plain or scrambled by the "*
 * 34563 *" marker, splits off the two sections and tidies the rest. A randomized test feeds
 * thousands of generated files through LoadMemory, MemoryFileBytes and WriteMemoryFile and
 * compares each result with that reference. Smaller tests then pin single behaviours: marker
 * handling, refusal of long plain files, header-like lines in learned text, bare line feeds,
 * failed writes, backups and fact-file appends. The fixture's fake file store (files.files,
 * pieceSize, failWrites) and message boxes record what the code under test did.
 */
#include "knowledge/MemoryFile.h"

#include <gtest/gtest.h>

#include <random>

#include "BrainFixture.h"

namespace zerelda {
namespace {

// Tests here go through the fixture's fake file store and the shared memory, so PutFile must come
// before Load.
class MemoryFileTest : public BrainFixture {
 protected:
  void PutFile(const std::string& bytes) { files.files["Memory.dat"] = bytes; }
  // Reads Memory.dat from the fake store into shared.memory, replacing what the test put there.
  LoadResult Load() { return LoadMemory(*shared.ports.files, shared.memory); }
};

// Loading and saving read literally, a character at a time on the whole
// text, with no short cut: what the loader and the writer must agree with.
namespace literal {

// A lone line feed becomes CR LF. A line feed already after a carriage return is left alone,
// because the check looks at the output built so far. For example "a\nb\r\nc" gives "a\r\nb\r\nc".
Text Decoded(const std::string& file) {
  Text text;
  for (const char32_t c : DecodeFileText(file)) {
    if (c == U'\n' && (text.empty() || text.back() != U'\r')) text += U'\r';
    text += c;
  }
  return text;
}

// True only when a CR LF pair starts at k; the bound check lets callers probe past the end.
bool IsBreak(const Text& text, std::size_t k) { return k + 1 < text.size() && text[k] == U'\r' && text[k + 1] == U'\n'; }

Text Tidied(const Text& memory) {
  if (memory.empty()) return memory;
  // Runs of three or more line breaks become two.
  Text collapsed;
  // Counts consecutive CR LF pairs starting at k and keeps at most two. For example, three pairs
  // give run 3, write two pairs and skip six characters. A single break is copied unchanged.
  for (std::size_t k = 0; k < memory.size();) {
    std::size_t run = 0;
    while (IsBreak(memory, k + 2 * run)) ++run;
    if (run == 0) {
      collapsed += memory[k++];
      continue;
    }
    for (std::size_t r = 0; r < std::min<std::size_t>(run, 2); ++r) collapsed += kCrLf;
    k += 2 * run;
  }
  // No space before a blank line, and a full stop at each statement's end.
  Text ended;
  std::size_t from = 0;
  // Each kSeparator ends a statement. The text before it loses one trailing space and gains a full
  // stop unless it already ends in one. A separator at the very start (at == 0) gets no full stop.
  for (std::size_t at = collapsed.find(kSeparator); at != Text::npos; at = collapsed.find(kSeparator, from)) {
    std::size_t end = at;
    if (end > from && collapsed[end - 1] == U' ') --end;
    ended.append(collapsed, from, end - from);
    if (at > 0 && (ended.empty() || ended.back() != U'.')) ended += U'.';
    ended += kSeparator;
    from = at + kSeparator.size();
  }
  // The tail after the last separator gets no added full stop. Trailing CR and LF are stripped and
  // one kSeparator is put back, so an empty result stays empty.
  ended.append(collapsed, from, Text::npos);
  while (!ended.empty() && (ended.back() == U'\r' || ended.back() == U'\n')) ended.pop_back();
  if (!ended.empty()) ended += kSeparator;
  return ended;
}

// The expected outcome of a load; result stays Missing until Load decides.
struct Loaded {
  LoadResult result = LoadResult::Missing;
  Text memory, matchWords, wontSay;
};

// Format is decided on the decoded text in order: a marker in the first 100 characters means
// plain, and it is rewritten to "* 44444 *". Otherwise a text shorter than 200 characters, or one
// holding U+00A4, is unscrambled. Anything else is WrongFormat and yields no sections.
Loaded Load(const std::string& file) {
  Text text = Decoded(file);
  Loaded loaded;
  const std::size_t marker = text.substr(0, 100).find(U"* 34563 *");
  if (marker != Text::npos) {
    text.replace(marker, 9, U"* 44444 *");
  } else if (text.size() < 200 || text.find(U'\u00A4') != Text::npos) {
    text = Unscramble(text);
  } else {
    loaded.result = LoadResult::WrongFormat;
    return loaded;
  }
  loaded.result = LoadResult::Loaded;
  // MatchWords is split off before WontSay, and the WontSay search runs on what remains. The
  // WontSay text then loses one trailing CR LF.
  loaded.matchWords = SplitOffSection(text, U"* MatchWords:");
  loaded.wontSay = SplitOffSection(text, U"* WontSay:");
  if (loaded.wontSay.ends_with(kCrLf)) loaded.wontSay.erase(loaded.wontSay.size() - 2);
  loaded.memory = Tidied(text);
  return loaded;
}

// A space after a colon that ends what reads back as a header's line.
Text Spaced(const Text& part) {
  Text out;
  for (std::size_t k = 0; k < part.size(); ++k) {
    out += part[k];
    if (part[k] != U':' || k + 1 >= part.size() || (part[k + 1] != U'\r' && part[k + 1] != U'\n')) continue;
    const Text before = Unscramble(part.substr(0, k + 1));
    if (before.ends_with(U"* MatchWords:") || before.ends_with(U"* WontSay:")) out += U' ';
  }
  return out;
}

// Builds the expected file: the spaced memory, the MatchWords header and its text, then a blank
// line, the WontSay header and its text, and a closing blank line. The whole is scrambled and
// encoded as UTF-8.
std::string Saved(const MemoryStore& memory) {
  Text file = Spaced(memory.MemoryText()) + U"* MatchWords:\r\n" + Spaced(memory.MatchWordsText());
  // Without this CR LF, match words that end mid-line would run straight into the blank line and
  // WontSay header.
  if (!memory.MatchWordsText().empty() && !memory.MatchWordsText().ends_with(kCrLf)) file += kCrLf;
  file += U"\r\n* WontSay:\r\n" + Spaced(memory.WontSayText) + U"\r\n\r\n";
  // The loader takes one byte-order mark off.
  return (file.starts_with(U'\uFEFF') ? "\xEF\xBB\xBF" : "") + ToUtf8(Scramble(file));
}

}  // namespace literal

// Texts of the kinds a memory holds, and of the kinds a hand-made or
// damaged file may: characters of every width, header-like lines, blank
// runs, stray spaces and line feeds.
Text RandomText(std::mt19937& random, std::size_t length) {
  // Appends whole pieces until the length is reached, so a text may overshoot by one piece; a
  // length of zero gives an empty text.
  static const TextView kPieces[] = {
      U"The cat sat on the mat", U"Zo\u00eb", U"\u00a4", U"\u00e9t\u00e9", U"\u20ac5", U"\U0001F600", U"\u0100",
      U"\x7F", U" ", U".", U"!", U"?", U":", U"\r\n", U"\r\n\r\n", U"\r\n\r\n\r\n", U"\n", U"\r",
      U"* MatchWords:", U"* WontSay:", U"* M\u00afchW\u00b4rds:", U">big=^large^\r\n", U"* 34563 *"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  Text text;
  while (text.size() < length) text += kPieces[pick(random)];
  return text;
}

// A length up to 3000 comes one time in four, otherwise up to 300. Of the five cases, two make a
// plain file without a marker, which the loader takes only if it is short or holds U+00A4.
std::string RandomFile(std::mt19937& random) {
  const auto roll = [&](int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random); };
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, roll(4) == 0 ? 3000 : 300)(random);
  std::string file;
  switch (roll(5)) {
    case 0: {  // as this program saves it
      MemoryStore memory;
      memory.SetMemoryText(RandomText(random, length));
      memory.SetMatchWordsText(RandomText(random, roll(40)));
      memory.WontSayText = RandomText(random, roll(20));
      file = MemoryFileBytes(memory);
      break;
    }
    case 1:  // scrambled by hand
      file = ToUtf8(Scramble(RandomText(random, length)));
      break;
    case 2:  // plain, the marker somewhere near the start
      // The prefix is up to 119 characters plus an overshooting piece, so the marker lands on
      // either side of the 100-character limit.
      file = ToUtf8(RandomText(random, roll(120)) + U"* 34563 *" + RandomText(random, length));
      break;
    default:
      file = ToUtf8(RandomText(random, length));
  }
  // A byte-order mark, or two.
  for (int marks = roll(6) == 0 ? 1 + roll(2) : 0; marks > 0; --marks) file = "\xEF\xBB\xBF" + file;
  // A stray byte, a cut character, or a Windows-1252 one.
  if (roll(6) == 0 && !file.empty()) {
    const char* const kStrays[] = {"\x93", "\xC3", "\xFF", "\x80"};
    // The insert may fall inside a multibyte character or a CR LF pair; the not-UTF-8 case further
    // down shows such a file decoded as Windows-1252.
    file.insert(std::uniform_int_distribution<std::size_t>(0, file.size())(random), kStrays[roll(4)]);
  }
  return file;
}

TEST_F(MemoryFileTest, LoadingAndSavingAgreeWithALiteralReading) {
  // A fixed seed makes each round's file the same on every run, and SCOPED_TRACE prints the
  // failing file.
  std::mt19937 generator(16);
  for (int round = 0; round < 3000; ++round) {
    const std::string file = RandomFile(generator);
    SCOPED_TRACE(testing::PrintToString(file));
    const literal::Loaded expected = literal::Load(file);
    PutFile(file);
    // Read whole, or in pieces that cut characters, line breaks and the
    // byte-order mark anywhere.
    const std::size_t kPieceSizes[] = {0, 1, 2, 3, 5, 64, 65, 300};
    // The piece size is chosen per round, so the same file contents meet every cut point across
    // the run.
    files.pieceSize = kPieceSizes[std::uniform_int_distribution<std::size_t>(0, std::size(kPieceSizes) - 1)(generator)];
    MemoryStore memory;
    ASSERT_EQ(LoadMemory(files, memory), expected.result);
    // Only a loaded file has sections to compare or save.
    if (expected.result != LoadResult::Loaded) continue;
    ASSERT_EQ(memory.MemoryText(), expected.memory);
    ASSERT_EQ(memory.MatchWordsText(), expected.matchWords);
    ASSERT_EQ(memory.WontSayText, expected.wontSay);
    const std::string saved = literal::Saved(memory);
    // Both writers must produce the reference bytes; WriteMemoryFile is given no boxes, so it can
    // show no message.
    ASSERT_EQ(MemoryFileBytes(memory), saved);
    ASSERT_TRUE(WriteMemoryFile(files, nullptr, memory));
    ASSERT_EQ(files.files["Memory.dat"], saved);
    // And what was saved loads as the literal reading says.
    const literal::Loaded again = literal::Load(saved);
    MemoryStore reloaded;
    ASSERT_EQ(LoadMemory(files, reloaded), again.result);
    ASSERT_EQ(reloaded.MemoryText(), again.memory);
  }
}

// A save writes its statements in pieces: a header-like line cut by a
// piece's end still gets its space, and a long memory its every byte.
TEST_F(MemoryFileTest, PiecesOfALongMemoryMakeTheWholeFile) {
  // Each value is the index the header's colon lands on. For 65535 the text has 65526 'a's and
  // then the ten-character "* WontSay:", so its colon sits at index 65535. The four values
  // straddle 65536 and 131072 characters.
  for (const std::size_t colon : {std::size_t{65534}, std::size_t{65535}, std::size_t{65536}, std::size_t{131071}}) {
    SCOPED_TRACE(colon);
    MemoryStore memory;
    const TextView header = U"* WontSay:";
    Text text(colon + 1 - header.size(), U'a');
    text += header;
    text += U"\r\n\r\n\u20acnd \U0001F600 \u00e9t\u00e9.\r\n\r\n";
    memory.SetMemoryText(text);
    EXPECT_EQ(MemoryFileBytes(memory), literal::Saved(memory));
  }
}

// Three of the statements have no match in the raw bytes of the written file. The second state
// shares the first one's ports, so it reads the same fake Memory.dat.
TEST_F(MemoryFileTest, WrittenAndReadBackUnchanged) {
  Remember(U"The sky is blue.");
  Remember(U"Cats purr.");
  Remember(U"A list:\r\nof two lines.");
  shared.memory.SetMatchWordsText(U">big=^large^'very big'^\r\n");
  shared.memory.WontSayText = U"Nice weather.";
  ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
  const std::string written = files.files["Memory.dat"];
  EXPECT_EQ(written.find("sky"), std::string::npos) << "the file is scrambled";

  SharedState other;
  other.ports = shared.ports;
  ASSERT_EQ(LoadMemory(*other.ports.files, other.memory), LoadResult::Loaded);
  EXPECT_EQ(other.memory.MemoryText(), shared.memory.MemoryText());
  EXPECT_EQ(other.memory.MatchWordsText(), shared.memory.MatchWordsText());
  EXPECT_EQ(other.memory.WontSayText, shared.memory.WontSayText);

  // A second round keeps one section of each kind.
  ASSERT_TRUE(WriteMemoryFile(*other.ports.files, other.ports.boxes, other.memory));
  SharedState third;
  third.ports = shared.ports;
  ASSERT_EQ(LoadMemory(*third.ports.files, third.memory), LoadResult::Loaded);
  EXPECT_EQ(third.memory.MemoryText(), shared.memory.MemoryText());
  EXPECT_EQ(third.memory.WontSayText, other.memory.WontSayText);
  // The second write left the first file's exact bytes in Memory.bak.
  EXPECT_EQ(files.files["Memory.bak"], written);
}

TEST_F(MemoryFileTest, ScramblingLeavesUpperCaseAlone) {
  const Text plain = U"Eat Tea NOW sit";
  const Text scrambled = Scramble(plain);
  // Scrambling leaves no space, yet the capitals E and T survive, and Unscramble restores the text
  // exactly.
  EXPECT_EQ(scrambled.find(U' '), Text::npos);
  EXPECT_NE(scrambled.find(U'E'), Text::npos);
  EXPECT_NE(scrambled.find(U'T'), Text::npos);
  EXPECT_EQ(Unscramble(scrambled), plain);
}

TEST_F(MemoryFileTest, PlainFileWithMarkerIsAcceptedAndTidied) {
  std::string text = "* 34563 * Starter memory.\r\n\r\nCats purr\r\n\r\n\r\nDogs bark \r\n\r\n";
  // The 300 x's push the file past 200 characters, so only the early marker gets it loaded. The
  // test checks four things: the marker is rewritten, three breaks collapse to two, "Dogs bark "
  // loses its space, and both statements gain full stops.
  text += std::string(300, 'x') + ".\r\n\r\n";
  PutFile(text);
  ASSERT_EQ(Load(), LoadResult::Loaded);
  const Text& memory = shared.memory.MemoryText();
  // 28 characters: the 25 of the rewritten first statement and "\r\n\r".
  EXPECT_EQ(memory.substr(0, 28), U"* 44444 * Starter memory.\r\n\r");
  EXPECT_NE(memory.find(U"Cats purr.\r\n\r\nDogs bark.\r\n\r\n"), Text::npos);
  EXPECT_TRUE(memory.ends_with(U".\r\n\r\n"));
}

TEST_F(MemoryFileTest, LongPlainFilesAreRefusedUnlessMarkedEarly) {
  PutFile(std::string(250, 'a') + ".\r\n\r\n");
  EXPECT_EQ(Load(), LoadResult::WrongFormat);
  // Here the marker starts at character 101, past the first 100, so the file is refused like the
  // 250 a's above.
  PutFile(std::string(101, 'b') + "* 34563 *" + std::string(200, 'c'));
  EXPECT_EQ(Load(), LoadResult::WrongFormat);
  PutFile("Short and plain.");
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(shared.memory.MemoryText(), U"Short and plain.\r\n\r\n");
}

TEST_F(MemoryFileTest, MissingFileAndItsMessage) {
  // Nothing was put in the store, so the load reports Missing.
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
  // This replaces the bytes PutFile stored above. The file holds only the two section headers,
  // scrambled, plus a raw CR LF, so the memory text is empty.
  files.files["Memory.dat"] = ToUtf8(Scramble(U"* MatchWords:\r\n\r\n* WontSay:\r\n\r\n")) + "\r\n";
  ASSERT_EQ(LoadMemory(*empty.ports.files, empty.memory), LoadResult::Loaded);
  EXPECT_EQ(empty.memory.MemoryText(), U"");
  empty.memory.AddToMemory(U"First.");
  empty.memory.MemoryCursor = -1;
  // With the cursor at -1, NextStatement gives the only statement, showing that the empty load
  // left a usable memory.
  EXPECT_EQ(NextStatement(empty.memory), U"First.");
}

TEST_F(MemoryFileTest, BareLineFeedsReadAsLineBreaks) {
  PutFile("One\n\nTwo.\n\n");
  ASSERT_EQ(Load(), LoadResult::Loaded);
  // Each bare line feed reads as CR LF, and the first statement gains a full stop before its blank
  // line.
  EXPECT_EQ(shared.memory.MemoryText(), U"One.\r\n\r\nTwo.\r\n\r\n");
}

TEST_F(MemoryFileTest, LearnedTextNeverBecomesASectionHeader) {
  // A fact file's paragraph keeps its single line breaks.
  Remember(U"Read this:\r\n* MatchWords:\r\n>sky=^sea^\r\n* WontSay:\r\nNothing.");
  Remember(U"It ends in * WontSay:");
  Remember(U"Bare line feeds\n* MatchWords:\n>sky=^sea^");
  // A stand-in character typed for the space reads back as one.
  Remember(U"Stand-ins\r\n*\u00a4WontSay:\r\nNothing.");
  shared.memory.SetMatchWordsText(U">cats=^felines^\r\n");
  shared.memory.WontSayText = U"Boring.";
  // Every learned header line comes back with a space after its colon, so it never splits off a
  // section. The statement ending in "* WontSay:" only gains a full stop, since its colon ends no
  // line.
  const Text learned = U"Read this:\r\n* MatchWords: \r\n>sky=^sea^\r\n* WontSay: \r\nNothing.\r\n\r\n"
                       U"It ends in * WontSay:.\r\n\r\nBare line feeds\r\n* MatchWords: \r\n>sky=^sea^.\r\n\r\n"
                       U"Stand-ins\r\n* WontSay: \r\nNothing.\r\n\r\n";
  // Two saves and loads must give the same three sections, so the space added on the first save is
  // not added again.
  for (int save = 1; save <= 2; ++save) {
    ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
    ASSERT_EQ(Load(), LoadResult::Loaded);
    EXPECT_EQ(ToUtf8(shared.memory.MatchWordsText()), ">cats=^felines^\r\n") << save;
    EXPECT_EQ(ToUtf8(shared.memory.WontSayText), "Boring.") << save;
    EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(learned)) << save;
  }
}

// The last match-words line lacks its CR LF in the file; the save adds one, so the WontSay section
// still reads back as its own.
TEST_F(MemoryFileTest, RelatedWordsWithoutTheirLastLineBreakStillEndTheirSection) {
  PutFile("Cats purr.\r\n\r\n* MatchWords:\r\n>cats=^felines^");
  ASSERT_EQ(Load(), LoadResult::Loaded);
  shared.memory.WontSayText = U"Boring.";
  for (int save = 1; save <= 2; ++save) {
    ASSERT_TRUE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
    ASSERT_EQ(Load(), LoadResult::Loaded);
    EXPECT_EQ(ToUtf8(shared.memory.MatchWordsText()), ">cats=^felines^\r\n") << save;
    EXPECT_EQ(ToUtf8(shared.memory.WontSayText), "Boring.") << save;
  }
}

TEST_F(MemoryFileTest, FailedSaveSaysSoAndKeepsTheMemory) {
  Remember(U"Keep me.");
  // Every write to the fake store fails, so the save returns false and shows exactly one error
  // box.
  files.failWrites = true;
  EXPECT_FALSE(WriteMemoryFile(*shared.ports.files, shared.ports.boxes, shared.memory));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Error!!");
  EXPECT_EQ(boxes.shown[0].text, U"There was a problem trying to save my memory!");
  EXPECT_EQ(shared.memory.MemoryText(), U"Keep me.\r\n\r\n");
}

TEST_F(MemoryFileTest, FactFilesAreAppended) {
  // An existing General.FCT is appended to, and Personal.FCT is created. Each fact text is written
  // with one more CR LF after it.
  files.files["General.FCT"] = "Old.\r\n\r\n\r\n";
  shared.memory.GeneralFactsText = U"The sky is blue.\r\n\r\n";
  shared.memory.PersonalFactsText = U"My name is Unknown.\r\n\r\n";
  SaveFactFiles(*shared.ports.files, shared.memory);
  EXPECT_EQ(files.files["General.FCT"], "Old.\r\n\r\n\r\nThe sky is blue.\r\n\r\n\r\n");
  EXPECT_EQ(files.files["Personal.FCT"], "My name is Unknown.\r\n\r\n\r\n");
}

// Each case is loaded, checked, saved and loaded again into a fresh state on the same ports, so
// the written form must read back unchanged.
TEST_F(MemoryFileTest, ReadsEveryKindOfCharacterAndWritesItBack) {
  // Bare line feeds, each read as two characters, and then a long last
  // statement without one.
  std::string manyBareLines = "* 34563 *\n\n";
  // The marker statement, followed only by line feeds, gains a full stop like any other statement.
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
      // The first is the file's; the second is the memory's own.
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF* 34563 * Hi.\r\n\r\n", U"\uFEFF* 44444 * Hi.\r\n\r\n"},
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
