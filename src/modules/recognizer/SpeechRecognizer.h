// Speech input: dictation through the desktop's recogniser, each phrase
// posted as a user message at the next pump tick, exactly as if it had been
// typed; switched on and off by its commands.
#pragma once

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/recognizer/RecogniserPort.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

class SpeechRecognizer : public Module {
 public:
  // Without a recogniser enabling ends at once, answered all the same.
  SpeechRecognizer(SharedState& shared, Recogniser* recogniser);
  void Update() override;

  void EnableEngine();
  void DisableEngine();
  // The recogniser's event: only kept until the next tick posts it.
  void Heard(TextView phrase);

  // Dictation is running; UseSpeechRecognition, which the options file
  // records, is the shared state's and changes with it.
  bool Active = false;
  bool UseSpeechRecognition() const;
  Text HeardText;

 private:
  void Commands();

  SharedState& shared_;
  Mailbox mailbox_;
  Recogniser* recogniser_;
  bool contextMade_ = false;
};

}  // namespace zerelda
