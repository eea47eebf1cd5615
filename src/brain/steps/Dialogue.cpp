/*
 * Small-talk handlers that each read the incoming message, the previous messages and shared state,
 * then either put a reply in b.OutMessage or rewrite b.InMessage so that later handlers see a
 * different message. Several act only when the previous reply asked a question, which
 * AskedAQuestion detects by its '?.' ending. FollowUpHandler runs RefusalHandler,
 * WhoAmITalkingToHandler and QuestionEchoHandler in that order and stops at the first that changes
 * anything. State carried between messages lives in b.dialogue (the lone-input counter and time,
 * the So reply) and in b.shared (the user's name, the say-rule table, memory and the clock).
 */
#include "brain/steps/Dialogue.h"

#include <optional>

#include "brain/SmartArse.h"
#include "brain/steps/Family.h"
#include "core/Random.h"
#include "knowledge/MemoryCursor.h"
#include "text/DateFormat.h"
#include "text/Normalise.h"
#include "text/NumberWords.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The whole message against each row; only the third row holds wildcards.
constexpr TextView kContradictions[][2] = {
    {U"It is.", U"Ok."},
    {U"I think it is.", U"Ok."},
    {U"I think *you will find *it is.", U"Ok."},
    {U"No it is not.", U"I think it is."},
    {U"It is not.", U"Oh yes it is."},
    {U"is not.", U"It is!."},
    {U"is.", U"Is not."},
    {U"You are wrong.", U"Oops.."},
    {U"You are mistaken.", U"Sorry."},
    {U"not.", U"Is!."},
};

// OneOf picks from these when IsGibberish holds.
constexpr TextView kGibberishReplies[] = {
    U"That doesn't make sense.",
    U"You are talking rubbish.",
    U"You aren't making sense at all.",
    U"Don't talk rubbish.",
    U"Sorry, but that doesn't mean anything to me.",
    U"I don't know any foreign languages.",
    U"I'm sorry, I can only speak English.",
    U"That's gibberish.",
};

// Indexed by LoneInputCount, so successive lone numbers get these in order; once the count passes
// the last entry the reply is just '.'.
constexpr TextView kNumberReplies[] = {
    U"What about it?.",
    U"Is that your favourite number?",
    U"That's a nice number.",
    U"Do you like numbers?",
    U"Yes, a number.",
    U"Is that my IQ?.",
};

// These share the counter with the number replies, so a letter after two lone numbers gets the
// third line here.
constexpr TextView kLetterReplies[] = {
    U"Thats what we call a letter.",
    U"Yes, a letter of the alphabet.",
    U"A few more letters and you'll make a word.",
    U"I suppose it's a start.",
    U"You don't seem to be getting the hang of this.",
    U"Fascinating stuff.",
};

// Compared with the difference of two DateTime::Serial() values, in whatever unit Serial uses;
// lone inputs further apart than this restart the count.
constexpr int kLoneInputPause = 20;

// One-pattern arrays so that each can fill an Answer in kRefusals.
constexpr TextView kShutup[] = {U"*shutup*"};
constexpr TextView kMindYourNose[] = {U"*mind your nose*"};
constexpr TextView kWhatHasIt[] = {U"*What has it * you[?]*"};
constexpr TextView kNotTelling[] = {U"*I am not *tell* you*"};
constexpr TextView kDoNotWantTell[] = {U"*I do not want tell you*"};
constexpr TextView kShouldITell[] = {U"*should I tell you*[?]*"};
constexpr TextView kSecret[] = {U"*It is a secret*"};
constexpr TextView kAint[] = {U"*I aint *tell you*"};
constexpr TextView kDont[] = {U"*I dont *tell you*"};
constexpr TextView kDoNotKnow[] = {U"*I do not know*", U"*I dunno*"};
constexpr TextView kWhyDoNotYou[] = {U"Why do not you tell me[?]*"};
constexpr TextView kYouTellMe[] = {U"You tell me."};

