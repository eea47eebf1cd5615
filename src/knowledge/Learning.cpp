/*
 * Learns word relations for the memory from user statements: synonym forms, "X is a Y" statements
 * and lists of types each end in AddMatchWord links, either one way or both ways. Statement forms
 * are matched with wildcard patterns, and the two sides are cut out with TextBetween and tidied
 * with CleanTerm. DefinitionNoun separately pulls the head noun out of a definition, and
 * LocalDiallingCode reads a setting with a built-in fallback.
 */
#include "knowledge/Learning.h"

#include <array>
#include <vector>

#include "core/Settings.h"
#include "knowledge/PointOfView.h"
#include "knowledge/RelatedWords.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Words that mark a list as something other than a list of things.
constexpr std::array<TextView, 29> kNotAListOfThings = {
    U"if",    U"of",    U"it",   U"be",   U"the",  U"there", U"that", U"to",    U"is",    U"was",
    U"are",   U"not",   U"did",  U"had",  U"for",  U"in",    U"this", U"am",    U"could", U"will",
    U"these", U"those", U"them", U"they", U"wont", U"can",   U"may",  U"might", U"should"};

constexpr std::size_t kMaxListItems = 47;

// How a synonym form is taken apart.
enum class SynonymKind { TwoWay, Means, OneWay, ShortFor, Naming };

// The two pairs of markers are passed to TextBetween to cut out the first term and the related
// term.
struct SynonymForm {
  TextView pattern;
  TextView aStart, aEnd;
  TextView bStart, bEnd;
  SynonymKind kind;
};

// Forms are tried in order and the first match wins, so "means the same as" must stay ahead of
// "means", which would otherwise claim it.
constexpr std::array<SynonymForm, 15> kSynonymForms = {{
    {U"* means the same as *", U"", U"means", U"same as", U".", SynonymKind::TwoWay},
    {U"* is the same as *", U"", U"is", U"same as", U".", SynonymKind::TwoWay},
    {U"* means *", U"", U"means", U"means", U".", SynonymKind::Means},
    {U"*[a-z]=[a-z]*", U"", U"=", U"=", U".", SynonymKind::OneWay},
    {U"* is short for *", U"", U"is short", U"short for", U".", SynonymKind::ShortFor},
    {U"* equals [a-z]*", U"", U"equals", U"equals", U".", SynonymKind::OneWay},
    {U"* is another word for *", U"", U"is", U"for", U".", SynonymKind::TwoWay},
    {U"*another word for * is *", U"for", U"is", U"is", U".", SynonymKind::TwoWay},
    {U"* is *synonym for *", U"", U"is", U"for", U".", SynonymKind::TwoWay},
    {U"* is *acronym for *", U"", U"is", U"for", U".", SynonymKind::TwoWay},
    {U"The acronym for * is *", U"for", U"is", U"is", U".", SynonymKind::TwoWay},
    {U"* is *alternative word for *", U"", U"is", U"for", U".", SynonymKind::TwoWay},
    {U"* has the same meaning as *", U"", U"has", U" as ", U".", SynonymKind::TwoWay},
    {U"The synonym for * is *", U"for", U"is", U"is", U".", SynonymKind::TwoWay},
    {U"* is called *", U"", U"is called", U"is called", U".", SynonymKind::Naming},
}};

// When a message contains "the past of", only these forms are tried, so such a message never falls
// to the general forms.
constexpr std::array<SynonymForm, 2> kPastForms = {{
    {U"* is the past of *", U"", U"is the past of", U"is the past of", U".", SynonymKind::TwoWay},
    {U"* are the past of *", U"", U"are the past of", U"are the past of", U".", SynonymKind::TwoWay},
}};

bool EndsWithLetterOrDigit(TextView text) { return !text.empty() && (IsLetter(text.back()) || IsDigit(text.back())); }

