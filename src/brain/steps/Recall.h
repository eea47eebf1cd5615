// Answers from memory: the relevance search's best statements, remarkable
// facts, and statements about a topic.
#pragma once

#include "text/Text.h"

namespace zerelda {

class SmartArse;

void InterestingFactsHandler(SmartArse& b);
void EducateMeHandler(SmartArse& b);
void DisplayMemoryHandler(SmartArse& b);
void MemoryAnswerHandler(SmartArse& b);

// The relevance search with the brain's own search state and results
// (b.recall).
void FindRelevantStatements(SmartArse& b, TextView question, bool repeat);

}  // namespace zerelda
