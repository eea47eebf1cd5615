/*
 * Runs the desktop character from the shared message bus once per Update tick. Update takes the
 * user's and the bot's messages into the mailbox and MessageToSay, then runs routines in a fixed
 * order until one writes a reply. The routines cover switching the character on, off and to its
 * dialogs, playing and walking on command, and ActOut, which acts out the pending reply using the
 * gesture tables. State is split between the shared AgentActive flag, which can be set from
 * outside, and body_, the loaded character; Out() requires both. MessageToSay persists across
 * ticks until SpeakReply hands it to the platform successfully.
 */
#include "modules/agent/MSAgent.h"

#include <cmath>

#include "brain/SharedState.h"
#include "core/Random.h"
#include "modules/agent/Gestures.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Switching her on and opening the platform's dialogs.
constexpr TextView kSelect = U"*Select*";
// Together with kChoice, this lets "Show available agents" count as a selection request even
// without the word "Select".
constexpr TextView kShowVerbs[] = {U"*Show*", U"*Display*", U"*View*", U"*see*"};
constexpr TextView kChoice[] = {U"*available*", U"*selectable*", U"*default*", U"* all *"};
constexpr TextView kAgentNoun[] = {U"* agent*", U"* character*"};
constexpr TextView kOk = U"Ok.";
constexpr TextView kSelectFailed = U"There was a problem activating MSAgent.";

constexpr TextView kEnableVerbs[] = {U"*Show *", U"*Use *", U"*Enable *", U"*Display *", U"*View *",
                                     U"*Activate*"};
constexpr TextView kOptionWord = U"*option*";
constexpr TextView kAgentWord[] = {U"*agent*", U"*character*"};
constexpr TextView kAlreadyActive = U"I am already active. To disable me, just tell me 'Disable agent'.";
constexpr TextView kEnabled = U"Hello, I am pleased to meet you.";
constexpr TextView kEnableFailed = U"There has been a problem trying to enable the agent.";

constexpr TextView kOptionsVerbs[] = {U"*Show*", U"*Display*", U"*View*", U"*see *"};
constexpr TextView kOptionsNouns[] = {U"*Option*", U"*Properties*", U"*setting*"};
constexpr TextView kAgent = U"*agent*";

constexpr TextView kDisableVerbs[] = {U"*Hide *",   U"*Do not use *", U"*Turn off *",
                                      U"*Disable *", U"*Remove *",     U"*Deactivate *"};

// Playing a named animation.
constexpr TextView kPlay = U"Play *";
constexpr TextView kDone = U"Done.";

// Walking: the verb, where it stands in the message, and where she goes.
constexpr TextView kMoveVerbs[][2] = {
    {U"*Move *", U"Move"}, {U"*Go *", U"Go"}, {U"*Fly *", U"Fly"}, {U"*Float*", U"Float"}};
// Takes precedence over every placement word: she crosses to the opposite horizontal edge and
// keeps her height.
constexpr TextView kOtherSide[] = {U"* other*side*", U"* around*", U"* about*"};

enum class Place { Centre, Corner, RightEdge, TopEdge, BottomEdge, LeftEdge };

struct PlacementRow {
  TextView pattern;
  Place place;
};

// Every row that matches applies, in this order; a later one overrides an
// earlier one for the same coordinate.
constexpr PlacementRow kPlacements[] = {
    {U"* middle*", Place::Centre},       {U"* center*", Place::Centre},
    {U"* corner*", Place::Corner},       {U"* side*", Place::RightEdge},
    {U"* up[!a-z]*", Place::TopEdge},    {U"* top[!a-z]*", Place::TopEdge},
    {U"* down*", Place::BottomEdge},     {U"* bottom[!a-z]*", Place::BottomEdge},
    {U"* left[!a-z]*", Place::LeftEdge}, {U"* right[!a-z]*", Place::RightEdge},
};

// MoveCommand picks one of these at random through the shared random source.
constexpr TextView kMoveReplies[] = {U"Here I am.", U"Done.", U"I am here.", U"Right.", U"Your wish is my command."};

// The system's own name, spelt so that the voice says it right.
constexpr TextView kOwnName = U"Parlevox";
constexpr TextView kOwnNameSpoken = U"Parle vox";

