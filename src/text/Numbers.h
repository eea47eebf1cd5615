// Numbers as text: the numeric value of a text, and number text.
#pragma once

#include "text/Text.h"

namespace zerelda {

// The number at the start of the text after blanks, with an optional sign,
// decimal point and exponent; 0 when the text does not start with one.
double Val(TextView text);

// Decimal with "." as the decimal point, at most 15 significant digits, no
// group separators. Numbers too large or too small for that are written with
// an exponent: from 1E+15 up, and below 0.0001, as in "1.5E+20" and
// "5E-05"; a plain decimal would show digits that are not really known.
Text NumberText(double value);

// Like NumberText, but never with an exponent: 1.5E+20 is written
// "150000000000000000000" and 2.5E-07 "0.00000025". For numbers that go back
// into a text that is read again digit by digit.
Text PlainNumberText(double value);

// Number text with a sign space: a blank in front of a value that is not
// negative (" 5", " 0", "-5"), the way counts and joined sums are written.
Text SignedNumberText(double value);

// A whole number in decimal, without leading zeros or spaces.
Text IntText(long long value);

}  // namespace zerelda
