#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void DefinitionParser(SmartArse&) {}
void PhoneNumberLearner(SmartArse&) {}
void VariableAssignmentHandler(SmartArse&) {}
void WhatEqualsHandler(SmartArse&) {}
void PhoneNumberListHandler(SmartArse&) {}
void SynonymLearner(SmartArse&) {}
void StatementLearner(SmartArse&) {}
void TypesAndTensesLearner(SmartArse&) {}
void PlainStatementLearner(SmartArse&) {}
bool RestoreVariable(SmartArse&, TextView) { return false; }

}  // namespace zerelda
