// Reading a fact file into memory, one paragraph per brain tick, while the
// user is quiet. The steps themselves (CheckForFacts, AbortReadingHandler)
// are declared with the rest of the chain in core/Steps.h.
#pragma once

#include <optional>

#include "text/Text.h"

namespace zerelda {

struct SharedState;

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
bool StartReading(SharedState& shared, TextView path);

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
