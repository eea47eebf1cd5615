#include "knowledge/MemoryFile.h"

#include <algorithm>
#include <array>

#include "text/TextOps.h"

namespace zerelda {

namespace {

// Eight common characters and their stand-ins from the upper half of the
// single-byte set. The stand-ins are also Latin-1, so an older file in
// Windows-1252 reads the same.
struct Stand {
  char32_t plain;
  char32_t scrambled;
};
constexpr std::array<Stand, 8> kSubstitutes = {{{U' ', 0xA4},
                                                      {U'e', 0xA6},
                                                      {U't', 0xA8},
                                                      {U'a', 0xAF},
                                                      {U'o', 0xB4},
                                                      {U'i', 0xB8},
                                                      {U'n', 0xAC},
                                                      {U's', 0xB9}}};
constexpr char32_t kScrambledSpace = 0xA4;

constexpr TextView kPlainMarker = U"* 34563 *";
constexpr TextView kUsedMarker = U"* 44444 *";
constexpr TextView kMatchWordsHeader = U"* MatchWords:";
constexpr TextView kWontSayHeader = U"* WontSay:";

// Every character found among the plain ones becomes its stand-in, or the
// other way round. Both sets are in the first 256 code points, so a table
// of bytes does it.
struct SubstituteTable {
  unsigned char bytes[256];
  explicit SubstituteTable(bool scramble) {
    for (int k = 0; k < 256; ++k) bytes[k] = static_cast<unsigned char>(k);
    for (const Stand& s : kSubstitutes) {
      if (scramble) bytes[s.plain] = static_cast<unsigned char>(s.scrambled);
      else bytes[s.scrambled] = static_cast<unsigned char>(s.plain);
    }
  }
};

void Substitute(Text& text, bool scramble) {
  const SubstituteTable table(scramble);
  for (char32_t& c : text) {
    if (c < 256) c = table.bytes[c];
  }
}

void Substitute(PackedText& text, bool scramble) { text.MapBytes(SubstituteTable(scramble).bytes); }

// The text of the file's bytes, as DecodeFileText reads them (UTF-8 when
// they are valid UTF-8, Windows-1252 otherwise), in one pass and without a
// copy at four bytes a character. Hand-made files on this system may have
// bare line feeds; the memory's layout is built on CR LF, so each gets its
// CR here.
PackedText DecodeMemoryFile(std::string_view file) {
  std::string_view bytes = file;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  PackedText text;
  text.Reserve(bytes.size() + bytes.size() / 32 + 16);
  char32_t last = 0;
  const auto put = [&](char32_t c) {
    if (c == U'\n' && last != U'\r') text.Append(U'\r');
    text.Append(c);
    last = c;
  };
  if (!IsValidUtf8(bytes)) {
    for (char32_t c : DecodeFileText(file)) put(c);
    return text;
  }
  for (std::size_t k = 0; k < bytes.size();) {
    const auto b0 = static_cast<unsigned char>(bytes[k]);
    if (b0 < 0x80) {
      put(b0);
      ++k;
    } else if (b0 < 0xE0) {
      // Valid, so a lead byte of two and its continuation.
      put(static_cast<char32_t>(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(bytes[k + 1]) & 0x3F)));
      k += 2;
    } else {
      const std::size_t length = b0 < 0xF0 ? 3 : 4;
      for (char32_t c : FromUtf8(bytes.substr(k, length))) put(c);
      k += length;
    }
  }
  return text;
}

// What a character reads back as: a stand-in that was learned as itself
// (typed, or in a fact file) is unscrambled all the same.
char32_t AsRead(char32_t c) {
  for (const Stand& s : kSubstitutes) {
    if (c == s.scrambled) return s.plain;
  }
  return c;
}

bool EndsAsRead(TextView text, TextView header) {
  if (text.size() < header.size()) return false;
  const TextView tail = text.substr(text.size() - header.size());
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (AsRead(tail[k]) != header[k]) return false;
  }
  return true;
}

