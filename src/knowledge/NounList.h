// The nouns that definitions have named, which the subject finder looks for.
#pragma once

#include <unordered_set>

#include "text/Text.h"

namespace zerelda {

class NounList {
 public:
  // The nouns, one per line, each line ended by CR LF.
  const Text& ListText() const { return text_; }
  // True when the word is one of the lines, exactly, with case.
  bool Contains(TextView word) const;
  // Appends the word unless it has been added before; every stored
  // statement comes through here at start-up, so this never reads the list.
  void Add(TextView word);

 private:
  bool ContainsByScan(TextView word) const;

  Text text_;
  std::unordered_set<Text> added_;
  // What a word without a line feed can match: each piece of the list
  // between line feeds that a CR LF ends, without its CR.
  std::unordered_set<Text> lines_;
};

}  // namespace zerelda
