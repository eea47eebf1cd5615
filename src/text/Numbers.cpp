#include "text/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

// Numbers are read and written with <charconv>, never with strtod or
// printf: those follow the C locale, which a desktop toolkit sets from the
// user's language, and a German desktop would then read "2.5" as 2.

namespace zerelda {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// The sign-less number of the form digits [. digits] [e [sign] digits].
double FromDecimal(const std::string& number) {
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc()) return 0;
  return value;
}

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace

double Val(TextView text) {
  std::size_t k = 0;
  while (k < text.size() && IsBlank(text[k])) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == U'-' || text[k] == U'+')) negative = text[k++] == U'-';
  std::string number;
  bool digits = false;
  while (k < text.size() && IsDigit(text[k])) {
    number.push_back(static_cast<char>(text[k++]));
    digits = true;
  }
  if (k < text.size() && text[k] == U'.') {
    number.push_back('.');
    ++k;
    while (k < text.size() && IsDigit(text[k])) {
      number.push_back(static_cast<char>(text[k++]));
      digits = true;
    }
  }
  if (!digits) return 0;
  if (k < text.size() && (text[k] == U'e' || text[k] == U'E')) {
    std::size_t e = k + 1;
    std::string exponent = "e";
    if (e < text.size() && (text[e] == U'-' || text[e] == U'+')) exponent.push_back(static_cast<char>(text[e++]));
    bool expDigits = false;
    while (e < text.size() && IsDigit(text[e])) {
      exponent.push_back(static_cast<char>(text[e++]));
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  // A number beyond the range of a double has the value 0, as has a text
  // that is not a number.
  const double value = FromDecimal(number);
  return negative ? -value : value;
}

Text NumberText(double value) {
  if (std::isnan(value)) return U"0";
  if (std::isinf(value)) return value > 0 ? U"1E+308" : U"-1E+308";
  if (value == 0) return U"0";
  // The general format switches to an exponent below 0.0001 and from 15
  // digits before the point on, with two exponent digits at least.
  std::string s = ToChars(value, std::chars_format::general, 15);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  return FromUtf8(s);
}

Text PlainNumberText(double value) {
  if (!std::isfinite(value) || value == 0) return NumberText(value);
  // "[-]d.dddddddddddddde[+-]x...": the 15 significant digits and where the
  // point goes.
  std::string s = ToChars(value, std::chars_format::scientific, 14);
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (exponent < 0) {
    out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out = digits + std::string(whole - digits.size(), '0');
    } else {
      out = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return FromUtf8(sign + out);
}

Text SignedNumberText(double value) {
  Text text = NumberText(value);
  if (text.empty() || text.front() != U'-') text.insert(text.begin(), U' ');
  return text;
}

Text IntText(long long value) { return FromUtf8(std::to_string(value)); }

}  // namespace zerelda
