/*
 * Splits a line into words with a small state machine: the open quote, whether a word has begun,
 * and the word so far. For example, a"b c"'d' gives the one word "ab cd".
 */
#include "modules/alarm/CommandSplit.h"

namespace zerelda {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::optional<std::vector<Text>> SplitCommandLine(TextView line) {
  std::vector<Text> words;
  Text word;
  // A word has begun even when it is still empty: "" is a word.
  bool inWord = false;
  char32_t quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    // This is checked before the backslash case, so inside single quotes a backslash is kept as it
    // is.
    if (quote == U'\'') {
      if (c == U'\'') quote = 0;
      else word += c;
      continue;
    }
    // Inside double quotes too, a backslash takes the next character. A backslash at the end fails
    // this test and is kept as a plain character.
    if (c == U'\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
      continue;
    }
    if (quote == U'"') {
      if (c == U'"') quote = 0;
      else word += c;
      continue;
    }
    if (IsBlank(c)) {
      // Runs of blanks make no empty words, but an opening quote sets inWord, so "" still counts
      // as a word.
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == U'"' || c == U'\'') quote = c;
    else word += c;
  }
  if (quote != 0) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace zerelda
