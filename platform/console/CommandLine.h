// The command line of the zerelda program.
#pragma once

#include <cstdint>
#include <optional>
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

// Fills `line`, or returns the one-line error to show with the usage.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& line);
std::optional<DateTime> ParseClock(const std::string& text);
const char* UsageText();

}  // namespace zerelda