constexpr TextView kBlinkAnimation = U"Blink";
constexpr TextView kReadingAnimation = U"Reading";
constexpr TextView kReadReturnAnimation = U"ReadReturn";
// Appended to a chosen character name to form the file name handed to the platform's Load.
constexpr TextView kCharacterFileExtension = U".acs";

// Where she stands, with the screen around her.
struct Stage {
  double screenWidth = 0;
  double screenHeight = 0;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Reads the screen and the body's geometry once, as doubles, so placement arithmetic happens
// before any rounding.
Stage StageOf(CharacterPlatform& platform, Character& body) {
  const ScreenSize screen = platform.Screen();
  return {static_cast<double>(screen.width), static_cast<double>(screen.height), static_cast<double>(body.Left()),
          static_cast<double>(body.Top()),    static_cast<double>(body.Width()),  static_cast<double>(body.Height())};
}

// Changes only the coordinates the place determines; the other keeps its earlier value. With the
// recorded 1024 x 768 screen and 128 x 160 body, Centre gives (448, 304) and Corner gives (896,
// 608).
void ApplyPlace(Place place, const Stage& s, double& x, double& y) {
  switch (place) {
    case Place::Centre:
      x = s.screenWidth / 2 - s.width / 2;
      y = s.screenHeight / 2 - s.height / 2;
      return;
    case Place::Corner:
      y = s.screenHeight - s.height;
      x = s.screenWidth - s.width;
      return;
    case Place::RightEdge: x = s.screenWidth - s.width; return;
    case Place::TopEdge: y = 0; return;
    case Place::BottomEdge: y = s.screenHeight - s.height; return;
    case Place::LeftEdge: x = 0; return;
  }
}

// The verb of a movement command, or empty.
TextView MoveVerb(TextView message) {
  for (const auto& verb : kMoveVerbs) {
    if (MatchesPattern(message, verb[0])) return verb[1];
  }
  return {};
}

// Requires the verb in one of three fixed positions built around it, so a message that merely
// contains "go" somewhere is not taken as a walking command.
bool VerbInPlace(TextView message, TextView verb) {
  return MatchesPattern(message, Concat({verb, U" *"})) || MatchesPattern(message, Concat({U"* you ", verb})) ||
         MatchesPattern(message, Concat({U"Please ", verb}));
}

}  // namespace

// Rounds under the current floating-point rounding mode, which by default sends ties to even, so
// 2.5 becomes 2.
int NearestPixel(double x) { return static_cast<int>(std::nearbyint(x)); }

MSAgent::MSAgent(SharedState& shared, CharacterPlatform* platform) : shared_(shared), platform_(platform) {}

bool MSAgent::AgentActive() const { return shared_.desktop.AgentActive; }

// Active with a character of hers: the flag alone, set from outside, asks
// nothing of a platform she was never loaded on.
bool MSAgent::Out() const { return AgentActive() && platform_ && body_; }

void MSAgent::SetActive(bool active) {
  shared_.desktop.AgentActive = active;
  // Clears the options flag on deactivation so the desktop state never reports an open sheet for
  // an inactive character.
  if (!active) shared_.desktop.AgentOptionsShowing = false;
}

// The reading pose is updated first, before any messages are taken for this tick.
void MSAgent::Update() {
  UpdateReadingPose();
  mailbox_.TakeUserMessage(shared_.bus);
  mailbox_.TakeBotMessage(shared_.bus, MessageToSay);
  // Routines run whenever a reply is still pending, so a reply that could not be spoken is retried
  // on later ticks.
  if (!mailbox_.InMessage.empty() || !MessageToSay.empty()) RunRoutines();
  // Her own reply is acted out on the next tick, like any other.
  if (!mailbox_.OutMessage.empty()) MessageToSay = mailbox_.OutMessage;
  mailbox_.PostAnswer(shared_.bus);
  // Mirrors the platform's options sheet into shared state, which covers a user closing the sheet
  // directly.
  if (Out()) shared_.desktop.AgentOptionsShowing = platform_->OptionsVisible();
}

