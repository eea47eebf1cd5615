#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void HelpQuestionsHandler(SmartArse&) {}
void LikesAndTaboosHandler(SmartArse&) {}
void PersonalQuestionsHandler(SmartArse&) {}
void JokeHandler(SmartArse&) {}

}  // namespace zerelda
