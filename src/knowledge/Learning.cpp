#include "knowledge/Learning.h"

#include <array>

#include "core/Settings.h"
#include "brain/SmartArse.h"
#include "brain/Steps.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "text/Arithmetic.h"
#include "text/NumberWords.h"
#include "text/Pattern.h"
#include "text/TextOps.h"
#include "text/Variables.h"

namespace zerelda {

namespace {

// Messages that speak of a telephone already; the learner leaves them alone.
constexpr std::array<TextView, 6> kAlreadyATelephone = {U" tel*",    U"*phone*",  U"*telephone*",
                                                        U"*mobile*", U"*number*", U"* num *"};

constexpr std::array<TextView, 4> kAsksForNumbers = {U"*Tel*", U"*Number*", U"*Telephone*", U"*mobile*"};

// The only words a request for the telephone list may be made of.
constexpr std::array<TextView, 23> kNumberListWords = {
    U"Telephone", U"Tel",   U"phone", U"mobile", U"number", U"tell", U"show", U"list", U"view",   U"say", U"me", U"you",
    U"your",      U"those", U"them",  U"will",   U"the",    U"can",  U"must", U"all",  U"please", U"a",   U"if"};

constexpr std::array<TextView, 14> kNotATelephoneNumber = {U"*there *", U"*amount*",   U"*value*",
                                                           U"*approx*", U"*roughly*",  U"*account*",
                                                           U"*code*",   U"*Password*", U"*[!a-z]Pass[!a-z]*",
                                                           U"*ICQ*",    U"*serial*",   U"*registration number*",
                                                           U"* was *",  U"* were *"};

// Words that mark a list as something other than a list of things.
constexpr std::array<TextView, 29> kNotAListOfThings = {
    U"if",    U"of",    U"it",   U"be",   U"the",  U"there", U"that", U"to",    U"is",    U"was",
    U"are",   U"not",   U"did",  U"had",  U"for",  U"in",    U"this", U"am",    U"could", U"will",
    U"these", U"those", U"them", U"they", U"wont", U"can",   U"may",  U"might", U"should"};

constexpr std::size_t kMaxListItems = 47;

// How a synonym form is taken apart.
enum class SynonymKind { TwoWay, Means, OneWay, ShortFor, Naming };

struct SynonymForm {
  TextView pattern;
  TextView aStart, aEnd;
  TextView bStart, bEnd;
  SynonymKind kind;
};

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

constexpr std::array<SynonymForm, 2> kPastForms = {{
    {U"* is the past of *", U"", U"is the past of", U"is the past of", U".", SynonymKind::TwoWay},
    {U"* are the past of *", U"", U"are the past of", U"are the past of", U".", SynonymKind::TwoWay},
}};

bool HasLetter(TextView text) {
  for (char32_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

bool EndsWithLetterOrDigit(TextView text) { return !text.empty() && (IsLetter(text.back()) || IsDigit(text.back())); }

// Drops enclosing non-letters and a leading article.
Text CleanTerm(TextView term) {
  Text clean(term);
  if (MatchesPattern(clean, U"[!a-z]*[!a-z]")) clean = clean.substr(1, clean.size() - 2);
  if (MatchesPattern(clean, U"A *")) {
    clean.erase(0, 2);
  } else if (MatchesPattern(clean, U"An *")) {
    clean.erase(0, 3);
  } else if (MatchesPattern(clean, U"The *")) {
    clean.erase(0, 4);
  }
  return clean;
}

// How a word or value is kept in MatchWordsText.
Text MatchWordKey(TextView term) {
  Text key(term);
  if (MatchesPattern(key, U"[!a-z]*[!a-z]")) key = key.substr(1, key.size() - 2);
  key = Lower(key);
  if (key.find(U' ') != Text::npos) key = U"'" + key + U"'";
  return key;
}

void Relate(SharedState& shared, TextView a, TextView b, bool oneWay) {
  AddMatchWord(shared, a, b);
  if (!oneWay) AddMatchWord(shared, b, a);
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

void LearnList(SharedState& shared, TextView a, TextView b, bool oneWay) {
  const Text word = CleanTerm(a);
  for (const Text& item : ListItems(CleanTerm(b))) {
    if (BeginsWithLetter(item)) Relate(shared, word, item, oneWay);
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
    if (form.kind == SynonymKind::Means && !MeansFormApplies(message, TextBetween(form.bStart, form.bEnd, message))) {
      continue;
    }
    return &form;
  }
  return nullptr;
}

void LearnNaming(SharedState& shared, Text a, Text b) {
  for (Text* side : {&a, &b}) {
    ResolvePronouns(shared, *side);
    ConvertFirstPerson(shared, *side);
    SwapPerspective(shared, *side);
  }
  Relate(shared, CleanTerm(a), CleanTerm(b), false);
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
    if (!hasIs || !MatchesPattern(m, art + U" *")) continue;
    if (MatchesPattern(m, art + U" * is *")) return between(art + U" ", U" is ");
    if (MatchesPattern(m, art + U" * is:*")) return between(art + U" ", U" is:");
    break;
  }
  if (hasHas && MatchesPattern(p, U"*[!a-z]The * has *")) return between(U"The ", U" has ");
  if (hasIs && MatchesPattern(p, U"*[!a-z]is a * who *")) return between(U"is a ", U" who ");
  if (hasHas && MatchesPattern(p, U"*[!a-z]A * has *")) return between(U"A ", U" has ");
  if (Contains(m, U"?")) return {};
  if (hasIs && MatchesPattern(p, U"* is the *")) {
    const Text head = between(U"", U"is the");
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
  return MatchesPattern(head, U"* *") ? Text() : head;
}

bool IsNumberListWord(const Text& word) {
  for (TextView allowed : kNumberListWords) {
    if (EqualNoCase(word, allowed) || EqualNoCase(word, Text(allowed) + U"s")) return true;
  }
  return false;
}

bool AsksForNumberList(TextView message) {
  if (!MatchesAny(message, kAsksForNumbers)) return false;
  Text rest(message);
  for (Text word = PopFirstToken(rest); !word.empty(); word = PopFirstToken(rest)) {
    if (!IsNumberListWord(word)) return false;
  }
  return true;
}

bool IsListedNumber(const Text& statement) {
  if (Contains(statement, U"?")) return false;
  if (!MatchesPattern(statement, U"*######*")) return false;
  if (Contains(statement, U"telephone") || Contains(statement, U"phone") || Contains(statement, U"mobile") ||
      MatchesPattern(statement, U"* tel *")) {
    return true;
  }
  if (MatchesAny(statement, kNotATelephoneNumber)) return false;
  return !MatchesPattern(statement, U"*[a-z]* *######* *[a-z]*");
}

bool IsVariableStatement(TextView text) {
  return text.find(U'=') != TextView::npos && MatchesPattern(text, U"[a-z]*=*");
}

// A value that is a number, not an error text or a word.
bool IsNumberValue(const Text& value) { return !value.empty() && !HasLetter(value); }

}  // namespace

void AddMatchWord(SharedState& shared, TextView word, TextView value) {
  if (word.empty() || value.empty()) return;
  const Text key = MatchWordKey(word);
  const Text item = MatchWordKey(value);
  Text& words = shared.memory.MatchWordsText;
  const std::size_t at = InStrExact(words, U">" + key + U"=");
  if (at == 0) {
    words += U">" + key + U"=^" + item + U"^";
    words += kCrLf;
    return;
  }
  std::size_t lineEnd = words.find(kCrLf, at - 1);
  if (lineEnd == Text::npos) lineEnd = words.size();
  const TextView line = TextView(words).substr(at - 1, lineEnd - (at - 1));
  if (MatchesPattern(line, U"*^" + item + U"^*")) return;
  words.insert(lineEnd, item + U"^");
}

void AddNoun(SharedState& shared, TextView word) {
  if (word.empty()) return;
  ConversationState& conversation = shared.conversation;
  if (IsKnownNoun(conversation, word)) return;
  conversation.NounList += word;
  conversation.NounList += kCrLf;
}

Text LocalDiallingCode(SharedState& shared) {
  Text code = SettingValue(shared, "LocalDiallingCode");
  return code.empty() ? Text(kDefaultLocalDiallingCode) : code;
}

void DefinitionParser(SmartArse& b) {
  Text head = DefinitionHead(b.InMessage);
  if (MatchesPattern(head, U"* * * *")) return;
  while (head.size() >= 2 && !EndsWithLetterOrDigit(head)) head.pop_back();
  if (head.size() < 2) return;
  if (MatchesPattern(head, U"*[.,]*[a-z]")) return;
  if (EqualNoCase(head, U"it")) return;
  // Every stored statement comes through here at start-up.
  b.recall.nouns.Add(b.shared.conversation.NounList, head);
}

bool NounIndex::Has(const Text& nounList, TextView word) {
  CatchUp(nounList);
  return nouns_.contains(Text(word));
}

void NounIndex::Add(Text& nounList, TextView word) {
  if (word.empty() || Has(nounList, word)) return;
  nounList += word;
  nounList += kCrLf;
  nouns_.insert(Text(word));
  indexedSize_ = nounList.size();
}

void NounIndex::CatchUp(const Text& nounList) {
  if (nounList.size() == indexedSize_) return;
  nouns_.clear();
  std::size_t from = 0;
  while (from < nounList.size()) {
    std::size_t end = nounList.find(kCrLf, from);
    if (end == Text::npos) end = nounList.size();
    nouns_.insert(nounList.substr(from, end - from));
    from = end + kCrLf.size();
  }
  indexedSize_ = nounList.size();
}

void PhoneNumberLearner(SmartArse& b) {
  Text& message = b.InMessage;
  if (MatchesAny(message, kAlreadyATelephone)) return;
  const Text code = LocalDiallingCode(b.shared);
  if (!MatchesPattern(message, U"*[a-z] " + code + U" ###*")) return;
  const Text name = TextBetween(U"", code, message);
  const Text rest = TextBetween(code, U"", message);
  if (HasLetter(rest)) return;
  message = name + U"'s telephone number is " + code + U" " + rest;
}

void VariableAssignmentHandler(SmartArse& b) {
  if (!IsVariableStatement(b.InMessage)) return;
  Text& changed = b.recall.ChangedMessage;
  changed = b.InMessage;
  ConvertToBotPerspective(b.shared, changed);
  const Text value = EvaluateArithmetic(TextView(TextBetween(U"=", U"", changed)), b.shared.variables);
  if (!IsNumberValue(value)) return;
  const Text name = TextBetween(U"", U"=", changed);
  SetVariable(b.shared.variables, name, value);
  b.OutMessage = name + U" is " + value + U".";
  b.shared.memory.AddToMemory(name + U"=" + value + U".");
}

bool RestoreVariable(SmartArse& b, TextView statement) {
  if (!IsVariableStatement(statement)) return false;
  Text swapped(statement);
  SwapPerspective(b.shared, swapped);
  const Text value = EvaluateArithmetic(TextView(TextBetween(U"=", U"", swapped)), b.shared.variables);
  if (!IsNumberValue(value)) return false;
  SetVariable(b.shared.variables, TextBetween(U"", U"=", swapped), value);
  return true;
}

void WhatEqualsHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*what does * equal[?]*")) return;
  // Always answered once it gets here, so a converted copy will do.
  Text question = b.InMessage;
  ConvertToBotPerspective(b.shared, question);
  const Text x = TextBetween(U"what does", U"equal", question);
  MemoryStore& memory = b.shared.memory;
  ResetMemoryCursor(memory);
  for (Text statement = FindPreviousMention(memory, x); !statement.empty();
       statement = FindPreviousMention(memory, x)) {
    if (Contains(statement, U"?")) continue;
    if (!MatchesPattern(statement, U"*" + x + U" equals*") && !MatchesPattern(statement, U"*" + x + U"=*")) continue;
    b.OutMessage = statement;
    return;
  }
  b.OutMessage = U"I dont know what " + x + U" equals.";
}

void PhoneNumberListHandler(SmartArse& b) {
  if (!AsksForNumberList(b.InMessage)) return;
  MemoryStore& memory = b.shared.memory;
  Text list;
  ResetMemoryCursor(memory);
  for (Text statement = PreviousStatement(memory); !statement.empty(); statement = PreviousStatement(memory)) {
    if (!IsListedNumber(statement)) continue;
    list += kCrLf;
    list += statement;
  }
  b.OutMessage = list.empty() ? Text(U"Sorry, I don't know any telephone numbers.") : list;
}

void SynonymLearner(SmartArse& b) {
  const Text& message = b.InMessage;
  if (Contains(message, U"?")) return;
  const SynonymForm* form = FindSynonymForm(message);
  if (form == nullptr) return;
  const Text a = TextBetween(form->aStart, form->aEnd, message);
  const Text related = TextBetween(form->bStart, form->bEnd, message);
  if (form->kind == SynonymKind::ShortFor && (Contains(a, U" ") || Contains(related, U" "))) return;
  if (form->kind == SynonymKind::Naming) return LearnNaming(b.shared, a, related);
  const bool oneWay = form->kind == SynonymKind::OneWay;
  if (MatchesPattern(related, U"'*'")) return AddMatchWord(b.shared, a, related);
  if (IsList(related)) return LearnList(b.shared, a, related, oneWay);
  Relate(b.shared, a, related, oneWay);
}

void StatementLearner(SmartArse& b) {
  const Text& message = b.InMessage;
  if (!MatchesPattern(message, U"The * is *") && !MatchesPattern(message, U"An * is *") &&
      !MatchesPattern(message, U"A * is *")) {
    return;
  }
  if (MatchesPattern(message, U"* is not[!a-z]*")) return;
  Text c = message;
  ConvertToBotPerspective(b.shared, c);
  Text x;
  Text y;
  if (MatchesPattern(c, U"* is a *")) {
    x = TextBetween(U"", U"is a", c);
    y = TextBetween(U"is a", U".", c);
  } else if (MatchesPattern(c, U"* is an *")) {
    x = TextBetween(U"", U"is an", c);
    y = TextBetween(U"is an", U".", c);
  } else {
    return;
  }
  AddMatchWord(b.shared, CleanTerm(x), CleanTerm(y));
}

void TypesAndTensesLearner(SmartArse& b) {
  const Text& message = b.InMessage;
  if (!MatchesPattern(message, U"*,*[a-z] are [a-z]*") && !MatchesPattern(message, U"* and *[a-z] are [a-z]*")) return;
  if (Contains(message, U"?")) return;
  Text c = message;
  ConvertToBotPerspective(b.shared, c);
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
  for (TextView word : kNotAListOfThings) {
    if (MatchesPattern(spaced, U"*[!a-z]" + Text(word) + U"[!a-z]*")) return;
  }
  for (;;) {
    if (MatchesPattern(type, U"*s") && !MatchesPattern(type, U"*ies")) type.pop_back();
    if (!Contains(list, U" and ")) break;
    ReplaceFirst(U" and ", U",", list);
  }
  for (const Text& word : SplitIntoWords(list)) {
    if (BeginsWithLetter(word)) AddMatchWord(b.shared, type, word);
  }
}

void PlainStatementLearner(SmartArse& b) {
  const Text& message = b.InMessage;
  if (EqualNoCase(b.shared.conversation.UserName, U"QW")) return;
  if (message.empty() || Contains(message, U"?")) return;
  if (!MatchesPattern(message, U"*?=?*") && !MatchesPattern(message, U"*? ?*.")) return;
  if (!FindCommandWord(message).empty()) return;
  Text statement = message;
  ConvertToBotPerspective(b.shared, statement);
  b.shared.memory.AddToMemory(statement);
}

}  // namespace zerelda
