// Turning statements between the user's and the bot's point of view.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct SharedState;

// The speaker's "I", "me", "my" become forms of UserName.
void ConvertFirstPerson(SharedState& shared, Text& text);
// "he", "she", "they", "it" become CurrentSubject.
void ResolvePronouns(SharedState& shared, Text& text);
// First and second person exchanged.
void SwapPerspective(SharedState& shared, Text& text);
// The three in their order: how every learner and search converts a sentence.
void ConvertToBotPerspective(SharedState& shared, Text& text);

}  // namespace zerelda
