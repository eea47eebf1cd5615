// Learning from statements on the memory: the related words that synonyms,
// "is a" statements and lists of things teach, the noun a definition names,
// and the dialling code the telephone learner looks for.
#pragma once

#include "core/Ports.h"
#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "text/Text.h"

namespace zerelda {

// The five-digit local dialling code of the installation.
inline constexpr TextView kDefaultLocalDiallingCode = U"01632";
Text LocalDiallingCode(FileStore& files);

// The noun that a definition names ("The cheetah is fast." names
// "cheetah"), or empty.
Text DefinitionNoun(TextView message);

// "Cars means the same as autos.", "X is short for Y", "A is called B" and
// the other synonym forms relate their two sides; a statement with a "?"
// teaches nothing.
void LearnSynonyms(MemoryStore& memory, const ConversationState& conversation, TextView message);
// "The cheetah is a cat." relates "cheetah" to "cat".
void LearnKindOf(MemoryStore& memory, const ConversationState& conversation, TextView message);
// "Apples, pears and plums are fruit." relates "fruit" to each of them.
void LearnTypes(MemoryStore& memory, const ConversationState& conversation, TextView message);

}  // namespace zerelda
