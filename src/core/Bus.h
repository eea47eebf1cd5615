// The two mailboxes: the latest user message and the latest bot message,
// each identified by the clock reading taken when it was posted.
#pragma once

#include <optional>

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

// A time value that is empty before the first post; two empty values are
// equal, so nothing counts as new before the first post.
using TimeValue = std::optional<double>;

struct Bus {
  Text UserMessage;
  TimeValue UserMessageTime;
  DateTime UserMessageStamp;
  bool NewUserMessage = false;
  Text BotMessage;
  TimeValue BotMessageTime;
  DateTime BotMessageStamp;
  bool KeepQuiet = false;
  bool SaveMemoryOnExit = true;
  std::optional<double> ShutdownAt;

  // The reading of the last post, so that every post gets a reading of its
  // own even when the clock has not moved since the one before.
  double LastPostReading = -1;
};

void PostUserMessage(SharedState& shared, TextView text);
void PostBotMessage(SharedState& shared, TextView text);

// The part of every module's Update that takes new messages (the protocol
// of the bus), and posts its answer.
struct Mailbox {
  Text InMessage;
  Text OutMessage;
  TimeValue SeenUserTime;
  TimeValue SeenBotTime;

  // Clears the texts and takes a new user message, if there is one.
  // Returns true when one was taken.
  bool TakeUserMessage(SharedState& shared);
  // Takes a new bot message into `botMessage`; true when there was one.
  bool TakeBotMessage(SharedState& shared, Text& botMessage);
  // Posts OutMessage, if any, and marks the module's own post as seen.
  void PostAnswer(SharedState& shared);
};

}  // namespace zerelda
