/*
 * Runs the brain's pass on each tick. Update takes a user message from the mailbox and holds off
 * while another module's answer is still being read. It then runs the fact reader and
 * ProcessMessage's chain of steps, and otherwise falls back to an idle remark or the start-up
 * greeting. Every reply then passes CleanUpReply and WontSayHandler, the observer is told why it
 * was given, and PostReply hands it to the bus. InitialiseBot runs before the ticks: it replays
 * the stored statements into variables and learned state and sets the run's starting flags.
 */
#include "brain/SmartArse.h"

#include "brain/Chain.h"
#include "core/Random.h"
#include "knowledge/MemoryCursor.h"
#include "text/Normalise.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Replies given instead of a banned one.
constexpr TextView kBanReplies[10] = {
    U"Let me think.",       U"I am thinking.",    U"The truth sometimes hurts.",
    U"Censorship is not much fun.", U"No comment...", U"No, I wont say..",
    U"I can not say what I am thinking.", U"Silence is golden.", U".", U"."};

// A missing time reads as -1, so it counts as earlier than any time of zero or more.
double Value(const TimeValue& t) { return t.value_or(-1.0); }

}  // namespace

void SmartArse::Update() {
  // A tick that falls due while a pass runs does nothing.
  if (inPass_) return;
  Bus& bus = shared.bus;
  InMessage.clear();
  OutMessage.clear();
  if (mailbox_.TakeUserMessage(bus)) {
    InMessage = mailbox_.InMessage;
    bus.SetKeepQuiet(false);
  }
  if (WaitingForOtherModule()) return;

  inPass_ = true;
  BrainOwnSteps().readFacts(*this);
  bus.NoteLineTaken();
  // Kept and restored after the chain because steps may rewrite InMessage, so the rest of the pass
  // and PreviousInMessage see what the fact reader left.
  const Text taken = InMessage;
  why = {};
  ProcessMessage();
  InMessage = taken;

  // When the bus reports a new user message, the reply from this pass is dropped rather than
  // posted.
  if (bus.NewUserMessage()) {
    OutMessage.clear();
  } else if (GreetingDone && OutMessage.empty() && !bus.KeepQuiet()) {
    IdleRemark();
  } else if (!GreetingDone) {
    BrainOwnSteps().startupGreeting(*this);
    GreetingDone = true;
    why = {InMessage, U"greeting", std::nullopt, std::nullopt};
  }
  inPass_ = false;

  if (!InMessage.empty()) PreviousInMessage = InMessage;
  if (!OutMessage.empty()) PreviousOutMessage = OutMessage;
  CleanUpReply(OutMessage);
  if (OutMessage == U".") OutMessage.clear();
  WontSayHandler(OutMessage);
  if (OutMessage.empty()) return;
  if (shared.ports.observer) shared.ports.observer->Why(why.in, why.step, why.score, why.rank);
  PostReply(OutMessage);
}

bool SmartArse::WaitingForOtherModule() const {
  const Bus& bus = shared.bus;
  // The user has spoken since the last bot message.
  if (Value(bus.UserMessageTime()) > Value(bus.BotMessageTime())) return false;
  // The last bot message is the brain's own.
  if (mailbox_.SeenBotTime() == bus.BotMessageTime()) return false;
  // Worked: a 50-character bot message posted at Timer 100 holds the brain until Timer 105.
  return shared.Timer() < Value(bus.BotMessageTime()) + static_cast<double>(bus.BotMessage().size()) / 10.0;
}

void SmartArse::PostReply(TextView reply) {
  mailbox_.OutMessage = Text(reply);
  mailbox_.PostAnswer(shared.bus);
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
    // Only a step that set or changed a non-empty reply is recorded; a step without stopAfter lets
    // later steps replace its reply, and the last one to do so is named.
    if (OutMessage != before && !OutMessage.empty()) {
      why.in = read;
      why.step = FromUtf8(step.name);
    }
    if (step.stopAfter && !OutMessage.empty()) return;
  }
}

