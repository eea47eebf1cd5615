#include "knowledge/MemoryFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "knowledge/PackedUtf8.h"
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
constexpr std::string_view kPlainMarkerBytes = "* 34563 *";
constexpr std::string_view kUsedMarkerBytes = "* 44444 *";
// The plain marker counts only among the first characters.
constexpr std::size_t kMarkerReach = 100;
// A file without the marker and without a scrambled space is refused from
// this length on.
constexpr std::size_t kShortestScrambled = 200;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kByteOrderMarkChar = 0xFEFF;
constexpr TextView kMatchWordsHeader = U"* MatchWords:";
constexpr TextView kWontSayHeader = U"* WontSay:";

// Every character found among the plain ones becomes its stand-in, or the
// other way round. Both sets are in the first 256 code points, so a table
// of bytes does it.
struct SubstituteTable {
  ByteTable bytes;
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
// for each bare line feed. A file of valid UTF-8 is read in one pass and
// without a copy at four bytes a character; any other is read by
// DecodeFileText itself.
PackedText DecodeMemoryFile(std::string_view file) {
  std::string_view bytes = file;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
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

// The used marker for the plain one, or every stand-in unscrambled; false
// for a file in the wrong format.
bool ReadAsMemory(PackedText& text) {
  const std::size_t marker = text.Find(kPlainMarker, 0, false, kMarkerReach);
  if (marker != PackedText::npos) {
    text.Overwrite(marker, kUsedMarkerBytes);
  } else if (text.Size() < kShortestScrambled ||
             text.Bytes().find(static_cast<char>(kScrambledSpace)) != std::string_view::npos) {
    Substitute(text, false);
  } else {
    return false;
  }
  return true;
}

// ReadAsMemory(DecodeMemoryFile(file)) for a file of valid UTF-8 without a
// bare line feed, as this program writes it, read a piece at a time: every
// character then takes at least a byte of the file and exactly one of the
// text, and the file is never held whole. Whether to unscramble is known
// from the first characters, or else from the first scrambled space, so
// the table does it while decoding.
class MemoryFileReader {
 public:
  enum class Result { Loaded, WrongFormat, NotAsWritten };

  bool Take(std::string_view piece, std::size_t whole) {
    if (!decoder_) decoder_ = std::make_unique<Utf8PieceDecoder>(whole);
    if (!TakeByteOrderMark(piece)) return true;
    if (!decoder_->Take(piece)) return false;
    Decide(false);
    return true;
  }

  Result Finish(PackedText& text) {
    if (!decoder_) decoder_ = std::make_unique<Utf8PieceDecoder>(0);
    if (markMatched_ < kByteOrderMark.size()) decoder_->Take(kByteOrderMark.substr(0, markMatched_));
    if (!decoder_->Finish()) return Result::NotAsWritten;
    Decide(true);
    std::string bytes = std::move(*decoder_).TakeBytes();
    text = PackedText(std::move(bytes), std::move(*decoder_).TakeAside());
    decoder_.reset();
    if (marker_ != std::string_view::npos) {
      text.Overwrite(marker_, kUsedMarkerBytes);
      return Result::Loaded;
    }
    if (scrambled_) return Result::Loaded;
    if (text.Size() >= kShortestScrambled) return Result::WrongFormat;
    Substitute(text, false);
    return Result::Loaded;
  }

 private:
  // The byte-order mark is left out; false while the file's first bytes
  // may still be one. Bytes that began like one but were not are the
  // text's own.
  bool TakeByteOrderMark(std::string_view& piece) {
    if (markDone_) return true;
    while (markMatched_ < kByteOrderMark.size() && !piece.empty() && piece[0] == kByteOrderMark[markMatched_]) {
      ++markMatched_;
      piece.remove_prefix(1);
    }
    if (markMatched_ < kByteOrderMark.size() && piece.empty()) return false;
    markDone_ = true;
    if (markMatched_ < kByteOrderMark.size()) {
      decoder_->Take(kByteOrderMark.substr(0, markMatched_));
      markMatched_ = kByteOrderMark.size();
    }
    return true;
  }

  void Decide(bool atEnd) {
    const std::string_view decoded = decoder_->Decoded();
    if (!markerSought_ && (atEnd || decoded.size() >= kMarkerReach)) {
      markerSought_ = true;
      marker_ = decoded.substr(0, kMarkerReach).find(kPlainMarkerBytes);
    }
    if (!markerSought_ || marker_ != std::string_view::npos || scrambled_) return;
    if (decoded.find(static_cast<char>(kScrambledSpace), spaceSoughtTo_) == std::string_view::npos) {
      spaceSoughtTo_ = decoded.size();
      return;
    }
    scrambled_ = true;
    const SubstituteTable unscramble(false);
    decoder_->MapDecoded(unscramble.bytes);
    decoder_->SetMap(unscramble.bytes);
  }

  std::unique_ptr<Utf8PieceDecoder> decoder_;
  std::size_t markMatched_ = 0;
  bool markDone_ = false;
  bool markerSought_ = false;
  std::size_t marker_ = std::string_view::npos;
  bool scrambled_ = false;
  std::size_t spaceSoughtTo_ = 0;
};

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

// A character the packed text keeps aside, in UTF-8; empty where the byte
// is the character itself.
std::string WideAt(const PackedText& text, std::size_t k) {
  const char32_t c = text.At(k);
  return c == PackedText::kStandIn ? std::string() : ToUtf8(Text(1, c));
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

// The memory file, a piece at a time: the statements straight from the
// packed memory, as ToUtf8(Scramble(...)) of what AppendWithoutHeaders makes
// of them, and then the two sections. A piece of the statements is small
// enough to stay in the cache while it is written.
class FilePieces {
 public:
  explicit FilePieces(const MemoryStore& memory)
      : text_(memory.Packed()), sections_(SectionBytes(memory)), encoder_(SubstituteTable(true).bytes) {}

  bool Next(std::string& piece) {
    const std::string_view bytes = text_.Bytes();
    if (done_ < bytes.size()) {
      // Loading takes a byte-order mark off the file, so a memory that
      // begins with that character is given one to lose.
      if (done_ == 0 && text_.At(0) == kByteOrderMarkChar) piece += kByteOrderMark;
      const std::size_t to = std::min(bytes.size(), done_ + kPieceLength);
      AppendStatements(done_, to, piece);
      done_ = to;
      return true;
    }
    if (sectionsGiven_) return false;
    sectionsGiven_ = true;
    piece = sections_;
    return true;
  }

 private:
  static constexpr std::size_t kPieceLength = 1 << 16;

  static std::string SectionBytes(const MemoryStore& memory) {
    Text file;
    file += Concat({kMatchWordsHeader, kCrLf});
    AppendWithoutHeaders(file, memory.MatchWordsText());
    // The related words end with a line break of their own, so that the
    // section ends at a blank line; a hand-made file's may lack it.
    const Text& matchWords = memory.MatchWordsText();
    if (!matchWords.empty() && !matchWords.ends_with(kCrLf)) file += kCrLf;
    file += Concat({kCrLf, kWontSayHeader, kCrLf});
    AppendWithoutHeaders(file, memory.WontSayText);
    file += Concat({kCrLf, kCrLf});
    Substitute(file, true);
    return ToUtf8(file);
  }

  // Characters `from` to `to`, with a space after every colon that would
  // end a header's line; the line break after it may be in the next piece.
  void AppendStatements(std::size_t from, std::size_t to, std::string& piece) const {
    const std::string_view bytes = text_.Bytes();
    const std::string_view part = bytes.substr(0, to);
    for (std::size_t at = part.find(':', from); at != std::string_view::npos; at = part.find(':', at + 1)) {
      if (at + 1 >= bytes.size() || (bytes[at + 1] != '\r' && bytes[at + 1] != '\n')) continue;
      if (!EndsAsRead(text_, at + 1, kMatchWordsHeader) && !EndsAsRead(text_, at + 1, kWontSayHeader)) continue;
      AppendScrambled(from, at + 1, piece);
      encoder_.Append(" ", 0, 1, piece);
      from = at + 1;
    }
    AppendScrambled(from, to, piece);
  }

  void AppendScrambled(std::size_t from, std::size_t to, std::string& piece) const {
    const std::string_view bytes = text_.Bytes();
    const std::string_view part = bytes.substr(0, to);
    constexpr char kStandIn = static_cast<char>(PackedText::kStandIn);
    // The few characters kept aside are written on their own.
    for (std::size_t at = part.find(kStandIn, from); at != std::string_view::npos; at = part.find(kStandIn, at + 1)) {
      encoder_.Append(bytes, from, at, piece);
      const std::string wide = WideAt(text_, at);
      if (wide.empty()) encoder_.Append(bytes, at, at + 1, piece);
      else piece += wide;
      from = at + 1;
    }
    encoder_.Append(bytes, from, to, piece);
  }

  const PackedText& text_;
  const std::string sections_;
  const Utf8Encoder encoder_;
  std::size_t done_ = 0;
  bool sectionsGiven_ = false;
};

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

// Line breaks at the very end beyond the first two: they would make a run
// to collapse, a copy of the whole memory, and are cut off in the end all
// the same. Collapsing would leave two, after a character that is not a
// line break's.
void DropLastLineBreaks(PackedText& memory) {
  const std::string_view bytes = memory.Bytes();
  std::size_t end = bytes.size();
  while (end >= 2 && LineBreakAt(bytes, end - 2)) end -= 2;
  if (end == 0 || bytes[end - 1] == '\r' || bytes[end - 1] == '\n') return;
  end += 2 * kCrLf.size();
  if (end < bytes.size()) memory.Erase(end, bytes.size() - end);
}

void TidyMemoryText(PackedText& memory) {
  if (memory.Empty()) return;
  DropLastLineBreaks(memory);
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
    MemoryFileReader reader;
    const auto taken = files.ReadInPieces(
        name, [&](std::string_view piece, std::size_t whole) { return reader.Take(piece, whole); });
    if (!taken) return LoadResult::Missing;
    const auto read = *taken ? reader.Finish(text) : MemoryFileReader::Result::NotAsWritten;
    if (read == MemoryFileReader::Result::WrongFormat) return LoadResult::WrongFormat;
    if (read == MemoryFileReader::Result::NotAsWritten) {
      // Written elsewhere, by hand or by an older program: read whole.
      auto bytes = files.Read(name);
      if (!bytes) return LoadResult::Missing;
      text = DecodeMemoryFile(*bytes);
      bytes.reset();
      if (!ReadAsMemory(text)) return LoadResult::WrongFormat;
    }
  }
  memory.SetMatchWordsText(SplitOffSection(text, kMatchWordsHeader));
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

FileStore::Pieces MemoryFilePieces(const MemoryStore& memory) {
  return [pieces = std::make_shared<FilePieces>(memory)](std::string& piece) { return pieces->Next(piece); };
}

std::string MemoryFileBytes(const MemoryStore& memory) {
  std::string bytes;
  FilePieces pieces(memory);
  for (std::string piece; pieces.Next(piece); piece.clear()) bytes += piece;
  return bytes;
}

bool WriteMemoryFile(FileStore& files, MessageBoxes* boxes, const MemoryStore& memory) {
  // The memory of the run before stays beside the new one.
  if (files.ReplaceInPieces(kMemoryFileName, MemoryFilePieces(memory), kMemoryBackupName)) return true;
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
