// Options.Cfg: the few settings that survive from one run to the next, as
// lines of key=value ending in CR LF.
#pragma once

#include <optional>

#include "text/Text.h"

namespace zerelda {

inline constexpr const char* kOptionsFileName = "Options.Cfg";

// Where the reading of a fact file had come to.
struct ReadingPlace {
  Text path;
  long long position = 0;
};

struct OptionsValues {
  // "MSAgent=On" and "SpeechRecognition=On".
  bool agent = false;
  bool speechRecognition = false;
  // "AutoReturnTime=" and its leading digits (0 without any).
  std::optional<int> autoReturnTime;
  // "FactFilePath=" and "ReadingPosition=", read only when both are there.
  std::optional<ReadingPlace> reading;
};

OptionsValues ParseOptions(TextView text);
// The file's text: the values that are set, in the order above.
Text OptionsFileText(const OptionsValues& values);

}  // namespace zerelda
