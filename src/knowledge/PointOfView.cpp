#include "knowledge/PointOfView.h"

#include <array>

#include "brain/SmartArse.h"
#include "brain/Steps.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr std::array<TextView, 5> kImpersonalIt = {U"It is * that *", U"It has * that *", U"*it take the *",
                                                   U"*it take for *", U"* will it be in *"};

// What may follow "you" when it is the object of the sentence.
constexpr std::array<TextView, 12> kYouAsObjectBefore = {U"and",   U"when", U"if",    U"from", U"or", U"then",
                                                         U"where", U"a",    U"about", U"how",  U"I",  U"[.,!]"};

constexpr std::array<TextView, 13> kOneWordNoSubject = {
    U"Which*", U"Why*",       U"Where*",    U"When*",        U"What*",          U"Who*",          U"How*",
    U"did*",   U"yes[!a-z]*", U"no[!a-z]*", U"maybe[!a-z]*", U"because[!a-z]*", U"perhaps[!a-z]*"};

constexpr std::array<TextView, 3> kAskingWhoItIs = {U"Who is it[?]*", U"Who am I speaking to[?]*",
                                                    U"Who am I talking to[?]*"};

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

bool Is(TextView token, TextView word) { return EqualNoCase(token, word); }

bool IsQuoteToken(TextView token) { return token == U"\"" || token == U"'"; }

// Rebuilds a sentence token by token, each preceded by a space; tokens
// inside quotation marks are copied as they are. `rewrite` turns the
// tokens at i (and i + 1 when it says so) into their new form.
template <typename Rewrite>
void RewriteTokens(Text& text, Rewrite rewrite) {
  if (text.empty()) return;
  std::vector<Text> tokens = SplitIntoTokens(text);
  bool quoted = false;
  Text out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (IsQuoteToken(tokens[i])) quoted = !quoted;
    if (!quoted) i += rewrite(tokens, i);
  }
  for (const Text& token : tokens) {
    out.push_back(U' ');
    out.append(token);
  }
  TidySpacing(out);
  CapitaliseFirst(out);
  text = std::move(out);
}

struct SubjectSearch {
  SharedState& shared;
  TextView sentence;
  Text subject;

  Text Between(TextView a, TextView b) const { return TextBetween(a, b, sentence); }
  bool Matches(TextView pattern) const { return MatchesPattern(sentence, pattern); }
  bool SpacedMatches(TextView pattern) const { return MatchesPattern(Text(U" ") + Text(sentence), pattern); }
};

bool PassesCheck(TextView candidate) {
  const Text spaced = U" " + Text(candidate) + U" ";
  return !MatchesAny(spaced, kNotASubject);
}

// The first known noun of the sentence, with its article or possessor.
void NounSearch(SubjectSearch& s) {
  const std::vector<Text> words = SplitIntoWords(s.sentence);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Text& noun = words[i];
    if (!IsKnownNoun(s.shared.conversation, noun)) continue;
    s.shared.conversation.SubjectWord = noun;
    s.subject = noun;
    if (i == 0 || Is(noun, U"I") || Is(noun, U"me") || Is(noun, U"you")) return;
    const Text& before = words[i - 1];
    if (MatchesPattern(before, U"*'s") || Is(before, U"a") || Is(before, U"an") || Is(before, U"the")) {
      s.subject = before + U" " + noun;
    }
    return;
  }
}

