#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void WhatDidYouSayHandler(SmartArse&) {}
void SympathyHandler(SmartArse&) {}
void YesNoHandler(SmartArse&) {}
void ChatRequestHandler(SmartArse&) {}
void UserFeelingsHandler(SmartArse&) {}
void ReallyHandler(SmartArse&) {}
void AboutWhatHandler(SmartArse&) {}
void WhyHandler(SmartArse&) {}
void WhatElseHandler(SmartArse&) {}
void ThanksHandler(SmartArse&) {}
void ForgetfulnessHandler(SmartArse&) {}
void LastResortHandler(SmartArse&) {}

}  // namespace zerelda
