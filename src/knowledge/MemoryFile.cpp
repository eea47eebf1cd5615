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

// One pass over the text; every character found in `from` is replaced by
// the character at the same place in `to`. Both sets are in the first 256
// code points, so a table does it.
void Substitute(Text& text, bool scramble) {
  std::array<char32_t, 256> table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = static_cast<char32_t>(k);
  for (const Stand& s : kSubstitutes) {
    if (scramble) table[s.plain] = s.scrambled;
    else table[s.scrambled] = s.plain;
  }
  for (char32_t& c : text) {
    if (c < 256) c = table[c];
  }
}

// Hand-made files on this system may have bare line feeds; the memory's
// layout is built on CR LF.
Text WithCrLf(Text text) {
  bool bare = false;
  for (std::size_t k = 0; k < text.size() && !bare; ++k) bare = text[k] == U'\n' && (k == 0 || text[k - 1] != U'\r');
  if (!bare) return text;
  Text out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == U'\n' && (k == 0 || text[k - 1] != U'\r')) out.push_back(U'\r');
    out.push_back(text[k]);
  }
  return out;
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

Text SplitOffSection(Text& memory, TextView header) {
  const Text headerLine = Text(header) + Text(kCrLf);
  const std::size_t at = InStrExact(memory, headerLine);
  if (at == 0) return {};
  const std::size_t contentStart = at + headerLine.size();  // 1-based
  const std::size_t blank = InStrExact(memory, kSeparator, at);
  const std::size_t contentEnd = blank == 0 ? memory.size() + 1 : blank + 2;  // one past the content
  Text content;
  if (contentEnd > contentStart) content = Mid(memory, contentStart, contentEnd - contentStart);
  const std::size_t removeEnd = std::max(contentEnd, contentStart);
  memory.erase(at - 1, std::min(removeEnd - at, memory.size() - (at - 1)));
  return content;
}

namespace {

bool LineBreakAt(const Text& text, std::size_t k) {
  return k + 1 < text.size() && text[k] == U'\r' && text[k + 1] == U'\n';
}

// Runs of three or more line breaks become two. Only whole runs can keep a
// stray blank line from turning into a statement of its own.
void CollapseBlankRuns(Text& memory, Text& out) {
  out.clear();
  out.reserve(memory.size());
  std::size_t k = 0;
  while (k < memory.size()) {
    if (!LineBreakAt(memory, k)) {
      out.push_back(memory[k++]);
      continue;
    }
    std::size_t run = 0;
    while (LineBreakAt(memory, k + 2 * run)) ++run;
    if (run >= 3) run = 2;
    for (std::size_t r = 0; r < run; ++r) out.append(kCrLf);
    while (LineBreakAt(memory, k)) k += 2;
  }
  memory.swap(out);
}

// No space just before a blank line, and every statement ends with a full
// stop, in one pass.
void EndStatements(Text& memory, Text& out) {
  out.clear();
  out.reserve(memory.size() + memory.size() / 64);
  std::size_t from = 0;
  for (std::size_t at = memory.find(kSeparator); at != Text::npos; at = memory.find(kSeparator, from)) {
    std::size_t end = at;
    if (end > from && memory[end - 1] == U' ') --end;
    out.append(memory, from, end - from);
    if (at > 0 && (out.empty() || out.back() != U'.')) out.push_back(U'.');
    out.append(kSeparator);
    from = at + kSeparator.size();
  }
  out.append(memory, from, Text::npos);
  memory.swap(out);
}

}  // namespace

void TidyMemoryText(Text& memory) {
  if (memory.empty()) return;
  // The two passes share one spare buffer: a memory of many megabytes is
  // then written twice, not allocated twice.
  Text spare;
  CollapseBlankRuns(memory, spare);
  EndStatements(memory, spare);
  while (!memory.empty() && (memory.back() == U'\r' || memory.back() == U'\n')) memory.pop_back();
  // A memory of nothing but line breaks stays empty: an empty first
  // statement would end every forward walk before it began.
  if (memory.empty()) return;
  memory.append(kSeparator);
}

LoadResult LoadMemory(FileStore& files, MemoryStore& memory, const char* name) {
  const auto bytes = files.Read(name);
  if (!bytes) return LoadResult::Missing;
  Text text = WithCrLf(DecodeFileText(*bytes));
  const std::size_t marker = InStrExact(Left(text, 100), kPlainMarker);
  if (marker != 0) {
    text.replace(marker - 1, kUsedMarker.size(), kUsedMarker);
  } else if (text.size() < 200 || text.find(kScrambledSpace) != Text::npos) {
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