// Learned text never makes a section header: a line break (a bare line
// feed too, which loading turns into one) right after what reads back as a
// header's text gets a space before it, so the reader passes it by.
void AppendWithoutHeaders(Text& file, TextView part) {
  std::size_t from = 0;
  for (std::size_t at = part.find(U':'); at != TextView::npos; at = part.find(U':', at + 1)) {
    if (at + 1 >= part.size() || (part[at + 1] != U'\r' && part[at + 1] != U'\n')) continue;
    const TextView before = part.substr(0, at + 1);
    if (!EndsAsRead(before, kMatchWordsHeader) && !EndsAsRead(before, kWontSayHeader)) continue;
    file.append(part, from, at + 1 - from);
    file.push_back(U' ');
    from = at + 1;
  }
  file.append(part, from, TextView::npos);
}

void ShowError(MessageBoxes* boxes, TextView text) {
  if (boxes) boxes->Show(U"Error!!", text, BoxButtons::Ok, BoxIcon::Stop, false);
}

}  // namespace

bool IsFileMarker(TextView statement) {
  if (statement.ends_with(U'.')) statement.remove_suffix(1);
  return statement == kUsedMarker;
}

Text Scramble(TextView text) {
  Text out(text);
  Substitute(out, true);
  return out;
}

Text Unscramble(TextView text) {
  Text out(text);
  Substitute(out, false);
  return out;
}

Text SplitOffSection(PackedText& memory, TextView header) {
  const Text headerLine = Text(header) + Text(kCrLf);
  const std::size_t found = memory.Find(headerLine, 0, false);
  if (found == PackedText::npos) return {};
  const std::size_t at = found + 1;  // 1-based
  const std::size_t contentStart = at + headerLine.size();
  const std::size_t blank = memory.Find(kSeparator, at - 1, false);
  // One past the content.
  const std::size_t contentEnd = blank == PackedText::npos ? memory.Size() + 1 : blank + 1 + 2;
  Text content;
  if (contentEnd > contentStart) content = memory.Slice(contentStart - 1, contentEnd - contentStart);
  const std::size_t removeEnd = std::max(contentEnd, contentStart);
  memory.Erase(at - 1, std::min(removeEnd - at, memory.Size() - (at - 1)));
  return content;
}

Text SplitOffSection(Text& memory, TextView header) {
  PackedText packed(memory);
  Text content = SplitOffSection(packed, header);
  memory = packed.ToText();
  return content;
}

namespace {

bool LineBreakAt(std::string_view text, std::size_t k) {
  return k + 1 < text.size() && text[k] == '\r' && text[k + 1] == '\n';
}

// Runs of three or more line breaks become two. Only whole runs can keep a
// stray blank line from turning into a statement of its own.
void CollapseBlankRuns(PackedText& memory, PackedText& out) {
  out.Clear();
  out.Reserve(memory.Size());
  const std::string_view bytes = memory.Bytes();
  std::size_t copied = 0;
  for (std::size_t k = bytes.find('\r'); k != std::string_view::npos; k = bytes.find('\r', k)) {
    if (!LineBreakAt(bytes, k)) {
      ++k;
      continue;
    }
    out.AppendSlice(memory, copied, k - copied);
    std::size_t run = 0;
    while (LineBreakAt(bytes, k + 2 * run)) ++run;
    if (run >= 3) run = 2;
    for (std::size_t r = 0; r < run; ++r) out.Append(kCrLf);
    while (LineBreakAt(bytes, k)) k += 2;
    copied = k;
  }
  out.AppendSlice(memory, copied, bytes.size() - copied);
  std::swap(memory, out);
}

// No space just before a blank line, and every statement ends with a full
// stop, in one pass.
void EndStatements(PackedText& memory, PackedText& out) {
  out.Clear();
  out.Reserve(memory.Size() + memory.Size() / 64);
  const std::string_view bytes = memory.Bytes();
  std::size_t from = 0;
  for (std::size_t at = bytes.find("\r\n\r\n"); at != std::string_view::npos; at = bytes.find("\r\n\r\n", from)) {
    std::size_t end = at;
    if (end > from && bytes[end - 1] == ' ') --end;
    out.AppendSlice(memory, from, end - from);
    if (at > 0 && (out.Empty() || out.Bytes().back() != '.')) out.Append(U'.');
    out.Append(kSeparator);
    from = at + kSeparator.size();
  }
  out.AppendSlice(memory, from, bytes.size() - from);
  std::swap(memory, out);
}

}  // namespace

