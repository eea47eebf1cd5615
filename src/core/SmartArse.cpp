/*
 * Runs the brain's tick: it takes the newest user line off the bus, holds back while another
 * module's answer is still being read, runs the chain of steps, and falls back to an idle remark
 * from memory or the one-time start-up greeting. It then tidies the reply, applies the ban list
 * and posts it. InPass guards against re-entry, the time fields remember which bus posts have been
 * seen, and the why record goes with the reply to the observer.
 */
#include "core/SmartArse.h"

#include "core/Steps.h"
#include "knowledge/MemoryCursor.h"
#include "text/Normalise.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// WontSayHandler picks from these with RandomIndex(10), so the number of entries and that argument
// must change together.
constexpr TextView kBanReplies[10] = {
    U"Let me think.",       U"I am thinking.",    U"The truth sometimes hurts.",
    U"Censorship is not much fun.", U"No comment...", U"No, I wont say..",
    U"I can not say what I am thinking.", U"Silence is golden.", U".", U"."};

// An unset time reads as -1, so it compares as earlier than any stamp at or above zero.
double Value(const TimeValue& t) { return t.value_or(-1.0); }

}  // namespace

void SmartArse::Update() {
  // A tick that falls due while a pass runs does nothing.
  if (InPass) return;
  Bus& bus = shared.bus;
  InMessage.clear();
  OutMessage.clear();
  OutAction.clear();
  if (SeenUserTime != bus.UserMessageTime()) {
    InMessage = bus.UserMessage();
    SeenUserTime = bus.UserMessageTime();
    bus.SetKeepQuiet(false);
  }
  // The wait rule: give the user a second per ten characters to read
  // another module's answer.
  if (!(Value(bus.UserMessageTime()) > Value(bus.BotMessageTime())) && OwnPostTime != bus.BotMessageTime() &&
      shared.Timer() < Value(bus.BotMessageTime()) + static_cast<double>(bus.BotMessage().size()) / 10.0) {
    // Example: another module's 50-character answer holds the bot back until Timer passes that
    // answer's time plus 5. A newer user line, or the bot's own post, lifts the wait.
    return;
  }

  InPass = true;
  CheckForFacts(*this);
  bus.NoteLineTaken();
  // Handlers may rewrite InMessage, so the line taken is put back for the previous-message record
  // and for the greeting's why.
  const Text taken = InMessage;
  why = {};
  ProcessMessage();
  InMessage = taken;

  // A line committed during the pass makes this reply stale, so it is dropped and the next tick
  // answers the new line.
  if (bus.NewUserMessage()) {
    OutMessage.clear();
  } else if (GreetingDone && OutMessage.empty() && !bus.KeepQuiet()) {
    IdleRemark();
  } else if (!GreetingDone) {
    StartupGreeting(*this);
    GreetingDone = true;
    why = {InMessage, U"greeting", std::nullopt, std::nullopt};
  }
  InPass = false;

  if (!InMessage.empty()) PreviousInMessage = InMessage;
  if (!OutMessage.empty()) PreviousOutMessage = OutMessage;
  CleanUpReply(OutMessage);
  // The lone-full-stop check comes before the ban list, so a ban reply of "." is still posted.
  if (OutMessage == U".") OutMessage.clear();
  WontSayHandler(OutMessage);
  if (OutMessage.empty()) return;
  if (shared.ports.observer) shared.ports.observer->Why(why.in, why.step, why.score, why.rank);
  bus.PostBotMessage(OutMessage);
  // Remembering this post's time lets the wait rule ignore the bot's own answers.
  OwnPostTime = bus.BotMessageTime();
}

void SmartArse::ProcessMessage() {
  OutMessage.clear();
  if (InMessage.empty()) return;
  for (const Step& step : Chain()) {
    // What the step read, for --why: handlers may rewrite the message
    // before they reply.
    const Text read = InMessage;
    const Text before = OutMessage;
    step.run(*this);
    // Only a step that changes the reply to something non-empty claims the why, and a later step
    // that overwrites the reply claims it in turn.
    if (OutMessage != before && !OutMessage.empty()) {
      why.in = read;
      why.step = FromUtf8(step.name);
    }
    // A stopAfter step ends the chain only when a reply exists; otherwise later steps still run.
    if (step.stopAfter && !OutMessage.empty()) return;
  }
}

