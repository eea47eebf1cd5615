/*
 * Holds the two rule tables, each built once as a function-local static, and RuleRunner, which
 * applies rules to a message it holds by reference. The runner keeps a lower-cased copy of the
 * message and a bitset of the adjacent ASCII pairs in it. Every primitive asks Occurs first.
 * Occurs rejects most find texts with the bitset and otherwise searches the folded copy. The
 * message is edited, and Refresh called, only when the find text is there. Guards go through
 * Matches, which turns "*text*" patterns into the same containment test. Text changed outside the
 * runner needs Refresh before the next rule.
 */
#include "text/NormaliseTables.h"

#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {
// An empty view; Apply reads an empty guard as "always run".
constexpr TextView kAlways{};
}  // namespace

const std::vector<RewriteRule>& ContractionRules() {
  // Rows run in vector order, and each sees the output of the rows before it: rule 38 must come
  // before rule 39, or "on the day after tomorrow" would become "on in 2 days".
  static const std::vector<RewriteRule> rules = {
      {1, U"I think that ??*", RewritePrimitive::First, {U"I think that "}, U""},
      {2, U"*!*", RewritePrimitive::All, {U"!"}, U""},
      {3, U"*n't *", RewritePrimitive::All, {U"n't "}, U" not "},
      {4, U"*what's*", RewritePrimitive::All, {U"what's "}, U"what is "},
      {5, kAlways, RewritePrimitive::Word, {U"i'd"}, U"i would"},
      {6, kAlways, RewritePrimitive::Word, {U"havent"}, U"have not"},
      {7, kAlways, RewritePrimitive::Word, {U"hasn't", U"hasnt"}, U"has not"},
      {8, kAlways, RewritePrimitive::Word, {U"you're"}, U"you are"},
      {9, kAlways, RewritePrimitive::Word, {U"don't"}, U"do not"},
      {10, kAlways, RewritePrimitive::Word, {U"isnt"}, U"is not"},
      {11, kAlways, RewritePrimitive::Word, {U"wouldnt"}, U"would not"},
      {12, kAlways, RewritePrimitive::Word, {U"shouldnt"}, U"should not"},
      {13, kAlways, RewritePrimitive::Word, {U"couldnt"}, U"could not"},
      {14, kAlways, RewritePrimitive::Word, {U"hadnt"}, U"had not"},
      {15, kAlways, RewritePrimitive::Word, {U"mustnt"}, U"must not"},
      {16, kAlways, RewritePrimitive::Word, {U"cant"}, U"can not"},
      {17, kAlways, RewritePrimitive::Word, {U"dont"}, U"do not"},
      {18, kAlways, RewritePrimitive::Word, {U"didnt"}, U"did not"},
      {19, kAlways, RewritePrimitive::Word, {U"meter"}, U"metre"},
      {20, kAlways, RewritePrimitive::Word, {U"kilometer"}, U"kilometre"},
      {21, kAlways, RewritePrimitive::Word, {U"millimeter"}, U"millimetre"},
      {22, kAlways, RewritePrimitive::Word, {U"liter"}, U"litre"},
      {23, kAlways, RewritePrimitive::Word, {U"milliliter"}, U"millilitre"},
      {24, kAlways, RewritePrimitive::Word, {U"kiloliter"}, U"kilolitre"},
      {25, U"*[a-z]'d *", RewritePrimitive::All, {U"'d "}, U" would "},
      {26, U"*'re *", RewritePrimitive::All, {U"'re "}, U" are "},
      {27, U"*'ve *", RewritePrimitive::All, {U"'ve "}, U" have "},
      {28, U"When's*", RewritePrimitive::All, {U"When's"}, U"When is"},
      {29, U"Whats*", RewritePrimitive::All, {U"whats"}, U"what is"},
      {30, U"Whens*", RewritePrimitive::All, {U"Whens"}, U"When is"},
      {31, U"*that's*", RewritePrimitive::All, {U"that's"}, U"that is"},
      {32, U"*thats *", RewritePrimitive::Word, {U"thats"}, U"that is"},
      {33, U"*wont*", RewritePrimitive::Word, {U"wont"}, U"will not"},
      {34, U"*I'm*", RewritePrimitive::Word, {U"I'm"}, U"I am"},
      {35, U"*Im*", RewritePrimitive::Word, {U"Im"}, U"I am"},
      {36, U"*km*", RewritePrimitive::Word, {U"km"}, U"kilometre"},
      {37, U"Ex*", RewritePrimitive::Word, {U"Example"}, U"egzample"},
      {38, U"*on the day after tomorrow*", RewritePrimitive::Word,
       {
           U"on the day after tomorrow",
       },
       U"in 2 days"},
      {39, U"*the day after tomorrow*", RewritePrimitive::Word, {U"the day after tomorrow"}, U"in 2 days"},
      {40, U"*the day before yesterday*", RewritePrimitive::Word,
       {
           U"the day before yesterday",
       },
       U"2 days ago"},
      {41, U"*the day before today*", RewritePrimitive::Word, {U"the day before today"}, U"yesterday"},
  };
  return rules;
}

