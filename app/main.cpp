// zerelda: picks a front end from the command line and runs it.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/CommandLine.h"
#include "console/ScriptRunner.h"
#include "console/TerminalChat.h"
#include "coordinator/BrainCore.h"
#include "system/SystemPorts.h"
#ifdef ZERELDA_HAVE_QT
#include "qt/Display.h"
#include "qt/QtFrontEnd.h"
#endif

int main(int argc, char** argv) {
  using namespace zerelda;
  std::ios::sync_with_stdio(false);
  CommandLine line;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto error = ParseCommandLine(args, line)) {
    std::cerr << "zerelda: " << *error << " (try --help)\n";
    return 2;
  }
  if (line.mode == CommandLine::Mode::Help) {
    std::cout << UsageText();
    return 0;
  }
  if (line.mode == CommandLine::Mode::Version) {
    std::cout << "zerelda " << ToUtf8(BrainCore::VersionText()) << "\n";
    return 0;
  }
  const std::string folder = line.home.empty() ? DefaultProgramFolder() : line.home;
  if (const std::string error = PrepareProgramFolder(folder, DefaultDataFolder()); !error.empty()) {
    std::cerr << "zerelda: " << error << "\n";
    return 1;
  }
  if (line.mode == CommandLine::Mode::Script) {
    if (line.script == "-") return RunScript(std::cin, std::cout, std::cerr, line, folder);
    std::ifstream script(line.script, std::ios::binary);
    if (!script) {
      std::cerr << "zerelda: cannot read the script " << line.script << "\n";
      return 2;
    }
    return RunScript(script, std::cout, std::cerr, line, folder);
  }
#ifdef ZERELDA_HAVE_QT
  // The window when there is a desktop to show it on, else the terminal.
  if (line.mode == CommandLine::Mode::Window && DisplayAvailable()) return RunWindow(line, folder, argc, argv);
#endif
  return RunTerminal(line, folder);
}
