// Insults, compliments and obscenity.
#pragma once

namespace zerelda {

class SmartArse;

void InsultEchoHandler(SmartArse& b);
void InsultAtBotHandler(SmartArse& b);
void ObscenityHandler(SmartArse& b);
void ComplimentHandler(SmartArse& b);
}  // namespace zerelda
