/*
 * Finds the subject of one sentence and stores it in the conversation's CurrentSubject, with
 * SubjectWord set to the noun it rests on or to the whole subject. A sentence with a space goes
 * through kSentenceRules in order: each rule tests a pattern, then cuts a piece of the sentence
 * out with TextBetween, looks for a known noun, or hands off to the verb search. A single word is
 * taken as its own subject unless it is a question word or a short answer. SubjectSearch carries
 * the sentence, the conversation and the subject so far, and each step reads and overwrites that
 * shared subject.
 */
#include "knowledge/Subject.h"

#include <array>
#include <vector>

#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The [!a-z] after the short answers keeps longer words such as "yesterday" or "nothing" from
// matching them.
constexpr std::array<TextView, 13> kOneWordNoSubject = {
    U"Which*", U"Why*",       U"Where*",    U"When*",        U"What*",          U"Who*",          U"How*",
    U"did*",   U"yes[!a-z]*", U"no[!a-z]*", U"maybe[!a-z]*", U"because[!a-z]*", U"perhaps[!a-z]*"};

// VerbSearch tries these in this order, not in sentence order, and stops at the first one found
// with a space on each side.
constexpr std::array<TextView, 10> kVerbs = {U"are",   U"has",  U"is",    U"was", U"were",
                                             U"could", U"will", U"might", U"may", U"can"};

// A candidate subject fails when, with a space on each side, it matches one
// of these.
constexpr std::array<TextView, 18> kNotASubject = {U"*[!a-z]what[!a-z]*",
                                                   U"*subject*",
                                                   U"*[!a-z]It[!a-z]*",
                                                   U"*There*",
                                                   U"*The[!a-z]*",
                                                   U"*[!a-z]that*",
                                                   U"*[!a-z]She[!a-z]*",
                                                   U"*[!a-z]He[!a-z]*",
                                                   U"*[!a-z]we[!a-z]*",
                                                   U"*[!a-z]they[!a-z]*",
                                                   U"*[!a-z]you[!a-z]*",
                                                   U"*[!a-z]going[!a-z]*",
                                                   U"*Why*",
                                                   U"*Where*",
                                                   U"*When*",
                                                   U"*What*",
                                                   U"*Who*",
                                                   U"*How*"};

// The subject built so far; a later step may keep it or overwrite it.
struct SubjectSearch {
  ConversationState& conversation;
  TextView sentence;
  Text subject;

  Text Between(TextView a, TextView b) const { return TextBetween(a, b, sentence); }
  bool Matches(TextView pattern) const { return MatchesPattern(sentence, pattern); }
  // The leading space lets a pattern that starts with [!a-z] match a word at the very start of the
  // sentence.
  bool SpacedMatches(TextView pattern) const { return MatchesPattern(Text(U" ") + Text(sentence), pattern); }
  // The subject is `prefix` and the sentence between `from` and `to`; the
  // search ends.
  bool Take(TextView prefix, TextView from, TextView to) {
    subject = Text(prefix) + Between(from, to);
    return true;
  }
};

// Padding both ends lets the [!a-z] patterns match a word at either end of the candidate, so a
// bare "It" fails as " It ".
bool PassesCheck(TextView candidate) {
  const Text spaced = U" " + Text(candidate) + U" ";
  return !MatchesAny(spaced, kNotASubject);
}

// The first known noun of the sentence, with its article or possessor.
void NounSearch(SubjectSearch& s) {
  // Only the first word found in the noun list counts; later nouns are never looked at.
  const std::vector<Text> words = SplitIntoWords(s.sentence);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Text& noun = words[i];
    if (!s.conversation.Nouns.Contains(noun)) continue;
    s.conversation.SubjectWord = noun;
    s.subject = noun;
    // A noun that is the first word has no word before it to join, and I, me and you never take an
    // article or possessor.
    if (i == 0 || EqualNoCase(noun, U"I") || EqualNoCase(noun, U"me") || EqualNoCase(noun, U"you")) return;
    const Text& before = words[i - 1];
    if (MatchesPattern(before, U"*'s") || EqualNoCase(before, U"a") || EqualNoCase(before, U"an") ||
        EqualNoCase(before, U"the")) {
      s.subject = before + U" " + noun;
    }
    return;
  }
}

