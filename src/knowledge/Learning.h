// What the statement learners share: related words, nouns, and the
// dialling code the telephone learner looks for.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct SharedState;

// Records in MatchWordsText that `value` is related to `word`.
void AddMatchWord(SharedState& shared, TextView word, TextView value);
// Appends a noun to NounList unless it is there already (exactly, with case).
void AddNoun(SharedState& shared, TextView word);

// The five-digit local dialling code of the installation.
inline constexpr TextView kDefaultLocalDiallingCode = U"01632";
Text LocalDiallingCode(SharedState& shared);

}  // namespace zerelda
