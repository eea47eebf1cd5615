#include "knowledge/PackedUtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "knowledge/PackedText.h"
#include "text/Text.h"

namespace zerelda {
namespace {

// Byte strings made of the pieces a memory file holds, and of the ones a
// damaged or foreign file may: every kind of sequence, cut ones, strays.
std::string RandomBytes(std::mt19937& random, std::size_t length) {
  static const char* const kPieces[] = {
      "a", "Z", " ", ".", "\x7F", "\r", "\n", "\r\n", "\r\n\r\n", "\x0B", "\x0C", "\xC2\xA4", "\xC2\xA6", "\xC3\xA9",
      "\xC3\xBF", "\xC2\x80", "\xC4\x80", "\xDF\xBF", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80",
      "\xC0\x80", "\xE0\x80\x80", "\x80", "\xBF", "\xC2", "\xC3", "\xE2\x82", "\xF5\x80\x80\x80", "\xFF"};
  // Mostly what this program writes, sometimes anything.
  const std::size_t kinds = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? std::size(kPieces) : 17;
  std::uniform_int_distribution<std::size_t> pick(0, kinds - 1);
  std::string bytes;
  while (bytes.size() < length) bytes += kPieces[pick(random)];
  return bytes;
}

Utf8Survey LiteralSurvey(std::string_view bytes) {
  Utf8Survey survey;
  survey.valid = IsValidUtf8(bytes);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) survey.bareLineFeed = true;
  }
  return survey;
}

TEST(PackedUtf8Test, TheSurveyAgreesWithAReadingCharacterByCharacter) {
  std::mt19937 random(18);
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = RandomBytes(random, std::uniform_int_distribution<std::size_t>(0, 70)(random));
    const Utf8Survey expected = LiteralSurvey(bytes);
    const Utf8Survey survey = SurveyUtf8(bytes);
    ASSERT_EQ(survey.valid, expected.valid) << testing::PrintToString(bytes);
    if (!expected.valid) continue;
    ++valid;
    ASSERT_EQ(survey.bareLineFeed, expected.bareLineFeed) << testing::PrintToString(bytes);
    const bool beyond = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC4; });
    ASSERT_EQ(survey.beyondLatin1, beyond) << testing::PrintToString(bytes);
  }
  // Both kinds were tried, often.
  EXPECT_GT(valid, 2000);
  EXPECT_LT(valid, 18000);
}

TEST(PackedUtf8Test, DecodingInPlaceGivesThePackedTextOfTheCharacters) {
  std::mt19937 random(19);
  ByteTable map;
  for (int k = 0; k < 256; ++k) map[k] = static_cast<unsigned char>(k);
  map[0xA4] = ' ';
  map[0xE9] = 'e';
  map['x'] = 0xA4;
  for (int round = 0; round < 5000; ++round) {
    std::string bytes = RandomBytes(random, std::uniform_int_distribution<std::size_t>(0, 70)(random));
    if (!IsValidUtf8(bytes)) continue;
    // From a character's start part of the way in, as loading does.
    std::size_t from = std::uniform_int_distribution<std::size_t>(0, bytes.size())(random);
    while (from < bytes.size() && (static_cast<unsigned char>(bytes[from]) & 0xC0) == 0x80) ++from;
    Text expected = FromUtf8(std::string_view(bytes).substr(from));
    for (char32_t& c : expected) {
      if (c < 256 && c != PackedText::kStandIn) c = map[c];
    }
    // The quick way, where the survey allows it, and the general one.
    for (const bool beyondLatin1 : {SurveyUtf8(bytes).beyondLatin1, true}) {
      std::string decoded = bytes;
      std::vector<std::pair<std::uint32_t, char32_t>> aside;
      decoded.resize(DecodeInPlace(decoded, from, decoded.size(), 0, map, aside, beyondLatin1));
      EXPECT_EQ(PackedText(std::move(decoded), std::move(aside)).ToText(), expected)
          << testing::PrintToString(bytes) << " from " << from << (beyondLatin1 ? "" : ", below 256");
    }
  }
}

TEST(PackedUtf8Test, EncodingWritesEachByteThroughTheTable) {
  ByteTable map;
  for (int k = 0; k < 256; ++k) map[k] = static_cast<unsigned char>(255 - k);
  const Utf8Encoder encoder(map);
  std::string packed;
  for (int k = 0; k < 256; ++k) packed.push_back(static_cast<char>(k));
  std::string out = "kept";
  encoder.Append(packed, 1, 256, out);
  Text expected;
  for (int k = 1; k < 256; ++k) expected.push_back(static_cast<char32_t>(255 - k));
  EXPECT_EQ(out, "kept" + ToUtf8(expected));
  EXPECT_EQ(encoder.Length(0), 2u);
  EXPECT_EQ(encoder.Length(200), 1u);
}

}  // namespace
}  // namespace zerelda