void PronounFallback(SubjectSearch& s) {
  // Only reached when no verb of kVerbs stands in the sentence; it may leave the subject empty.
  if (s.SpacedMatches(U"*[!a-z]I[!a-z]*")) {
    s.subject = U"I";
  } else if (s.SpacedMatches(U"*[!a-z]you[!a-z]*")) {
    s.subject = U"you";
  }
}

void VerbSearch(SubjectSearch& s) {
  for (TextView verb : kVerbs) {
    const Text spacedVerb = U" " + Text(verb) + U" ";
    if (!s.Matches(U"*" + spacedVerb + U"*")) continue;
    // The text before the verb wins when it passes the check; otherwise the text after it is
    // tried, without a closing "?." or ".".
    const Text before = s.Between(U"", spacedVerb);
    if (PassesCheck(before)) s.subject = before;
    // This also returns when the check failed but an earlier rule's Take had already set a
    // subject, which is then kept.
    if (!s.subject.empty()) return;
    Text after = s.Between(spacedVerb, U"");
    if (after.ends_with(U"?.")) after.resize(after.size() - 2);
    if (after.ends_with(U".")) after.pop_back();
    if (PassesCheck(after)) s.subject = after;
    return;
  }
  PronounFallback(s);
}

Text LastWord(const Text& text) {
  const std::size_t space = text.rfind(U' ');
  return space == Text::npos ? text : text.substr(space + 1);
}

// One rule for a sentence of several words: when the sentence matches the
// pattern (or the second pattern, when there is one), `take` sets the
// subject, or leaves none, and says whether the search ends there. A rule
// without a pattern always applies.
struct SubjectRule {
  TextView pattern;
  TextView orPattern;
  // Tested with a space in front of the sentence.
  bool spaced;
  bool (*take)(SubjectSearch& s);
};

bool Ends(SubjectSearch&) { return true; }

bool VerbSearchEnds(SubjectSearch& s) {
  VerbSearch(s);
  return true;
}

bool MyName(SubjectSearch& s) {
  s.subject = U"My name";
  return true;
}

