/*
 * Fills the query-word table. The topic, with learned phrases joined, is split into tokens, and
 * each token that is kept starts a row with its lower-case form. When there are match words, each
 * row then gains the word's stem and the related words of the word or its stem, each followed by
 * its own stem. StemOf applies the first suffix rule that fits.
 */
#include "knowledge/QueryWords.h"

#include <algorithm>
#include <array>

#include "knowledge/RelatedWords.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

struct StemRule {
  TextView pattern;
  std::size_t cut;
  bool undoDoubleLetter;
};

// The first rule whose ending fits wins, so the order matters. "Bob's" loses 2 and gives "Bob";
// "stopped" loses 2, giving "stopp", then its doubled letter, giving "stop".
constexpr std::array<StemRule, 8> kStemRules = {{
    {U"*'s", 2, false},
    {U"*??ing", 3, true},
    {U"*???y", 1, true},
    {U"*???iest", 4, true},
    {U"*??est", 3, true},
    {U"*???ed", 2, true},
    {U"*??s", 1, false},
    {U"*???er", 2, true},
}};


constexpr std::array<TextView, 6> kNotQueryWords = {U"?", U".", U",", U"!", U"-", U"\""};

void AddForm(std::vector<Text>& row, TextView form) {
  // A row holds at most kMaxWordForms forms; later ones are dropped.
  if (row.size() > static_cast<std::size_t>(kMaxWordForms - 1)) return;
  row.push_back(Lower(form));
}

void AddStem(std::vector<Text>& row, TextView form) {
  const Text stem = StemOf(form);
  if (!stem.empty()) AddForm(row, stem);
}

// MatchesPattern for a pattern of "*", then "?"s, then plain characters:
// enough characters, ending in those, ignoring case.
bool EndsAs(TextView form, TextView pattern) {
  pattern.remove_prefix(1);
  const std::size_t any = pattern.find_first_not_of(U'?');
  const TextView ending = pattern.substr(any);
  if (form.size() < pattern.size()) return false;
  const TextView tail = form.substr(form.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(),
                    [](char32_t a, char32_t b) { return FoldCase(a) == FoldCase(b); });
}

}  // namespace

Text StemOf(TextView form) {
  for (const StemRule& rule : kStemRules) {
    if (!EndsAs(form, rule.pattern)) continue;
    Text stem(form.substr(0, form.size() - rule.cut));
    const std::size_t n = stem.size();
    if (rule.undoDoubleLetter && n >= 2 && IsLetter(stem[n - 1]) && FoldCase(stem[n - 1]) == FoldCase(stem[n - 2])) {
      stem.pop_back();
    }
    return stem;
  }
  return {};
}

void ExpandQueryWords(const MemoryStore& memory, QueryWords& words, TextView topic) {
  words.Related.CatchUp(memory);
  Text joined(topic);
  words.Related.JoinPhrases(joined);
  words.Clear();
  for (const Text& token : SplitIntoTokens(joined)) {
    if (std::find(kNotQueryWords.begin(), kNotQueryWords.end(), TextView(token)) != kNotQueryWords.end()) continue;
    if (words.Count() >= kMaxQueryWords) break;
    Text word = token;
    // Hyphens, including those JoinPhrases put in, become spaces, so a joined phrase stays one
    // word.
    std::replace(word.begin(), word.end(), U'-', U' ');
    words.WordForms.push_back({Lower(word)});
  }
  // With no match words, each row keeps only the word, without even a stem.
  if (memory.MatchWordsText().empty()) return;
  for (auto& row : words.WordForms) {
    const Text word = row[0];
    AddStem(row, word);
    std::size_t entry = words.Related.FindEntry(word);
    // Entry 0 means no key was found; the stem is tried next, if one was added.
    if (entry == 0 && row.size() > 1) entry = words.Related.FindEntry(row[1]);
    if (entry == 0) continue;
    for (const Text& value : MatchWordValues(memory, entry)) {
      if (row.size() > static_cast<std::size_t>(kMaxWordForms - 1)) break;
      AddForm(row, value);
      AddStem(row, value);
    }
  }
}

}  // namespace zerelda
