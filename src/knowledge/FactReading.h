// Reading a fact file: choosing it, finding its paragraphs, and what the
// caption and the bot say meanwhile. The brain learns from the paragraphs
// (brain/steps/Reading).
#pragma once

#include <optional>

#include "core/Bus.h"
#include "core/Ports.h"
#include "knowledge/ReadingState.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr TextView kReadingShortAnnouncement = U"Reading file...";
inline constexpr TextView kReadingLongAnnouncement =
    U"I will read the file... You may interrupt me at anytime and I will continue to read the file later. If at "
    U"anytime you don't want me to read from the file then just say 'Stop reading'.";
inline constexpr TextView kReadingFinished = U"I have finished reading...";
inline constexpr TextView kReadingAborted = U"Okay, I wont read anymore.";

// What is said when a file of `length` characters is chosen; empty for a
// file too short to mention.
TextView ReadingAnnouncement(std::size_t length);

// Loads the file at `path` to be read from its start, and announces it.
// False, with nothing changed, when there is no readable file there.
bool StartReading(ReadingState& reading, FileStore& files, Caption* caption, Bus& bus, TextView path);
// Takes up a file again where an earlier run left it (the options file); a
// file that has gone leaves nothing to read.
void ResumeReading(ReadingState& reading, FileStore& files, TextView path, long long position);
// The reading stops for now; the caption goes back to what it was.
void PauseReading(ReadingState& reading, Caption* caption);
// The last paragraph has been read.
void FinishReading(ReadingState& reading, Caption* caption, Bus& bus);
// The caption shows how far the reading has come.
void ShowProgress(ReadingState& reading, Caption* caption);

// The main window's caption while a file is read.
Text ReadingCaption(TextView fileName, long long progress);

// The next paragraph of a fact text after `position` (the number of
// characters already taken). Nothing when the rest holds only line breaks.
struct Paragraph {
  std::size_t start = 0;   // 0-based index of its first character
  std::size_t length = 0;  // without the line break that ends it
  long long nextPosition = 0;
};
std::optional<Paragraph> FindParagraph(TextView text, long long position);

}  // namespace zerelda
