#include "knowledge/Perspective.h"

#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: texts pass unchanged and no step claims a message.
void ConvertFirstPerson(SharedState&, Text&) {}
void ResolvePronouns(SharedState&, Text&) {}
void SwapPerspective(SharedState&, Text&) {}

void ConvertToBotPerspective(SharedState& shared, Text& text) {
  ConvertFirstPerson(shared, text);
  ResolvePronouns(shared, text);
  SwapPerspective(shared, text);
}

void TrackSubject(SmartArse&) {}
void SubjectQuestionHandler(SmartArse&) {}

}  // namespace zerelda
