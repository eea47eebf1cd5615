#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void InsultEchoHandler(SmartArse&) {}
void InsultAtBotHandler(SmartArse&) {}
void ObscenityHandler(SmartArse&) {}
void ComplimentHandler(SmartArse&) {}

}  // namespace zerelda
