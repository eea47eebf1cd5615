// The "x word" shortcut commands that start programs and open pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Ports.h"
#include "text/Text.h"

namespace zerelda {

struct ShortcutTarget {
  enum Kind { Open, Start, Nothing } kind;
  std::vector<std::string> args;  // the page for Open, the command line for Start
};

// The target of a keyword ("calc", "note", ...): the installation's
// setting "shortcut.calc=..." in Settings.cfg, else the built-in default.
ShortcutTarget TargetOf(FileStore& files, std::string_view keyword);
// Splits a command line at spaces; double quotes keep a part together.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The shortcut command that a message asks for: its target and what the
// bot says; nothing when the message asks for none.
struct ShortcutCommand {
  ShortcutTarget target;
  TextView confirmation;
};
std::optional<ShortcutCommand> FindShortcutCommand(FileStore& files, TextView message);
// Starts the program or opens the page; a target without arguments does
// nothing.
void Launch(Launcher& launcher, const ShortcutTarget& target);

}  // namespace zerelda
