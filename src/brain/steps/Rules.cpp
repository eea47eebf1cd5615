/*
 * Reads taught reply rules and relay requests out of the user's message. IfThenRuleHandler splits
 * a rule sentence into the asker, the verb phrase, the question and the answer, and stores a
 * SayRule in the shared table. An answer opening with "also" is instead added to the rule already
 * held for that question. OrThenRuleHandler adds another answer to the newest rule, but only when
 * the previous statement in memory is a rule sentence. The ask, reply, respond, tell and say
 * relays each test the message against their own patterns, and on a match put the words to pass on
 * into OutMessage; a message that fits none leaves OutMessage untouched.
 */
#include "brain/steps/Rules.h"

#include "brain/SmartArse.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "knowledge/SayRules.h"
#include "text/Normalise.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The rule reader's words, in the order they are tried.
constexpr TextView kRuleVerbs[] = {
    U"makes a remark", U"remarks",   U"makes a comment", U"comments", U"mentions", U"asks you",
    U"asks",           U"talks",     U"talk",            U"questions you", U"questions", U"question you",
    U"says",           U"types",     U"tells you",       U"tells",    U"mention",  U"tell you",
    U"tell",           U"ask you",   U"ask",             U"say",      U"type",
};
// These are tried before the bare verbs, each paired with every verb, so "asks about" is found
// before "asks". Longer entries stand before their shorter forms ("about the" before "about")
// because the first fit wins.
constexpr TextView kRulePrepositions[] = {
    U"something about", U"something like", U"about the", U"about a",     U"about",
    U"the word",        U"to you",         U"to",        U"if you will",
};
// Tested in this order against the start of the answer, so the list order decides which one is
// looked for first.
constexpr TextView kModalWords[] = {
    U"must", U"should", U"could", U"will", U"can", U"shall", U"have to", U"may",
};

// A message matching either pattern is a rule sentence, which the ask and say relays leave to
// IfThenRuleHandler.
constexpr TextView kRuleSentences[] = {U"If *", U"* If *"};
// The reply and respond relays also leave alone a message that opens with When.
constexpr TextView kReplyExclusions[] = {U"If *", U"* If *", U"When *"};

// A full stop is added only when the text does not already end in one, so a second call adds
// nothing; empty text becomes a lone full stop.
void AppendFullStop(Text& text) {
  if (!text.ends_with(U'.')) text.push_back(U'.');
}

// True for text wrapped in single quotes. Double quotes in a rule sentence are turned into single
// ones before this test is made.
bool IsQuoted(TextView text) { return MatchesPattern(text, U"'*?*'"); }

// Cuts front characters from the start and back characters from the end, so "'hi'" with 1 and 1
// gives "hi". Text shorter than front plus back gives empty text instead of a negative length.
Text DropEnds(TextView text, std::size_t front, std::size_t back) {
  if (text.size() < front + back) return {};
  return Text(text.substr(front, text.size() - front - back));
}

// "must say hi." becomes "say hi.": a modal word that opens the answer goes,
// wherever it stands.
void RemoveModalWords(Text& answer) {
  // Each modal is tested against the answer as it stands after any earlier removals.
  for (TextView modal : kModalWords) {
    if (MatchesPattern(answer, Text(modal) + U" *")) ReplaceWord(modal, U"", answer);
  }
}

// Returns the first phrase for which the rule reads "<opening> ... <phrase> ...". Every verb
// paired with a preposition is tried first, then each bare verb, both in list order. An empty
// result makes IfThenRuleHandler drop the message. For "If someone says hello then say hi." no
// paired phrase fits, and the bare "says" does.
Text FindVerbPhrase(TextView rule, TextView opening) {
  const auto fits = [&](TextView phrase) {
    return MatchesPattern(rule, Text(opening) + U" * " + Text(phrase) + U" *");
  };
  for (TextView preposition : kRulePrepositions) {
    for (TextView verb : kRuleVerbs) {
      const Text phrase = Text(verb) + U" " + Text(preposition);
      if (fits(phrase)) return phrase;
    }
  }
  for (TextView verb : kRuleVerbs) {
    if (fits(verb)) return Text(verb);
  }
  return {};
}

