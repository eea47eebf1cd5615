// The command line of the zerelda program.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "text/DateTime.h"

namespace zerelda {

struct CommandLine {
  enum class Mode { Window, Console, Script, Help, Version } mode = Mode::Window;
  std::string script;  // a file, or "-" for standard input
  std::string home;
  std::optional<DateTime> clock;
  std::optional<std::uint64_t> seed;
  bool json = false;
  bool why = false;
};

// Which of the two voice engines the program tries, from ZERELDA_VOICE:
// "speechd" only the first, "flite" only the fallback, "none" neither;
// unset, empty or "auto", both in their order. In script mode the recorded
// engines follow the same choice.
struct VoiceChoice {
  bool first = true;
  bool fallback = true;
};
// Nothing for a value it does not know.
std::optional<VoiceChoice> ParseVoiceChoice(const std::string& value);
// An unknown value is named on `errors`, and both engines are tried.
VoiceChoice VoiceChoiceFromEnvironment(std::ostream& errors);

// Fills `line`, or returns the one-line error to show with the usage.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& line);
std::optional<DateTime> ParseClock(const std::string& text);
const char* UsageText();

}  // namespace zerelda
