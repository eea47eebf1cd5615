// Turning statements between the user's and the bot's point of view, and
// keeping track of what the conversation is about.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct SharedState;
struct ConversationState;
class SmartArse;

// The speaker's "I", "me", "my" become forms of UserName.
void ConvertFirstPerson(SharedState& shared, Text& text);
// "he", "she", "they", "it" become CurrentSubject.
void ResolvePronouns(SharedState& shared, Text& text);
// First and second person exchanged.
void SwapPerspective(SharedState& shared, Text& text);
// The three in their order: how every learner and search converts a sentence.
void ConvertToBotPerspective(SharedState& shared, Text& text);

// Sets CurrentSubject and SubjectWord from one sentence; an empty text
// leaves both alone.
void ExtractSubject(SharedState& shared, TextView sentence);

// True when the word is one of the lines of NounList, exactly, with case.
bool IsKnownNoun(const ConversationState& conversation, TextView word);

// A stored statement said back to the user: UserName becomes "you"/"your".
void ChangeHisForYourEtc(const SharedState& shared, Text& reply);
// The same on the brain's OutMessage.
void ChangeHisForYourEtc(SmartArse& b);

}  // namespace zerelda
