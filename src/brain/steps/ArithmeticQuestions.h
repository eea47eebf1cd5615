// Arithmetic and counting questions.
#pragma once

namespace zerelda {

class SmartArse;

void CountToHandler(SmartArse& b);
void AddNumbersHandler(SmartArse& b);
void ArithmeticQuestionHandler(SmartArse& b);
void ConvertNumberHandler(SmartArse& b);
}  // namespace zerelda
