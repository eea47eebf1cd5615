// The first two steps of the chain: the message in its reduced form.
#pragma once

namespace zerelda {

class SmartArse;

void NormaliseInputStep(SmartArse& b);
void AddQuestionMarkStep(SmartArse& b);

}  // namespace zerelda
