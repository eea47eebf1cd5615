// Input normalisation: the rewrite rules that turn what the user typed into
// the one reduced form of English that the handlers are written against.
#pragma once

#include "text/Text.h"

namespace zerelda {

void NormaliseInput(Text& message);
void CorrectArticles(Text& message);
// Gives a message that opens with a question word the ending "?.".
void AddQuestionMark(Text& message);

}  // namespace zerelda