// Drops enclosing non-letters and a leading article.
Text CleanTerm(TextView term) {
  Text clean(term);
  // One enclosing pair is dropped, and only when both ends are non-letters: "'apple'" becomes
  // "apple", while "apple." keeps its full stop.
  if (MatchesPattern(clean, U"[!a-z]*[!a-z]")) clean = clean.substr(1, clean.size() - 2);
  // Only one article is removed. "A " is tested before "An " without a clash, because "An apple"
  // has no space after the A.
  if (MatchesPattern(clean, U"A *")) {
    clean.erase(0, 2);
  } else if (MatchesPattern(clean, U"An *")) {
    clean.erase(0, 3);
  } else if (MatchesPattern(clean, U"The *")) {
    clean.erase(0, 4);
  }
  return clean;
}

void Relate(MemoryStore& memory, TextView a, TextView b, bool oneWay) {
  AddMatchWord(memory, a, b);
  if (!oneWay) AddMatchWord(memory, b, a);
}

// "apples, pears and plums": cut at the commas, then the last piece at its
// first " and " (or " or ").
std::vector<Text> ListItems(TextView list) {
  std::vector<Text> items;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(U',', from);
    const std::size_t end = comma == TextView::npos ? list.size() : comma;
    items.push_back(Trim(list.substr(from, end - from)));
    if (comma == TextView::npos) break;
    from = comma + 1;
  }
  // The code treats InStr as giving a 1-based position, with 0 for none. Example: the last piece
  // "pears and plums" has " and " at 6, which gives "pears" and "plums".
  Text last = items.back();
  std::size_t cut = InStr(last, U" and ");
  std::size_t cutLength = 5;
  if (cut == 0) {
    cut = InStr(last, U" or ");
    cutLength = 4;
  }
  if (cut != 0) {
    items.back() = last.substr(0, cut - 1);
    items.push_back(last.substr(cut - 1 + cutLength));
  }
  if (items.size() > kMaxListItems) items.resize(kMaxListItems);
  return items;
}

void LearnList(MemoryStore& memory, TextView a, TextView b, bool oneWay) {
  const Text word = CleanTerm(a);
  for (const Text& item : ListItems(CleanTerm(b))) {
    // Items that do not begin with a letter are skipped.
    if (BeginsWithLetter(item)) Relate(memory, word, item, oneWay);
  }
}

bool IsList(TextView b) { return Contains(b, U" and ") || Contains(b, U" or ") || Contains(b, U","); }

// "X means Y" teaches only when it is clear what the two sides are: a
// quoted phrase, or one word on the left and a word or a list on the right.
bool MeansFormApplies(TextView message, TextView b) {
  if (MatchesPattern(message, U"*\"*\"*") || MatchesPattern(message, U"*'*' means *") ||
      MatchesPattern(message, U"* means '*'*")) {
    return true;
  }
  // Example: "Car means automobile." applies. "My car means a lot." has two words on the left and
  // is refused. "Car means a fast vehicle." applies only if its right side is a list.
  if (MatchesPattern(message, U"* * means *")) return false;
  return !MatchesPattern(message, U"* means * *") || IsList(b);
}

const SynonymForm* FindSynonymForm(TextView message) {
  if (MatchesPattern(message, U"* the past of *")) {
    for (const SynonymForm& form : kPastForms) {
      if (MatchesPattern(message, form.pattern)) return &form;
    }
    return nullptr;
  }
  for (const SynonymForm& form : kSynonymForms) {
    if (!MatchesPattern(message, form.pattern)) continue;
    // A "means" message that MeansFormApplies refuses lets the search go on to the later forms.
    if (form.kind == SynonymKind::Means && !MeansFormApplies(message, TextBetween(form.bStart, form.bEnd, message))) {
      continue;
    }
    return &form;
  }
  return nullptr;
}

