// Turning statements between the user's and the bot's point of view.
#pragma once

#include "knowledge/Conversation.h"
#include "text/Text.h"

namespace zerelda {

// The speaker's "I", "me", "my" become forms of UserName.
void ConvertFirstPerson(const ConversationState& conversation, Text& text);
// "he", "she", "they", "it" become CurrentSubject.
void ResolvePronouns(const ConversationState& conversation, Text& text);
// First and second person exchanged.
void SwapPerspective(Text& text);
// The three in their order: how every learner and search converts a sentence.
void ConvertToBotPerspective(const ConversationState& conversation, Text& text);

// A stored statement said back to the user: UserName becomes "you"/"your".
void ChangeHisForYourEtc(const ConversationState& conversation, Text& reply);

}  // namespace zerelda
