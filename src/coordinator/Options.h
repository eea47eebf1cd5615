// Reading the options file at start-up into the shared state and the
// desktop modules, and writing it at the stop.
#pragma once

#include <functional>

#include "brain/SharedState.h"
#include "core/OptionsFile.h"

namespace zerelda {

// What reading the options may switch on in the desktop modules.
struct OptionsActions {
  std::function<void()> enableAgent;
  // Without the agent: the options reader posts " " and runs the voice
  // once, so that the voice is ready at once.
  std::function<void()> prepareVoice;
  std::function<void()> enableSpeechInput;
};

void ReadOptions(SharedState& shared, const OptionsActions& actions);
void WriteOptions(SharedState& shared);
Text OptionsText(const SharedState& shared);

}  // namespace zerelda
