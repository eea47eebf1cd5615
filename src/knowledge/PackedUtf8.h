// UTF-8 to and from a packed text's bytes, for files of many megabytes:
// each pass reads every byte once, and neither direction ever holds the
// whole file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zerelda {

using ByteTable = unsigned char[256];

// Eight bytes at a time: a flag in the top bit of each byte of a word.
namespace bytewise {

constexpr std::uint64_t kTops = 0x8080808080808080ull;
constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t Every(unsigned char byte) { return 0x0101010101010101ull * byte; }
// The top bit of each byte that is zero, and of no other.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLows) + kLows) | x) & kTops; }

inline std::uint64_t WordAt(std::string_view bytes, std::size_t k) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes.data() + k, sizeof word);
  return word;
}

}  // namespace bytewise

// Calls `visit(k)` for every place k where `byte` stands, in order.
template <typename Visit>
void ForEachPlaceOf(std::string_view bytes, char byte, Visit&& visit) {
  using namespace bytewise;
  std::size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern = Every(static_cast<unsigned char>(byte));
    for (; k + 8 <= bytes.size(); k += 8) {
      for (std::uint64_t found = ZeroBytes(WordAt(bytes, k) ^ pattern); found != 0; found &= found - 1) {
        visit(k + static_cast<std::size_t>(std::countr_zero(found)) / 8);
      }
    }
  }
  for (; k < bytes.size(); ++k) {
    if (bytes[k] == byte) visit(k);
  }
}

// Decodes UTF-8 that comes a piece at a time into a packed text's bytes,
// checking it as it goes: valid UTF-8 as DecodeUtf8Sequence reads it, with
// a carriage return before every line feed (a line feed at the very start
// has none). A piece may end inside a character. Characters below 256 go
// through the map, except the stand-in; the others become the stand-in
// and are kept aside, by position.
class Utf8PieceDecoder {
 public:
  // `bytes` is what the whole will likely come to: room for its
  // characters is set aside, which costs nothing until written.
  explicit Utf8PieceDecoder(std::size_t bytes);
  ~Utf8PieceDecoder();
  Utf8PieceDecoder(const Utf8PieceDecoder&) = delete;
  Utf8PieceDecoder& operator=(const Utf8PieceDecoder&) = delete;

  // False, from then on, once the bytes are not as above.
  bool Take(std::string_view piece);
  // Whether everything taken was as above and ended with a whole
  // character.
  bool Finish();
  // The map for the characters still to come.
  void SetMap(const ByteTable& map);
  // What is decoded so far through a table, the stand-ins left as they are.
  void MapDecoded(const ByteTable& map);

  std::string_view Decoded() const { return bytes_; }
  std::string TakeBytes() && { return std::move(bytes_); }
  std::vector<std::pair<std::uint32_t, char32_t>> TakeAside() && { return std::move(aside_); }

 private:
  struct Table;
  std::size_t TakeCarried(std::string_view piece);
  bool DecodeRun(std::string_view piece, std::size_t from, std::size_t to);
  bool DecodeSlowly(std::string_view piece, std::size_t& k, std::size_t limit, std::size_t& at);

  std::string bytes_;
  std::vector<std::pair<std::uint32_t, char32_t>> aside_;
  std::unique_ptr<Table> table_;
  // The first bytes of a character that the last piece cut.
  char carried_[4] = {};
  std::size_t carriedCount_ = 0;
  // The byte before the next piece; none at the start.
  char last_ = 0;
  bool failed_ = false;
};

// Each packed byte through `map`, in UTF-8: one byte or two.
class Utf8Encoder {
 public:
  explicit Utf8Encoder(const ByteTable& map);
  std::size_t Length(unsigned char byte) const { return form_[byte] >> 16; }
  // Appends bytes `from` to `to` of a packed text, none of them the
  // stand-in.
  void Append(std::string_view packed, std::size_t from, std::size_t to, std::string& out) const;

 private:
  std::uint32_t form_[256];
};

}  // namespace zerelda
