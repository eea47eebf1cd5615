// The two mailboxes: the latest user message and the latest bot message,
// each identified by the clock reading taken when it was posted. Every
// module reads them through a Mailbox; the few shared flags beside them
// change only through the operations below, each saying who calls it.
#pragma once

#include <optional>

#include "core/Ports.h"
#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

// A time value that is empty before the first post; two empty values are
// equal, so nothing counts as new before the first post.
using TimeValue = std::optional<double>;

class Bus {
 public:
  // The clock gives every post its reading and its stamp; the observer, when
  // there is one, sees every post (the transcript, the terminal). Given once,
  // by the wiring, before anything is posted.
  void Attach(Clock& clock, BusObserver* observer);

  const Text& UserMessage() const { return userMessage_; }
  TimeValue UserMessageTime() const { return userMessageTime_; }
  // The last user activity: a post, a key, a menu opened, a resize.
  DateTime UserMessageStamp() const { return userMessageStamp_; }
  // Raised when a line is committed or posted; the long searches give up
  // when they see it.
  bool NewUserMessage() const { return newUserMessage_; }
  const Text& BotMessage() const { return botMessage_; }
  TimeValue BotMessageTime() const { return botMessageTime_; }
  DateTime BotMessageStamp() const { return botMessageStamp_; }
  bool KeepQuiet() const { return keepQuiet_; }
  bool SaveMemoryOnExit() const { return saveMemoryOnExit_; }
  std::optional<double> ShutdownAt() const { return shutdownAt_; }

  // Any module may post; a post is never refused, an empty text included.
  void PostUserMessage(TextView text);
  void PostBotMessage(TextView text);
  // A line that its poster answers itself (the main window's auto-return
  // command). The answer is seen first, and it carries the line's own
  // reading, so the brain takes the line as answered and keeps quiet. It is
  // never posted, so the bot's stamp stays as it was.
  void PostAnsweredUserMessage(TextView line, TextView answer);

  // The main window: a key pressed or released in the input box, a menu
  // opened, a resize. The brain also sets it when it initialises.
  void NoteUserActivity();
  // The main window: a line committed (Enter, auto-return), before it is
  // posted on the next pump.
  void NoteLineCommitted();
  // The brain, just before it runs its pipeline on what it took.
  void NoteLineTaken();
  // The main window's reply area, at every character it types: silence is
  // measured from the typing, not from the post.
  void NoteReplyTyped();
  // The shutdown step. Once set it is never cleared.
  void RequestShutdown(double at);

  // Several writers by design: the main window (quiet exactly while it is
  // minimised), fact reading (quiet while it reads), and the brain (it
  // clears the flag whenever it takes a new user message, and at start-up).
  void SetKeepQuiet(bool quiet) { keepQuiet_ = quiet; }
  // Several writers by design: the brain at start-up (true), the File
  // menu's two exit entries (true and false), and the main window's refused
  // close request (true, unless a stop is already under way).
  void SetSaveMemoryOnExit(bool save) { saveMemoryOnExit_ = save; }

 private:
  // The clock reading of a post, never equal to the one before it, so that
  // two posts within one reading of the clock are still seen as two.
  double PostReading();
  DateTime Now() const { return clock_->Now(); }

  Clock* clock_ = nullptr;
  BusObserver* observer_ = nullptr;

  Text userMessage_;
  TimeValue userMessageTime_;
  DateTime userMessageStamp_;
  bool newUserMessage_ = false;
  Text botMessage_;
  TimeValue botMessageTime_;
  DateTime botMessageStamp_;
  bool keepQuiet_ = false;
  bool saveMemoryOnExit_ = true;
  std::optional<double> shutdownAt_;
  double lastPostReading_ = -1;
};

// Every module's view of the bus: it takes each message at most once, and
// never takes its own posts.
class Mailbox {
 public:
  Text InMessage;
  Text OutMessage;

  // Clears both texts and takes a new user message, if any; true when one
  // was taken.
  bool TakeUserMessage(const Bus& bus);
  // Takes a new bot message into `message`; true when there was one.
  bool TakeBotMessage(const Bus& bus, Text& message);
  // Posts OutMessage, if any, and marks the module's own post as seen.
  void PostAnswer(Bus& bus);
  // Posts a user line of the module's own and marks it as taken. With an
  // answer, the line goes out answered (Bus::PostAnsweredUserMessage).
  void PostOwnUserMessage(Bus& bus, TextView line, TextView answer = {});

  // The times of the last messages taken, for the few modules that compare
  // them themselves.
  const TimeValue& SeenUserTime() const { return seenUserTime_; }
  const TimeValue& SeenBotTime() const { return seenBotTime_; }

 private:
  TimeValue seenUserTime_;
  TimeValue seenBotTime_;
};

}  // namespace zerelda
