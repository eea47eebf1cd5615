#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void CountToHandler(SmartArse&) {}
void AddNumbersHandler(SmartArse&) {}
void ArithmeticQuestionHandler(SmartArse&) {}
void ConvertNumberHandler(SmartArse&) {}

}  // namespace zerelda
