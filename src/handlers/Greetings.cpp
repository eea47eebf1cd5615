#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void GreetingHandler(SmartArse&) {}
void HowAreYouHandler(SmartArse&) {}
void GoodbyeHandler(SmartArse&) {}
void StartupGreeting(SmartArse&) {}

}  // namespace zerelda
