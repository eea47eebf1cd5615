// Keeping track of what the conversation is about.
#pragma once

#include "knowledge/Conversation.h"
#include "text/Text.h"

namespace zerelda {

// Sets CurrentSubject and SubjectWord from one sentence; an empty text
// leaves both alone.
void ExtractSubject(ConversationState& conversation, TextView sentence);

}  // namespace zerelda
