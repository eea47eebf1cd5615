/*
 * Each tick takes the user's message, reposts any phrase delivered since the last tick as a new
 * user message, then answers the enable and disable commands. The recogniser's heard callback only
 * stores the phrase in HeardText, so the bus is touched only from Update. Enabling makes the
 * recognition context once, then starts dictation. Active and the shared UseSpeechRecognition flag
 * are set only when both steps succeed.
 */
#include "modules/recognizer/SpeechRecognizer.h"

#include "brain/SharedState.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

constexpr TextView kEnable[] = {U"*Use speech recog*", U"*Enable speech recog*", U"*Turn on speech recog*"};
constexpr TextView kDisable[] = {U"*Disable speech recog*", U"*Deactivate speech recog*",
                                 U"*Do not use speech recog*", U"*Switch off speech recog*"};
// Disabling, although it also matches the first enabling pattern.
constexpr TextView kDoNotUse = U"*Do not use speech recog*";

constexpr TextView kActivated = U"Speech engine activated.";
constexpr TextView kDeactivated = U"Speech engine deactivated.";

}  // namespace

SpeechRecognizer::SpeechRecognizer(SharedState& shared, Recogniser* recogniser)
    : shared_(shared), recogniser_(recogniser) {
  if (recogniser_) recogniser_->heard = [this](TextView phrase) { Heard(phrase); };
}

bool SpeechRecognizer::UseSpeechRecognition() const { return shared_.desktop.UseSpeechRecognition; }

void SpeechRecognizer::Update() {
  mailbox_.TakeUserMessage(shared_.bus);
  if (!HeardText.empty()) {
    // A plain post: this module takes its own phrase on the next tick like
    // every other, so that a spoken command switches it off.
    shared_.bus.PostUserMessage(HeardText);
    HeardText.clear();
  }
  Commands();
  mailbox_.PostAnswer(shared_.bus);
}

void SpeechRecognizer::Commands() {
  const Text& in = mailbox_.InMessage;
  // "Do not use speech recog…" also matches the first enabling pattern, so it is excluded here and
  // then matched by kDisable below.
  if (MatchesAny(in, kEnable) && !MatchesPattern(in, kDoNotUse)) {
    EnableEngine();
    // Answered as activated even when EnableEngine returned early.
    mailbox_.OutMessage = Text(kActivated);
    return;
  }
  if (MatchesAny(in, kDisable)) {
    DisableEngine();
    mailbox_.OutMessage = Text(kDeactivated);
  }
}

void SpeechRecognizer::EnableEngine() {
  if (Active) return;
  if (!recogniser_) return;
  if (!contextMade_) {
    // On failure contextMade_ stays false, so a later enabling tries Create again.
    if (!recogniser_->Create()) return;
    contextMade_ = true;
  }
  if (!recogniser_->SetDictation(true)) return;
  shared_.desktop.UseSpeechRecognition = true;
  Active = true;
}

void SpeechRecognizer::DisableEngine() {
  shared_.desktop.UseSpeechRecognition = false;
  Active = false;
  // The flags are cleared in any case; the recogniser is only told to stop once a context exists.
  if (contextMade_) recogniser_->SetDictation(false);
}

void SpeechRecognizer::Heard(TextView phrase) { HeardText = Text(phrase); }

}  // namespace zerelda
