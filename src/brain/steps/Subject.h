// What the conversation is about: keeping track of it, and the questions
// about it.
#pragma once

namespace zerelda {

class SmartArse;

void TrackSubject(SmartArse& b);
void SubjectQuestionHandler(SmartArse& b);

}  // namespace zerelda
