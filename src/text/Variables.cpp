#include "text/Variables.h"

namespace zerelda {

void SetVariable(VariableStore&, TextView, TextView) {}
void SubstituteVariables(const VariableStore&, Text&) {}

}  // namespace zerelda