// The words that stand between the question and the bot's answer. Empty
// when there is none, or when the consequence is for somebody else.
Text FindAnswerMarker(TextView rule, TextView opening, TextView verbPhrase) {
  // Markers are tried longest first, so "then you" is never taken as "then". With verb "says", "If
  // someone says hello then say hi." fits only the " then *" form, so the marker is "then".
  const Text head = Text(opening) + U" * " + Text(verbPhrase) + U"*";
  if (MatchesPattern(rule, head + U" then you *")) return U"then you";
  if (MatchesPattern(rule, head + U" you then *")) return U"you then";
  for (TextView other : {U" then he *", U" then she *", U" then they *"}) {
    if (MatchesPattern(rule, head + Text(other))) return {};
  }
  if (MatchesPattern(rule, head + U" then *")) return U"then";
  if (MatchesPattern(rule, head + U" you *")) return U"you";
  return {};
}

// The tests run in turn, and a later match overrides an earlier one. "asks about" fits "* about*"
// (a mention) and then "*ask* about*", ending as kAsksAbout. "says something like" is a mention,
// and "says" fits neither and stays kSays.
int KindOf(TextView verbPhrase) {
  int kind = kSays;
  if (MatchesAny(verbPhrase, std::initializer_list<TextView>{U"* like*", U"* about*", U"*mention*"})) {
    kind = kMentions;
  }
  if (MatchesAny(verbPhrase, std::initializer_list<TextView>{U"*ask* about*", U"*question* about*"})) {
    kind = kAsksAbout;
  }
  return kind;
}

// The newest rule held for this question, or null.
SayRule* FindRuleFor(SayRuleTable& table, TextView question) {
  // Ages run from 0 up to the table's count. The first rule whose question equals this one,
  // ignoring case, is returned.
  for (int age = 0; age < table.SayRuleCount; ++age) {
    SayRule& rule = table.Back(age);
    if (EqualNoCase(rule.Question, question)) return &rule;
  }
  return nullptr;
}

// Gives the verb that OrThenRuleHandler writes back into its restated rule; any kind other than
// the two named reads as "says".
TextView VerbOfKind(int kind) {
  if (kind == kMentions) return U"mentions";
  if (kind == kAsksAbout) return U"asks about";
  return U"says";
}

// The rule sentence and its opening word; empty when the message is none.
bool ReadRuleSentence(TextView message, Text& rule, Text& opening) {
  // If and When keep the whole message as the rule. A false return stops IfThenRuleHandler before
  // anything else is read.
  if (MatchesPattern(message, U"If *")) {
    opening = U"If";
    rule = Text(message);
    return true;
  }
  if (MatchesPattern(message, U"When *")) {
    opening = U"When";
    rule = Text(message);
    return true;
  }
  // The trailing "if" form is tried last, so a message that already opens with If or When is taken
  // as written.
  if (MatchesPattern(message, U"*?* if ?*")) {
    // "Reply hi if someone says hello." reads as "If someone says hello then Reply hi.".
    opening = U"If";
    rule = U"If " + TextBetween(U"If", U".", message) + U" then " + TextBetween(U"", U"If", message) + U".";
    return true;
  }
  return false;
}

// Double quotes become single ones so IsQuoted can later strip them from the question. The colon
// forms are dropped so that "says: hello" reads as "says hello" for the verb patterns.
void TidyRuleSentence(Text& rule) {
  ReplaceAll(U"\"", U"'", rule);
  ReplaceAll(U":-", U"", rule);
  ReplaceAll(U": ", U" ", rule);
}