// Passed to FirstAnswer in this order; each row pairs a pattern list with its reply.
constexpr Answer kRefusals[] = {
    {kShutup, U"No need to be like that."},
    {kMindYourNose, U"I was only asking."},
    {kWhatHasIt, U"Just asking."},
    {kNotTelling, U"Fair enough."},
    {kDoNotWantTell, U"You don't have to tell me."},
    {kShouldITell, U"You don't have to tell me anything."},
    {kSecret, U"We're all allowed our little secrets."},
    {kAint, U"Don't tell me then."},
    {kDont, U"You don't have to tell me."},
    {kDoNotKnow, U"Ok."},
    {kWhyDoNotYou, U"Because I dont know."},
    {kYouTellMe, U"I dont know."},
};

// Matched against the bot's previous reply, not the user's message.
constexpr TextView kNameQuestions[] = {
    U"Who am I speaking *[?]*", U"Who am I talking *[?]*", U"Who am I chatting *[?]*",
    U"* your name[?]*",         U"Who is it[?]*",
};
// '?*' needs at least one character after the opening words. 'It is me[!a-z]*' sits here so that
// 'It is me.' is never later taken as the name 'me'.
constexpr TextView kNameGiven[] = {
    U"You are *", U"My name is ?*", U"I am ?*", U"It is me[!a-z]*", U"The name is ?*",
};

// Used twice: a message holding one of these between spaces is not echoed, and each pairs with
// kQuestionWords to spot a reply that opened with a question.
constexpr TextView kAuxiliaries[] = {
    U"is",  U"will",  U"did",   U"are",    U"was",   U"do",   U"can",  U"would",
    U"went", U"may",  U"might", U"could",  U"should", U"shall", U"were", U"does",
};
constexpr TextView kQuestionWords[] = {U"what", U"where", U"why", U"when", U"how", U"who"};

constexpr TextView kPardonTriggers[] = {
    U"*beg your pardon*",
    U"Pardon*",
    U"*Can you repeat that*",
    U"*repeat that*[?]*",
    U"what did you say[?]*",
    U"what did you just say[?]*",
    U"what[?]*",
    U"excuse me[?]*",
    U"eh[?]*",
    U"you what[?]*",
    U"say that again*",
    U"say again*",
};

// Matched as patterns against a rule's Asker: a rule taught with any of these fits every user.
constexpr TextView kAnyAsker[] = {U"somebody", U"anybody", U"someone", U"Anyone"};

constexpr TextView kSoWhat[] = {U"So[?]*", U"So what[?]*", U"So what."};

constexpr TextView kWhoAreYou[] = {
    U"Who are you[?]*",
    U"What are you[?]*",
    U"* who you are*",
    U"you are?",
    U"*Tell me about yourself*",
    U"*tell me about you.",
    U"and yourself[?.]?",
    U"and you?*",
};
constexpr TextView kWhoMadeYou[] = {
    U"Who created you[!a-z]*",
    U"Who programmed you[!a-z]*",
    U"Who built you[?].",
    U"Who is your creator[?].",
    U"Who is your programmer*.",
    U"Who is your maker[!a-z]*",
    U"Who was you made by[!a-z]*",
    U"Who was you programmed by[!a-z]*",
};

constexpr TextView kHelpOpenings[] = {U" What can I do for you this ", U" How can I help you this "};

bool AskedAQuestion(const SmartArse& b) { return MatchesPattern(b.PreviousOutMessage, U"*[?]."); }

// All characters but the last one and the same, as in "aaaaaaaa.".
bool OneRepeatedCharacter(TextView message) {
  // Compares positions 1 to size-2 with position 0, leaving out the final stop. 'aaaa.' is true,
  // 'abab.' false, and messages of one or two characters are true.
  for (std::size_t k = 1; k + 1 < message.size(); ++k) {
    if (FoldCase(message[k]) != FoldCase(message[0])) return false;
  }
  return true;
}

bool AnyWordLongerThan(TextView words, std::size_t length) {
  TokenReader tokens(words);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    if (word.size() > length) return true;
  }
  return false;
}

// A word of the message that stands between blanks somewhere in memory.
bool AnyWordInMemory(TextView words, const MemoryStore& memory) {
  TokenReader tokens(words);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    // The blanks stop 'cat' from matching inside 'concatenate'.
    if (MemoryContains(memory, U" " + word + U" ")) return true;
  }
  return false;
}

