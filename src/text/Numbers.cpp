#include "text/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zerelda {

double Val(TextView text) {
  std::size_t k = 0;
  while (k < text.size() && (text[k] == U' ' || text[k] == U'\t' || text[k] == U'\r' || text[k] == U'\n')) ++k;
  std::string number;
  if (k < text.size() && (text[k] == U'-' || text[k] == U'+')) number.push_back(static_cast<char>(text[k++]));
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
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

Text NumberText(double value) {
  if (std::isnan(value)) return U"0";
  if (std::isinf(value)) return value > 0 ? U"1E+308" : U"-1E+308";
  if (value == 0) return U"0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string s = buffer;
  // %G writes "1E+020" style exponents on some libraries; keep two digits at least.
  const std::size_t e = s.find('E');
  if (e != std::string::npos) {
    std::size_t digitsAt = e + 2;
    while (digitsAt + 2 < s.size() && s[digitsAt] == '0') s.erase(digitsAt, 1);
  }
  return FromUtf8(s);
}

Text PlainNumberText(double value) {
  if (!std::isfinite(value) || value == 0) return NumberText(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  // buffer holds "[-]d.ddddddddddddddde[+-]x...".
  std::string s = buffer;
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