const std::vector<RewriteRule>& SlangRules() {
  // Longer find texts come before the shorter ones they contain, so the longer form wins: rule 53
  // runs before 54, rule 79 ("mins") before 80, and "wish for" before "wish" inside rule 82. Rule
  // 71 replaces a message that matches "k" with "ok.".
  static const std::vector<RewriteRule> rules = {
      {42, kAlways, RewritePrimitive::Word, {U"Its"}, U"it is"},
      {43, kAlways, RewritePrimitive::Word, {U"yeah"}, U"yes"},
      {44, kAlways, RewritePrimitive::Word, {U"kk"}, U"okay"},
      {45, kAlways, RewritePrimitive::Word, {U"aint"}, U"not"},
      {46, kAlways, RewritePrimitive::Word, {U"yup"}, U"yes"},
      {47, kAlways, RewritePrimitive::Word, {U"okies"}, U"okay"},
      {48, kAlways, RewritePrimitive::Word, {U"heh"}, U"no"},
      {49, kAlways, RewritePrimitive::Word, {U"killin"}, U"killing"},
      {50, kAlways, RewritePrimitive::Word, {U"yo"}, U"hey"},
      {51, kAlways, RewritePrimitive::Word, {U"gimmie"}, U"give me"},
      {52, kAlways, RewritePrimitive::Word, {U"chill"}, U"relax"},
      {53, kAlways, RewritePrimitive::Word, {U"zerelda is"}, U"you are"},
      {54, kAlways, RewritePrimitive::Word, {U"zerelda"}, U"you"},
      {55, kAlways, RewritePrimitive::Word, {U"uss"}, U""},
      {56, kAlways, RewritePrimitive::Word, {U"starship", U"spaceship", U"space ship"}, U"star ship"},
      {57, kAlways, RewritePrimitive::Word,
       {
           U"in the world",
           U"on the world",
           U"in Earth",
           U"in Mars",
       },
       U"on Earth"},
      {58, kAlways, RewritePrimitive::Word, {U"a screw"}, U"fuck"},
      {59, kAlways, RewritePrimitive::Word,
       {
           U"screwing",
           U"screwed",
           U"to screw",
           U"banging",
           U"banged",
           U"to bang",
       },
       U"fucking"},
      {60, kAlways, RewritePrimitive::Word, {U"yep", U"aye"}, U"yes"},
      {61, kAlways, RewritePrimitive::Word, {U"nope", U"nah"}, U"no"},
      {62, kAlways, RewritePrimitive::Word, {U"doin"}, U"doing"},
      {63, kAlways, RewritePrimitive::Word, {U"ya"}, U"you"},
      {64, kAlways, RewritePrimitive::Word, {U"gimme"}, U"give me"},
      {65, kAlways, RewritePrimitive::All, {U"Grrrr"}, U"Grrr"},
      {66, kAlways, RewritePrimitive::Word, {U"soz"}, U"sorry"},
      {67, kAlways, RewritePrimitive::Word, {U"m8"}, U"mate"},
      {68, kAlways, RewritePrimitive::Word, {U"ffs"}, U"for fucks sake"},
      {69, kAlways, RewritePrimitive::Word, {U"stfu"}, U"shut the fuck up"},
      {70, U"Ill *", RewritePrimitive::Word, {U"Ill"}, U"I will"},
      {71, U"k", RewritePrimitive::WholeMessage, {}, U"ok."},
      {72, U"R U", RewritePrimitive::Word, {U"R U"}, U"are you"},
      {73, U"U R", RewritePrimitive::Word, {U"U R"}, U"you are"},
      {74, U"u suck*", RewritePrimitive::Word, {U"u"}, U"you"},
      {75, U"L8r.", RewritePrimitive::Word, {U"L8r"}, U"Later"},
      {76, kAlways, RewritePrimitive::Word, {U"em"}, U"them"},
      {77, kAlways, RewritePrimitive::Word, {U"uni"}, U"university"},
      {78, kAlways, RewritePrimitive::Word, {U"cya"}, U"see you"},
      {79, kAlways, RewritePrimitive::Word, {U"mins"}, U"minutes"},
      {80, kAlways, RewritePrimitive::Word, {U"min"}, U"minute"},
      {81, kAlways, RewritePrimitive::Word,
       {
           U"with respect to",
           U"pertaining to",
           U"relating to",
           U"in connection to",
           U"in connection with",
           U"in regards with",
           U"in regards to",
           U"concerning to",
           U"as to",
           U"as regards",
           U"concerning",
           U"regarding",
           U"pertaining",
       },
       U"about"},
      {82, kAlways, RewritePrimitive::Word,
       {
           U"wish for",
           U"wish",
           U"enjoy",
           U"prefer",
           U"admire",
           U"adore",
           U"relish",
           U"desire",
           U"approve of",
       },
       U"like"},
      {83, kAlways, RewritePrimitive::Word, {U"worship", U"yearn"}, U"love"},
      {84, kAlways, RewritePrimitive::Word, {U"need", U"require", U"demand"}, U"want"},
      {85, kAlways, RewritePrimitive::Word, {U"approve"}, U"like"},
      {86, kAlways, RewritePrimitive::Word, {U"acquire", U"acquired", U"picked up"}, U"got"},
      {87, kAlways, RewritePrimitive::Word, {U"upon", U"along"}, U"on"},
      {88, kAlways, RewritePrimitive::Word,
       {
           U"determined",
           U"understood",
           U"memorized",
           U"found out",
           U"studied",
           U"unearthed",
           U"discovered",
           U"mastered",
       },
       U"learned"},
      {89, kAlways, RewritePrimitive::Word, {U"strength", U"ability"}, U"power"},
      {90, kAlways, RewritePrimitive::Word, {U"everything", U"something", U"whatever"}, U"anything"},
      {91, kAlways, RewritePrimitive::Word, {U"significance", U"signification"}, U"meaning"},
      {92, kAlways, RewritePrimitive::Word,
       {
           U"comprehend",
           U"understand",
           U"have any ideas",
           U"have any idea",
       },
       U"know"},
  };
  return rules;
}