// The rules in their order; the first whose pattern matches and that ends
// the search decides.
constexpr SubjectRule kSentenceRules[] = {
    {U"* means *", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"", U"means"); }},
    {U"*'s * *", {}, false, VerbSearchEnds},
    {U"*subject*[?]*", {}, false, Ends},
    {U"Who is it[?]*", {}, false, MyName},
    {U"Who am I speaking to[?]*", {}, false, MyName},
    {U"Who am I talking to[?]*", {}, false, MyName},
    {U"Is it you *[?]*", U"Is that you *[?]*", false,
     [](SubjectSearch& s) { return s.Matches(U"* who *") || s.Matches(U"* that *") || MyName(s); }},
    {U"* the *est [a-z]*[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"the ", U"the ", U"?"); }},
    {U"*[!a-z]talk about *", {}, true, [](SubjectSearch& s) { return s.Take(U"", U"talk about", U""); }},
    {U"*[!a-z]tell me about *", {}, true, [](SubjectSearch& s) { return s.Take(U"", U"me about", U""); }},
    {U"* you know *[!a-z]about *", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"about", U""); }},
    {{}, {}, false,
     [](SubjectSearch& s) {
       // Unlike the other rules, this one lets the search go on when no known noun was found.
       NounSearch(s);
       return !s.subject.empty();
     }},
    {U"* a *[?]*", {}, false,
     [](SubjectSearch& s) {
       // Take's result is only a first guess: VerbSearch overwrites it when the text before the
       // first verb passes the check.
       s.Take(U"a ", U" a ", U"?");
       return VerbSearchEnds(s);
     }},
    {U"* a *", {}, false,
     [](SubjectSearch& s) {
       s.Take(U"a ", U" a ", U".");
       return VerbSearchEnds(s);
     }},
    {U"*if * goes*", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"If", U"goes"); }},
    {U"Why do you *[?]*", {}, false,
     [](SubjectSearch& s) { return s.Take(U"The reason why you ", U"do you", U"?"); }},
    {U"Why are you *[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"The reason you are ", U"you", U"?"); }},
    {U"* to the *", {}, false, [](SubjectSearch& s) { return s.Take(U"", U" to ", U"."); }},
    {U"*There are no * in*", {}, false, [](SubjectSearch& s) { return s.Take(U"The ", U"are no", U"in"); }},
    {U"do I like *[?]*", U"do you like *[?]*", false, [](SubjectSearch& s) { return s.Take(U"", U" like ", U"?"); }},
    {U"* has *", {}, false,
     [](SubjectSearch& s) {
       // "Tom has a red car." gives "Tom's car."; the trailing period is removed later in
       // ExtractSubject.
       s.subject = s.Between(U"", U"has") + U"'s " + LastWord(s.Between(U"has", U""));
       return true;
     }},
    {U"What does * do[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"What does", U"do"); }},
    {U"Can I *[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"", U" I ", U"?"); }},
    {U"Do I have *[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"have", U"?"); }},
    {U"* about *", {}, false, [](SubjectSearch& s) { return s.Take(U"", U" about ", U""); }},
    {U"What * is it[?]*", {}, false, [](SubjectSearch& s) { return s.Take(U"", U"What", U"is it"); }},
    {{}, {}, false, VerbSearchEnds},
};

bool Applies(const SubjectRule& rule, const SubjectSearch& s) {
  // A rule with no pattern applies to every sentence, so the final VerbSearchEnds rule always ends
  // the search.
  if (rule.pattern.empty()) return true;
  const auto matches = [&](TextView pattern) { return rule.spaced ? s.SpacedMatches(pattern) : s.Matches(pattern); };
  return matches(rule.pattern) || (!rule.orPattern.empty() && matches(rule.orPattern));
}

void FindSubjectOfSentence(SubjectSearch& s) {
  for (const SubjectRule& rule : kSentenceRules) {
    // A rule that applies but returns false lets the search go on to the next rule.
    if (Applies(rule, s) && rule.take(s)) return;
  }
}

void FindSubjectOfWord(SubjectSearch& s) {
  if (MatchesAny(s.sentence, kOneWordNoSubject)) return;
  // A word that fails this pattern gives no subject.
  if (s.Matches(U"[a-z0-9]*")) s.subject = Text(s.sentence);
}

}  // namespace

void ExtractSubject(ConversationState& conversation, TextView sentence) {
  // An empty sentence returns before the clearing below, so the previous subject and subject word
  // stay.
  if (sentence.empty()) return;
  conversation.CurrentSubject.clear();
  conversation.SubjectWord.clear();
  SubjectSearch search{conversation, sentence, {}};
  if (MatchesPattern(sentence, U"* *")) {
    FindSubjectOfSentence(search);
  } else {
    FindSubjectOfWord(search);
  }
  Text subject = std::move(search.subject);
  if (subject.empty()) return;
  // Every closing '.', '?' and '!' goes, so "Why?!" loses both marks; a subject made only of these
  // marks ends up empty, yet it is still stored.
  while (!subject.empty() && (subject.back() == U'.' || subject.back() == U'?' || subject.back() == U'!')) {
    subject.pop_back();
  }
  conversation.CurrentSubject = subject;
  // NounSearch is the only step that sets SubjectWord; every other path copies the trimmed subject
  // here.
  if (conversation.SubjectWord.empty()) conversation.SubjectWord = conversation.CurrentSubject;
}

}  // namespace zerelda
