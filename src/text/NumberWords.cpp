#include "text/NumberWords.h"

namespace zerelda {

Text NumberWordsToDigits(TextView text) { return Text(text); }
void OrdinalWordsToDigits(Text&) {}
Text DigitsToNumberWords(TextView text) { return Text(text); }
Text PopFirstToken(Text& text) {
  text.clear();
  return {};
}

}  // namespace zerelda
