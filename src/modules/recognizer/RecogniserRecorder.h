// Dictation in script mode: the script says what is heard ("@hear TEXT",
// or a WAV file decoded by the real recogniser, "@hear-wav FILE"), and the
// switching of the microphone is recorded as a "dictation" action.
#pragma once

#include "core/ActionLog.h"
#include "modules/recognizer/RecogniserPort.h"

namespace zerelda {

class RecogniserRecorder : public Recogniser {
 public:
  explicit RecogniserRecorder(ActionLog& log) : log_(log) {}
  bool Create() override { return true; }
  bool SetDictation(bool on) override;

  // A phrase recognised; false, and nothing heard, while dictation is off.
  bool Hear(TextView phrase);
  bool Listening() const { return on_; }

 private:
  ActionLog& log_;
  bool on_ = false;
};

}  // namespace zerelda
