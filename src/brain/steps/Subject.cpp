/*
 * Keeps the conversation's current subject up to date and answers questions about what is being
 * talked about. TrackSubject reads the subject from a copy of the message that has been converted:
 * first person converted, perspective swapped and pronouns resolved. When that conversion changed
 * the text, the subject read from the raw message wins if it stands earlier there.
 * SubjectQuestionHandler reads subjects from the bot's last message or the user's previous one
 * without disturbing the tracked subject, and writes its answer to OutMessage.
 */
#include "brain/steps/Subject.h"

#include "brain/SmartArse.h"
#include "knowledge/PointOfView.h"
#include "knowledge/Subject.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// "I" as the subject is said as "me".
Text AsObject(const Text& subject) { return EqualNoCase(subject, U"I") ? Text(U"me") : subject; }

}  // namespace

void TrackSubject(SmartArse& b) {
  ConversationState& conversation = b.shared.conversation;
  Text converted = b.InMessage;
  ConvertFirstPerson(conversation, converted);
  SwapPerspective(converted);
  ResolvePronouns(conversation, converted);
  ExtractSubject(conversation, converted);
  // When conversion leaves the message the same, ignoring case, the subject just extracted stands.
  if (EqualNoCase(converted, b.InMessage)) return;

  // The subject and word found in the converted text are saved so the extraction from the raw
  // message can be undone; only its subject is kept, in s2.
  const Text s1 = conversation.CurrentSubject;
  const Text w1 = conversation.SubjectWord;
  ExtractSubject(conversation, b.InMessage);
  const Text s2 = conversation.CurrentSubject;
  conversation.CurrentSubject = s1;
  conversation.SubjectWord = w1;

  if (s2.empty()) return;
  const std::size_t s2At = InStr(b.InMessage, s2);
  const std::size_t s1At = InStr(converted, s1);
  // A position of 0 counts as not found, so a subject missing from either text keeps the converted
  // one. When both are found the earlier one wins: s2 at 3 and s1 at 10 gives s2.
  if (s2At == 0 || s1At == 0) return;
  if (s2At < s1At) conversation.CurrentSubject = s2;
}

void SubjectQuestionHandler(SmartArse& b) {
  ConversationState& conversation = b.shared.conversation;
  // Reads a text's subject, then puts CurrentSubject back, so asking about the subject does not
  // change the tracked one.
  const auto subjectOf = [&](TextView text) {
    const Text saved = conversation.CurrentSubject;
    ExtractSubject(conversation, text);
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
    // The user's previous message, not this question, holds what we are talking about.
    // SwapPerspective turns its wording round before the reply uses it.
    Text t = subjectOf(b.PreviousInMessage);
    SwapPerspective(t);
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
    SwapPerspective(t);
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
  ChangeHisForYourEtc(b.shared.conversation, b.OutMessage);
}

}  // namespace zerelda
