// The rewrite rules of input normalisation, as data: contractions, units and
// dates first, then slang, names and near-synonyms. Each row stands as it is
// written down, its find texts in order; every find text is a rule of its own
// with the row's guard and replacement.
#pragma once

#include <bitset>
#include <vector>

#include "text/Text.h"

namespace zerelda {

enum class RewritePrimitive {
  Word,          // ReplaceWord: whole words, then the text is trimmed
  All,           // ReplaceAll: substrings, until the text settles
  First,         // ReplaceFirst: the first substring only
  WholeMessage,  // the message becomes the replacement
};

struct RewriteRule {
  int number;
  // The whole message must match this pattern for the rule to run; an
  // empty guard always runs.
  TextView guard;
  RewritePrimitive primitive;
  std::vector<TextView> finds;
  TextView replacement;
};

// Rules 1 to 41, before the smiley removal.
const std::vector<RewriteRule>& ContractionRules();
// Rules 42 to 92, after it.
const std::vector<RewriteRule>& SlangRules();

// Applies rules to one message in place. It keeps a folded copy of the
// message, so that each of the hundreds of rules that do not apply to a
// message costs one plain search and nothing more.
class RuleRunner {
 public:
  explicit RuleRunner(Text& message);

  // The rule's guard is tested before each of its find texts.
  void Apply(const RewriteRule& rule);
  // ReplaceWord, exactly: the text is trimmed even when the word is absent.
  void Word(TextView find, TextView replacement);
  void All(TextView find, TextView replacement);
  void First(TextView find, TextView replacement);
  bool Matches(TextView pattern) const;
  // The message was changed from outside.
  void Refresh();

 private:
  bool Occurs(TextView find) const;
  bool MayOccur(TextView find) const;

  Text& message_;
  Text folded_;
  // Which pairs of adjacent folded ASCII characters the message holds: a
  // find text with a pair that is not there cannot occur.
  std::bitset<128 * 128> pairs_;
};

}  // namespace zerelda
