/*
 * Pins the shared text primitives and the date code: one-based case-insensitive searches, decoding
 * of file bytes that mix UTF-8 with single Windows-1252 bytes, case folding, calendar fields and
 * the date patterns of the replies.
 */
#include "text/Text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "text/DateFormat.h"
#include "text/DateTime.h"

namespace zerelda {
namespace {

// Positions count from 1 and 0 means not found; InStrRev with a start of 5 on abcabc gives 1,
// because the later match would run on to position 6.
TEST(Text, SearchesIgnoreCaseAndCountFromOne) {
  EXPECT_EQ(InStr(U"Hello World", U"world"), 7u);
  EXPECT_EQ(InStr(U"abcabc", U"abc", 2), 4u);
  EXPECT_EQ(InStr(U"abc", U"x"), 0u);
  EXPECT_EQ(InStrRev(U"abcabc", U"ABC"), 4u);
  EXPECT_EQ(InStrRev(U"abcabc", U"abc", 5), 1u);
  EXPECT_EQ(InStrExact(U"ABC", U"abc"), 0u);
  EXPECT_EQ(Mid(U"abcdef", 2, 3), U"bcd");
  EXPECT_EQ(Mid(U"abc", 9), U"");
}

// A byte order mark is dropped, each byte outside a valid sequence becomes one Windows-1252
// character, and the five undefined bytes keep their own code points; the C4 A4 pair in the eighth
// row stays two characters, like the lone A4 bytes on the same line.
TEST(Text, FilesDecodeAsUtf8AndEachStrayByteAsWindows1252) {
  const std::pair<std::string_view, TextView> cases[] = {
      {"caf\xC3\xA9", U"caf\u00e9"},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", U"caf\u00e9"},
      {"caf\xE9 \x80", U"caf\u00e9 \u20ac"},
      // A stray byte or a cut character spoils nothing around it.
      {"Z\xC3\xBCrich \xC2\xA4\xFF", U"Z\u00fcrich \u00a4\u00ff"},
      {"Z\xC3\xBCrich caf\xC3", U"Z\u00fcrich caf\u00c3"},
      {"Z\xC3\xBCrich caf\xE9", U"Z\u00fcrich caf\u00e9"},
      // Lines that older and newer versions appended.
      {"caf\xE9\r\nZ\xC3\xBCrich\r\n", U"caf\u00e9\r\nZ\u00fcrich\r\n"},
      // An older line whose "\xC4" and stand-in byte happen to form a sequence.
      {"\xC4\xA4x\xA4y\xA4", U"\u00c4\u00a4x\u00a4y\u00a4"},
      // The five bytes that Windows-1252 leaves undefined.
      {"\x81\x8D\x8F\x90\x9D", U"\u0081\u008d\u008f\u0090\u009d"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ToUtf8(DecodeFileText(bytes)), ToUtf8(text)) << bytes;
  EXPECT_EQ(ToUtf8(U"\u00e9\u20ac"), "\xC3\xA9\xE2\x82\xAC");
}

TEST(Text, LatinLettersFoldToo) {
  EXPECT_TRUE(EqualNoCase(U"\u00c9COLE", U"\u00e9cole"));
  EXPECT_FALSE(IsLetter(U'\u00e9'));
}

// Weekday counts Sunday as 1, so Tuesday is 3; an impossible date gives an empty optional.
TEST(DateTime, CalendarFields) {
  const DateTime d = *DateTime::FromParts(2003, 3, 18, 15, 45, 10);
  EXPECT_EQ(d.Year(), 2003);
  EXPECT_EQ(d.Month(), 3);
  EXPECT_EQ(d.Day(), 18);
  EXPECT_EQ(d.Weekday(), 3);  // Tuesday
  EXPECT_FALSE(DateTime::FromParts(2003, 2, 31).has_value());
  EXPECT_TRUE(DateTime::FromParts(2004, 2, 29).has_value());
  EXPECT_EQ(DateTime::FromParts(100, 1, 1)->Year(), 100);
}

// After d, m means the month, while next to an hour mm means minutes; AMPM and am/pm set the case
// of the suffix, and ShortDate pads day and month to two digits.
TEST(DateFormat, PatternsOfTheReplies) {
  const DateTime d = *DateTime::FromParts(2003, 3, 18, 15, 45, 10);
  const std::pair<const char32_t*, const char32_t*> cases[] = {
      {U"dddd", U"Tuesday"},
      {U"mmmm", U"March"},
      {U"mmm", U"Mar"},
      {U"yyyy", U"2003"},
      {U"d", U"18"},
      {U"dddd, mmmm d yyyy", U"Tuesday, March 18 2003"},
      {U"h:mm:ss AMPM", U"3:45:10 PM"},
      {U"H:mm am/pm", U"3:45 pm"},
      {U"d/m/yyyy", U"18/3/2003"},
      {U"d/m/yy", U"18/3/03"},
      {U"ttttt d/mm/yyyy", U"3:45:10 PM 18/03/2003"},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(ToUtf8(FormatDate(d, pattern)), ToUtf8(expected));
  EXPECT_EQ(ShortDate(d), U"18/03/2003");
  EXPECT_EQ(GeneralDate(d.DatePart()), U"18/03/2003");
}

}  // namespace
}  // namespace zerelda
