/*
 * Moves lines from the input box to the bus and keeps a ten-entry recall ring. CommitLine stores a
 * cleaned line as pending, and the next Update tidies and posts it. Messages that other modules
 * post are shown in the box instead.
 */
#include "ui/Interface.h"

#include "core/SharedState.h"
#include "text/TextOps.h"

namespace zerelda {

void Interface::Update() {
  Bus& bus = shared_.bus;
  if (seenUserTime_ != bus.UserMessageTime) {
    // Another module posted a user message: the box shows it.
    seenUserTime_ = bus.UserMessageTime;
    AutoMessage = bus.UserMessage;
    view_.ShowInput(AutoMessage);
  }
  if (PendingInput.empty()) return;
  Text line = PendingInput;
  TidySentence(line);
  PostUserMessage(shared_, line);
  // Taking the time after posting makes the check above treat this line as already seen, so it is
  // not put back in the box.
  seenUserTime_ = bus.UserMessageTime;
  PendingInput.clear();
}

void Interface::CommitLine(TextView boxText) {
  Text line;
  for (char32_t c : boxText) {
    // Characters below 32, such as tabs and line breaks, are dropped.
    if (c >= 32) line.push_back(c);
  }
  UsersInput = line;
  PendingInput = line;
  shared_.bus.NewUserMessage = true;
  RecordUserMessage(line);
  view_.ShowInput(U"");
}

bool Interface::RequestClose() {
  // The first close is refused and turned into a pending "Shutdown." line with the window
  // disabled; any later request is let through.
  if (closeRefused_) return true;
  closeRefused_ = true;
  view_.SetEnabled(false);
  shared_.desktop.WindowEnabled = false;
  shared_.bus.SaveMemoryOnExit = true;
  PendingInput = U"Shutdown.";
  return false;
}

void Interface::RecordUserMessage(TextView line) {
  RecallList[static_cast<std::size_t>(UserMsgNumber)] = Text(line);
  UserMsgNumber = (UserMsgNumber + 1) % 10;
  recallPosition_ = UserMsgNumber;
}

Text Interface::RecallPreviousMessage() {
  // Adding 9 modulo 10 steps back one without going negative: from 0 it gives 9.
  recallPosition_ = (recallPosition_ + 9) % 10;
  return RecallList[static_cast<std::size_t>(recallPosition_)];
}

Text Interface::RecallNextMessage() {
  recallPosition_ = (recallPosition_ + 1) % 10;
  return RecallList[static_cast<std::size_t>(recallPosition_)];
}

}  // namespace zerelda
