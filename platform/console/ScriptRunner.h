// Script mode: a conversation on a simulated clock. Each line is typed and
// committed as the Enter key does; "@" lines are directives, "#" lines
// comments. At the end of input the window is closed as a user would.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "console/CommandLine.h"

namespace zerelda {

// Returns the exit code of the program.
int RunScript(std::istream& script, std::ostream& out, std::ostream& errors, const CommandLine& line,
              const std::string& folder);

}  // namespace zerelda
