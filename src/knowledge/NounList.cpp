#include "knowledge/NounList.h"

namespace zerelda {

bool NounList::Contains(TextView word) const {
  if (word.empty()) return false;
  // A word with a line feed in it can span lines of the list.
  if (word.find(U'\n') != TextView::npos) return ContainsByScan(word);
  return lines_.contains(Text(word));
}

bool NounList::ContainsByScan(TextView word) const {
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
  // The list ended with a line feed before, so the word's pieces between
  // line feeds are whole pieces of the list; the last is ended by the CR LF
  // just added, the others count only when a CR ends them.
  std::size_t from = 0;
  for (std::size_t feed = word.find(U'\n'); feed != TextView::npos; feed = word.find(U'\n', from)) {
    if (feed > from && word[feed - 1] == U'\r') lines_.insert(Text(word.substr(from, feed - 1 - from)));
    from = feed + 1;
  }
  lines_.insert(Text(word.substr(from)));
}

}  // namespace zerelda
