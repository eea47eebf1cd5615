#include "knowledge/PackedUtf8.h"

#include <bit>
#include <cstring>

#include "knowledge/PackedText.h"
#include "text/Text.h"

namespace zerelda {

namespace {

// Eight bytes at a time: a flag in the top bit of each byte of a word.
constexpr std::uint64_t kTops = 0x8080808080808080ull;
constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t Every(unsigned char byte) { return 0x0101010101010101ull * byte; }

// The top bit of each byte that is zero, and of no other.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLows) + kLows) | x) & kTops; }

std::uint64_t WordAt(std::string_view bytes, std::size_t k) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes.data() + k, sizeof word);
  return word;
}

// Reads characters one by one from `k`, a character's start, until `limit`
// is passed; false at a malformed one. Returns where it stopped in `k`.
bool SurveyOneByOne(std::string_view bytes, std::size_t& k, std::size_t limit, Utf8Survey& survey) {
  while (k < limit && k < bytes.size()) {
    if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) survey.bareLineFeed = true;
    char32_t c = 0;
    if (!DecodeUtf8Sequence(bytes, k, c)) return false;
  }
  return true;
}

}  // namespace

Utf8Survey SurveyUtf8(std::string_view bytes) {
  Utf8Survey survey;
  std::size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Most of a memory file is ASCII and two-byte characters below 256: a
    // word of those is checked whole, each continuation byte against the
    // lead byte before it. A word with any other byte is read one by one.
    std::uint64_t leadBefore = 0;  // the last word ended with a lead byte
    std::uint64_t returnBefore = 0;
    std::uint64_t wrong = 0;
    std::uint64_t bare = 0;
    while (k + 8 <= bytes.size()) {
      const std::uint64_t word = WordAt(bytes, k);
      const std::uint64_t continuation = word & ~(word << 1) & kTops;
      const std::uint64_t lead = ZeroBytes((word & Every(0xFE)) ^ Every(0xC2));
      if ((word & kTops & ~(continuation | lead)) != 0) {
        std::size_t from = leadBefore ? k - 1 : k;
        if (!SurveyOneByOne(bytes, from, k + 8, survey)) return {false, survey.bareLineFeed};
        k = from;
        leadBefore = 0;
        returnBefore = bytes[k - 1] == '\r' ? 0x80 : 0;
        continue;
      }
      wrong |= continuation ^ ((lead << 8) | leadBefore);
      leadBefore = lead >> 56;
      const std::uint64_t lineFeeds = ZeroBytes(word ^ Every('\n'));
      const std::uint64_t returns = ZeroBytes(word ^ Every('\r'));
      bare |= lineFeeds & ~((returns << 8) | returnBefore);
      returnBefore = returns >> 56;
      k += 8;
    }
    survey.bareLineFeed |= bare != 0;
    if (wrong != 0) return {false, survey.bareLineFeed};
    if (leadBefore) --k;
  }
  survey.valid = SurveyOneByOne(bytes, k, bytes.size(), survey);
  return survey;
}

namespace {

// The byte a character below 256 becomes: through the table, the stand-in
// left as it is. A two-byte character's lead byte (C2 or C3) writes nothing
// that stays; the byte after it is read as the character's low six bits,
// with 0x40 added after C3.
struct DecodeTable {
  unsigned char after[2][256];  // after an ASCII byte or C2, after C3
  unsigned char keep[256];
  unsigned char row[256];
  explicit DecodeTable(const ByteTable& map) {
    for (int k = 0; k < 256; ++k) {
      after[0][k] = k == PackedText::kStandIn ? PackedText::kStandIn : map[k];
      after[1][k] = map[(k + 0x40) & 0xFF];
      keep[k] = (k & 0xFE) != 0xC2;
      row[k] = k == 0xC3;
    }
  }
};

}  // namespace

std::size_t DecodeInPlace(std::string& bytes, std::size_t from, std::size_t to, std::size_t at, const ByteTable& map,
                          std::vector<std::pair<std::uint32_t, char32_t>>& aside) {
  const DecodeTable table(map);
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  const std::string_view view = bytes;
  unsigned row = 0;
  for (std::size_t k = from; k < to;) {
    const unsigned byte = data[k];
    if (byte >= 0xC4) [[unlikely]] {
      // A character above 255: its bytes are not needed again.
      char32_t c = 0;
      DecodeUtf8Sequence(view, k, c);
      aside.emplace_back(static_cast<std::uint32_t>(at), c);
      data[at++] = PackedText::kStandIn;
      row = 0;
      continue;
    }
    data[at] = table.after[row][byte];
    at += table.keep[byte];
    row = table.row[byte];
    ++k;
  }
  return at;
}

Utf8Encoder::Utf8Encoder(const ByteTable& map) {
  for (int k = 0; k < 256; ++k) {
    const unsigned char c = map[k];
    length_[k] = c < 0x80 ? 1 : 2;
    pair_[k][0] = static_cast<char>(c < 0x80 ? c : 0xC0 | (c >> 6));
    pair_[k][1] = static_cast<char>(0x80 | (c & 0x3F));
  }
}

void Utf8Encoder::Append(std::string_view packed, std::size_t from, std::size_t to, std::string& out) const {
  const std::size_t first = out.size();
  // Both bytes of a character's form are written every time, which is
  // quicker than asking which it needs; one byte to spare for that.
  out.resize(first + 2 * (to - from) + 1);
  const auto* in = reinterpret_cast<const unsigned char*>(packed.data());
  char* put = out.data() + first;
  for (std::size_t k = from; k < to; ++k) {
    const unsigned char byte = in[k];
    std::memcpy(put, pair_[byte], 2);
    put += length_[byte];
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

}  // namespace zerelda
