/*
 * Turns number words into digits in fixed passes over one copy of the text. Plurals are made
 * singular, ordinals and unit words become digits, and tens words become digits marked with "y".
 * The marker then joins a following unit, scale words become zeros, and "00 and" runs are summed.
 * The reverse direction spells out each run of digits in groups of three. The token helpers split
 * text into words and numbers, keeping decimals and times whole. Positions passed to InStr, Mid
 * and At count from 1, and InStr gives 0 when the text is absent.
 */
#include "text/NumberWords.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr std::array<TextView, 20> kUnitWords = {
    U"zero",    U"one",     U"two",       U"three",    U"four",     U"five",    U"six",
    U"seven",   U"eight",   U"nine",      U"ten",      U"eleven",   U"twelve",  U"thirteen",
    U"fourteen", U"fifteen", U"sixteen",  U"seventeen", U"eighteen", U"nineteen"};

// Index 2 is twenty, index 9 ninety.
constexpr std::array<TextView, 10> kTensWords = {
    U"", U"", U"twenty", U"thirty", U"forty", U"fifty", U"sixty", U"seventy", U"eighty", U"ninety"};

// Plural words are made singular first, so "twenties" becomes "twenty" and the later passes see
// it.
constexpr std::array<std::pair<TextView, TextView>, 33> kPlurals = {{
    {U"zeros", U"zero"},         {U"ones", U"one"},           {U"twos", U"two"},
    {U"threes", U"three"},       {U"fours", U"four"},         {U"fives", U"five"},
    {U"sixes", U"six"},          {U"sevens", U"seven"},       {U"eights", U"eight"},
    {U"nines", U"nine"},         {U"tens", U"ten"},           {U"elevens", U"eleven"},
    {U"twelves", U"twelve"},     {U"thirteens", U"thirteen"}, {U"fourteens", U"fourteen"},
    {U"fifteens", U"fifteen"},   {U"sixteens", U"sixteen"},   {U"seventeens", U"seventeen"},
    {U"eighteens", U"eighteen"}, {U"nineteens", U"nineteen"}, {U"twenties", U"twenty"},
    {U"thirties", U"thirty"},    {U"forties", U"forty"},      {U"fifties", U"fifty"},
    {U"sixties", U"sixty"},      {U"seventies", U"seventy"},  {U"eighties", U"eighty"},
    {U"nineties", U"ninety"},    {U"hundreds", U"hundred"},   {U"thousands", U"thousand"},
    {U"millions", U"million"},   {U"billions", U"billion"},   {U"trillions", U"trillion"},
}};

constexpr std::array<std::pair<TextView, TextView>, 28> kOrdinals = {{
    {U"third", U"3rd"},           {U"fourth", U"4th"},
    {U"fifth", U"5th"},           {U"sixth", U"6th"},
    {U"seventh", U"7th"},         {U"eighth", U"8th"},
    {U"ninth", U"9th"},           {U"tenth", U"10th"},
    {U"twelfth", U"12th"},        {U"thirteenth", U"13th"},
    {U"fourteenth", U"14th"},     {U"fifteenth", U"15th"},
    {U"sixteenth", U"16th"},      {U"seventeenth", U"17th"},
    {U"eighteenth", U"18th"},     {U"nineteenth", U"19th"},
    {U"twentieth", U"20th"},      {U"thirtieth", U"30th"},
    {U"fourtieth", U"40th"},      {U"fiftieth", U"50th"},
    {U"sixtieth", U"60th"},       {U"seventieth", U"70th"},
    {U"eightieth", U"80th"},      {U"ninetieth", U"90th"},
    {U"hundredth", U"100th"},     {U"thousandth", U"1000th"},
    {U"millionth", U"1000000th"}, {U"billionth", U"1000000000th"},
}};

// Each "a ..." entry comes before its " ..." entry, so "a hundred" becomes "100" and not "a00"; "3
// hundred" becomes "300".
constexpr std::array<std::pair<TextView, TextView>, 10> kScales = {{
    {U"a hundred", U"100"},
    {U" hundred", U"00"},
    {U"a thousand", U"1000"},
    {U" thousand", U"000"},
    {U"a million", U"1000000"},
    {U" million", U"000000"},
    {U"a billion", U"1000000000"},
    {U" billion", U"000000000"},
    {U"a trillion", U"1000000000000"},
    {U" trillion", U"000000000000"},
}};

// The character at 1-based `position`, or 0 outside the text.
char32_t At(TextView text, std::size_t position) {
  // Returning 0 outside the text lets the digit loops below stop at either end without separate
  // bounds checks.
  return position >= 1 && position <= text.size() ? text[position - 1] : 0;
}

void ReplaceWordUntilSettled(TextView find, TextView replacement, Text& text) {
  for (;;) {
    const Text before = text;
    ReplaceWord(find, replacement, text);
    // Repeats ReplaceWord until a call leaves the text unchanged.
    if (text == before) return;
  }
}

