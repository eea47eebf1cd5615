// The bot's persona: her tastes and taboos, her answers about the program's
// own features, and her jokes.
#pragma once

#include <span>

#include "text/Text.h"

namespace zerelda {

class SmartArse;

void HelpQuestionsHandler(SmartArse& b);
void PersonalQuestionsHandler(SmartArse& b);
void LikesAndTaboosHandler(SmartArse& b);
void JokeHandler(SmartArse& b);

// Every joke JokeHandler tells, each stored as " . " + question + three
// blanks + punch line.
std::span<const TextView> Jokes();

}  // namespace zerelda
