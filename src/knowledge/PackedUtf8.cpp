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
// The same in fewer steps, but also of a byte 01 above a zero byte; exact
// for words whose bytes are never 01.
constexpr std::uint64_t ZeroBytesOrOnes(std::uint64_t x) { return (x - Every(1)) & ~x & kTops; }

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
    survey.beyondLatin1 |= static_cast<unsigned char>(bytes[k]) >= 0xC4;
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
    // lead byte before it, each line feed against the byte before it. A
    // word with any other byte is read one by one. At anything amiss, the
    // whole is read one by one, which tells what it was.
    std::uint64_t leadBefore = 0;  // the last word ended with a lead byte
    std::uint64_t returnBefore = 0;
    std::uint64_t amiss = 0;
    while (k + 8 <= bytes.size()) {
      const std::uint64_t word = WordAt(bytes, k);
      const std::uint64_t continuation = word & ~(word << 1) & kTops;
      // No byte of (word & FE) ^ C2 is 01.
      const std::uint64_t lead = ZeroBytesOrOnes((word & Every(0xFE)) ^ Every(0xC2));
      if ((word & kTops & ~(continuation | lead)) != 0) {
        survey.beyondLatin1 = true;
        std::size_t from = leadBefore ? k - 1 : k;
        if (!SurveyOneByOne(bytes, from, k + 8, survey)) return {false, survey.bareLineFeed, true};
        k = from;
        leadBefore = 0;
        returnBefore = bytes[k - 1] == '\r' ? 0x80 : 0;
        continue;
      }
      amiss |= continuation ^ ((lead << 8) | leadBefore);
      leadBefore = lead >> 56;
      // A byte 0B after a line feed passes for one too.
      const std::uint64_t lineFeeds = ZeroBytesOrOnes(word ^ Every('\n'));
      const std::uint64_t returns = ZeroBytes(word ^ Every('\r'));
      amiss |= lineFeeds & ~((returns << 8) | returnBefore);
      returnBefore = returns >> 56;
      k += 8;
    }
    if (amiss != 0) {
      survey = {};
      k = 0;
    } else if (leadBefore) {
      --k;
    }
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
  static constexpr unsigned kAfterC3 = 256;
  unsigned char after[512];  // after an ASCII byte or C2, after C3
  unsigned char keep[256];
  std::uint16_t row[256];
  explicit DecodeTable(const ByteTable& map) {
    for (int k = 0; k < 256; ++k) {
      after[k] = k == PackedText::kStandIn ? PackedText::kStandIn : map[k];
      after[kAfterC3 + k] = map[(k + 0x40) & 0xFF];
      keep[k] = (k & 0xFE) != 0xC2;
      row[k] = k == 0xC3 ? kAfterC3 : 0;
    }
  }
};

// Characters below 256 only: no test that the text decides, four bytes a
// round.
std::size_t DecodeLatin1(unsigned char* data, std::size_t from, std::size_t to, std::size_t at,
                         const DecodeTable& table) {
  unsigned row = 0;
  std::size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const unsigned b0 = data[k];
    const unsigned b1 = data[k + 1];
    const unsigned b2 = data[k + 2];
    const unsigned b3 = data[k + 3];
    data[at] = table.after[row + b0];
    at += table.keep[b0];
    data[at] = table.after[table.row[b0] + b1];
    at += table.keep[b1];
    data[at] = table.after[table.row[b1] + b2];
    at += table.keep[b2];
    data[at] = table.after[table.row[b2] + b3];
    at += table.keep[b3];
    row = table.row[b3];
  }
  for (; k < to; ++k) {
    const unsigned byte = data[k];
    data[at] = table.after[row + byte];
    at += table.keep[byte];
    row = table.row[byte];
  }
  return at;
}

}  // namespace

std::size_t DecodeInPlace(std::string& bytes, std::size_t from, std::size_t to, std::size_t at, const ByteTable& map,
                          std::vector<std::pair<std::uint32_t, char32_t>>& aside, bool beyondLatin1) {
  const DecodeTable table(map);
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (!beyondLatin1) return DecodeLatin1(data, from, to, at, table);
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
    data[at] = table.after[row + byte];
    at += table.keep[byte];
    row = table.row[byte];
    ++k;
  }
  return at;
}

Utf8Encoder::Utf8Encoder(const ByteTable& map) {
  for (int k = 0; k < 256; ++k) {
    const unsigned char c = map[k];
    const unsigned char first = c < 0x80 ? c : 0xC0 | (c >> 6);
    const unsigned char second = 0x80 | (c & 0x3F);
    // The two bytes in the order a store puts them, then the length.
    const std::uint32_t length = c < 0x80 ? 1 : 2;
    form_[k] = std::endian::native == std::endian::little ? first | second << 8 | length << 16
                                                            : first << 8 | second | length << 16;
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
    const std::uint32_t form = form_[in[k]];
    const auto pair = static_cast<std::uint16_t>(form);
    std::memcpy(put, &pair, 2);
    put += form >> 16;
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

}  // namespace zerelda