void PluralsToSingulars(Text& text) {
  // A plural needs an 's' followed by a non-letter; the added blank lets a final 's' count. Texts
  // without one skip the table.
  if (!MatchesPattern(text + U" ", U"*s[!a-z]*")) return;
  for (const auto& [plural, singular] : kPlurals) {
    if (InStr(text, plural) == 0) continue;
    // The padding lets a plural at the very start or end of the text have a non-letter on both
    // sides.
    const Text spaced = Concat({U" ", text, U" "});
    if (MatchesPattern(spaced, Concat({U"*[!a-z]", plural, U"[!a-z]*"}))) ReplaceWord(plural, singular, text);
  }
}

void UnitWordsToDigits(Text& text) {
  for (std::size_t value = kUnitWords.size(); value-- > 0;) {
    ReplaceWordUntilSettled(kUnitWords[value], IntText(static_cast<long long>(value)), text);
  }
}

// "twenty" becomes "20y": the "y" marks a tens value that may still take a
// unit, and is dealt with by JoinTensAndUnits.
void TensWordsToDigits(Text& text) {
  for (std::size_t tens = 2; tens < kTensWords.size(); ++tens) {
    // A substring replacement, not a word one: "twenty 5" becomes "20y 5".
    ReplaceAll(kTensWords[tens], IntText(static_cast<long long>(tens)) + U"0y", text);
  }
}

void JoinTensAndUnits(Text& text) {
  // The added blank lets a unit at the very end still match "[0-9] " and " [0-9][!0-9]"; it is
  // removed again at the end.
  text.push_back(U' ');
  // Nothing before the marker just dealt with can form a new one, so the
  // search resumes where it stood rather than at the start.
  for (std::size_t at = InStr(text, U"0y"); at != 0; at = InStr(text, U"0y", at > 1 ? at - 1 : 1)) {
    // `at` is the 1-based place of the "0"; a unit takes its place.
    if (MatchesPattern(Mid(text, at + 2, 2), U"[0-9] ")) {
      // "20y5 " with the "0" at place 2: the unit follows directly, so "0y" goes and "25 " is
      // left.
      text.erase(at - 1, 2);
    } else if (MatchesPattern(Mid(text, at + 2, 3), U" [0-9][!0-9]")) {
      // "20y 5 ": a blank and a single digit follow, so "0y " goes and "25 " is left.
      text.erase(at - 1, 3);
    } else {
      // No unit follows ("20y years"), so only the "y" goes and the tens value stays: "20 years".
      text.erase(at, 1);
    }
  }
  text.pop_back();
}

void ScaleWordsToDigits(Text& text) {
  for (const auto& [find, replacement] : kScales) ReplaceAll(find, replacement, text);
}

// "100 and 25" becomes " 125". Only a digit after "and" is joined on.
void JoinHundredsAndUnits(Text& text) {
  constexpr TextView kJoin = U"00 and ";
  std::size_t from = 1;
  for (std::size_t at = InStr(text, kJoin, from); at != 0; at = InStr(text, kJoin, from)) {
    const std::size_t secondStart = at + kJoin.size();
    if (!IsDigit(At(text, secondStart))) {
      // No digit after "and": this occurrence is passed over and the search goes on from the next
      // character.
      from = at + 1;
      continue;
    }
    std::size_t runStart = at;
    while (runStart > 1 && IsDigit(At(text, runStart - 1))) --runStart;
    // The span starts one place before the number, so that a blank, sign or digit there is
    // replaced along with it.
    std::size_t spanStart = runStart > 1 ? runStart - 1 : 1;
    // The span takes in the blank or sign before the number; any other
    // character (a bracket, a letter) stays, and the number keeps its value.
    const char32_t lead = At(text, spanStart);
    if (lead != U' ' && lead != U'+' && lead != U'-' && !IsDigit(lead)) spanStart = runStart;
    std::size_t spanEnd = secondStart;
    while (IsDigit(At(text, spanEnd + 1))) ++spanEnd;
    const Text span = Mid(text, spanStart, spanEnd - spanStart + 1);
    const double sum = Val(span) + Val(Mid(text, secondStart));
    const Text before = text;
    ReplaceFirst(span, SignedNumberText(sum), text);
    // If the span could not be replaced the text would never change, so the loop ends.
    if (text == before) return;
    // Text more than a few characters before the span is as it was, and so
    // are the occurrences found there.
    from = spanStart > 8 ? spanStart - 8 : 1;
  }
}

