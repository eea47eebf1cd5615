// UTF-8 to and from a packed text's bytes, for files of many megabytes:
// each pass reads every byte once, and neither direction ever holds the
// whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zerelda {

using ByteTable = unsigned char[256];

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

  std::string_view Decoded() const { return std::string_view(bytes_).substr(0, size_); }
  std::string TakeBytes() && {
    bytes_.resize(size_);
    return std::move(bytes_);
  }
  std::vector<std::pair<std::uint32_t, char32_t>> TakeAside() && { return std::move(aside_); }

 private:
  struct Table;
  std::size_t TakeCarried(std::string_view piece);
  bool DecodeRun(std::string_view piece, std::size_t from, std::size_t to);
  bool DecodeSlowly(std::string_view piece, std::size_t& k, std::size_t limit, std::size_t& at);
  // Room for `more` characters after those decoded.
  void MakeRoom(std::size_t more);

  // The characters decoded, then room for more.
  std::string bytes_;
  std::size_t size_ = 0;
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
