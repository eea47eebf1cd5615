// What the window module offers the program that opens it, by name.
#pragma once

#include <string>

#include "console/CommandLine.h"

namespace zerelda {

// The module's file, beside the program or in its own folder of the
// installed libraries.
inline constexpr const char* kWindowModuleFile = "zerelda-window.so";

using DisplayAvailableFunction = bool (*)();
using RunWindowFunction = int (*)(const CommandLine& line, const std::string& folder, int& argc, char** argv);
inline constexpr const char* kDisplayAvailableName = "ZereldaDisplayAvailable";
inline constexpr const char* kRunWindowName = "ZereldaRunWindow";

}  // namespace zerelda