bool IsGibberish(const SmartArse& b) {
  const Text& message = b.InMessage;
  const std::size_t length = message.size();
  // Up to 15 characters, a space, a digit or a single letter with a stop rules gibberish out;
  // otherwise only a run of one repeated character counts.
  if (length <= 15) {
    if (MatchesAny(message, std::initializer_list<TextView>{U"* *", U"*#*", U"[a-z]."})) return false;
    return OneRepeatedCharacter(message);
  }
  if (MatchesPattern(message, U"*=*")) return false;
  // Over 15 characters with no space at all is gibberish; two decimal numbers, such as '1.5 and
  // 2.5', are not.
  if (!MatchesPattern(message, U"* *")) return true;
  if (MatchesPattern(message, U"*#.#*#.#*")) return false;
  if (AnyWordLongerThan(message, 20)) return true;
  // Any word over 20 characters is gibberish; anything up to 30 characters that passes so far is
  // accepted.
  if (length <= 30) return false;
  // Past 30 characters, fewer than three spaces is gibberish. With a memory under 2000 characters
  // the message passes; otherwise it is gibberish only when none of its words occurs in memory.
  if (!MatchesPattern(message, U"* * * *")) return true;
  const MemoryStore& memory = b.shared.memory;
  if (memory.Length() < 2000) return false;
  return !AnyWordInMemory(message, memory);
}

// The name the user gave in answer to "Who am I speaking to?" and the like.
void AnswerToNameQuestion(SmartArse& b) {
  Text& message = b.InMessage;
  if (MatchesPattern(message, U"Me.")) {
    b.OutMessage = U"What is your name?";
    return;
  }
  if (MatchesPattern(message, U"To *")) {
    message = U"My name is " + TextBetween(U"to", U".", message) + U".";
    return;
  }
  // Checked before the general 'It is ?*', so 'It is Bob here.' yields 'Bob', not 'Bob here'.
  if (MatchesPattern(message, U"It is *?* here[!a-z]*")) {
    message = U"My name is " + TextBetween(U"It is", U"here", message) + U".";
    return;
  }
  if (MatchesAny(message, kNameGiven)) {
    b.OutMessage = U"Ok.";
    return;
  }
  if (MatchesPattern(message, U"It is ?*")) {
    message = U"My name is " + TextBetween(U"It is", U".", message) + U".";
    return;
  }
  // Anything else is taken whole as the name.
  message = U"My name is " + message;
  b.OutMessage = U"Ok.";
}

// kSays needs the whole message to match, kMentions the pattern anywhere, and kAsksAbout the
// pattern before a '?', also with a final 's' dropped, so 'cats' fits 'Do you like cat?'. The
// rule's Asker must then be one of kAnyAsker or match the user's name.
bool RuleFits(const SayRule& rule, TextView message, TextView userName) {
  const Text& pattern = rule.Question;
  bool fits = false;
  if (rule.Kind == kSays) fits = MatchesPattern(message, pattern);
  if (rule.Kind == kMentions) fits = MatchesPattern(message, U"*" + pattern + U"*");
  if (rule.Kind == kAsksAbout) {
    fits = MatchesPattern(message, U"*" + pattern + U"*[?]*") ||
           (!pattern.empty() && FoldCase(pattern.back()) == U's' &&
            MatchesPattern(message, U"*" + pattern.substr(0, pattern.size() - 1) + U"*[?]*"));
  }
  if (!fits) return false;
  return MatchesAny(rule.Asker, kAnyAsker) || MatchesPattern(rule.Asker, userName);
}

// The name a message gives, if it gives one ("My name is Bob.").
std::optional<Text> NameFromMessage(const SmartArse& b, const Text& message) {
  if (MatchesPattern(message, U"You are speaking to *")) return TextBetween(U"speaking to", U".", message);
  if (MatchesPattern(message, U"*My name is *")) return TextBetween(U"name is", U".", message);
  if (MatchesPattern(message, U"*It is me *")) return TextBetween(U"is me", U".", message);
  const Text& userName = b.shared.conversation.UserName;
  // Naming the user already stored returns that same name, so MyNameIsHandler answers 'I knew
  // that.'.
  if (MatchesPattern(message, U"*It is *" + userName + U"[!a-z]*")) return userName;
  return std::nullopt;
}

