// Input normalisation: the rewrite rules that turn what the user typed into
// the one reduced form of English that the handlers are written against.
#pragma once

#include "text/Text.h"

namespace zerelda {

// Rewrites the message in place: leading clean-up, articles, contractions,
// smileys, slang and near-synonyms, and last the request phrases ("tell me
// all you know about the moon." becomes "what is the moon."). An empty
// message stays empty.
void NormaliseInput(Text& message);
// "a" before a vowel becomes "an" ("a elephant" to "an elephant"); only the
// next letter is looked at, and the article needs a space before it.
void CorrectArticles(Text& message);
// Gives a message that opens with a question word the ending "?.".
void AddQuestionMark(Text& message);

}  // namespace zerelda
