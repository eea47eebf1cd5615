// The "x word" shortcut commands that start programs and open pages.
#pragma once

#include <string>
#include <vector>

#include "text/Text.h"

namespace zerelda {

struct SharedState;

struct ShortcutTarget {
  enum Kind { Open, Start, Nothing } kind;
  std::vector<std::string> args;  // the page for Open, the command line for Start
};

// The target of a keyword ("calc", "note", ...): the installation's
// setting "shortcut.calc=..." in Settings.cfg, else the built-in default.
ShortcutTarget TargetOf(SharedState& shared, std::string_view keyword);
// Splits a command line at spaces; double quotes keep a part together.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace zerelda