bool OpensWithQuestion(TextView asked) {
  for (TextView auxiliary : kAuxiliaries) {
    for (TextView questionWord : kQuestionWords) {
      // The question word must open the text, followed by the auxiliary and a space: 'Where do you
      // live?.' fits 'where do *'.
      if (MatchesPattern(asked, Text(questionWord) + U" " + Text(auxiliary) + U" *")) return true;
    }
  }
  return false;
}

}  // namespace

void ContradictionHandler(SmartArse& b) {
  // The first row whose pattern matches the whole message gives the reply.
  for (const auto& row : kContradictions) {
    if (!MatchesPattern(b.InMessage, row[0])) continue;
    b.OutMessage = Text(row[1]);
    return;
  }
}

void GibberishHandler(SmartArse& b) {
  if (IsGibberish(b)) b.OutMessage = OneOf(b, kGibberishReplies);
}

void NumberOrLetterAloneHandler(SmartArse& b) {
  Replies replies;
  // '#.' is one digit and a stop. A digit answering the user's own last question just gets 'Ok.'
  // and leaves the counter alone.
  if (MatchesPattern(b.InMessage, U"#.")) {
    if (MatchesPattern(b.PreviousInMessage, U"*[?].")) {
      b.OutMessage = U"Ok.";
      return;
    }
    replies = kNumberReplies;
  } else if (MatchesPattern(b.InMessage, U"[a-z].")) {
    replies = kLetterReplies;
  } else {
    return;
  }

  DialogueState& state = b.dialogue;
  // A count outside the list, including a negative one, gives '.'.
  const bool inList = state.LoneInputCount >= 0 && state.LoneInputCount < static_cast<int>(replies.size());
  b.OutMessage = inList ? Text(replies[static_cast<std::size_t>(state.LoneInputCount)]) : U".";

  // The reply above was chosen with the counter as it stood; a pause starts
  // the count again from the next lone input on.
  const DateTime now = b.shared.Now();
  // After a long gap the reply above still used the old count; the count then becomes 1, so the
  // next lone input gets the second reply.
  if (!state.LoneInputTime || now.Serial() - state.LoneInputTime->Serial() > kLoneInputPause) {
    state.LoneInputCount = 0;
  }
  ++state.LoneInputCount;
  state.LoneInputTime = now;
}

void RefusalHandler(SmartArse& b) {
  if (!AskedAQuestion(b)) return;
  FirstAnswer(b, kRefusals);
}

void WhoAmITalkingToHandler(SmartArse& b) {
  if (!AskedAQuestion(b)) return;
  const Text& asked = b.PreviousOutMessage;
  if (MatchesAny(asked, kNameQuestions)) {
    AnswerToNameQuestion(b);
    return;
  }
  // "Is it you Bob?." from the greeting, answered "It is me.".
  if (!MatchesPattern(asked, U"Is it you *") || !MatchesPattern(b.InMessage, U"It is me.")) return;
  // 'Is it you Bob?.' gives 'Bob'. Text starting with 'who' or 'that' is skipped.
  const Text name = TextBetween(U"Is it you", U"?", asked);
  if (MatchesPattern(name, U"who *") || MatchesPattern(name, U"that *")) return;
  b.InMessage = U"My name is " + name + U".";
  b.OutMessage = U"Ok.";
}

void QuestionEchoHandler(SmartArse& b) {
  // A question in reply, or any auxiliary between spaces, stops the echo.
  if (!AskedAQuestion(b) || MatchesPattern(b.InMessage, U"*[?].")) return;
  for (TextView word : kAuxiliaries) {
    if (MatchesPattern(b.InMessage, U"* " + Text(word) + U" *")) return;
  }
  const Text& asked = b.PreviousOutMessage;
  if (!OpensWithQuestion(asked)) return;
  // Turns the answer into a teaching sentence: after 'What is your favourite colour?.' the reply
  // 'Blue.' becomes 'If somebody asks What is your favourite colour?. then say Blue..'.
  b.InMessage = U"If somebody asks " + asked + U" then say " + b.InMessage + U".";
}

