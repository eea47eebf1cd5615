// libFuzzer entry: whatever the bytes, the normaliser, the number words and
// the evaluator must end, quickly, without touching memory they do not own.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc ...
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/Arithmetic.h"
#include "text/Normalise.h"
#include "text/NumberWords.h"
#include "text/Variables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zerelda;
  const Text input = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

  Text message = input;
  NormaliseInput(message);
  AddQuestionMark(message);

  VariableStore variables;
  SetVariable(variables, U"x", U"-2");
  Text sum = input;
  const Text result = EvaluateArithmetic(sum, variables);
  if (result.find(U'\uE000') != Text::npos) __builtin_trap();

  DigitsToNumberWords(input);
  // The reader takes the same tokens as taking them off the front does.
  Text tokens = input;
  TokenReader reader(input);
  for (Text token = PopFirstToken(tokens); !token.empty(); token = PopFirstToken(tokens)) {
    if (reader.Next() != token) __builtin_trap();
  }
  if (!reader.Next().empty()) __builtin_trap();
  return 0;
}
