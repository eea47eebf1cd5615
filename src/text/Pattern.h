// The wildcard pattern language every handler speaks: `*`, `?`, `#`,
// `[list]` and `[!list]`, always against the whole text, ignoring case.
#pragma once

#include "text/Text.h"

namespace zerelda {

// True when the whole text matches the pattern. A malformed pattern (a list
// without its closing bracket, a backwards range) matches nothing; patterns
// are also built at run time from what the user typed.
bool MatchesPattern(TextView text, TextView pattern);

// True when the text matches any of the patterns.
template <typename Patterns>
bool MatchesAny(TextView text, const Patterns& patterns) {
  for (const auto& pattern : patterns) {
    if (MatchesPattern(text, pattern)) return true;
  }
  return false;
}

}  // namespace zerelda
