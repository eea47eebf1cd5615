#include "knowledge/NounList.h"

namespace zerelda {

bool NounList::Contains(TextView word) const {
  if (word.empty()) return false;
  const TextView list = text_;
  for (std::size_t at = list.find(word); at != TextView::npos; at = list.find(word, at + 1)) {
    const bool lineStart = at == 0 || list[at - 1] == U'\n';
    const std::size_t end = at + word.size();
    const bool lineEnd = end == list.size() || list.substr(end, kCrLf.size()) == kCrLf;
    if (lineStart && lineEnd) return true;
  }
  return false;
}

void NounList::Add(TextView word) {
  if (word.empty() || added_.contains(Text(word))) return;
  text_ += word;
  text_ += kCrLf;
  added_.insert(Text(word));
}

}  // namespace zerelda
