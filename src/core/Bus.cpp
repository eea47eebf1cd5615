/*
 * Keeps the latest user and bot messages, each tagged with a post reading that strictly increases.
 * A Mailbox remembers the reading of the last message it took, so a reading that differs from it
 * marks a new message. Posting a message of one's own through a Mailbox also records its reading,
 * so the poster never takes it back.
 */
#include "core/Bus.h"

namespace zerelda {

void Bus::Attach(Clock& clock, BusObserver* observer) {
  clock_ = &clock;
  observer_ = observer;
}

double Bus::PostReading() {
  double reading = clock_->Seconds();
  // When the clock has not moved, the reading is nudged just past the last one: a last reading of
  // 10.0 and a clock reading of 10.0 give 10.000001.
  if (reading <= lastPostReading_) reading = lastPostReading_ + 1e-6;
  lastPostReading_ = reading;
  return reading;
}

void Bus::PostUserMessage(TextView text) {
  userMessage_ = Text(text);
  userMessageTime_ = PostReading();
  newUserMessage_ = true;
  userMessageStamp_ = Now();
  if (observer_) observer_->UserPosted(text);
}

void Bus::PostBotMessage(TextView text) {
  botMessageStamp_ = Now();
  botMessage_ = Text(text);
  botMessageTime_ = PostReading();
  if (observer_) observer_->BotPosted(text);
}

void Bus::PostAnsweredUserMessage(TextView line, TextView answer) {
  // The observer sees the answer before the line itself.
  if (observer_) observer_->BotPosted(answer);
  PostUserMessage(line);
  botMessage_ = Text(answer);
  // Giving the answer the line's own reading makes both count as one exchange.
  botMessageTime_ = userMessageTime_;
}

void Bus::NoteUserActivity() { userMessageStamp_ = Now(); }

void Bus::NoteLineCommitted() { newUserMessage_ = true; }

void Bus::NoteLineTaken() { newUserMessage_ = false; }

void Bus::NoteReplyTyped() { botMessageStamp_ = Now(); }

void Bus::RequestShutdown(double at) { shutdownAt_ = at; }

bool Mailbox::TakeUserMessage(const Bus& bus) {
  InMessage.clear();
  OutMessage.clear();
  // Before the first post both times are empty and compare equal, so nothing is taken.
  if (seenUserTime_ == bus.UserMessageTime()) return false;
  InMessage = bus.UserMessage();
  seenUserTime_ = bus.UserMessageTime();
  return true;
}

bool Mailbox::TakeBotMessage(const Bus& bus, Text& message) {
  if (seenBotTime_ == bus.BotMessageTime()) return false;
  message = bus.BotMessage();
  seenBotTime_ = bus.BotMessageTime();
  return true;
}

void Mailbox::PostAnswer(Bus& bus) {
  if (OutMessage.empty()) return;
  bus.PostBotMessage(OutMessage);
  // The module's own post is marked as seen so that TakeBotMessage does not hand it back.
  seenBotTime_ = bus.BotMessageTime();
}

void Mailbox::PostOwnUserMessage(Bus& bus, TextView line, TextView answer) {
  if (answer.empty()) {
    bus.PostUserMessage(line);
  } else {
    bus.PostAnsweredUserMessage(line, answer);
  }
  // Marks the line as taken, whichever way it was posted.
  seenUserTime_ = bus.UserMessageTime();
}

}  // namespace zerelda
