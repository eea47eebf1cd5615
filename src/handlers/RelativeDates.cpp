#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void YesterdayTomorrowHandler(SmartArse&) {}
void RelativeTimeToDate(SmartArse&) {}

}  // namespace zerelda
