// The in-place text operations and tokenisers that every handler shares.
#pragma once

#include <vector>

#include "text/Text.h"

namespace zerelda {

void ReplaceFirst(TextView search, TextView replacement, Text& text);
// Replaces pass after pass until the text settles (see the .cpp for the two
// cases where passes would never settle).
void ReplaceAll(TextView search, TextView replacement, Text& text);
// Every whole-word occurrence, then the text is trimmed.
void ReplaceWord(TextView search, TextView replacement, Text& text);
Text TextBetween(TextView startMarker, TextView endMarker, TextView text);

void TidySentence(Text& text);
void TidySpacing(Text& text);
void CapitaliseFirst(Text& text);
void EnsureFullStop(Text& text);
void StripTrailingFullStops(Text& text);
void RemovePlease(Text& text);

// The tokenisers fill at most capacity - 1 entries (room for the end marker
// of the list they were written for); callers walk the returned list.
std::vector<Text> SplitIntoTokens(TextView sentence, std::size_t capacity = 101);
std::vector<Text> SplitIntoWords(TextView text, std::size_t capacity = 101);

// The command word the message starts with, or empty.
Text FindCommandWord(TextView message);

// The name of a file without its folder.
Text FileNameOf(TextView path);

}  // namespace zerelda
