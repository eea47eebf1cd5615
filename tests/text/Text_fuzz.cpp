// libFuzzer entry: whatever the bytes, the normaliser, the number words and
// the evaluator must end, quickly, without touching memory they do not own;
// the one-pass replacements and the token reader must give what their plain
// forms give.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc ...
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/Arithmetic.h"
#include "text/Normalise.h"
#include "text/NumberWords.h"
#include "text/TextOps.h"
#include "text/Variables.h"

namespace {

using namespace zerelda;

// The replacements as their rules read, pass after pass from the start:
// what the one-pass forms must give. Nothing when the passes would not
// settle soon.
std::optional<Text> ReplacedPassAfterPass(TextView search, TextView replacement, Text text) {
  for (int pass = 0; pass < 1000 && text.size() < 4000; ++pass) {
    const std::size_t at = InStr(text, search);
    if (at == 0) return text;
    text.replace(at - 1, search.size(), replacement);
  }
  return std::nullopt;
}

Text WordReplacedPassAfterPass(TextView search, TextView replacement, Text text) {
  if (text.empty() || search.empty()) return text;
  std::size_t from = 1;
  for (;;) {
    const std::size_t at = InStr(text, search, from);
    if (at == 0) break;
    const std::size_t after = at + search.size();
    if ((at > 1 && IsLetter(text[at - 2])) || (after <= text.size() && IsLetter(text[after - 1]))) {
      from = at + 1;
      continue;
    }
    Text before = text.substr(0, at - 1);
    const Text rest = after <= text.size() ? text.substr(after - 1) : Text();
    if (replacement.empty() && !before.empty() && !rest.empty() && before.back() == U' ' && !IsLetter(rest.front()) &&
        !IsDigit(rest.front())) {
      before.pop_back();
    }
    text = before + Text(replacement) + rest;
    from = at + replacement.size();
  }
  return Trim(text);
}

// The input as "search|replacement|text".
void CheckReplacements(TextView input) {
  const std::size_t first = input.find(U'|');
  const std::size_t second = first == TextView::npos ? first : input.find(U'|', first + 1);
  if (second == TextView::npos) return;
  const TextView search = input.substr(0, first);
  const TextView replacement = input.substr(first + 1, second - first - 1);
  const Text text(input.substr(second + 1));
  Text word = text;
  ReplaceWord(search, replacement, word);
  if (word != WordReplacedPassAfterPass(search, replacement, text)) __builtin_trap();
  if (search.empty() || EqualNoCase(search, replacement) || Contains(replacement, search)) return;
  const std::optional<Text> expected = ReplacedPassAfterPass(search, replacement, text);
  if (!expected) return;
  Text all = text;
  ReplaceAll(search, replacement, all);
  if (all != *expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text input = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckReplacements(input);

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