void SmartArse::IdleRemark() {
  Bus& bus = shared.bus;
  if (IdleUserTime != bus.UserMessageTime()) {
    IdleUserTime = bus.UserMessageTime();
    IdleArmed = true;
    IdleCount = 0;
  }
  if (!IdleArmed) return;
  DateTime reference = bus.UserMessageStamp();
  std::size_t referenceLength = bus.UserMessage().size();
  if (bus.BotMessageStamp().Serial() - bus.UserMessageStamp().Serial() >= 1) {
    reference = bus.BotMessageStamp();
    referenceLength = bus.BotMessage().size();
  }
  const double silence = static_cast<double>(shared.Now().Serial() - reference.Serial());
  const double pause = IdleCount == 0 ? 3 : 1;
  // Example: a first remark after a 60-character line needs more than 3 + 60/30 = 5 Serial units
  // of silence, and later remarks need 1 + length/30.
  if (!(silence > pause + static_cast<double>(referenceLength) / 30.0)) return;

  const Text remembered = InMessage;
  InMessage = bus.UserMessage();
  NormaliseInput(InMessage);
  AddQuestionMark(InMessage);
  why = {};
  MemoryAnswerHandler(*this);
  const Text idleIn = InMessage;
  InMessage = remembered;
  // When there is nothing left to recall, idle remarks stay off until the user writes again.
  if (NothingToRecall) {
    IdleArmed = false;
    OutMessage.clear();
    return;
  }
  ++IdleCount;
  why.in = idleIn;
  why.step = U"idle";
}

void SmartArse::CleanUpReply(Text& reply) {
  if (MatchesPattern(reply, U"Interesting fact:- *")) reply.erase(0, 19);
  if (MatchesPattern(reply, U"Somebody once said:- *")) reply.erase(0, 21);
  if (!reply.empty() && reply.front() == U'"') {
    reply.erase(0, 1);
    // Example: "\"Hi there\"." loses its opening quote and its closing quote with the full stop,
    // leaving "Hi there" for the casing and full-stop steps.
    if (reply.size() >= 2 && reply.ends_with(U"\".")) reply.erase(reply.size() - 2);
  }
  if (!reply.empty() && reply.front() == U'\'') {
    reply.erase(0, 1);
    if (reply.size() >= 2 && reply.ends_with(U"'.")) reply.erase(reply.size() - 2);
  }
  ReplaceWord(U"Do not", U"don't", reply);
  CapitaliseFirst(reply);
  EnsureFullStop(reply);
}

void SmartArse::WontSayHandler(Text& reply) {
  const Text& banned = shared.memory.WontSayText;
  if (reply.empty() || banned.empty()) return;
  // A reply that occurs anywhere inside WontSayText is replaced, not only one equal to a whole
  // entry.
  if (!Contains(banned, reply)) return;
  // Draws 8 and 9 leave the reply as a lone full stop.
  reply = Text(kBanReplies[RandomIndex(10)]);
}

void SmartArse::InitialiseBot() {
  shared.conversation.UserName = U"Unknown";
  shared.bus.NoteUserActivity();
  DateNames = {U"year", U"month", U"week", U"day", U"hour", U"minute", U"second", U""};
  shared.conversation.CurrentSubject.clear();

  MemoryStore& memory = shared.memory;
  memory.MemoryCursor = -1;
  for (Text statement = NextStatement(memory); !statement.empty(); statement = NextStatement(memory)) {
    // The learners may walk the memory themselves; the start-up walk keeps
    // its own place.
    const long long place = memory.MemoryCursor;
    if (shared.ports.splash && memory.Length() > 0) {
      shared.ports.splash->SetProgress(static_cast<double>(place) / static_cast<double>(memory.Length()));
    }
    if (!RestoreVariable(*this, statement)) {
      InMessage = statement;
      DefinitionParser(*this);
    }
    memory.MemoryCursor = place;
  }
  if (shared.ports.splash) shared.ports.splash->EraseProgress();
  InMessage.clear();

  shared.ports.random->Seed(static_cast<std::uint64_t>(shared.Timer() * 1000.0));
  shared.bus.SetKeepQuiet(false);
  NothingToRecall = true;
  shared.SwearingAllowed = false;
  shared.bus.SetSaveMemoryOnExit(true);
  shared.reading.ReadingAllowed = true;
}

}  // namespace zerelda
