#include "knowledge/FactReading.h"

#include <new>

#include "text/Numbers.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr std::size_t kShortestMentioned = 100;
constexpr std::size_t kShortestLong = 5000;

// A file too big to hold is left out as a missing one is.
std::optional<Text> ReadFactFile(FileStore& files, TextView path) {
  const std::string name = ToUtf8(path);
  try {
    const auto bytes = files.Read(name);
    if (!bytes) return std::nullopt;
    return DecodeFileText(*bytes);
  } catch (const std::bad_alloc&) {
    files.ReportUnreadable(name);
    return std::nullopt;
  }
}

// Index of the line feed that ends the paragraph starting at `start`, or
// npos when the paragraph runs to the end of the text.
std::size_t ParagraphEnd(TextView text, std::size_t start) {
  std::size_t from = start + 1;
  for (;;) {
    const std::size_t lineFeed = text.find(U'\n', from);
    if (lineFeed == TextView::npos) return lineFeed;
    // A line break at the very end of the file ends its last paragraph.
    if (lineFeed + 1 >= text.size()) return lineFeed;
    const char32_t next = text[lineFeed + 1];
    if (next == U'\n' || next == U'\r') return lineFeed;
    from = lineFeed + 1;
  }
}

void SetCaption(Caption* caption, TextView text) {
  if (caption) caption->Set(text);
}

Text CurrentCaption(Caption* caption) { return caption ? caption->Get() : Text(); }

}  // namespace

void ResumeReading(ReadingState& reading, FileStore& files, TextView path, long long position) {
  reading.FactText = ReadFactFile(files, path).value_or(Text());
  reading.FactFileName = FileNameOf(path);
  reading.FactFilePath = Text(path);
  reading.ReadingPosition = position;
}

void PauseReading(ReadingState& reading, Caption* caption) {
  if (!reading.SavedCaption.empty() && reading.SavedCaption != CurrentCaption(caption)) {
    SetCaption(caption, reading.SavedCaption);
  }
  reading.ReadingNow = false;
}

void FinishReading(ReadingState& reading, Caption* caption, Bus& bus) {
  reading.ReadingPosition = 0;
  reading.ReadingNow = false;
  reading.FactText.clear();
  SetCaption(caption, reading.SavedCaption);
  bus.PostBotMessage(kReadingFinished);
}


void ShowProgress(ReadingState& reading, Caption* caption) {
  const double share = 100.0 / static_cast<double>(reading.FactText.size());
  const auto progress = static_cast<long long>(static_cast<double>(reading.ReadingPosition) * share);
  const Text shown = CurrentCaption(caption);
  if (!EqualNoCase(Left(shown, 4), U"Read")) reading.SavedCaption = shown;
  SetCaption(caption, ReadingCaption(reading.FactFileName, progress));
}

TextView ReadingAnnouncement(std::size_t length) {
  if (length < kShortestMentioned) return {};
  if (length < kShortestLong) return kReadingShortAnnouncement;
  return kReadingLongAnnouncement;
}

Text ReadingCaption(TextView fileName, long long progress) {
  return U"Reading:- '" + Text(fileName) + U"', " + IntText(progress) + U"% has been read so far..";
}

std::optional<Paragraph> FindParagraph(TextView text, long long position) {
  const auto length = static_cast<long long>(text.size());
  long long at = position < 0 ? 0 : position;
  // Line breaks, and anything else below a space, come before a paragraph.
  for (;;) {
    if (at >= length) return std::nullopt;
    ++at;
    if (text[static_cast<std::size_t>(at - 1)] >= U' ') break;
  }
  Paragraph paragraph;
  paragraph.start = static_cast<std::size_t>(at - 1);
  const std::size_t end = ParagraphEnd(text, paragraph.start);
  if (end == TextView::npos) {
    std::size_t last = text.size();
    while (last > paragraph.start && text[last - 1] < U' ') --last;
    paragraph.length = last - paragraph.start;
  } else {
    paragraph.length = end - paragraph.start;
    if (text[end - 1] == U'\r') --paragraph.length;
  }
  // Just after the paragraph's last character, inside the line break that
  // ends it, so the next search starts there; never past the end, which a
  // last paragraph without a blank line after it would reach.
  const auto next = static_cast<long long>(paragraph.start + paragraph.length) + 2;
  paragraph.nextPosition = next < length ? next : length;
  return paragraph;
}

bool StartReading(ReadingState& reading, FileStore& files, Caption* caption, Bus& bus, TextView path) {
  std::optional<Text> text = ReadFactFile(files, path);
  if (!text) return false;
  // A file chosen while another is read puts the caption back first; the
  // new file may be one that is never read, and would leave it showing.
  if (reading.ReadingNow) PauseReading(reading, caption);
  reading.FactText = std::move(*text);
  reading.FactFileName = FileNameOf(path);
  reading.FactFilePath = Text(path);
  reading.ReadingPosition = 0;
  reading.ReadingAllowed = true;
  const TextView announcement = ReadingAnnouncement(reading.FactText.size());
  if (!announcement.empty()) bus.PostBotMessage(announcement);
  return true;
}

}  // namespace zerelda
