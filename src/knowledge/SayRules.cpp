#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void IfThenRuleHandler(SmartArse&) {}
void OrThenRuleHandler(SmartArse&) {}
void AskRelayHandler(SmartArse&) {}
void ReplyRuleHandler(SmartArse&) {}
void RespondRuleHandler(SmartArse&) {}
void TellRelayHandler(SmartArse&) {}
void SayRelayHandler(SmartArse&) {}

}  // namespace zerelda
