#include "knowledge/MemoryFile.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Writes characters as a packed text does, giving each bare line feed its
// CR: hand-made files on this system may have them, and the memory's
// layout is built on CR LF. Room for a character a byte is made at once;
// only bare line feeds can ask for more.
class PackedWriter {
 public:
  explicit PackedWriter(std::size_t bytes) : bytes_(bytes + 16, '\0') {}
  // Everything is written through a local copy of the write position: the
  // compiler cannot keep a member in a register across writes of bytes.
  char* Position() { return bytes_.data() + size_; }
  void Resume(char* position) { size_ = static_cast<std::size_t>(position - bytes_.data()); }
  char* Put(char* at, char32_t c) {
    if (static_cast<std::size_t>(at - bytes_.data()) + 2 > bytes_.size()) at = Grow(at);
    if (c == U'\n' && (at == bytes_.data() || at[-1] != '\r')) *at++ = '\r';
    if (c >= 256) {
      aside_.emplace_back(static_cast<std::uint32_t>(at - bytes_.data()), c);
      c = PackedText::kStandIn;
    }
    *at++ = static_cast<char>(c);
    return at;
  }
  PackedText Text() && {
    bytes_.resize(size_);
    return PackedText(std::move(bytes_), std::move(aside_));
  }

 private:
  char* Grow(char* at) {
    const auto done = static_cast<std::size_t>(at - bytes_.data());
    bytes_.resize(2 * bytes_.size());
    return bytes_.data() + done;
  }

  std::string bytes_;
  std::size_t size_ = 0;
  std::vector<std::pair<std::uint32_t, char32_t>> aside_;
};

// Decodes UTF-8; false at the first malformed sequence.
bool DecodeUtf8Into(std::string_view bytes, PackedWriter& writer) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  char* at = writer.Position();
  for (std::size_t k = 0; k < size;) {
    const unsigned b0 = data[k];
    // A character below 128 but a line feed, or one of the upper half of
    // the single-byte set in its two bytes, as most of a memory file is,
    // takes no more room than its bytes.
    if (b0 < 0x80 && b0 != '\n') {
      *at++ = static_cast<char>(b0);
      ++k;
      continue;
    }
    if ((b0 & 0xFE) == 0xC2 && k + 1 < size && (data[k + 1] & 0xC0) == 0x80) {
      *at++ = static_cast<char>(((b0 & 0x03) << 6) | (data[k + 1] & 0x3F));
      k += 2;
      continue;
    }
    char32_t c = b0;
    std::size_t next = k + 1;
    if (b0 >= 0x80) {
      next = k;
      if (!DecodeUtf8Sequence(bytes, next, c)) return false;
    }
    k = next;
    at = writer.Put(at, c);
  }
  writer.Resume(at);
  return true;
}

