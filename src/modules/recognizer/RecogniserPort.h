// The desktop's dictation recogniser, below the speech input module.
#pragma once

#include <functional>

#include "text/Text.h"

namespace zerelda {

class Recogniser {
 public:
  virtual ~Recogniser() = default;
  // Makes the recognition context: finds the audio input and the model,
  // which it may go on loading in the background. Called on the first
  // enabling; false when it cannot, and then it may be called again on a
  // later enabling. True at once when the context already exists.
  virtual bool Create() = 0;
  // Dictation on or off. On: false when listening cannot start (no context,
  // no input device, the device refuses); true when it is already on. Off
  // stops the audio at once, drops the phrase being spoken, and never fails.
  virtual bool SetDictation(bool on) = 0;
  // Each recognised phrase, delivered on the GUI thread between ticks and
  // only while dictation is on.
  std::function<void(TextView phrase)> heard;
};

}  // namespace zerelda
