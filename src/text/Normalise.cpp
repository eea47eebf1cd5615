/*
 * Rewrites a typed message in place, in a fixed order. First it strips leading punctuation and
 * blanks and corrects "a" before a vowel. Then one RuleRunner, bound to the same text, applies the
 * contraction rules, removes smileys and applies the slang rules. Request phrases are rewritten
 * last, after the runner's final use. AddQuestionMark is a separate step and is not part of this
 * pass.
 */
#include "text/Normalise.h"

#include <array>

#include "text/NormaliseTables.h"
#include "text/Pattern.h"
#include "text/RequestPhrases.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Each opener is tested as opener + " *", so a blank must follow it; "When" appears only together
// with its verbs, so "When" followed by any other word does not count.
constexpr std::array<TextView, 24> kQuestionOpeners = {
    U"What",       U"Where",       U"When is",  U"When will", U"When could", U"When did",
    U"When may",   U"When can",    U"When was", U"When should", U"Who",      U"Why",
    U"Will",       U"Do you",      U"Was",      U"How",       U"Can",        U"Show",
    U"Give",       U"Are",         U"Is",       U"Does",      U"Have",       U"Which"};

constexpr TextView kVowels = U"aeiou";
constexpr TextView kSmiley = U"??*:)*.";

bool IsLeadingJunk(char32_t c) {
  return c == U',' || c == U' ' || c == U'!' || c == U'#' || c == U'^' || c == U'*';
}

// A message of one character is never emptied.
void RemoveLeadingJunk(Text& message) {
  // The loop stops with one character left: for "!!" it counts one junk character and leaves "!".
  std::size_t junk = 0;
  while (message.size() - junk > 1 && IsLeadingJunk(message[junk])) ++junk;
  message.erase(0, junk);
}

void RemoveSmileys(RuleRunner& runner) {
  if (!runner.Matches(kSmiley)) return;
  // ReplaceAll repeats until the text settles, so ":)))" shrinks to ":)" here and the next pass
  // then removes it whole, leaving no stray ")".
  runner.All(U":))", U":)");
  runner.All(U":)", U"");
}

}  // namespace

void CorrectArticles(Text& message) {
  // Only lower-case vowels are looked for, one after another, so "a Apple" stays as it is.
  for (char32_t vowel : kVowels) {
    const Text article = Text(U" a ") + vowel;
    const Text corrected = Text(U" an ") + vowel;
    // Containing " a " + vowel is what "* a " + vowel + "*" asks for; each
    // replacement then starts the search again.
    ReplaceAll(article, corrected, message);
  }
}

void NormaliseInput(Text& message) {
  if (message.empty()) return;
  RemoveLeadingJunk(message);
  CorrectArticles(message);
  // The runner keeps a reference to `message`, so each rule rewrites the caller's text directly.
  RuleRunner runner(message);
  for (const RewriteRule& rule : ContractionRules()) runner.Apply(rule);
  RemoveSmileys(runner);
  for (const RewriteRule& rule : SlangRules()) runner.Apply(rule);
  CanonicaliseRequestPhrases(message);
}

void AddQuestionMark(Text& message) {
  // A message holding '?' anywhere is left alone; otherwise "What is the moon." becomes "What is
  // the moon?.".
  if (message.find(U'?') != Text::npos) return;
  bool opens = false;
  for (TextView opener : kQuestionOpeners) {
    if (MatchesPattern(message, Text(opener) + U" *")) {
      opens = true;
      break;
    }
  }
  if (!opens) return;
  message = Trim(message);
  StripTrailingFullStops(message);
  message += U"?.";
}

}  // namespace zerelda