namespace {

// The case folding of FoldCase for ASCII; anything else gives 0, for which
// the pair filter does not answer.
char32_t FoldAscii(char32_t c) {
  // 'A' (65) gives 'a' (97); other ASCII passes through unchanged.
  if (c >= U'A' && c <= U'Z') return c + 32;
  return c < 128 ? c : 0;
}

// Both arguments are below 128, so the index stays below 128 * 128: 'a','b' gives 97 * 128 + 98 =
// 12514.
std::size_t PairIndex(char32_t first, char32_t second) { return first * 128 + second; }

// "*" + text + "*" with nothing special in the text: a plain containment test.
bool IsContainmentPattern(TextView pattern) {
  // "*moon*" qualifies and becomes a search for "moon"; "**" is too short, and "*[a-z]'d *" is
  // excluded by its '['.
  if (pattern.size() < 3 || pattern.front() != U'*' || pattern.back() != U'*') return false;
  return pattern.substr(1, pattern.size() - 2).find_first_of(U"*?#[") == TextView::npos;
}

}  // namespace

RuleRunner::RuleRunner(Text& message) : message_(message) { Refresh(); }

void RuleRunner::Refresh() {
  // Both folded_ and pairs_ are rebuilt from scratch after every edit, because an edit shifts
  // every position after it.
  folded_ = Lower(message_);
  pairs_.reset();
  // The `k + 1 < size` form also keeps an empty message from underflowing.
  for (std::size_t k = 0; k + 1 < folded_.size(); ++k) {
    const char32_t first = FoldAscii(folded_[k]);
    const char32_t second = FoldAscii(folded_[k + 1]);
    // A pair holding a non-ASCII character is never recorded; MayOccur skips such pairs the same
    // way.
    if (first != 0 && second != 0) pairs_.set(PairIndex(first, second));
  }
}