// The reply of "Reply ..." and "Respond ...": the same step for two words.
void RelayWordHandler(SmartArse& b, TextView word) {
  const Text& message = b.InMessage;
  const Text w(word);
  // A message without the word is left alone. One reading as a rule sentence (If or When) is left
  // to IfThenRuleHandler.
  if (!MatchesPattern(message, U"*" + w + U"*")) return;
  if (MatchesAny(message, kReplyExclusions)) return;
  Text endMarker;
  // A request that addresses you and has a question mark after the word ends its reply at that
  // question mark. Any other message must not be negated, and must either address you or open with
  // the word.
  if (MatchesPattern(message, U"*you *" + w + U"*[?]*")) {
    endMarker = U"?";
  } else {
    if (MatchesPattern(message, U"*do not* " + w + U"*") || MatchesPattern(message, U"*dont* " + w + U"*")) return;
    // For "respond" the pattern has no space after the word.
    const Text addressed = word == U"reply" ? U"*you *reply *" : U"*you *" + w + U"*";
    if (!MatchesPattern(message, addressed) && !MatchesPattern(message, w + U" *")) return;
  }
  const Text withMarker = w + U" with";
  // The reply starts after "<word> with" when the message has it, otherwise after the bare word,
  // so "reply with hello" does not pass on the "with".
  const Text start = Contains(message, withMarker) ? withMarker : w;
  b.OutMessage = TextBetween(start, endMarker, message);
}

// "Tell John to come home." gives the name "John"; "Tell her ..." gives none.
struct Addressee {
  // The word after "tell" that the reply is found behind: a pronoun, "me", or the name.
  Text word;
  // Empty for a pronoun or "me". ToSecondPerson uses it to choose its rewrites, and
  // TellRelayHandler appends it in the "to" form.
  Text name;
  // False when no addressee was found, and TellRelayHandler then gives no reply.
  bool found = false;
};

Addressee FindAddressee(TextView message) {
  // Pronouns and "me" are checked before names, so "tell her to" never takes "her" as a name.
  for (TextView pronoun : {U"her", U"him", U"them"}) {
    if (MatchesPattern(message, U"*tell " + Text(pronoun) + U" *")) return {Text(pronoun), {}, true};
  }
  if (MatchesPattern(message, U"*tell me*")) return {U"me", {}, true};
  Text name;
  // The name comes from the first of the "to", "that he", "that she", "he" and "she" forms that
  // fits.
  if (MatchesPattern(message, U"*tell * to *")) {
    name = TextBetween(U"tell ", U" to ", message);
  } else if (MatchesPattern(message, U"*tell * that he *") || MatchesPattern(message, U"*tell * that she *")) {
    name = TextBetween(U"tell", U"that", message);
  } else if (MatchesPattern(message, U"*tell * he *")) {
    name = TextBetween(U"tell", U" he ", message);
  } else if (MatchesPattern(message, U"*tell * she *")) {
    name = TextBetween(U"tell", U" she ", message);
  } else {
    return {};
  }
  // A name must be one word; a phrase such as "my friend" gives no addressee.
  if (MatchesPattern(name, U"* *")) return {};
  return {name, name, true};
}

// What the addressee is told, turned to speak to them.
void ToSecondPerson(Text& reply, TextView name) {
  // "she is" and "he is" become "you are" only when there is no name.
  if (name.empty()) {
    ReplaceWord(U"she is", U"you are", reply);
    ReplaceWord(U"he is", U"you are", reply);
  }
  ReplaceWord(U"they are", U"you are", reply);
  ReplaceWord(U"his", U"your", reply);
  ReplaceWord(U"her", U"your", reply);
  ReplaceWord(U"their", U"your", reply);
  // A reply that opens with "he" or "she" has that word replaced by the name, which is empty for a
  // pronoun addressee.
  if (MatchesPattern(reply, U"he *")) ReplaceWord(U"he", name, reply);
  if (MatchesPattern(reply, U"she *")) ReplaceWord(U"she", name, reply);
}

// "Ask him", "Will you ask the", ... or a bare "Ask": what comes before the question.
Text FindAskLeadIn(TextView message) {
  constexpr TextView kOpenings[] = {U"Ask", U"Will you ask", U"Can you ask", U"Please ask"};
  constexpr TextView kWhom[] = {U"him", U"her", U"me", U"them", U"us", U"a", U"the"};
  // Whom is the outer loop, so any opening followed by a whom word is found before a bare opening.
  // For "Ask him what time it is." the lead-in is "Ask him".
  for (TextView whom : kWhom) {
    for (TextView opening : kOpenings) {
      const Text leadIn = Text(opening) + U" " + Text(whom);
      if (MatchesPattern(message, leadIn + U" *")) return leadIn;
    }
  }
  // A bare opening is the fallback. An empty result means there is nothing to relay.
  for (TextView opening : kOpenings) {
    if (MatchesPattern(message, Text(opening) + U" *")) return Text(opening);
  }
  return {};
}

}  // namespace

