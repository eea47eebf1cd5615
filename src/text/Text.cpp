#include "text/Text.h"

#include <algorithm>

namespace zerelda {

namespace {

// The code points of Windows-1252 bytes 0x80 to 0x9F; the rest of the
// upper half is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at `i`; returns false when it is malformed.
bool DecodeOne(std::string_view s, std::size_t& i, char32_t& out) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
    minimum = 0x10000;
  } else {
    return false;
  }
  if (i + length > s.size()) return false;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  out = cp;
  i += length;
  return true;
}

bool SameFolded(char32_t a, char32_t b) { return a == b || FoldCase(a) == FoldCase(b); }

bool MatchesAt(TextView text, TextView search, std::size_t at, bool ignoreCase) {
  for (std::size_t k = 0; k < search.size(); ++k) {
    const char32_t a = text[at + k];
    const char32_t b = search[k];
    if (ignoreCase ? !SameFolded(a, b) : a != b) return false;
  }
  return true;
}

std::size_t Find(TextView text, TextView search, std::size_t start, bool ignoreCase) {
  if (search.empty() || start == 0) return 0;
  if (text.size() < search.size()) return 0;
  if (!ignoreCase) {
    const std::size_t at = text.find(search, start - 1);
    return at == TextView::npos ? 0 : at + 1;
  }
  const std::size_t last = text.size() - search.size();
  const char32_t first = FoldCase(search[0]);
  for (std::size_t at = start - 1; at <= last; ++at) {
    if (FoldCase(text[at]) == first && MatchesAt(text, search, at, true)) return at + 1;
  }
  return 0;
}

std::size_t FindRev(TextView text, TextView search, std::size_t endPos, bool ignoreCase) {
  if (search.empty() || text.size() < search.size()) return 0;
  endPos = std::min(endPos, text.size());
  if (endPos < search.size()) return 0;
  for (std::size_t at = endPos - search.size() + 1; at >= 1; --at) {
    if (MatchesAt(text, search, at - 1, ignoreCase)) return at;
  }
  return 0;
}

}  // namespace

// Decodes UTF-8; a malformed sequence becomes U+FFFD, or stops the decoding
// (returning false) when `strict` is set.
bool DecodeUtf8(std::string_view utf8, Text& out, bool strict) {
  out.resize(utf8.size());
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out[n++] = b;
      ++i;
      continue;
    }
    char32_t cp = 0;
    if (DecodeOne(utf8, i, cp)) {
      out[n++] = cp;
      continue;
    }
    if (strict) return false;
    out[n++] = 0xFFFD;
    ++i;
  }
  out.resize(n);
  return true;
}

Text FromUtf8(std::string_view utf8) {
  Text out;
  DecodeUtf8(utf8, out, false);
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out(text.size() + text.size() / 8 + 4, '\0');
  std::size_t n = 0;
  std::size_t k = 0;
  // Plain ASCII runs are the common case.
  for (; k < text.size() && text[k] < 0x80; ++k) {
    if (n == out.size()) break;
    out[n++] = static_cast<char>(text[k]);
  }
  out.resize(n);
  for (char32_t cp : text.substr(k)) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool DecodeUtf8Sequence(std::string_view bytes, std::size_t& i, char32_t& out) { return DecodeOne(bytes, i, out); }

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  char32_t cp = 0;
  while (i < bytes.size()) {
    if (!DecodeOne(bytes, i, cp)) return false;
  }
  return true;
}

namespace {

// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same codes, as
// Windows itself reads them.
char32_t FromWindows1252Byte(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char32_t>(b);
}

void AppendWindows1252(std::string_view bytes, Text& out) {
  for (char ch : bytes) out.push_back(FromWindows1252Byte(static_cast<unsigned char>(ch)));
}

// One line of a file that is not valid UTF-8 throughout. When the line's
// UTF-8 sequences are at least as many as the bytes that belong to none,
// it is a UTF-8 line with a stray byte or a cut character, and each such
// byte is read on its own as Windows-1252. Otherwise it is an older
// Windows-1252 line and read whole as one: in a scrambled older memory, a
// letter such as "\xC4" before a stand-in byte happens to form a valid
// sequence, which must not be taken for one.
void AppendLine(std::string_view line, Text& out) {
  std::size_t sequences = 0;
  std::size_t strays = 0;
  char32_t cp = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      ++i;
    } else if (DecodeOne(line, i, cp)) {
      ++sequences;
    } else {
      ++strays;
      ++i;
    }
  }
  if (strays > sequences) {
    AppendWindows1252(line, out);
    return;
  }
  for (std::size_t i = 0; i < line.size();) {
    if (DecodeOne(line, i, cp)) {
      out.push_back(cp);
      continue;
    }
    out.push_back(FromWindows1252Byte(static_cast<unsigned char>(line[i])));
    ++i;
  }
}

}  // namespace

Text FromWindows1252(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  AppendWindows1252(bytes, out);
  return out;
}

Text DecodeFileText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Text out;
  if (DecodeUtf8(bytes, out, true)) return out;
  // Line by line: a fact file that older and newer versions appended to
  // holds lines of both kinds.
  out.clear();
  out.reserve(bytes.size());
  for (std::size_t from = 0; from < bytes.size();) {
    const std::size_t lineFeed = bytes.find('\n', from);
    const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    AppendLine(bytes.substr(from, end - from), out);
    from = end;
  }
  return out;
}

char32_t UpperCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

Text Lower(TextView text) {
  Text out(text);
  for (char32_t& c : out) c = FoldCase(c);
  return out;
}

Text Upper(TextView text) {
  Text out(text);
  for (char32_t& c : out) c = UpperCase(c);
  return out;
}

bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

Text Concat(std::initializer_list<TextView> parts) {
  std::size_t size = 0;
  for (TextView part : parts) size += part.size();
  Text out;
  out.reserve(size);
  for (TextView part : parts) out.append(part);
  return out;
}

bool EqualNoCase(TextView a, TextView b) {
  return a.size() == b.size() && MatchesAt(a, b, 0, true);
}

int CompareNoCase(TextView a, TextView b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    const char32_t x = FoldCase(a[k]);
    const char32_t y = FoldCase(b[k]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t InStr(TextView text, TextView search, std::size_t start) {
  return Find(text, search, start, true);
}

std::size_t InStrExact(TextView text, TextView search, std::size_t start) {
  return Find(text, search, start, false);
}

std::size_t InStrRev(TextView text, TextView search, std::size_t endPos) {
  return FindRev(text, search, endPos, true);
}

std::size_t InStrRevExact(TextView text, TextView search, std::size_t endPos) {
  return FindRev(text, search, endPos, false);
}

bool Contains(TextView text, TextView search) { return InStr(text, search) != 0; }

Text Left(TextView text, std::size_t count) { return Text(text.substr(0, std::min(count, text.size()))); }

Text Right(TextView text, std::size_t count) {
  if (count >= text.size()) return Text(text);
  return Text(text.substr(text.size() - count));
}

Text Mid(TextView text, std::size_t start, std::size_t count) {
  if (start == 0) start = 1;
  if (start > text.size()) return {};
  return Text(text.substr(start - 1, count));
}

Text TrimLeft(TextView text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == U' ') ++first;
  return Text(text.substr(first));
}

Text TrimRight(TextView text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == U' ') --end;
  return Text(text.substr(0, end));
}

Text Trim(TextView text) { return TrimRight(TrimLeft(text)); }

}  // namespace zerelda
