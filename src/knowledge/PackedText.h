// A long text kept at one byte a character. A character below 256 is its
// own byte; any other is the stand-in byte 0x7F, with the character kept
// aside by position. Positions are those of the text itself, so a cursor or
// an index into it means what it would mean in a `Text`.
//
// The stand-in is chosen so that byte-wise tests give the same answers as
// the characters would: neither it nor any character above 255 is a letter
// or a digit, folds to another case, or lies below 32. A search for a needle
// without the stand-in or such characters can therefore compare bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/Text.h"

namespace zerelda {

struct ByteFoldTable {
  unsigned char table[256];
  constexpr ByteFoldTable() : table() {
    for (int k = 0; k < 256; ++k) table[k] = static_cast<unsigned char>(FoldCase(static_cast<char32_t>(k)));
  }
};
inline constexpr ByteFoldTable kByteFolds{};

class PackedText {
 public:
  static constexpr unsigned char kStandIn = 0x7F;
  static constexpr std::size_t npos = std::string::npos;

  PackedText() = default;
  explicit PackedText(TextView text) { Append(text); }
  // Takes over bytes written as above, with the characters that the
  // stand-ins in them stand for, by position and in order.
  PackedText(std::string bytes, std::vector<std::pair<std::uint32_t, char32_t>> aside)
      : bytes_(std::move(bytes)), aside_(std::move(aside)) {}

  std::size_t Size() const { return bytes_.size(); }
  bool Empty() const { return bytes_.empty(); }
  // The text's bytes: each character itself when below 256, else kStandIn.
  std::string_view Bytes() const { return bytes_; }

  char32_t At(std::size_t index) const {
    const auto byte = static_cast<unsigned char>(bytes_[index]);
    return byte == kStandIn ? Aside(index) : byte;
  }
  // `count` characters from `index` (0-based), fewer at the end.
  Text Slice(std::size_t index, std::size_t count) const;
  void AppendSliceTo(Text& out, std::size_t index, std::size_t count) const;
  // The same, each character case-folded.
  void AppendFoldedSliceTo(Text& out, std::size_t index, std::size_t count) const;
  Text ToText() const { return Slice(0, Size()); }

  void Append(TextView text);
  void Append(char32_t c);
  // Characters `index` to `index + count` of another packed text.
  void AppendSlice(const PackedText& from, std::size_t index, std::size_t count);
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  void Clear();
  // Removes `count` characters from `index`.
  void Erase(std::size_t index, std::size_t count);
  // Overwrites characters below 256 through a table; the others stay.
  void MapBytes(const unsigned char (&table)[256]);
  void Overwrite(std::size_t index, std::string_view ascii);

  // The first occurrence at or after `from` (0-based) that ends by `to`
  // (one past its last character), or npos.
  std::size_t Find(TextView needle, std::size_t from, bool ignoreCase, std::size_t to = npos) const;
  // The last occurrence that ends by `end` and starts at or after `begin`,
  // or npos.
  std::size_t FindLast(TextView needle, std::size_t end, bool ignoreCase, std::size_t begin = 0) const;
  // True when the needle occurs at `at`.
  bool MatchesAt(TextView needle, std::size_t at, bool ignoreCase) const;

  // Case folding of a byte, the same as FoldCase of its character.
  static unsigned char FoldByte(unsigned char byte) { return kByteFolds.table[byte]; }

 private:
  char32_t Aside(std::size_t index) const;
  template <bool kFolded>
  void AppendSliceAs(Text& out, std::size_t index, std::size_t count) const;
  // The needle as bytes, folded when `ignoreCase`; false when it holds a
  // character that bytes cannot stand for.
  struct NeedleBuffer {
    char inline_[64];
    std::string more;
    const char* data = nullptr;
    std::size_t size = 0;
  };
  static bool NeedleBytes(TextView needle, bool ignoreCase, NeedleBuffer& out);
  std::size_t FindByChars(TextView needle, std::size_t from, std::size_t to, bool ignoreCase) const;
  std::size_t FindLastByChars(TextView needle, std::size_t begin, std::size_t end, bool ignoreCase) const;

  std::string bytes_;
  // The characters the stand-in stands for, by position, in order.
  std::vector<std::pair<std::uint32_t, char32_t>> aside_;
};

}  // namespace zerelda