// Never sets OutMessage. The table stays unchanged when no verb phrase or answer marker is found,
// or when the question ends up empty.
void IfThenRuleHandler(SmartArse& b) {
  Text rule;
  Text opening;
  if (!ReadRuleSentence(b.InMessage, rule, opening)) return;
  TidyRuleSentence(rule);

  const Text verbPhrase = FindVerbPhrase(rule, opening);
  if (verbPhrase.empty()) return;
  const Text marker = FindAnswerMarker(rule, opening, verbPhrase);
  if (marker.empty()) return;

  // For "If someone says hello then say hi." the answer is the text after "then" ("say hi.") and
  // the question the text between "says" and the marker ("hello").
  Text answer = TextBetween(marker, U"", rule);
  Text question = TextBetween(verbPhrase, marker + U" " + answer, rule);
  if (IsQuoted(question)) question = DropEnds(question, 1, 1);
  RemoveModalWords(answer);
  // The asker is the text between the opening and the verb phrase ("someone"), passed through
  // SwapPerspective.
  Text asker = TextBetween(opening, verbPhrase, rule);
  SwapPerspective(asker);

  // Both texts are finished the same way: AddQuestionMark first, then a full stop unless one
  // already ends them.
  AddQuestionMark(question);
  AppendFullStop(question);
  AddQuestionMark(answer);
  AppendFullStop(answer);
  const int kind = KindOf(verbPhrase);
  // A mention or a topic is looked for inside a longer message.
  if (kind != kSays) StripTrailingFullStops(question);
  // An empty mention or topic would be found in every message.
  if (question.empty()) return;

  SayRuleTable& table = b.shared.sayRules;
  // An answer opening with "also" is added, without the "also", to the rule found for the same
  // question, unless that rule already has it. When no such rule exists, a new rule is stored.
  if (MatchesPattern(answer, U"also *")) {
    ReplaceWord(U"also", U"", answer);
    if (SayRule* known = FindRuleFor(table, question)) {
      if (!HasAnswer(*known, answer)) AddAnswer(*known, answer);
      return;
    }
  }
  // The stored answer ends with kCrLf.
  table.Store(SayRule{kind, asker, question, answer + Text(kCrLf)});
}

void OrThenRuleHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"Or *")) return;
  Text answer = TextBetween(U"Or", U"", b.InMessage);
  // The "then you" or "then" is taken off the front, so "Or then you say bye." leaves "say bye.";
  // quotes and a leading modal go next.
  if (MatchesPattern(answer, U"then you *")) {
    answer = TextBetween(U"then you", U"", answer);
  } else if (MatchesPattern(answer, U"then *")) {
    answer = TextBetween(U"then", U"", answer);
  }
  ReplaceAll(U"'", U"", answer);
  RemoveModalWords(answer);
  AddQuestionMark(answer);
  AppendFullStop(answer);

  // Only right after a rule sentence: the newest statement in memory.
  MemoryStore& memory = b.shared.memory;
  ResetMemoryCursor(memory);
  if (!MatchesPattern(PreviousStatement(memory), U"If *")) return;
  SayRuleTable& table = b.shared.sayRules;
  if (table.Empty()) return;

  SayRule& rule = table.Latest();
  // "Ok." is set before the duplicate test, so an answer the rule already holds is still
  // acknowledged, but nothing is added or remembered.
  b.OutMessage = U"Ok.";
  if (HasAnswer(rule, answer)) return;
  AddAnswer(rule, answer);
  // The rule is written back into memory as an If sentence holding the new answer, so it reads "If
  // <asker> says '<question>' then you may <answer>".
  memory.AddToMemory(U"If " + rule.Asker + U" " + Text(VerbOfKind(rule.Kind)) + U" '" + rule.Question +
                     U"' then you may " + answer);
}

