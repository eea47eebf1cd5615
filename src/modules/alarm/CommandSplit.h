// Cutting a command line of the schedule file into a program and its
// arguments, as a shell would quote it but without one: nothing is expanded
// or substituted, so a line can only name what it literally says.
#pragma once

#include <optional>
#include <vector>

#include "text/Text.h"

namespace zerelda {

// Blanks (spaces and tabs) separate the words. Double and single quotes
// group; a backslash takes the next character as it is, except between
// single quotes, where every character stands for itself. Quoted and plain
// pieces next to each other make one word, and "" is an empty word. A
// backslash at the very end stands for itself. Nothing when a quote is left
// open; no words for an empty or blank line.
std::optional<std::vector<Text>> SplitCommandLine(TextView line);

}  // namespace zerelda