// The words of one group of three digits, each word with a blank before it.
Text ThreeDigitWords(TextView digits) {
  // `digits` must hold exactly three digit characters: "105" gives " one hundred and five", "015"
  // gives " fifteen".
  const int hundreds = static_cast<int>(digits[0] - U'0');
  const int tens = static_cast<int>(digits[1] - U'0');
  const int units = static_cast<int>(digits[2] - U'0');
  Text words;
  if (hundreds > 0) words += Concat({U" ", kUnitWords[hundreds], U" hundred"});
  const int lastTwo = tens * 10 + units;
  if (lastTwo == 0) return words;
  if (!words.empty()) words += U" and";
  if (lastTwo <= 19) return Concat({words, U" ", kUnitWords[lastTwo]});
  words += Concat({U" ", kTensWords[tens]});
  if (units > 0) words += Concat({U" ", kUnitWords[units]});
  return words;
}

// A run of at most nine digits in words.
Text RunInWords(TextView run) {
  if (Val(run) == 0) return U"Zero";
  // Left-pads the run to nine digits: "1234567" becomes "001234567", split into "001", "234" and
  // "567". That reads "one million two hundred and thirty four thousand and five hundred and sixty
  // seven".
  const Text padded = Right(Text(11, U'0') + Text(run), 9);
  Text words;
  const Text millions = ThreeDigitWords(TextView(padded).substr(0, 3));
  if (!millions.empty()) words += millions + U" million";
  const Text thousands = ThreeDigitWords(TextView(padded).substr(3, 3));
  if (!thousands.empty()) words += thousands + U" thousand";
  const Text units = ThreeDigitWords(TextView(padded).substr(6, 3));
  if (!units.empty()) {
    if (!words.empty()) words += U" and";
    words += units;
  }
  return TrimLeft(words);
}

bool IsTokenCharacter(char32_t c) { return IsLetter(c) || IsDigit(c); }

}  // namespace

void OrdinalWordsToDigits(Text& text) {
  for (const auto& [word, digits] : kOrdinals) {
    // InStr is a cheap test. The pattern then requires a non-letter after the word, so the ordinal
    // and its plural are told apart: "thirds" fails here and becomes "3rds" below.
    if (InStr(text, word) == 0) continue;
    if (MatchesPattern(text + U" ", Concat({U"*", word, U"[!a-z]*"}))) ReplaceWord(word, digits, text);
    if (MatchesPattern(text + U" ", Concat({U"*", word, U"s[!a-z]*"}))) {
      ReplaceWord(Concat({word, U"s"}), Concat({digits, U"s"}), text);
    }
  }
}

Text NumberWordsToDigits(TextView original) {
  Text text(original);
  if (text.empty()) return text;
  PluralsToSingulars(text);
  OrdinalWordsToDigits(text);
  // Once unit words are digits, "a hundred and six" is "a hundred and 6". The scale pass makes it
  // "100 and 6", and the hundreds join sums it.
  UnitWordsToDigits(text);
  TensWordsToDigits(text);
  JoinTensAndUnits(text);
  ScaleWordsToDigits(text);
  JoinHundredsAndUnits(text);
  return text;
}

Text DigitsToNumberWords(TextView original) {
  Text text(original);
  // A text with no digit, or with ten digits in a row, is returned as it came, so each run
  // reaching RunInWords is at most nine digits.
  if (MatchesPattern(text, U"*##########*") || !MatchesPattern(text, U"*#*")) return text;
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    // A point between a digit and a digit is spelt out: "3.5" becomes "3 point 5" and then "three
    // point five".
    if (text[k] == U'.' && IsDigit(text[k + 1])) text.replace(k, 1, U" point ");
  }
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (!IsDigit(text[start])) continue;
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    const Text words = RunInWords(TextView(text).substr(start, end - start));
    text.replace(start, end - start, words);
    // The index moves to the last character of the inserted words, and ++start steps past them.
    start += words.size() - 1;
  }
  return text;
}

namespace {

// The token that starts at or after `k`; leaves `k` at the character that
// ended it.
Text TokenFrom(TextView text, std::size_t& k) {
  while (k < text.size() && !IsTokenCharacter(text[k])) ++k;
  Text token;
  for (; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (IsTokenCharacter(c)) {
      token.push_back(c);
      continue;
    }
    // An opening bracket met inside a token is dropped, and the token goes on after it.
    if (c == U'(') continue;
    // A '.' or ':' is kept only between two digits, so "10:30" stays one token while the full stop
    // after "end." ends it.
    const bool joinsDigits = (c == U'.' || c == U':') && !token.empty() && IsDigit(token.back()) &&
                             k + 1 < text.size() && IsDigit(text[k + 1]);
    if (!joinsDigits) break;
    token.push_back(c);
  }
  return token;
}

}  // namespace

Text PopFirstToken(Text& text) {
  text = Trim(text);
  std::size_t k = 0;
  Text token = TokenFrom(text, k);
  // The rest starts at the character that ended the token and is trimmed on the left; it is empty
  // when the token reached the end.
  text = k < text.size() ? TrimLeft(TextView(text).substr(k)) : Text();
  return token;
}

// Each call resumes at at_, where the last token ended; at the end of the text it gives an empty
// token.
Text TokenReader::Next() { return TokenFrom(text_, at_); }

}  // namespace zerelda
