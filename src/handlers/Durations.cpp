#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void DurationHandler(SmartArse&) {}
void CalendarEventsHandler(SmartArse&) {}

}  // namespace zerelda
