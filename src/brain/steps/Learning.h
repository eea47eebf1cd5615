// The learners and the answers they make possible: definitions, telephone
// numbers, variables, synonyms, kinds and types of things, and plain
// statements.
#pragma once

#include "text/Text.h"

namespace zerelda {

class SmartArse;

void DefinitionParser(SmartArse& b);
void PhoneNumberLearner(SmartArse& b);
void VariableAssignmentHandler(SmartArse& b);
void WhatEqualsHandler(SmartArse& b);
void PhoneNumberListHandler(SmartArse& b);
void SynonymLearner(SmartArse& b);
void StatementLearner(SmartArse& b);
void TypesAndTensesLearner(SmartArse& b);
void PlainStatementLearner(SmartArse& b);
// Turns a stored "name = value" statement back into a variable; true when
// it consumed the statement. Used by the start-up pass over memory.
bool RestoreVariable(SmartArse& b, TextView statement);
}  // namespace zerelda