void AskRelayHandler(SmartArse& b) {
  const Text& message = b.InMessage;
  if (!MatchesPattern(message, U"*Ask*")) return;
  const Text leadIn = FindAskLeadIn(message);
  // "Ask him if he is hungry." passes a question on; it is no rule sentence.
  const bool indirectQuestion = !leadIn.empty() && MatchesPattern(message, leadIn + U" if *");
  // Any other message reading as a rule sentence is left to IfThenRuleHandler. Without a lead-in
  // there is nothing to relay.
  if (!indirectQuestion && MatchesAny(message, kRuleSentences)) return;
  if (leadIn.empty()) return;

  // The question is everything after the lead-in. One holding a question mark is relayed as it
  // stands; others are trimmed, lose trailing full stops and get "?.", so "Ask him what time it
  // is." gives "what time it is?.".
  Text question = TextBetween(leadIn, U"", message);
  if (IsQuoted(question)) question = DropEnds(question, 1, 1);
  if (MatchesPattern(question, U"'*?*'[?].")) question = DropEnds(question, 1, 3);
  if (Contains(question, U"?")) {
    b.OutMessage = question;
    return;
  }
  question = Trim(question);
  StripTrailingFullStops(question);
  b.OutMessage = question + U"?.";
}

void ReplyRuleHandler(SmartArse& b) { RelayWordHandler(b, U"reply"); }

void RespondRuleHandler(SmartArse& b) { RelayWordHandler(b, U"respond"); }

void TellRelayHandler(SmartArse& b) {
  const Text& message = b.InMessage;
  if (!MatchesPattern(message, U"Tell *") && !MatchesPattern(message, U"* tell *")) return;
  // "Tell me about dogs." asks for information.
  if (MatchesPattern(U" " + message, U"*[!a-z]tell * about *")) return;
  constexpr TextView kNotRelayed[] = {U"If *", U"* If *", U"*when *", U"*don't tell*", U"*do not tell*"};
  if (MatchesAny(message, kNotRelayed)) return;

  // When the message has a question mark, the reply stops at it; otherwise it runs to the end.
  const Text endMarker = Contains(message, U"?") ? U"?" : U"";
  const Addressee addressee = FindAddressee(message);
  if (!addressee.found) return;
  const Text& w = addressee.word;
  Text reply;
  // "<addressee> to ..." gets the name put after the reply, and "<addressee> that ..." is taken as
  // it stands. Anything else is taken after "tell <addressee>", with wrapping single quotes
  // dropped.
  if (MatchesPattern(message, U"*" + w + U" to *")) {
    reply = TextBetween(w + U" to", endMarker, message) + U" " + addressee.name;
  } else if (MatchesPattern(message, U"*" + w + U" that *")) {
    reply = TextBetween(w + U" that", endMarker, message);
  } else {
    reply = TextBetween(U"tell " + w, endMarker, message);
    if (MatchesPattern(reply, U"'*'")) reply = DropEnds(reply, 1, 1);
  }
  ToSecondPerson(reply, addressee.name);
  b.OutMessage = reply;
}

void SayRelayHandler(SmartArse& b) {
  const Text& message = b.InMessage;
  // Needs "Say" somewhere and no rule sentence, which IfThenRuleHandler reads instead.
  if (!MatchesPattern(message, U"*Say*") || MatchesAny(message, kRuleSentences)) return;
  // "Say to him", "her" or "them" relays the rest of the message as it stands, with no full stop
  // added.
  for (TextView phrase : {U"Say to him", U"Say to her", U"Say to them"}) {
    if (MatchesPattern(message, U"*" + Text(phrase) + U" *")) {
      b.OutMessage = TextBetween(phrase, U"", message);
      return;
    }
  }
  constexpr TextView kRequests[] = {U"Say *", U"You must say *", U"Will you say *", U"Can you say *",
                                    U"*please say *"};
  // Otherwise only the listed request forms are relayed. The reply runs from "Say" to a question
  // mark or the end, loses wrapping single quotes and gets a full stop.
  if (!MatchesAny(message, kRequests)) return;
  const Text endMarker = Contains(message, U"?") ? U"?" : U"";
  Text reply = TextBetween(U"Say", endMarker, message);
  if (MatchesPattern(reply, U"'*'")) reply = DropEnds(reply, 1, 1);
  AppendFullStop(reply);
  b.OutMessage = reply;
}

}  // namespace zerelda
