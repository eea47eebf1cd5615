#include "knowledge/MemoryFile.h"

#include <array>

#include "core/SharedState.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Eight common characters and their stand-ins from the upper half of the
// single-byte set. The stand-ins are also Latin-1, so an older file in
// Windows-1252 reads the same.
struct Substitute {
  char32_t plain;
  char32_t scrambled;
};
constexpr std::array<Substitute, 8> kSubstitutes = {{{U' ', 0xA4},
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

void ReplaceChar(Text& text, char32_t from, char32_t to) {
  for (char32_t& c : text) {
    if (c == from) c = to;
  }
}

// Hand-made files on this system may have bare line feeds; the memory's
// layout is built on CR LF.
Text WithCrLf(TextView text) {
  Text out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == U'\n' && (k == 0 || text[k - 1] != U'\r')) out.push_back(U'\r');
    out.push_back(text[k]);
  }
  return out;
}

void ShowError(SharedState& shared, TextView text) {
  if (shared.ports.boxes) shared.ports.boxes->Show(U"Error!!", text, BoxButtons::Ok, BoxIcon::Stop, false);
}

}  // namespace

Text Scramble(TextView text) {
  Text out(text);
  for (const Substitute& s : kSubstitutes) ReplaceChar(out, s.plain, s.scrambled);
  return out;
}

Text Unscramble(TextView text) {
  Text out(text);
  for (const Substitute& s : kSubstitutes) ReplaceChar(out, s.scrambled, s.plain);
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

void TidyMemoryText(Text& memory) {
  if (memory.empty()) return;
  // Runs of three or more line breaks become two. Only whole runs can
  // keep a stray blank line from turning into a statement of its own.
  {
    Text out;
    out.reserve(memory.size());
    std::size_t k = 0;
    while (k < memory.size()) {
      std::size_t run = 0;
      while (memory.compare(k + 2 * run, 2, kCrLf) == 0) ++run;
      if (run >= 3) {
        out.append(kSeparator);
        k += 2 * run;
        continue;
      }
      out.push_back(memory[k++]);
    }
    memory = std::move(out);
  }
  // No space just before a blank line.
  {
    const Text spaced = U" \r\n\r\n";
    Text out;
    std::size_t from = 0;
    for (std::size_t at = memory.find(spaced, from); at != Text::npos; at = memory.find(spaced, from)) {
      out.append(memory, from, at - from);
      out.append(kSeparator);
      from = at + spaced.size();
    }
    out.append(memory, from, Text::npos);
    memory = std::move(out);
  }
  // Every statement ends with a full stop.
  for (std::size_t at = memory.find(kSeparator); at != Text::npos; at = memory.find(kSeparator, at + 4)) {
    if (at == 0 || memory[at - 1] == U'.') continue;
    memory.insert(at, 1, U'.');
    ++at;
  }
  while (!memory.empty() && (memory.back() == U'\r' || memory.back() == U'\n')) memory.pop_back();
  // A memory of nothing but line breaks stays empty: an empty first
  // statement would end every forward walk before it began.
  if (memory.empty()) return;
  memory.append(kSeparator);
}

LoadResult LoadMemory(SharedState& shared) {
  const auto bytes = shared.ports.files->Read(kMemoryFileName);
  if (!bytes) return LoadResult::Missing;
  Text text = WithCrLf(DecodeFileText(*bytes));
  const std::size_t marker = InStrExact(Left(text, 100), kPlainMarker);
  if (marker != 0) {
    text.replace(marker - 1, kUsedMarker.size(), kUsedMarker);
  } else if (text.size() < 200 || text.find(kScrambledSpace) != Text::npos) {
    text = Unscramble(text);
  } else {
    return LoadResult::WrongFormat;
  }
  shared.memory.MatchWordsText = SplitOffSection(text, kMatchWordsHeader);
  // The line break that closes the ban list belongs to the file, not to
  // the list: without this, every save and load would add one.
  Text banned = SplitOffSection(text, kWontSayHeader);
  if (banned.ends_with(kCrLf)) banned.erase(banned.size() - 2);
  shared.memory.WontSayText = std::move(banned);
  TidyMemoryText(text);
  shared.memory.SetMemoryText(std::move(text));
  return LoadResult::Loaded;
}

Text LoadFailureText(LoadResult result, TextView folder) {
  if (result == LoadResult::WrongFormat) return U"The memory file is in the wrong format.";
  return U"Can't find a memory file within the current folder:- " + Text(folder);
}

bool WriteMemoryFile(SharedState& shared) {
  const MemoryStore& memory = shared.memory;
  Text file = memory.MemoryText();
  file += Text(kMatchWordsHeader) + Text(kCrLf) + memory.MatchWordsText + Text(kCrLf);
  file += Text(kWontSayHeader) + Text(kCrLf) + memory.WontSayText + Text(kCrLf);
  const std::string bytes = ToUtf8(Scramble(file) + Text(kCrLf));
  FileStore& files = *shared.ports.files;
  // The memory of the run before stays beside the new one.
  if (files.Read(kMemoryFileName)) files.Backup(kMemoryFileName, kMemoryBackupName);
  if (files.Replace(kMemoryFileName, bytes)) return true;
  ShowError(shared, U"There was a problem trying to save my memory!");
  return false;
}

void SaveFactFiles(SharedState& shared) {
  FileStore& files = *shared.ports.files;
  files.Append("General.FCT", ToUtf8(shared.memory.GeneralFactsText + Text(kCrLf)));
  files.Append("Personal.FCT", ToUtf8(shared.memory.PersonalFactsText + Text(kCrLf)));
}

}  // namespace zerelda