// The first group runs even while inactive, so that enable and select commands can switch her on;
// ActOut checks Out() itself. The second group rechecks Out() before each routine because an
// earlier routine may have changed it. The first routine that writes OutMessage ends the run.
void MSAgent::RunRoutines() {
  using Routine = void (MSAgent::*)();
  constexpr Routine kAlways[] = {&MSAgent::SelectAgentCommand, &MSAgent::EnableAgentCommand, &MSAgent::ActOut};
  constexpr Routine kWhileActive[] = {&MSAgent::AgentOptionsCommand, &MSAgent::Msg_PlayAnimation,
                                      &MSAgent::MoveCommand, &MSAgent::DisableAgentCommand};
  for (Routine routine : kAlways) {
    (this->*routine)();
    if (!mailbox_.OutMessage.empty()) return;
  }
  for (Routine routine : kWhileActive) {
    if (!Out()) return;
    (this->*routine)();
    if (!mailbox_.OutMessage.empty()) return;
  }
}

void MSAgent::EnableMSAgent(TextView name) {
  if (AgentActive() || !platform_) return;
  if (!platform_->Connect()) return;
  // An empty name loads the default character; otherwise "name" becomes "name.acs".
  const Text file = name.empty() ? Text() : Concat({name, kCharacterFileExtension});
  Character* body = platform_->Load(kCharacterId, file);
  if (!body) {
    // A failed load disconnects again, so no half-connected control remains.
    platform_->Disconnect();
    return;
  }
  const ScreenSize screen = platform_->Screen();
  // Places her at the bottom centre, for example top 608 and left 448 on the recorded screen.
  body->SetTop(NearestPixel(static_cast<double>(screen.height) - body->Height()));
  body->SetLeft(NearestPixel(screen.width / 2.0 - body->Width() / 2.0));
  body_ = body;
  AgentName = body->Name();
  ReadingPose = false;
  SetActive(true);
}

void MSAgent::DisableAgent() {
  if (!AgentActive()) return;
  // Sampled before SetActive(false), because Out() depends on the flag and would read false
  // afterwards. A flag set from outside, with no body, only clears the flag.
  const bool loaded = Out();
  SetActive(false);
  if (!loaded) return;
  body_->Hide();
  platform_->Unload(kCharacterId);
  platform_->Disconnect();
  body_ = nullptr;
}

void MSAgent::ShowAgentOptions() {
  if (Out()) platform_->SetOptionsVisible(true);
}

void MSAgent::ShowAvailableAgents() {
  // A dialog that cannot be shown is no failure of the command.
  if (Out()) platform_->ShowDefaultCharacterDialog();
}

void MSAgent::SelectAgentCommand() {
  const Text& in = mailbox_.InMessage;
  const bool asks = MatchesPattern(in, kSelect) || (MatchesAny(in, kShowVerbs) && MatchesAny(in, kChoice));
  if (!asks || !MatchesAny(in, kAgentNoun)) return;
  // Enables the default character first, so that a selection request also works while she is off.
  if (!AgentActive()) EnableMSAgent({});
  if (AgentActive()) ShowAvailableAgents();
  mailbox_.OutMessage = Text(AgentActive() ? kOk : kSelectFailed);
}

void MSAgent::EnableAgentCommand() {
  const Text& in = mailbox_.InMessage;
  // Messages mentioning options are excluded here, so "Show agent options" is left to
  // AgentOptionsCommand, which runs only while active.
  if (!MatchesAny(in, kEnableVerbs) || MatchesPattern(in, kOptionWord) || !MatchesAny(in, kAgentWord)) return;
  if (AgentActive()) {
    mailbox_.OutMessage = Text(kAlreadyActive);
    return;
  }
  EnableMSAgent({});
  mailbox_.OutMessage = Text(AgentActive() ? kEnabled : kEnableFailed);
}

void MSAgent::AgentOptionsCommand() {
  const Text& in = mailbox_.InMessage;
  if (!MatchesAny(in, kOptionsVerbs) || !MatchesAny(in, kOptionsNouns)) return;
  // An empty name would make "**", which every message matches.
  const bool named = !AgentName.empty() && MatchesPattern(in, Concat({U"*", AgentName, U"*"}));
  if (!MatchesPattern(in, kAgent) && !named) return;
  ShowAgentOptions();
  mailbox_.OutMessage = Text(kOk);
}

void MSAgent::DisableAgentCommand() {
  const Text& in = mailbox_.InMessage;
  if (!MatchesAny(in, kDisableVerbs) || !MatchesAny(in, kAgentWord)) return;
  // Silently: the brain answers the message as it would any other.
  DisableAgent();
}