bool RuleRunner::MayOccur(TextView find) const {
  // A find text of one character has no pair to test, so only the search in Occurs can decide.
  if (find.size() < 2) return true;
  // Tests the first, middle and last pairs. For "don't" (5 characters) k is 0, 1 and 3, giving
  // "do", "on" and "'t". A missing pair proves the text absent; all present proves nothing.
  for (std::size_t k : {std::size_t{0}, find.size() / 2 - 1, find.size() - 2}) {
    const char32_t first = FoldAscii(find[k]);
    const char32_t second = FoldAscii(find[k + 1]);
    if (first == 0 || second == 0) continue;
    if (!pairs_.test(PairIndex(first, second))) return false;
  }
  return true;
}

bool RuleRunner::Occurs(TextView find) const {
  if (find.empty() || !MayOccur(find)) return false;
  const char32_t first = FoldCase(find[0]);
  // Each place holding the folded first character is a candidate start, and the rest of the find
  // text is compared folded.
  for (std::size_t at = folded_.find(first); at != Text::npos; at = folded_.find(first, at + 1)) {
    // Later candidates start even further right, so once one lacks room none can match.
    if (at + find.size() > folded_.size()) return false;
    std::size_t k = 1;
    while (k < find.size() && folded_[at + k] == FoldCase(find[k])) ++k;
    if (k == find.size()) return true;
  }
  return false;
}

bool RuleRunner::Matches(TextView pattern) const {
  // A containment guard is tested against the folded copy; any other pattern goes to
  // MatchesPattern against the message as it is.
  if (IsContainmentPattern(pattern)) return Occurs(pattern.substr(1, pattern.size() - 2));
  return MatchesPattern(message_, pattern);
}

void RuleRunner::Word(TextView find, TextView replacement) {
  if (message_.empty() || find.empty()) return;
  if (!Occurs(find)) {
    // When the word is absent the message is only trimmed, and only if it starts or ends with a
    // blank; this matches what ReplaceWord does.
    if (message_.front() == U' ' || message_.back() == U' ') {
      message_ = Trim(message_);
      // Trimming moves every position, so the folded copy and pairs must follow.
      Refresh();
    }
    return;
  }
  ReplaceWord(find, replacement, message_);
  Refresh();
}

void RuleRunner::All(TextView find, TextView replacement) {
  // Absent find texts cost no edit and no Refresh; ReplaceAll itself repeats until nothing more
  // changes.
  if (!Occurs(find)) return;
  ReplaceAll(find, replacement, message_);
  Refresh();
}

void RuleRunner::First(TextView find, TextView replacement) {
  if (!Occurs(find)) return;
  ReplaceFirst(find, replacement, message_);
  Refresh();
}

void RuleRunner::Apply(const RewriteRule& rule) {
  if (rule.primitive == RewritePrimitive::WholeMessage) {
    if (rule.guard.empty() || Matches(rule.guard)) {
      // A whole-message rule ignores its find texts; the replacement becomes the entire message.
      message_ = Text(rule.replacement);
      Refresh();
    }
    return;
  }
  for (TextView find : rule.finds) {
    // The guard is tested again before every find text, since an earlier find of the same row may
    // already have changed the message.
    if (!rule.guard.empty() && !Matches(rule.guard)) continue;
    switch (rule.primitive) {
      case RewritePrimitive::Word:
        Word(find, rule.replacement);
        break;
      case RewritePrimitive::All:
        All(find, rule.replacement);
        break;
      case RewritePrimitive::First:
        First(find, rule.replacement);
        break;
      // Already handled above, before the loop, and returned from.
      case RewritePrimitive::WholeMessage:
        break;
    }
  }
}

}  // namespace zerelda
