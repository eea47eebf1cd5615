#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void InterestingFactsHandler(SmartArse&) {}
void EducateMeHandler(SmartArse&) {}
void DisplayMemoryHandler(SmartArse&) {}
void MemoryAnswerHandler(SmartArse&) {}

}  // namespace zerelda
