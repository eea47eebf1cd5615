#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void AbortReadingHandler(SmartArse&) {}
void CheckForFacts(SmartArse&) {}

}  // namespace zerelda
