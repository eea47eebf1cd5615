// Chat in the terminal: lines typed on standard input, replies on standard
// output, on the real clock.
#pragma once

#include <string>

#include "console/CommandLine.h"

namespace zerelda {

int RunTerminal(const CommandLine& line, const std::string& folder);

}  // namespace zerelda
