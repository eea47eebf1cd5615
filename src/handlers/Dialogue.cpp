#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void ContradictionHandler(SmartArse&) {}
void GibberishHandler(SmartArse&) {}
void WhoAreYouHandler(SmartArse&) {}
void FollowUpHandler(SmartArse&) {}
void PardonHandler(SmartArse&) {}
void SomebodyQuestionHandler(SmartArse&) {}
void SoWhatHandler(SmartArse&) {}
void WhatDidISayHandler(SmartArse&) {}
void MyNameQuestionHandler(SmartArse&) {}
void WillYouHandler(SmartArse&) {}
void MyNameIsHandler(SmartArse&) {}
void NumberOrLetterAloneHandler(SmartArse&) {}

}  // namespace zerelda