void TidyMemoryText(PackedText& memory) {
  if (memory.Empty()) return;
  // The two passes share one spare buffer: a memory of many megabytes is
  // then written twice, not allocated twice.
  PackedText spare;
  CollapseBlankRuns(memory, spare);
  EndStatements(memory, spare);
  spare = PackedText();
  const std::string_view bytes = memory.Bytes();
  std::size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n')) --end;
  memory.Erase(end, bytes.size() - end);
  // A memory of nothing but line breaks stays empty: an empty first
  // statement would end every forward walk before it began.
  if (memory.Empty()) return;
  memory.Append(kSeparator);
}

void TidyMemoryText(Text& memory) {
  PackedText packed(memory);
  TidyMemoryText(packed);
  memory = packed.ToText();
}

LoadResult LoadMemory(FileStore& files, MemoryStore& memory, const char* name) {
  PackedText text;
  {
    const auto bytes = files.Read(name);
    if (!bytes) return LoadResult::Missing;
    text = DecodeMemoryFile(*bytes);
  }
  const std::size_t marker = text.Find(kPlainMarker, 0, false, 100);
  if (marker != PackedText::npos) {
    text.Overwrite(marker, "* 44444 *");
  } else if (text.Size() < 200 || text.Bytes().find(static_cast<char>(kScrambledSpace)) != std::string_view::npos) {
    Substitute(text, false);
  } else {
    return LoadResult::WrongFormat;
  }
  memory.MatchWordsText = SplitOffSection(text, kMatchWordsHeader);
  // The line break that closes the ban list belongs to the file, not to
  // the list: without this, every save and load would add one.
  Text banned = SplitOffSection(text, kWontSayHeader);
  if (banned.ends_with(kCrLf)) banned.erase(banned.size() - 2);
  memory.WontSayText = std::move(banned);
  TidyMemoryText(text);
  memory.SetMemoryText(std::move(text));
  return LoadResult::Loaded;
}

Text LoadFailureText(LoadResult result, TextView folder) {
  if (result == LoadResult::WrongFormat) return U"The memory file is in the wrong format.";
  return U"Can't find a memory file within the current folder:- " + Text(folder);
}

std::string MemoryFileBytes(const MemoryStore& memory) {
  Text file;
  file.reserve(memory.Length() + memory.MatchWordsText.size() + memory.WontSayText.size() + 40);
  AppendWithoutHeaders(file, memory.MemoryText());
  file += Concat({kMatchWordsHeader, kCrLf});
  AppendWithoutHeaders(file, memory.MatchWordsText);
  // The related words end with a line break of their own, so that the
  // section ends at a blank line; a hand-made file's may lack it.
  if (!memory.MatchWordsText.empty() && !memory.MatchWordsText.ends_with(kCrLf)) file += kCrLf;
  file += Concat({kCrLf, kWontSayHeader, kCrLf});
  AppendWithoutHeaders(file, memory.WontSayText);
  file += Concat({kCrLf, kCrLf});
  Substitute(file, true);
  return ToUtf8(file);
}

bool WriteMemoryFile(FileStore& files, MessageBoxes* boxes, const MemoryStore& memory) {
  // The memory of the run before stays beside the new one.
  if (files.ReplaceKeeping(kMemoryFileName, MemoryFileBytes(memory), kMemoryBackupName)) return true;
  ShowError(boxes, U"There was a problem trying to save my memory!");
  return false;
}

namespace {

void AppendFacts(FileStore& files, const char* name, const Text& facts, std::size_t& written) {
  // A second write of the run adds only what came since the first.
  if (written > 0 && written >= facts.size()) return;
  const TextView fresh = TextView(facts).substr(std::min(written, facts.size()));
  if (files.Append(name, ToUtf8(Concat({fresh, kCrLf})))) written = facts.size();
}

}  // namespace

void SaveFactFiles(FileStore& files, const MemoryStore& memory) {
  FactsWritten written;
  SaveFactFiles(files, memory, written);
}

void SaveFactFiles(FileStore& files, const MemoryStore& memory, FactsWritten& written) {
  AppendFacts(files, "General.FCT", memory.GeneralFactsText, written.general);
  AppendFacts(files, "Personal.FCT", memory.PersonalFactsText, written.personal);
}

}  // namespace zerelda
