#include "knowledge/RelatedWords.h"

#include <algorithm>
#include <cstring>

#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// A value of several words is compared as the plain phrase.
Text PlainPhrase(TextView value) {
  if (value.size() >= 2 && value.front() == U'\'' && value.back() == U'\'' && value.find(U' ') != TextView::npos) {
    return Text(value.substr(1, value.size() - 2));
  }
  return Text(value);
}

// A learned word or value as it is stored.
Text StoredKey(TextView term) {
  Text key(term);
  if (MatchesPattern(key, U"[!a-z]*[!a-z]")) key = key.substr(1, key.size() - 2);
  return MatchWordKey(Lower(key));
}

}  // namespace

Text MatchWordKey(TextView form) {
  if (form.find(U' ') == TextView::npos) return Text(form);
  return U"'" + Text(form) + U"'";
}

void AddMatchWord(MemoryStore& memory, TextView word, TextView value) {
  if (word.empty() || value.empty()) return;
  const Text key = StoredKey(word);
  const Text item = StoredKey(value);
  const Text& words = memory.MatchWordsText();
  const std::size_t at = InStrExact(words, U">" + key + U"=");
  if (at == 0) {
    Text& added = memory.EditMatchWordsText();
    added += U">" + key + U"=^" + item + U"^";
    added += kCrLf;
    return;
  }
  std::size_t lineEnd = words.find(kCrLf, at - 1);
  if (lineEnd == Text::npos) lineEnd = words.size();
  const TextView line = TextView(words).substr(at - 1, lineEnd - (at - 1));
  if (MatchesPattern(line, U"*^" + item + U"^*")) return;
  memory.EditMatchWordsText().insert(lineEnd, item + U"^");
}

std::size_t FindMatchWordEntry(const MemoryStore& memory, TextView form) {
  return InStrExact(memory.MatchWordsText(), U">" + MatchWordKey(form) + U"=");
}

std::vector<Text> MatchWordValues(const MemoryStore& memory, std::size_t entry) {
  const Text& matchWords = memory.MatchWordsText();
  std::vector<Text> values;
  std::size_t at = matchWords.find(U'=', entry - 1);
  if (at == Text::npos) return values;
  ++at;
  if (at < matchWords.size() && matchWords[at] == U'^') ++at;
  std::size_t lineEnd = matchWords.find_first_of(U"\r\n", at);
  if (lineEnd == Text::npos) lineEnd = matchWords.size();
  while (at < lineEnd) {
    const std::size_t close = matchWords.find(U'^', at);
    if (close == Text::npos || close >= lineEnd) break;
    values.push_back(PlainPhrase(TextView(matchWords).substr(at, close - at)));
    at = close + 1;
  }
  return values;
}

namespace {

// The phrases of the keys in single quotation marks, in their order.
std::vector<Text> PhrasesOf(const Text& matchWords) {
  std::vector<Text> phrases;
  for (std::size_t at = InStrExact(matchWords, U">'"); at != 0; at = InStrExact(matchWords, U">'", at + 1)) {
    const std::size_t equals = InStrExact(matchWords, U"=", at + 2);
    if (equals == 0) continue;
    // Between the opening mark and the closing one just before "=".
    if (equals < at + 4) continue;
    phrases.push_back(matchWords.substr(at + 1, equals - at - 3));
  }
  return phrases;
}

void JoinEach(const std::vector<Text>& phrases, Text& text) {
  text.insert(text.begin(), U' ');
  for (const Text& phrase : phrases) {
    if (!MatchesPattern(text, U"*[!a-z]" + phrase + U"[!a-z]*")) continue;
    Text joined = phrase;
    std::replace(joined.begin(), joined.end(), U' ', U'-');
    ReplaceAll(phrase, joined, text);
  }
  text = Trim(text);
}

}  // namespace

