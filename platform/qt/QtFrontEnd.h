// The desktop front end: the main window and its companions on the real
// clock, driven by Qt's event loop.
#pragma once

#include <string>

#include "console/CommandLine.h"

namespace zerelda {

// Runs Zerelda in her window until she ends; returns the exit code.
int RunWindow(const CommandLine& line, const std::string& folder, int& argc, char** argv);

}  // namespace zerelda