void MSAgent::Msg_PlayAnimation() {
  const Text& in = mailbox_.InMessage;
  if (!MatchesPattern(in, kPlay)) return;
  Animation = TextBetween(U"Play", U".", in);
  // A failed Play writes no reply, so the remaining routines still run and the brain answers.
  if (Play(Animation)) mailbox_.OutMessage = Text(kDone);
}

void MSAgent::MoveCommand() {
  const Text& in = mailbox_.InMessage;
  const TextView verb = MoveVerb(in);
  if (verb.empty() || !VerbInPlace(in, verb)) return;
  const Stage stage = StageOf(*platform_, *body_);
  double x = stage.left;
  double y = stage.top;
  if (MatchesAny(in, kOtherSide)) {
    // Past the middle she goes to the left edge, otherwise to the right edge: at left 896 on a
    // 1024-wide screen, x becomes 0.
    x = stage.left > stage.screenWidth / 2 ? 0 : stage.screenWidth - stage.width;
  } else {
    bool placed = false;
    for (const PlacementRow& row : kPlacements) {
      if (!MatchesPattern(in, row.pattern)) continue;
      ApplyPlace(row.place, stage, x, y);
      placed = true;
    }
    // A movement verb without any place word leaves her where she is and writes no reply.
    if (!placed) return;
  }
  // A walk the platform refused is not reported as done.
  if (!body_->MoveTo(NearestPixel(x), NearestPixel(y), kWalkSpeed)) return;
  mailbox_.OutMessage = Text(PickOne(shared_.Random(), kMoveReplies));
}

void MSAgent::ChooseAction() { Action = zerelda::ChooseAction(MessageToSay, mailbox_.InMessage); }

void MSAgent::ActOut() {
  if (!Out()) return;
  // ActOut writes no OutMessage, so after acting out, the active-only routines still run.
  ChooseAction();
  // From here a failure of the platform ends the act-out, and the reply
  // waits for the next tick.
  if (Action.empty()) {
    if (mailbox_.InMessage.empty()) {
      SpeakReply();
      return;
    }
    // With no gesture, the user's own message is tried as an act-out name, so typing "Wave." acts
    // out row 1 of the act-out table.
    Action = mailbox_.InMessage;
  }
  const auto sequence = ActOutSequence(Action);
  // If neither the gesture nor the message matches an act-out row, nothing is said on this tick
  // and MessageToSay stays pending.
  if (!sequence) return;
  for (const ActStep& step : *sequence) {
    switch (step.op) {
      case ActOp::Play:
        if (!Play(step.animation)) return;
        break;
      case ActOp::Speak:
        if (!SpeakReply()) return;
        break;
      case ActOp::PlayAndSpeak:
        if (!PlayAndSpeak(step.animation)) return;
        break;
    }
  }
}

bool MSAgent::PlayAndSpeak(TextView animation) {
  Animation = Text(animation);
  // Short-circuits: a failed Play skips speaking, and a failed speech skips the closing Blink.
  return Play(Animation) && SpeakReply() && Play(kBlinkAnimation);
}

bool MSAgent::SpeakReply() {
  // The pronunciation substitution runs on every call, before the visibility check, so the stored
  // reply keeps the spoken spelling even if showing fails.
  ReplaceWord(kOwnName, kOwnNameSpoken, MessageToSay);
  if (!body_->Visible() && !body_->Show()) return false;
  // An empty reply counts as success, so later steps of a sequence still play after the reply has
  // been spoken.
  if (MessageToSay.empty()) return true;
  if (!body_->Speak(MessageToSay)) return false;
  // Cleared only after Speak succeeds, so the same reply is not spoken twice by later Speak steps.
  MessageToSay.clear();
  return true;
}

// Fails with no loaded body instead of dereferencing null.
bool MSAgent::Play(TextView animation) { return body_ && body_->Play(animation); }

void MSAgent::UpdateReadingPose() {
  if (!Out()) return;
  // Acts only on transitions, so the pose is requested once when reading starts and undone once
  // when it stops.
  const bool reading = shared_.reading.ReadingNow;
  if (reading && !ReadingPose) {
    // A character without the pose is not asked again on every tick.
    Play(kReadingAnimation);
    ReadingPose = true;
  } else if (!reading && ReadingPose) {
    // Stop drops the current and queued requests, including the Reading pose, before ReadReturn is
    // queued.
    body_->Stop();
    Play(kReadReturnAnimation);
    ReadingPose = false;
  }
}

}  // namespace zerelda
