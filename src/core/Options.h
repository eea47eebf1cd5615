// Options.Cfg: the few settings that survive from one run to the next.
#pragma once

#include <functional>

#include "text/Text.h"

namespace zerelda {

struct SharedState;

inline constexpr const char* kOptionsFileName = "Options.Cfg";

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

// The name of a file without its folder.
Text FileNameOf(TextView path);

}  // namespace zerelda
