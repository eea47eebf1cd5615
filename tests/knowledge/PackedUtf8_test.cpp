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

// Whether the decoder must take the bytes: valid UTF-8 with a carriage
// return before every line feed.
bool Acceptable(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return false;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) return false;
  }
  return true;
}

// The bytes cut at random places, into pieces of random sizes: anywhere,
// inside characters and between a carriage return and its line feed.
std::vector<std::string_view> RandomPieces(std::mt19937& random, std::string_view bytes) {
  std::vector<std::string_view> pieces;
  const std::size_t most = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? 3 : 200;
  for (std::size_t k = 0; k < bytes.size();) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(1, most)(random);
    pieces.push_back(bytes.substr(k, size));
    k += size;
  }
  return pieces;
}

// Long runs of what a saved memory holds, so that whole blocks are read
// the quick way, with now and then something that is not.
std::string LongRandomBytes(std::mt19937& random) {
  static const char* const kCommon[] = {"a", "Th", " ", ".", "\xC2\xA4", "\xC2\xA6", "\xC3\xA9", "\r\n", "\r\n\r\n"};
  std::string bytes;
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 700)(random);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kCommon) - 1);
  while (bytes.size() < length) {
    const bool odd = std::uniform_int_distribution<int>(0, 150)(random) == 0;
    bytes += odd ? RandomBytes(random, 1) : kCommon[pick(random)];
  }
  return bytes;
}

TEST(PackedUtf8Test, DecodingInPiecesGivesThePackedTextOfTheCharacters) {
  std::mt19937 random(19);
  ByteTable map;
  for (int k = 0; k < 256; ++k) map[k] = static_cast<unsigned char>(k);
  map[0xA4] = ' ';
  map[0xE9] = 'e';
  map['x'] = 0xA4;
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = round % 2 == 0 ? RandomBytes(random, std::uniform_int_distribution<std::size_t>(0, 300)(random))
                                             : LongRandomBytes(random);
    SCOPED_TRACE(testing::PrintToString(bytes));
    const bool acceptable = Acceptable(bytes);
    // The map changes part of the way through, as it does once a file
    // proves to be scrambled; what was decoded before is mapped over.
    const bool remap = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    const std::vector<std::string_view> pieces = RandomPieces(random, bytes);
    const std::size_t switchAt = std::uniform_int_distribution<std::size_t>(0, pieces.size())(random);
    Utf8PieceDecoder decoder(bytes.size());
    bool taken = true;
    for (std::size_t k = 0; k < pieces.size() && taken; ++k) {
      if (remap && k == switchAt) {
        decoder.MapDecoded(map);
        decoder.SetMap(map);
      }
      taken = decoder.Take(pieces[k]);
    }
    if (remap && switchAt == pieces.size() && taken) {
      decoder.MapDecoded(map);
      decoder.SetMap(map);
    }
    ASSERT_EQ(taken && decoder.Finish(), acceptable);
    if (!acceptable) continue;
    ++accepted;
    Text expected = FromUtf8(bytes);
    for (char32_t& c : expected) {
      if (remap && c < 256 && c != PackedText::kStandIn) c = map[c];
    }
    EXPECT_EQ(PackedText(std::move(decoder).TakeBytes(), std::move(decoder).TakeAside()).ToText(), expected);
  }
  // Both kinds were tried, often.
  EXPECT_GT(accepted, 4000);
  EXPECT_LT(accepted, 18000);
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
