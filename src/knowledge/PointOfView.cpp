/*
 * Rewrites a sentence between the user's and the bot's point of view: ConvertFirstPerson puts
 * UserName for first-person words, ResolvePronouns puts CurrentSubject for third-person pronouns,
 * and SwapPerspective exchanges first and second person. ConvertToBotPerspective runs them in that
 * order. The two token-wise steps share RewriteTokens, which walks the tokens left to right and
 * leaves quoted stretches alone. ChangeHisForYourEtc turns the user's name in a reply back into
 * "you".
 */
#include "knowledge/PointOfView.h"

#include <array>
#include <vector>

#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Sentences where "it" names no thing, so ResolvePronouns leaves their "it" as it is.
constexpr std::array<TextView, 5> kImpersonalIt = {U"It is * that *", U"It has * that *", U"*it take the *",
                                                   U"*it take for *", U"* will it be in *"};

// What may follow "you" when it is the object of the sentence.
constexpr std::array<TextView, 12> kYouAsObjectBefore = {U"and",   U"when", U"if",    U"from", U"or", U"then",
                                                         U"where", U"a",    U"about", U"how",  U"I",  U"[.,!]"};

bool Is(TextView token, TextView word) { return EqualNoCase(token, word); }

bool IsQuoteToken(TextView token) { return token == U"\"" || token == U"'"; }

// Rebuilds a sentence token by token, each preceded by a space; tokens
// inside quotation marks are copied as they are. `rewrite` turns the
// tokens at i (and i + 1 when it says so) into their new form.
template <typename TokenRewrite>
void RewriteTokens(Text& text, TokenRewrite rewrite) {
  if (text.empty()) return;
  std::vector<Text> tokens = SplitIntoTokens(text);
  bool quoted = false;
  Text out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (IsQuoteToken(tokens[i])) quoted = !quoted;
    // rewrite returns how many following tokens it has already set, and those are skipped rather
    // than rewritten again.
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

}  // namespace

void ConvertFirstPerson(const ConversationState& conversation, Text& text) {
  const Text& name = conversation.UserName;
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

void ResolvePronouns(const ConversationState& conversation, Text& text) {
  const Text& subject = conversation.CurrentSubject;
  if (subject.empty()) return;
  if (MatchesPattern(text, U"*" + subject + U"*")) return;
  if (EqualNoCase(subject, conversation.UserName)) return;
  ReplaceWord(U"She", subject, text);
  ReplaceWord(U"he", subject, text);
  // A subject such as "A dog" gives "dogs" for "they"; any other subject is used as it is.
  const Text plural = MatchesPattern(subject, U"A *") ? subject.substr(2) + U"s" : subject;
  ReplaceWord(U"they", plural, text);
  if (!MatchesAny(text, kImpersonalIt)) ReplaceWord(U"it", subject, text);
}

void SwapPerspective(Text& text) {
  RewriteTokens(text, [](std::vector<Text>& tokens, std::size_t i) -> std::size_t {
    Text& token = tokens[i];
    const Text next = i + 1 < tokens.size() ? tokens[i + 1] : Text();
    // previous is read after its own rewrite, and the verb rules rely on this: in "you are", "you"
    // has already become "I", so "are" becomes "am".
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

void ConvertToBotPerspective(const ConversationState& conversation, Text& text) {
  ConvertFirstPerson(conversation, text);
  ResolvePronouns(conversation, text);
  SwapPerspective(text);
}

void ChangeHisForYourEtc(const ConversationState& conversation, Text& reply) {
  const Text& name = conversation.UserName;
  ReplaceWord(U"I is", U"I am", reply);
  if (!Contains(reply, name)) return;
  // The possessive goes first and "name is" comes before the bare name. So "Bob's hat" gives "your
  // hat" and "Bob is" gives "you are", while "Bob has" gives "you has", which the last line mends.
  ReplaceAll(name + U"'s", U"your", reply);
  ReplaceWord(name + U" is", U"you are", reply);
  ReplaceWord(name, U"you", reply);
  ReplaceWord(U"you has", U"you have", reply);
}

}  // namespace zerelda
