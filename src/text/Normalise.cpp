#include "text/Normalise.h"

#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: messages pass unchanged.
void NormaliseInput(Text&) {}
void CorrectArticles(Text&) {}
void AddQuestionMark(Text&) {}

void NormaliseInputStep(SmartArse& b) { NormaliseInput(b.InMessage); }
void AddQuestionMarkStep(SmartArse& b) { AddQuestionMark(b.InMessage); }

}  // namespace zerelda
