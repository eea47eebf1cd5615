/*
 * Tests FindParagraph and ReadingAnnouncement. From a position, FindParagraph gives the next
 * paragraph's start, its length and the position at which to search again. ReadingAnnouncement
 * picks what is said before reading, by the text's length.
 */
#include "knowledge/FactReading.h"

#include <gtest/gtest.h>

namespace zerelda {
namespace {

// start, length and next are zero-based character indexes into the text. When found is false, the
// other three fields are not checked.
struct ParagraphCase {
  const char* name;
  TextView text;
  long long position;
  bool found;
  std::size_t start;
  std::size_t length;
  long long next;
};

class FindParagraphTest : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(FindParagraphTest, FindsTheNextParagraph) {
  const ParagraphCase& c = GetParam();
  const std::optional<Paragraph> paragraph = FindParagraph(c.text, c.position);
  ASSERT_EQ(paragraph.has_value(), c.found);
  if (!c.found) return;
  EXPECT_EQ(paragraph->start, c.start);
  EXPECT_EQ(paragraph->length, c.length);
  EXPECT_EQ(paragraph->nextPosition, c.next);
}

// In the first case "Cats purr." has length 10 and the search resumes at 12, past the "\n\n". With
// CRLF breaks the resume point 12 falls inside "\r\n\r\n", and the next search skips the rest of
// the break to start at 14. For the leading breaks, start 5 skips four break characters and a tab,
// and next is 5 + 6 + 2 = 13.
INSTANTIATE_TEST_SUITE_P(
    FactReading, FindParagraphTest,
    ::testing::Values(
        ParagraphCase{"FirstOfTwo", U"Cats purr.\n\nDogs bark loudly.\n\n", 0, true, 0, 10, 12},
        ParagraphCase{"SecondStartsInsideTheBreak", U"Cats purr.\n\nDogs bark loudly.\n\n", 12, true, 12, 17, 31},
        ParagraphCase{"NothingAfterTheLast", U"Cats purr.\n\nDogs bark loudly.\n\n", 31, false, 0, 0, 0},
        ParagraphCase{"CrLfLeavesOutTheCarriageReturn", U"Cats purr.\r\n\r\nDogs.\r\n\r\n", 0, true, 0, 10, 12},
        ParagraphCase{"CrLfSkipsTheRestOfTheBreak", U"Cats purr.\r\n\r\nDogs.\r\n\r\n", 12, true, 14, 5, 21},
        ParagraphCase{"SingleLineBreakBelongsToIt", U"One line\nand another.\n\nNext", 0, true, 0, 21, 23},
        ParagraphCase{"LineFeedThenCarriageReturnEndsIt", U"x y z.\n\rmore", 0, true, 0, 6, 8},
        ParagraphCase{"LeadingBreaksAndTabsAreSkipped", U"\r\n\r\n\tFirst.\n\n", 0, true, 5, 6, 13},
        // The text after the last blank line is read too.
        ParagraphCase{"LastWithoutBlankLine", U"A.\n\nB paragraph", 4, true, 4, 11, 15},
        ParagraphCase{"LastEndedBySingleBreak", U"A.\n\nB paragraph\r\n", 4, true, 4, 11, 17},
        ParagraphCase{"NoBlankLinesAtAll", U"a\nb\nc", 0, true, 0, 5, 5},
        ParagraphCase{"OnlyLineBreaks", U"\n\r\n\r", 0, false, 0, 0, 0},
        ParagraphCase{"PositionBeyondTheEnd", U"Cats purr.\n\n", 500, false, 0, 0, 0},
        ParagraphCase{"EmptyText", U"", 0, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ParagraphCase>& test) { return std::string(test.param.name); });

TEST(FactReading, AnnouncesByLength) {
  const struct {
    std::size_t length;
    TextView said;
  } cases[] = {{0, U""},
               {99, U""},
               {100, kReadingShortAnnouncement},
               {4999, kReadingShortAnnouncement},
               {5000, kReadingLongAnnouncement}};
  // Below 100 characters nothing is said, from 100 the short notice is given, and from 5000 the
  // long one.
  for (const auto& c : cases) EXPECT_EQ(ReadingAnnouncement(c.length), c.said) << c.length;
  EXPECT_EQ(kReadingLongAnnouncement,
            U"I will read the file... You may interrupt me at anytime and I will continue to read the file later. If "
            U"at anytime you don't want me to read from the file then just say 'Stop reading'.");
}

}  // namespace
}  // namespace zerelda
