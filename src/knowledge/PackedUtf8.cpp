#include "knowledge/PackedUtf8.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "knowledge/PackedText.h"
#include "text/Text.h"

namespace zerelda {

namespace {

// How many bytes the character that `lead` begins takes, as
// DecodeUtf8Sequence reads it; 0 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Where the last character that ends within bytes `from` to the end
// begins its cut-off rest, if any: the end itself when none is cut.
std::size_t WholeCharactersEnd(std::string_view bytes, std::size_t from) {
  const std::size_t end = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= end - from; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[end - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return SequenceLength(byte) > back ? end - back : end;
  }
  return end;
}

}  // namespace

// The byte a character below 256 becomes: through the map, the stand-in
// left as it is. In a block of ASCII and two-byte characters below 256,
// each byte is read with the byte before it: a lead byte (C2 or C3) writes
// nothing that stays, and the byte after it is read as the character's low
// six bits, with 0x40 added after C3.
struct Utf8PieceDecoder::Table {
  unsigned char map[256];
  // By the byte before and the byte, this one in the high half: what the
  // byte writes, and in the high byte whether it stays.
  std::uint16_t byPair[65536];
  explicit Table(const ByteTable& with) {
    for (int k = 0; k < 256; ++k) map[k] = k == PackedText::kStandIn ? PackedText::kStandIn : with[k];
    for (int before = 0; before < 256; ++before) {
      for (int byte = 0; byte < 256; ++byte) {
        const unsigned char written = before == 0xC3 ? map[(byte + 0x40) & 0xFF] : map[byte];
        const bool stays = (byte & 0xFE) != 0xC2;
        byPair[before | byte << 8] = static_cast<std::uint16_t>(written | stays << 8);
      }
    }
  }
};

Utf8PieceDecoder::Utf8PieceDecoder(std::size_t bytes) {
  bytes_.reserve(bytes);
  ByteTable same;
  for (int k = 0; k < 256; ++k) same[k] = static_cast<unsigned char>(k);
  table_ = std::make_unique<Table>(same);
}

Utf8PieceDecoder::~Utf8PieceDecoder() = default;

void Utf8PieceDecoder::SetMap(const ByteTable& map) { table_ = std::make_unique<Table>(map); }

void Utf8PieceDecoder::MapDecoded(const ByteTable& map) {
  for (std::size_t k = 0; k < size_; ++k) {
    const auto b = static_cast<unsigned char>(bytes_[k]);
    if (b != PackedText::kStandIn) bytes_[k] = static_cast<char>(map[b]);
  }
}

// The room is made a megabyte at a time, not a piece at a time, so that
// little of it is cleared more than once; within what was set aside, so
// that nothing is copied.
void Utf8PieceDecoder::MakeRoom(std::size_t more) {
  if (bytes_.size() >= size_ + more) return;
  const std::size_t step = std::min(bytes_.capacity(), bytes_.size() + (std::size_t{1} << 20));
  bytes_.resize(std::max(size_ + more, step));
}

bool Utf8PieceDecoder::Take(std::string_view piece) {
  if (failed_ || piece.empty()) return !failed_;
  const std::size_t from = TakeCarried(piece);
  if (failed_) return false;
  if (from < piece.size()) {
    const std::size_t end = WholeCharactersEnd(piece, from);
    if (!DecodeRun(piece, from, end)) {
      failed_ = true;
      return false;
    }
    for (std::size_t k = end; k < piece.size(); ++k) carried_[carriedCount_++] = piece[k];
  }
  last_ = piece.back();
  return true;
}

bool Utf8PieceDecoder::Finish() {
  if (carriedCount_ > 0) failed_ = true;
  return !failed_;
}

// Completes a character the last piece cut, from the first bytes of this
// one; returns where the rest of the piece begins.
std::size_t Utf8PieceDecoder::TakeCarried(std::string_view piece) {
  if (carriedCount_ == 0) return 0;
  const std::size_t length = SequenceLength(static_cast<unsigned char>(carried_[0]));
  std::size_t used = 0;
  while (carriedCount_ < length && used < piece.size()) carried_[carriedCount_++] = piece[used++];
  if (carriedCount_ < length) return used;
  const std::string_view character(carried_, carriedCount_);
  std::size_t k = 0;
  MakeRoom(1);
  if (!DecodeSlowly(character, k, character.size(), size_) || k != character.size()) failed_ = true;
  carriedCount_ = 0;
  return used;
}

// Characters one by one from `k` until `limit` is passed; false at one
// that is malformed or a line feed without its carriage return.
bool Utf8PieceDecoder::DecodeSlowly(std::string_view piece, std::size_t& k, std::size_t limit, std::size_t& at) {
  auto* data = reinterpret_cast<unsigned char*>(bytes_.data());
  while (k < limit) {
    const char before = k > 0 ? piece[k - 1] : last_;
    char32_t c = 0;
    if (!DecodeUtf8Sequence(piece, k, c)) return false;
    if (c == U'\n' && before != '\r') return false;
    if (c >= 256) {
      aside_.emplace_back(static_cast<std::uint32_t>(at), c);
      data[at++] = PackedText::kStandIn;
    } else {
      data[at++] = table_->map[c];
    }
  }
  return true;
}

namespace {

constexpr std::size_t kBlock = 64;

// Whether the block of bytes holds only ASCII and two-byte characters
// below 256, each continuation byte after its lead byte and each line feed
// after a carriage return. `bytes[-1]` is the byte before the block, and a
// lead byte at its end is the next block's to check. The loop has no
// branch, so the compiler can take many bytes a step.
bool PlainBlock(const unsigned char* bytes) {
  unsigned char amiss = 0;
  for (std::size_t k = 0; k < kBlock; ++k) {
    const unsigned char c = bytes[k];
    const unsigned char before = bytes[k - 1];
    const unsigned char lead = (c & 0xFE) == 0xC2;
    const unsigned char continuation = (c & 0xC0) == 0x80;
    const unsigned char other = (c >> 7) & ~(lead | continuation);
    const unsigned char afterLead = (before & 0xFE) == 0xC2;
    const unsigned char bareLineFeed = (c == '\n') & (before != '\r');
    amiss |= other | (continuation ^ afterLead) | bareLineFeed;
  }
  return amiss == 0;
}

// Decodes a block that PlainBlock passed, writing from `at`, with no test
// that the text decides.
template <typename Table>
unsigned char* DecodePlainBlock(const unsigned char* in, unsigned char* at, const Table& table) {
  const auto form = [&](std::size_t k) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint16_t pair = 0;
      std::memcpy(&pair, in + k - 1, sizeof pair);
      return table.byPair[pair];
    } else {
      return table.byPair[in[k - 1] | in[k] << 8];
    }
  };
  for (std::size_t k = 0; k < kBlock; k += 4) {
    const std::uint16_t f0 = form(k);
    const std::uint16_t f1 = form(k + 1);
    const std::uint16_t f2 = form(k + 2);
    const std::uint16_t f3 = form(k + 3);
    *at = static_cast<unsigned char>(f0);
    at += f0 >> 8;
    *at = static_cast<unsigned char>(f1);
    at += f1 >> 8;
    *at = static_cast<unsigned char>(f2);
    at += f2 >> 8;
    *at = static_cast<unsigned char>(f3);
    at += f3 >> 8;
  }
  return at;
}

}  // namespace

