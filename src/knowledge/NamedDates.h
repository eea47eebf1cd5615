// Event names ("christmas", "my birthday") and the dates that the memory
// gives them.
#pragma once

#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "text/DateTime.h"
#include "text/Dates.h"
#include "text/Text.h"

namespace zerelda {

// Replaces event names in the text by the dates that statements in the
// memory give them ("Christmas day is on the 25th of December."). Newer
// statements are tried first.
void ResolveNamedDates(MemoryStore& memory, const ConversationState& conversation, Text& text);

// Reads the date phrase of a question into a date text, or into a text that
// does not read as a date; callers test it with ReadsAsDate.
Text ReadDatePhrase(MemoryStore& memory, const ConversationState& conversation, DateTime today, TextView phrase,
                    DatePhraseKind kind);

}  // namespace zerelda
