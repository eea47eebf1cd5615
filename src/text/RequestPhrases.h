// The ways of asking for information, folded into a few question forms:
// "tell me all you know about the moon" becomes "what is the moon". Rows go
// in order and longer phrases stand before the shorter ones they contain.
#pragma once

#include <vector>

#include "text/Text.h"

namespace zerelda {

struct RequestPhraseRow {
  int number;
  // Each goes through ReplaceWord with the row's replacement, in this order.
  std::vector<TextView> finds;
  TextView replacement;
};

const std::vector<RequestPhraseRow>& RequestPhraseRows();

// The last stage of NormaliseInput: every row, every find text, whole words.
void CanonicaliseRequestPhrases(Text& message);

}  // namespace zerelda
