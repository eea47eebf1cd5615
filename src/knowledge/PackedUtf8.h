// UTF-8 to and from a packed text's bytes, for files of many megabytes:
// each pass reads every byte once, without a branch that depends on the
// text, and the decoding needs no second buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zerelda {

using ByteTable = unsigned char[256];

struct Utf8Survey {
  // The whole is UTF-8 as DecodeUtf8Sequence reads it.
  bool valid = true;
  // A line feed with no carriage return just before it; one at the start
  // counts.
  bool bareLineFeed = false;
  // A character above 255, or where the whole is not UTF-8, a byte that is
  // not of one below 256.
  bool beyondLatin1 = false;
};
Utf8Survey SurveyUtf8(std::string_view bytes);

// Decodes the valid UTF-8 of bytes `from` to `to` of `bytes` into the
// packed text's form, writing from `at`, which is at most `from`: every
// character is one byte, so the text overwrites the bytes it was read from.
// Characters below 256 go through `map`, except the stand-in; the others
// become the stand-in and are kept in `aside`, by position; there are none
// unless `beyondLatin1`, as SurveyUtf8 says. `from` and `to` lie between
// characters. Returns where the writing ended.
std::size_t DecodeInPlace(std::string& bytes, std::size_t from, std::size_t to, std::size_t at,
                          const ByteTable& map, std::vector<std::pair<std::uint32_t, char32_t>>& aside,
                          bool beyondLatin1 = true);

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