// The text of the file's bytes, as DecodeFileText reads them, with a CR
// for each bare line feed. A file of valid UTF-8, as this program writes
// it, is read in one pass and without a copy at four bytes a character;
// any other is read by DecodeFileText itself.
PackedText DecodeMemoryFile(std::string_view file) {
  std::string_view bytes = file;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  {
    // The UTF-8 pass writes without checking for room: a byte gives at
    // most a character, and a line feed at most one more.
    PackedWriter writer(bytes.size() + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    if (DecodeUtf8Into(bytes, writer)) return std::move(writer).Text();
  }
  const Text text = DecodeFileText(file);
  PackedWriter writer(text.size());
  char* at = writer.Position();
  for (char32_t c : text) at = writer.Put(at, c);
  writer.Resume(at);
  return std::move(writer).Text();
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

// Each byte's character scrambled, in UTF-8: one byte or two.
struct ScrambledBytes {
  unsigned char length[256];
  char bytes[256][2];
  ScrambledBytes() {
    const SubstituteTable table(true);
    for (int k = 0; k < 256; ++k) {
      const unsigned char c = table.bytes[k];
      length[k] = c < 0x80 ? 1 : 2;
      bytes[k][0] = static_cast<char>(c < 0x80 ? c : 0xC0 | (c >> 6));
      bytes[k][1] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
};

// A character the packed text keeps aside, in UTF-8; empty where the byte
// is the character itself.
std::string WideAt(const PackedText& text, std::size_t k) {
  if (static_cast<unsigned char>(text.Bytes()[k]) != PackedText::kStandIn) return {};
  const char32_t c = text.At(k);
  return c == PackedText::kStandIn ? std::string() : ToUtf8(Text(1, c));
}

// How many bytes AppendScrambledUtf8 writes for characters `from` to `to`.
std::size_t ScrambledUtf8Size(const PackedText& text, std::size_t from, std::size_t to) {
  const ScrambledBytes encoded;
  const auto* data = reinterpret_cast<const unsigned char*>(text.Bytes().data());
  std::size_t size = 0;
  for (std::size_t k = from; k < to; ++k) size += encoded.length[data[k]];
  // The few characters kept aside take their own length.
  for (const void* found = std::memchr(data + from, PackedText::kStandIn, to - from); found;) {
    const auto k = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data);
    const std::string wide = WideAt(text, k);
    if (!wide.empty()) size += wide.size() - encoded.length[PackedText::kStandIn];
    found = k + 1 < to ? std::memchr(data + k + 1, PackedText::kStandIn, to - k - 1) : nullptr;
  }
  return size;
}

// Characters `from` to `to` of the memory, scrambled, in UTF-8, straight
// from the packed text: as ToUtf8(Scramble(...)) of them. The room is
// counted first, so that a memory of many megabytes is written into a
// string of the file's size and no more.
void AppendScrambledUtf8(const PackedText& text, std::size_t from, std::size_t to, std::string& out) {
  const ScrambledBytes encoded;
  const std::string_view bytes = text.Bytes();
  std::size_t put = out.size();
  // One byte to spare: both bytes of a character's form are written every
  // time, which is quicker than asking which it needs.
  out.resize(put + ScrambledUtf8Size(text, from, to) + 1);
  for (std::size_t k = from; k < to; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[k]);
    if (byte == PackedText::kStandIn) {
      const std::string wide = WideAt(text, k);
      if (!wide.empty()) {
        out.replace(put, wide.size(), wide);
        put += wide.size();
        continue;
      }
    }
    out[put] = encoded.bytes[byte][0];
    out[put + 1] = encoded.bytes[byte][1];
    put += encoded.length[byte];
  }
  out.resize(put);
}

// EndsAsRead for the memory's characters before `end`.
bool EndsAsRead(const PackedText& text, std::size_t end, TextView header) {
  if (end < header.size()) return false;
  const std::size_t start = end - header.size();
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (AsRead(text.At(start + k)) != header[k]) return false;
  }
  return true;
}

// The memory's part of the file, as ToUtf8(Scramble(...)) of what
// AppendWithoutHeaders makes of it, without a copy of the memory.
void AppendMemoryPart(const PackedText& text, std::string& out) {
  const std::string_view bytes = text.Bytes();
  const std::string space = ToUtf8(Scramble(U" "));
  std::size_t from = 0;
  for (std::size_t at = bytes.find(':'); at != std::string_view::npos; at = bytes.find(':', at + 1)) {
    if (at + 1 >= bytes.size() || (bytes[at + 1] != '\r' && bytes[at + 1] != '\n')) continue;
    if (!EndsAsRead(text, at + 1, kMatchWordsHeader) && !EndsAsRead(text, at + 1, kWontSayHeader)) continue;
    AppendScrambledUtf8(text, from, at + 1, out);
    out += space;
    from = at + 1;
  }
  AppendScrambledUtf8(text, from, bytes.size(), out);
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

// What the tidying has to do, found in one pass over the separators as
// EndStatements takes them: a run of three line breaks starts at one of
// them, if anywhere, and a statement needs its full stop (or loses a space)
// where no full stop stands before one.
struct TidyWork {
  bool blankRuns = false;
  bool endings = false;
};

TidyWork WorkIn(std::string_view bytes) {
  TidyWork work;
  const std::size_t size = bytes.size();
  for (std::size_t at = bytes.find('\r'); at != std::string_view::npos && at + 3 < size; at = bytes.find('\r', at)) {
    if (bytes[at + 1] != '\n' || bytes[at + 2] != '\r' || bytes[at + 3] != '\n') {
      ++at;
      continue;
    }
    work.endings |= at > 0 && bytes[at - 1] != '.';
    work.blankRuns |= at + 5 < size && bytes[at + 4] == '\r' && bytes[at + 5] == '\n';
    at += 4;
  }
  return work;
}

void TidyMemoryText(PackedText& memory) {
  if (memory.Empty()) return;
  // The two passes share one spare buffer: a memory of many megabytes is
  // then written twice, not allocated twice. A memory as this program
  // saves it needs neither.
  PackedText spare;
  TidyWork work = WorkIn(memory.Bytes());
  if (work.blankRuns) {
    CollapseBlankRuns(memory, spare);
    work = WorkIn(memory.Bytes());
  }
  if (work.endings) EndStatements(memory, spare);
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
  file += Concat({kMatchWordsHeader, kCrLf});
  AppendWithoutHeaders(file, memory.MatchWordsText);
  // The related words end with a line break of their own, so that the
  // section ends at a blank line; a hand-made file's may lack it.
  if (!memory.MatchWordsText.empty() && !memory.MatchWordsText.ends_with(kCrLf)) file += kCrLf;
  file += Concat({kCrLf, kWontSayHeader, kCrLf});
  AppendWithoutHeaders(file, memory.WontSayText);
  file += Concat({kCrLf, kCrLf});
  Substitute(file, true);
  const std::string sections = ToUtf8(file);
  // The statements come first, from the packed memory, into a string of
  // the file's size: a little to spare for the spaces before lines that
  // read like headers.
  std::string bytes;
  bytes.reserve(ScrambledUtf8Size(memory.Packed(), 0, memory.Length()) + sections.size() + 64);
  AppendMemoryPart(memory.Packed(), bytes);
  bytes += sections;
  return bytes;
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