// Bytes `from` to `to` of the piece, which lie between characters. Most of
// a memory file is ASCII and two-byte characters below 256: a block of
// those is checked whole and then decoded through the table without a
// test. A block with any other byte, or with anything amiss, is read one
// by one, which also tells what it was.
bool Utf8PieceDecoder::DecodeRun(std::string_view piece, std::size_t from, std::size_t to) {
  if (from == to) return true;
  // A byte gives at most a character.
  MakeRoom(to - from);
  std::size_t at = size_;
  const Table& table = *table_;
  auto* data = reinterpret_cast<unsigned char*>(bytes_.data());
  const auto* in = reinterpret_cast<const unsigned char*>(piece.data());
  const std::string_view run = piece.substr(0, to);
  std::size_t k = from;
  // The blocks look at the byte before them, which the first must find in
  // this piece.
  if (k == 0 && !DecodeSlowly(run, k, 1, at)) return false;
  bool leadBefore = false;  // the last block ended with a lead byte
  while (k + kBlock <= to) {
    if (!PlainBlock(in + k)) {
      // A lead byte that ended the last block wrote nothing that stays.
      std::size_t next = leadBefore ? k - 1 : k;
      if (!DecodeSlowly(run, next, k + kBlock, at)) return false;
      k = next;
      leadBefore = false;
      continue;
    }
    at = static_cast<std::size_t>(DecodePlainBlock(in + k, data + at, table) - data);
    k += kBlock;
    leadBefore = (in[k - 1] & 0xFE) == 0xC2;
  }
  if (leadBefore) --k;
  const bool whole = DecodeSlowly(run, k, to, at);
  size_ = at;
  return whole;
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