void LearnNaming(MemoryStore& memory, const ConversationState& conversation, Text a, Text b) {
  // Each side gets the pronoun and point-of-view conversions before the two-way link is made.
  for (Text* side : {&a, &b}) {
    ResolvePronouns(conversation, *side);
    ConvertFirstPerson(conversation, *side);
    SwapPerspective(*side);
  }
  Relate(memory, CleanTerm(a), CleanTerm(b), false);
}

// The head noun of a definition, or empty. Every rule but the last needs
// "is" or "has" somewhere, which most statements lack: testing for those
// first keeps the start-up pass over a large memory quick.
Text DefinitionHead(TextView m) {
  const Text p = U" " + Text(m);
  const auto between = [&](TextView a, TextView b) { return TextBetween(a, b, m); };
  const bool hasIs = Contains(m, U"is");
  const bool hasHas = Contains(m, U"has");
  for (TextView article : {TextView(U"The"), TextView(U"An"), TextView(U"A")}) {
    const Text art(article);
    // Only the first article the message begins with is tried: the break leaves the loop even when
    // neither "is" form follows.
    if (!hasIs || !MatchesPattern(m, art + U" *")) continue;
    if (MatchesPattern(m, art + U" * is *")) return between(art + U" ", U" is ");
    if (MatchesPattern(m, art + U" * is:*")) return between(art + U" ", U" is:");
    break;
  }
  // p has a leading space so that [!a-z] can match at the start of the message.
  if (hasHas && MatchesPattern(p, U"*[!a-z]The * has *")) return between(U"The ", U" has ");
  if (hasIs && MatchesPattern(p, U"*[!a-z]is a * who *")) return between(U"is a ", U" who ");
  if (hasHas && MatchesPattern(p, U"*[!a-z]A * has *")) return between(U"A ", U" has ");
  if (Contains(m, U"?")) return {};
  if (hasIs && MatchesPattern(p, U"* is the *")) {
    const Text head = between(U"", U"is the");
    // A head of four or more words is swapped for the text after "is the"; "Paris is the capital."
    // keeps the head "Paris".
    return MatchesPattern(head, U"* * * *") ? between(U"is the", U"") : head;
  }
  if (hasIs && MatchesPattern(p, U"* is a *")) return between(U"", U"is a");
  if (hasIs && MatchesPattern(p, U"*[!a-z]A * is *")) {
    if (MatchesPattern(p, U"*[!a-z]A * that is *")) return between(U"A ", U" that");
    if (MatchesPattern(p, U"*[!a-z]A * which is *")) return between(U"A ", U" which");
    return between(U"A ", U" is");
  }
  Text head;
  if (Contains(m, U"my") && MatchesPattern(p, U"* my *")) {
    head = TextBetween(U"my", U"", p);
  } else if (Contains(m, U"your") && MatchesPattern(p, U"* your *")) {
    head = TextBetween(U"your", U"", p);
  }
  // The "my"/"your" rule takes the rest of the message after that word and keeps it only when it
  // is a single word.
  return MatchesPattern(head, U"* *") ? Text() : head;
}

}  // namespace

Text LocalDiallingCode(FileStore& files) {
  // An empty setting falls back to the built-in default code.
  Text code = SettingValue(files, "LocalDiallingCode");
  return code.empty() ? Text(kDefaultLocalDiallingCode) : code;
}

Text DefinitionNoun(TextView message) {
  Text head = DefinitionHead(message);
  // Example: "The cat is black." gives the head "cat". Heads of four or more words, heads shorter
  // than two characters, and "it" are refused.
  if (MatchesPattern(head, U"* * * *")) return {};
  while (head.size() >= 2 && !EndsWithLetterOrDigit(head)) head.pop_back();
  if (head.size() < 2) return {};
  // A head is refused when a full stop or comma is followed later by text ending in a letter.
  if (MatchesPattern(head, U"*[.,]*[a-z]")) return {};
  if (EqualNoCase(head, U"it")) return {};
  return head;
}

