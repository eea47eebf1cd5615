// Numbers written as words, both ways: "twenty five" to "25" before any sum,
// date or count is read, and "123" to "one hundred and twenty three" for a
// reply. None of these keeps state between calls.
#pragma once

#include "text/Text.h"

namespace zerelda {

// The text with its number words turned into digits ("a hundred and six"
// gives " 106", "the third" gives "the 3rd"). The argument is not changed.
Text NumberWordsToDigits(TextView text);

// "third" becomes "3rd", "fifths" becomes "5ths", in place. Only the words
// of the ordinal table: first, second and eleventh stay as they are.
void OrdinalWordsToDigits(Text& text);

// Every run of digits spelt out ("105" gives "one hundred and five", "0"
// gives "Zero"). A text with ten or more digits in a row, or with no digit,
// comes back unchanged.
Text DigitsToNumberWords(TextView text);

// Takes the first word or number off the front of the text and returns it;
// the text keeps what follows, from the character that ended the token.
// "3.5" and "10:30" stay whole.
Text PopFirstToken(Text& text);

// The same tokens one after another, as PopFirstToken would take them off
// the text, without copying what follows each time; an empty one at the end.
class TokenReader {
 public:
  explicit TokenReader(TextView text) : text_(text) {}
  Text Next();

 private:
  TextView text_;
  std::size_t at_ = 0;
};

}  // namespace zerelda
