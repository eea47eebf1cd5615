/*
 * Two chain steps that hand b.InMessage to the text normalising helpers, changing it in place.
 */
#include "brain/steps/Normalising.h"

#include "brain/SmartArse.h"
#include "text/Normalise.h"

namespace zerelda {

void NormaliseInputStep(SmartArse& b) { NormaliseInput(b.InMessage); }

void AddQuestionMarkStep(SmartArse& b) { AddQuestionMark(b.InMessage); }

}  // namespace zerelda