void LearnSynonyms(MemoryStore& memory, const ConversationState& conversation, TextView message) {
  if (Contains(message, U"?")) return;
  const SynonymForm* form = FindSynonymForm(message);
  if (form == nullptr) return;
  const Text a = TextBetween(form->aStart, form->aEnd, message);
  const Text related = TextBetween(form->bStart, form->bEnd, message);
  // "is short for" teaches only single words on both sides.
  if (form->kind == SynonymKind::ShortFor && (Contains(a, U" ") || Contains(related, U" "))) return;
  if (form->kind == SynonymKind::Naming) return LearnNaming(memory, conversation, a, related);
  const bool oneWay = form->kind == SynonymKind::OneWay;
  // A quoted related term is linked one way, whatever the form's kind.
  if (MatchesPattern(related, U"'*'")) return AddMatchWord(memory, a, related);
  if (IsList(related)) return LearnList(memory, a, related, oneWay);
  Relate(memory, a, related, oneWay);
}

void LearnKindOf(MemoryStore& memory, const ConversationState& conversation, TextView message) {
  if (!MatchesPattern(message, U"The * is *") && !MatchesPattern(message, U"An * is *") &&
      !MatchesPattern(message, U"A * is *")) {
    return;
  }
  // Negated statements teach nothing.
  if (MatchesPattern(message, U"* is not[!a-z]*")) return;
  Text c(message);
  ConvertToBotPerspective(conversation, c);
  Text x;
  Text y;
  // The trailing space in " is a " keeps this test from matching "is an". Example: "A dog is an
  // animal." links "dog" one way to "animal" once CleanTerm drops the article.
  if (MatchesPattern(c, U"* is a *")) {
    x = TextBetween(U"", U"is a", c);
    y = TextBetween(U"is a", U".", c);
  } else if (MatchesPattern(c, U"* is an *")) {
    x = TextBetween(U"", U"is an", c);
    y = TextBetween(U"is an", U".", c);
  } else {
    return;
  }
  AddMatchWord(memory, CleanTerm(x), CleanTerm(y));
}

void LearnTypes(MemoryStore& memory, const ConversationState& conversation, TextView message) {
  // The list before " are " needs a comma or " and ", as in "Apples and pears are fruits.".
  if (!MatchesPattern(message, U"*,*[a-z] are [a-z]*") && !MatchesPattern(message, U"* and *[a-z] are [a-z]*")) return;
  if (Contains(message, U"?")) return;
  Text c(message);
  ConvertToBotPerspective(conversation, c);
  ReplaceWord(U"types of", U"", c);
  ReplaceWord(U"a type of", U"", c);
  if (MatchesPattern(c, U"* past of *")) return;
  Text type;
  Text list;
  if (MatchesPattern(c, U"* are all *")) {
    type = TextBetween(U"are all", U".", c);
    list = TextBetween(U"", U"are all", c);
  } else {
    type = TextBetween(U"are", U".", c);
    list = TextBetween(U"", U"are", c);
  }
  const Text spaced = U" " + list + U" ";
  // A list that holds any of these small words is taken as a sentence rather than a list of
  // things, and nothing is learnt from it.
  for (TextView word : kNotAListOfThings) {
    if (MatchesPattern(spaced, U"*[!a-z]" + Text(word) + U"[!a-z]*")) return;
  }
  // Each pass strips one plural s from the type (but not from "ies") and turns one " and " into a
  // comma. Example: "fruits" becomes "fruit" and the list becomes "Apples,pears".
  for (;;) {
    if (MatchesPattern(type, U"*s") && !MatchesPattern(type, U"*ies")) type.pop_back();
    if (!Contains(list, U" and ")) break;
    ReplaceFirst(U" and ", U",", list);
  }
  for (const Text& word : SplitIntoWords(list)) {
    // Each word of the list that begins with a letter is linked one way to the type.
    if (BeginsWithLetter(word)) AddMatchWord(memory, type, word);
  }
}

}  // namespace zerelda