void PronounFallback(SubjectSearch& s) {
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
    const Text before = s.Between(U"", spacedVerb);
    if (PassesCheck(before)) s.subject = before;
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

// The rules for a sentence of several words. Returns with s.subject set,
// or empty for no subject.
void FindSubjectOfSentence(SubjectSearch& s) {
  if (s.Matches(U"* means *")) {
    s.subject = s.Between(U"", U"means");
    return;
  }
  if (s.Matches(U"*'s * *")) return VerbSearch(s);
  if (s.Matches(U"*subject*[?]*")) return;
  if (MatchesAny(s.sentence, kAskingWhoItIs)) {
    s.subject = U"My name";
    return;
  }
  if (s.Matches(U"Is it you *[?]*") || s.Matches(U"Is that you *[?]*")) {
    if (!s.Matches(U"* who *") && !s.Matches(U"* that *")) s.subject = U"My name";
    return;
  }
  if (s.Matches(U"* the *est [a-z]*[?]*")) {
    s.subject = U"the " + s.Between(U"the ", U"?");
    return;
  }
  if (s.SpacedMatches(U"*[!a-z]talk about *")) {
    s.subject = s.Between(U"talk about", U"");
    return;
  }
  if (s.SpacedMatches(U"*[!a-z]tell me about *")) {
    s.subject = s.Between(U"me about", U"");
    return;
  }
  if (s.Matches(U"* you know *[!a-z]about *")) {
    s.subject = s.Between(U"about", U"");
    return;
  }
  NounSearch(s);
  if (!s.subject.empty()) return;
  if (s.Matches(U"* a *[?]*")) {
    s.subject = U"a " + s.Between(U" a ", U"?");
    return VerbSearch(s);
  }
  if (s.Matches(U"* a *")) {
    s.subject = U"a " + s.Between(U" a ", U".");
    return VerbSearch(s);
  }
  if (s.Matches(U"*if * goes*")) {
    s.subject = s.Between(U"If", U"goes");
    return;
  }
  if (s.Matches(U"Why do you *[?]*")) {
    s.subject = U"The reason why you " + s.Between(U"do you", U"?");
    return;
  }
  if (s.Matches(U"Why are you *[?]*")) {
    s.subject = U"The reason you are " + s.Between(U"you", U"?");
    return;
  }
  if (s.Matches(U"* to the *")) {
    s.subject = s.Between(U" to ", U".");
    return;
  }
  if (s.Matches(U"*There are no * in*")) {
    s.subject = U"The " + s.Between(U"are no", U"in");
    return;
  }
  if (s.Matches(U"do I like *[?]*") || s.Matches(U"do you like *[?]*")) {
    s.subject = s.Between(U" like ", U"?");
    return;
  }
  if (s.Matches(U"* has *")) {
    s.subject = s.Between(U"", U"has") + U"'s " + LastWord(s.Between(U"has", U""));
    return;
  }
  if (s.Matches(U"What does * do[?]*")) {
    s.subject = s.Between(U"What does", U"do");
    return;
  }
  if (s.Matches(U"Can I *[?]*")) {
    s.subject = s.Between(U" I ", U"?");
    return;
  }
  if (s.Matches(U"Do I have *[?]*")) {
    s.subject = s.Between(U"have", U"?");
    return;
  }
  if (s.Matches(U"* about *")) {
    s.subject = s.Between(U" about ", U"");
    return;
  }
  if (s.Matches(U"What * is it[?]*")) {
    s.subject = s.Between(U"What", U"is it");
    return;
  }
  VerbSearch(s);
}

void FindSubjectOfWord(SubjectSearch& s) {
  if (MatchesAny(s.sentence, kOneWordNoSubject)) return;
  if (s.Matches(U"[a-z0-9]*")) s.subject = Text(s.sentence);
}

// "I" as the subject is said as "me".
Text AsObject(const Text& subject) { return EqualNoCase(subject, U"I") ? Text(U"me") : subject; }

}  // namespace

void ConvertFirstPerson(SharedState& shared, Text& text) {
  const Text& name = shared.conversation.UserName;
  RewriteTokens(text, [&](std::vector<Text>& tokens, std::size_t i) -> std::size_t {
    Text& token = tokens[i];
    const bool hasNext = i + 1 < tokens.size();
    const Text next = hasNext ? tokens[i + 1] : Text();
    if (Is(token, U"my")) {
      token = name + U"'s";
      return 0;
    }
    if (Is(token, U"I") && Is(next, U"am")) {
      token = name;
      tokens[i + 1] = U"is";
      return 1;
    }
    if (Is(token, U"I") && Is(next, U"have")) {
      token = name;
      tokens[i + 1] = U"has";
      return 1;
    }
    if (Is(token, U"am") && Is(next, U"I")) {
      token = U"is";
      tokens[i + 1] = name;
      return 1;
    }
    if (Is(token, U"I") && BeginsWithLetter(next)) {
      token = name;
      return 0;
    }
    if (Is(token, U"me")) token = name;
    return 0;
  });
}

void ResolvePronouns(SharedState& shared, Text& text) {
  const Text& subject = shared.conversation.CurrentSubject;
  if (subject.empty()) return;
  if (MatchesPattern(text, U"*" + subject + U"*")) return;
  if (EqualNoCase(subject, shared.conversation.UserName)) return;
  ReplaceWord(U"She", subject, text);
  ReplaceWord(U"he", subject, text);
  const Text plural = MatchesPattern(subject, U"A *") ? subject.substr(2) + U"s" : subject;
  ReplaceWord(U"they", plural, text);
  if (!MatchesAny(text, kImpersonalIt)) ReplaceWord(U"it", subject, text);
}

void SwapPerspective(SharedState&, Text& text) {
  RewriteTokens(text, [](std::vector<Text>& tokens, std::size_t i) -> std::size_t {
    Text& token = tokens[i];
    const Text next = i + 1 < tokens.size() ? tokens[i + 1] : Text();
    const Text previous = i > 0 ? tokens[i - 1] : Text();
    if (Is(token, U"yours")) {
      token = U"mine";
    } else if (Is(token, U"mine")) {
      token = U"yours";
    } else if (Is(token, U"you")) {
      token = MatchesAny(next, kYouAsObjectBefore) ? U"me" : U"I";
    } else if (Is(token, U"I") || Is(token, U"me")) {
      token = U"you";
    } else if (Is(token, U"are") && (Is(next, U"you") || (i > 0 && Is(previous, U"I")))) {
      token = U"am";
    } else if (Is(token, U"am") && i > 0 && !(previous.size() > 0 && IsDigit(previous.front()))) {
      token = U"are";
    } else if (Is(token, U"my")) {
      token = U"your";
    } else if (Is(token, U"your")) {
      token = U"my";
    }
    return 0;
  });
}