void JoinPhraseWords(const MemoryStore& memory, Text& text) {
  const Text& matchWords = memory.MatchWordsText();
  if (matchWords.empty()) return;
  JoinEach(PhrasesOf(matchWords), text);
}

namespace {

// Compared as bytes: the character traits' loop costs more than the rest
// of a lookup.
bool SameChars(const char32_t* a, const char32_t* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(char32_t)) == 0;
}

// Where two texts first differ, or the length of the shorter.
std::size_t CommonPrefix(TextView a, TextView b) {
  constexpr std::size_t kBlock = 1024;
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at + kBlock <= n && SameChars(a.data() + at, b.data() + at, kBlock)) at += kBlock;
  while (at < n && a[at] == b[at]) ++at;
  return at;
}

}  // namespace

void RelatedWordsIndex::CatchUp(const MemoryStore& memory) {
  if (built_ && memory.MatchWordsVersion() == version_) return;
  version_ = memory.MatchWordsVersion();
  const Text& matchWords = memory.MatchWordsText();
  const std::size_t prefix = built_ ? CommonPrefix(text_, matchWords) : 0;
  if (built_ && prefix == text_.size()) {
    // Nothing changed, or a new word is learned at the end: what was read
    // before stays as it was.
    text_.append(matchWords, text_.size());
  } else if (!built_ || !ShiftForInsertion(matchWords, prefix)) {
    text_ = matchWords;
    entries_.clear();
    phrases_.clear();
    readFrom_ = 0;
  }
  built_ = true;
  ReadOn();
}

// A further value of a known word goes in at the end of its line: no key
// changes, and those after it move along by the text put in.
bool RelatedWordsIndex::ShiftForInsertion(const Text& matchWords, std::size_t at) {
  if (matchWords.size() <= text_.size()) return false;
  const std::size_t added = matchWords.size() - text_.size();
  if (!SameChars(text_.data() + at, matchWords.data() + at + added, text_.size() - at)) return false;
  if (TextView(matchWords).substr(at, added).find_first_of(U">=") != TextView::npos) return false;
  const TextView old = text_;
  if (at > 0) {
    const std::size_t open = old.rfind(U'>', at - 1);
    if (open != TextView::npos) {
      const std::size_t equals = old.find(U'=', open + 1);
      if (equals == TextView::npos || equals >= at) return false;
    }
  }
  for (auto& [key, entry] : entries_) {
    if (entry - 1 >= at) entry += added;
  }
  if (readFrom_ >= at) readFrom_ += added;
  text_ = matchWords;
  return true;
}

// A key without "=" is found at a ">" whose first "=" after it ends the
// key; the first such ">" is where the search finds it. A phrase opens
// with ">'" and closes with "'" just before that "=", as PhrasesOf reads.
// The reading stops at a ">" with no "=" after it, and goes on from there
// when the text grows.
void RelatedWordsIndex::ReadOn() {
  const TextView text = text_;
  std::size_t at = text.find(U'>', readFrom_);
  for (; at != TextView::npos; at = text.find(U'>', at + 1)) {
    const std::size_t equals = text.find(U'=', at + 1);
    if (equals == TextView::npos) break;
    entries_.try_emplace(Text(text.substr(at + 1, equals - at - 1)), at + 1);
    if (text[at + 1] == U'\'' && equals >= at + 4) phrases_.emplace_back(text.substr(at + 2, equals - at - 3));
  }
  readFrom_ = at == TextView::npos ? text.size() : at;
}

std::size_t RelatedWordsIndex::FindEntry(TextView form) const {
  const Text key = MatchWordKey(form);
  if (key.find(U'=') != Text::npos) return InStrExact(text_, U">" + key + U"=");
  const auto it = entries_.find(key);
  return it == entries_.end() ? 0 : it->second;
}

void RelatedWordsIndex::JoinPhrases(Text& text) const {
  if (text_.empty()) return;
  JoinEach(phrases_, text);
}

}  // namespace zerelda
