// The text model of the whole system: one character is one Unicode code
// point. Positions in the operations below are 1-based, and 0 means "not
// found", which keeps the rule tables easy to hold against their sources.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerelda {

using Text = std::u32string;
using TextView = std::u32string_view;

// UTF-8 at the edges (files, terminal, widgets).
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);
bool IsValidUtf8(std::string_view bytes);
// Decodes the UTF-8 sequence at `i` and moves past it; false, with `i`
// unchanged, when it is malformed.
bool DecodeUtf8Sequence(std::string_view bytes, std::size_t& i, char32_t& out);
Text FromWindows1252(std::string_view bytes);
// The text of a file: UTF-8, where a byte that belongs to no UTF-8
// sequence is read on its own as Windows-1252; a line that holds more such
// bytes than sequences is an older Windows-1252 line, read whole as one.
Text DecodeFileText(std::string_view bytes);

// One case-folding rule for everything: ASCII and Latin-1 letters.
constexpr char32_t FoldCase(char32_t c) {
  const bool ascii = c - U'A' < 26u;
  const bool latin = c - 0xC0u < 31u && c != 0xD7;
  return (ascii || latin) ? c + 32 : c;
}
char32_t UpperCase(char32_t c);
Text Lower(TextView text);
Text Upper(TextView text);

// A word character for the word-boundary tests: a-z in either case.
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);

// True when the text starts with a word character.
inline bool BeginsWithLetter(TextView text) { return !text.empty() && IsLetter(text.front()); }

// Joins texts in one allocation; it also keeps GCC 12 from a false
// -Wrestrict alarm that `U"..." + text` sets off.
Text Concat(std::initializer_list<TextView> parts);

bool EqualNoCase(TextView a, TextView b);
// -1, 0 or 1, ignoring case.
int CompareNoCase(TextView a, TextView b);

// First occurrence of `search` at or after `start`, ignoring case.
std::size_t InStr(TextView text, TextView search, std::size_t start = 1);
// The same, comparing exactly.
std::size_t InStrExact(TextView text, TextView search, std::size_t start = 1);
// Last occurrence that ends at or before `endPos` (default: the end), ignoring case.
std::size_t InStrRev(TextView text, TextView search, std::size_t endPos = std::u32string::npos);
std::size_t InStrRevExact(TextView text, TextView search, std::size_t endPos = std::u32string::npos);
bool Contains(TextView text, TextView search);

Text Left(TextView text, std::size_t count);
Text Right(TextView text, std::size_t count);
// Characters from 1-based `start`, at most `count` of them.
Text Mid(TextView text, std::size_t start, std::size_t count = std::u32string::npos);

// Spaces (code 32) only; tabs and line breaks stay.
Text Trim(TextView text);
Text TrimLeft(TextView text);
Text TrimRight(TextView text);

inline constexpr TextView kCrLf = U"\r\n";
inline constexpr TextView kSeparator = U"\r\n\r\n";

}  // namespace zerelda
