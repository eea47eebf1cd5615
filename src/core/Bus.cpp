#include "core/Bus.h"

#include "core/SharedState.h"

namespace zerelda {

namespace {

double PostReading(SharedState& shared) {
  double reading = shared.Timer();
  // Two posts within one reading of the clock would be seen as one.
  if (reading <= shared.bus.LastPostReading) reading = shared.bus.LastPostReading + 1e-6;
  shared.bus.LastPostReading = reading;
  return reading;
}

}  // namespace

void PostUserMessage(SharedState& shared, TextView text) {
  Bus& bus = shared.bus;
  bus.UserMessage = Text(text);
  bus.UserMessageTime = PostReading(shared);
  bus.NewUserMessage = true;
  bus.UserMessageStamp = shared.Now();
  if (shared.ports.observer) shared.ports.observer->UserPosted(text);
}

void PostBotMessage(SharedState& shared, TextView text) {
  Bus& bus = shared.bus;
  bus.BotMessageStamp = shared.Now();
  bus.BotMessage = Text(text);
  bus.BotMessageTime = PostReading(shared);
  if (shared.ports.observer) shared.ports.observer->BotPosted(text);
}

bool Mailbox::TakeUserMessage(SharedState& shared) {
  InMessage.clear();
  OutMessage.clear();
  if (SeenUserTime == shared.bus.UserMessageTime) return false;
  InMessage = shared.bus.UserMessage;
  SeenUserTime = shared.bus.UserMessageTime;
  return true;
}

bool Mailbox::TakeBotMessage(SharedState& shared, Text& botMessage) {
  if (SeenBotTime == shared.bus.BotMessageTime) return false;
  botMessage = shared.bus.BotMessage;
  SeenBotTime = shared.bus.BotMessageTime;
  return true;
}

void Mailbox::PostAnswer(SharedState& shared) {
  if (OutMessage.empty()) return;
  PostBotMessage(shared, OutMessage);
  SeenBotTime = shared.bus.BotMessageTime;
}

}  // namespace zerelda