void SmartArse::IdleRemark() {
  Bus& bus = shared.bus;
  // A new user message re-arms the idle remarks and restarts their count.
  if (idleUserTime_ != bus.UserMessageTime()) {
    idleUserTime_ = bus.UserMessageTime();
    idleArmed_ = true;
    idleCount_ = 0;
  }
  if (!idleArmed_) return;
  DateTime reference = bus.UserMessageStamp();
  std::size_t referenceLength = bus.UserMessage().size();
  // The silence is measured from the bot's message when it came at least one Serial unit after the
  // user's, else from the user's.
  if (bus.BotMessageStamp().Serial() - bus.UserMessageStamp().Serial() >= 1) {
    reference = bus.BotMessageStamp();
    referenceLength = bus.BotMessage().size();
  }
  const double silence = static_cast<double>(shared.Now().Serial() - reference.Serial());
  const double pause = idleCount_ == 0 ? 3 : 1;
  // Worked: a first remark after a 60-character reference needs a silence above 3 + 60/30 = 5, and
  // a later one above 1 + 2 = 3.
  if (!(silence > pause + static_cast<double>(referenceLength) / 30.0)) return;

  const Text remembered = InMessage;
  InMessage = bus.UserMessage();
  NormaliseInput(InMessage);
  AddQuestionMark(InMessage);
  why = {};
  BrainOwnSteps().idleRemark(*this);
  const Text idleIn = InMessage;
  InMessage = remembered;
  // With nothing left to recall, the remarks stop until the user speaks again.
  if (NothingToRecall) {
    idleArmed_ = false;
    OutMessage.clear();
    return;
  }
  ++idleCount_;
  why.in = idleIn;
  why.step = U"idle";
}

void SmartArse::CleanUpReply(Text& reply) {
  // 19 and 21 are the lengths of the two prefixes with their trailing space.
  if (MatchesPattern(reply, U"Interesting fact:- *")) reply.erase(0, 19);
  if (MatchesPattern(reply, U"Somebody once said:- *")) reply.erase(0, 21);
  if (!reply.empty() && reply.front() == U'"') {
    reply.erase(0, 1);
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
  if (!Contains(banned, reply)) return;
  // Draws 8 and 9 leave the reply as a lone full stop.
  reply = Text(PickOne(shared.Random(), kBanReplies));
}

void SmartArse::InitialiseBot() {
  shared.conversation.UserName = U"Unknown";
  shared.bus.NoteUserActivity();
  shared.conversation.CurrentSubject.clear();

  MemoryStore& memory = shared.memory;
  memory.MemoryCursor = -1;
  // The walk begins with the cursor at -1 and goes on until NextStatement returns an empty text.
  for (Text statement = NextStatement(memory); !statement.empty(); statement = NextStatement(memory)) {
    // The learners may walk the memory themselves; the start-up walk keeps
    // its own place.
    const long long place = memory.MemoryCursor;
    if (shared.ports.splash && memory.Length() > 0) {
      // Progress is the walk's place as a share of the memory's length.
      shared.ports.splash->SetProgress(static_cast<double>(place) / static_cast<double>(memory.Length()));
    }
    if (!BrainOwnSteps().restoreVariable(*this, statement)) {
      InMessage = statement;
      BrainOwnSteps().learnStatement(*this);
    }
    memory.MemoryCursor = place;
  }
  if (shared.ports.splash) shared.ports.splash->EraseProgress();
  InMessage.clear();
  // Indexed now, so that the first question does not wait for it.
  memory.Statements();

  shared.bus.SetKeepQuiet(false);
  NothingToRecall = true;
  shared.SwearingAllowed = false;
  shared.bus.SetSaveMemoryOnExit(true);
  shared.reading.ReadingAllowed = true;
}

}  // namespace zerelda
