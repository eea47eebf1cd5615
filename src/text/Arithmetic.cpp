#include "text/Arithmetic.h"

namespace zerelda {

Text EvaluateArithmetic(Text&, const VariableStore&) { return {}; }
Text EvaluateArithmetic(TextView text, const VariableStore& variables) {
  Text copy(text);
  return EvaluateArithmetic(copy, variables);
}
void RewriteFractions(Text&) {}
void ArithmeticWordsToSymbols(Text&) {}
Text EvaluateBrackets(TextView expression) { return Text(expression); }
Text EvaluateFlat(TextView expression) { return Text(expression); }

}  // namespace zerelda