void FollowUpHandler(SmartArse& b) {
  if (!AskedAQuestion(b)) return;
  // A copy to tell whether a handler rewrote InMessage.
  const Text message = b.InMessage;
  RefusalHandler(b);
  // A reply or a rewrite from RefusalHandler ends the chain here.
  if (!b.OutMessage.empty() || b.InMessage != message) return;

  WhoAmITalkingToHandler(b);
  if (b.InMessage != message || b.OutMessage == U"Ok.") {
    // The rewritten message goes on down the chain; the plain "Ok." is not said.
    b.OutMessage.clear();
    return;
  }
  QuestionEchoHandler(b);
}

void PardonHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kPardonTriggers)) return;
  // When PreviousReplyRule returns true nothing more is done here; otherwise the last reply is
  // repeated.
  if (PreviousReplyRule(b)) return;
  b.OutMessage = U"I said:- " + b.PreviousOutMessage;
}

void SomebodyQuestionHandler(SmartArse& b) {
  SayRuleTable& table = b.shared.sayRules;
  const Text& userName = b.shared.conversation.UserName;
  const SayRule* found = nullptr;
  // Walks Back(0), Back(1) and onward up to SayRuleCount, keeping the first rule that fits.
  for (int age = 0; age < table.SayRuleCount && found == nullptr; ++age) {
    const SayRule& rule = table.Back(age);
    if (RuleFits(rule, b.InMessage, userName)) found = &rule;
  }
  if (found == nullptr) return;

  const std::vector<Text> answers = Alternatives(*found);
  if (answers.empty()) return;
  Text request(PickOne(b.shared.Random(), answers));
  // A picked answer that is not already a 'will' or 'can' question becomes one: 'sing a song'
  // turns into 'Will you sing a song' with a question mark added. The result replaces the user's
  // message.
  if (!MatchesPattern(request, U"will *[?]*") && !MatchesPattern(request, U"can *[?]*")) {
    request = U"Will you " + request;
    AddQuestionMark(request);
  }
  b.InMessage = request;
}

void SoWhatHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*so*")) return;
  Text copy = b.InMessage;
  ReplaceWord(U"and", U"", copy);
  if (!MatchesAny(copy, kSoWhat)) return;
  Text& so = b.dialogue.So;
  // The stored So is used once and then cleared, so a second 'So?' gets 'So nothing.'.
  b.OutMessage = so.empty() ? Text(U"So nothing.") : so;
  so.clear();
}

void WhatDidISayHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*What did i *say[?]*")) return;
  if (b.PreviousInMessage.empty()) {
    b.OutMessage = U"You didn't say anything.";
    return;
  }
  b.OutMessage = U"You said:- '" + b.PreviousInMessage + U"'.";
}

void WhoAreYouHandler(SmartArse& b) {
  if (MatchesAny(b.InMessage, kWhoAreYou)) {
    b.OutMessage = U"I am Zerelda 3.0, I'm Droid. ";
    return;
  }
  if (MatchesAny(b.InMessage, kWhoMadeYou)) b.OutMessage = U"my mom and dad.";
}

void WillYouHandler(SmartArse& b) {
  if (MatchesPattern(b.InMessage, U"Will you *")) b.OutMessage = U"I don't know how to do that.";
}

void MyNameIsHandler(SmartArse& b) {
  const std::optional<Text> name = NameFromMessage(b, b.InMessage);
  if (!name) return;
  Text& userName = b.shared.conversation.UserName;
  // The stored name is used as the pattern; a match means the name is already known and nothing is
  // stored.
  if (MatchesPattern(*name, userName)) {
    b.OutMessage = U"I knew that.";
    return;
  }
  userName = *name;
  // The name is stored with its first letter capitalised before the greeting uses it.
  CapitaliseFirst(userName);
  const Text opening(PickOne(b.shared.Random(), kHelpOpenings));
  b.OutMessage = U"Hello " + userName + U"." + opening + DayName(b.shared.Now().Weekday()) + U" ?.";
}

void MyNameQuestionHandler(SmartArse& b) {
  if (MatchesPattern(b.InMessage, U"*my name*[?]*")) {
    b.OutMessage = U"Your name is " + b.shared.conversation.UserName + U".";
  }
}

}  // namespace zerelda