void ConvertToBotPerspective(SharedState& shared, Text& text) {
  ConvertFirstPerson(shared, text);
  ResolvePronouns(shared, text);
  SwapPerspective(shared, text);
}

bool IsKnownNoun(const ConversationState& conversation, TextView word) {
  if (word.empty()) return false;
  const TextView list = conversation.NounList;
  for (std::size_t at = list.find(word); at != TextView::npos; at = list.find(word, at + 1)) {
    const bool lineStart = at == 0 || list[at - 1] == U'\n';
    const std::size_t end = at + word.size();
    const bool lineEnd = end == list.size() || list.substr(end, kCrLf.size()) == kCrLf;
    if (lineStart && lineEnd) return true;
  }
  return false;
}

void ExtractSubject(SharedState& shared, TextView sentence) {
  if (sentence.empty()) return;
  ConversationState& conversation = shared.conversation;
  conversation.CurrentSubject.clear();
  conversation.SubjectWord.clear();
  SubjectSearch search{shared, sentence, {}};
  if (MatchesPattern(sentence, U"* *")) {
    FindSubjectOfSentence(search);
  } else {
    FindSubjectOfWord(search);
  }
  Text subject = std::move(search.subject);
  if (subject.empty()) return;
  while (!subject.empty() && (subject.back() == U'.' || subject.back() == U'?' || subject.back() == U'!')) {
    subject.pop_back();
  }
  conversation.CurrentSubject = subject;
  if (conversation.SubjectWord.empty()) conversation.SubjectWord = conversation.CurrentSubject;
}

void ChangeHisForYourEtc(const SharedState& shared, Text& reply) {
  const Text& name = shared.conversation.UserName;
  ReplaceWord(U"I is", U"I am", reply);
  if (!Contains(reply, name)) return;
  ReplaceAll(name + U"'s", U"your", reply);
  ReplaceWord(name + U" is", U"you are", reply);
  ReplaceWord(name, U"you", reply);
  ReplaceWord(U"you has", U"you have", reply);
}

void ChangeHisForYourEtc(SmartArse& b) { ChangeHisForYourEtc(b.shared, b.OutMessage); }

void TrackSubject(SmartArse& b) {
  ConversationState& conversation = b.shared.conversation;
  Text converted = b.InMessage;
  ConvertFirstPerson(b.shared, converted);
  SwapPerspective(b.shared, converted);
  ResolvePronouns(b.shared, converted);
  ExtractSubject(b.shared, converted);
  if (EqualNoCase(converted, b.InMessage)) return;

  const Text s1 = conversation.CurrentSubject;
  const Text w1 = conversation.SubjectWord;
  ExtractSubject(b.shared, b.InMessage);
  const Text s2 = conversation.CurrentSubject;
  conversation.CurrentSubject = s1;
  conversation.SubjectWord = w1;

  if (s2.empty()) return;
  const std::size_t s2At = InStr(b.InMessage, s2);
  const std::size_t s1At = InStr(converted, s1);
  if (s2At == 0 || s1At == 0) return;
  if (s2At < s1At) conversation.CurrentSubject = s2;
}

void SubjectQuestionHandler(SmartArse& b) {
  ConversationState& conversation = b.shared.conversation;
  const auto subjectOf = [&](TextView text) {
    const Text saved = conversation.CurrentSubject;
    ExtractSubject(b.shared, text);
    Text found = conversation.CurrentSubject;
    conversation.CurrentSubject = saved;
    return found;
  };
  const Text& message = b.InMessage;
  const Text& botMessage = b.shared.bus.BotMessage();

  // The replies for an unknown subject are given as they are; the others
  // (and no reply at all) go through ChangeHisForYourEtc.
  if (MatchesPattern(message, U"*What * subject*")) {
    const Text t = subjectOf(botMessage);
    if (t.empty()) {
      b.OutMessage = U"I dont know the subject.";
      return;
    }
    b.OutMessage = U"The subject is " + AsObject(t) + U".";
  } else if (MatchesPattern(message, U"*What are we talking about*")) {
    Text t = subjectOf(b.PreviousInMessage);
    SwapPerspective(b.shared, t);
    if (t.empty()) {
      b.OutMessage = U"I dont know what we're talking about.";
      return;
    }
    b.OutMessage = U"We're talking about " + t + U".";
  } else if (MatchesPattern(message, U"*what am I talking about*")) {
    Text t = subjectOf(b.PreviousInMessage);
    if (t.empty()) {
      b.OutMessage = U"I dont know what you're talking about.";
      return;
    }
    SwapPerspective(b.shared, t);
    b.OutMessage = U"You're talking about " + t + U".";
  } else if (MatchesPattern(message, U"*what are you talking about*") ||
             MatchesPattern(message, U"*what* you on about*")) {
    const Text t = subjectOf(botMessage);
    if (t.empty()) {
      b.OutMessage = U"I dont know what I am talking about.";
      return;
    }
    b.OutMessage = U"I am talking about " + AsObject(t) + U".";
  }
  ChangeHisForYourEtc(b);
}

}  // namespace zerelda
