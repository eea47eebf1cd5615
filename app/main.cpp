// zerelda: picks a front end from the command line and runs it.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
#ifdef ZERELDA_HAVE_WINDOW
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

#include "console/CommandLine.h"
#include "console/ScriptRunner.h"
#include "console/TerminalChat.h"
#include "coordinator/BrainCore.h"
#include "system/SystemPorts.h"
#ifdef ZERELDA_HAVE_WINDOW
#include "qt/WindowModule.h"
#endif

namespace {

#ifdef ZERELDA_HAVE_WINDOW
// The window module beside the program, as it is built, or where it is
// installed. Null, with a line on standard error, when neither opens.
void* OpenWindowModule() {
  // Candidates are tried in order: first the folder of the running executable, then the configured
  // install folder, so a module built beside the program wins.
  std::vector<std::string> places;
  char self[PATH_MAX];
  // readlink does not terminate its result, so one byte is held back and the returned length sizes
  // the string. On failure it returns -1, and only the install folder is tried.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    const std::string program(self, static_cast<std::size_t>(length));
    // rfind('/') + 1 keeps the trailing slash; "/opt/z/bin/zerelda" gives "/opt/z/bin/" plus the
    // module file name.
    places.push_back(program.substr(0, program.rfind('/') + 1) + zerelda::kWindowModuleFile);
  }
  places.push_back(std::string(ZERELDA_WINDOW_MODULE_DIR) + "/" + zerelda::kWindowModuleFile);
  std::string errors;
  for (const std::string& place : places) {
    // RTLD_NOW resolves every symbol at open, so a module with missing dependencies fails here
    // instead of at first call; RTLD_LOCAL keeps its symbols out of the global namespace.
    if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    // Each candidate's dlerror text is collected, so the final message shows why every place
    // failed.
    errors += std::string("\n  ") + dlerror();
  }
  std::cerr << "zerelda: the window cannot be opened, so she chats in the terminal:" << errors << "\n";
  return nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  using namespace zerelda;
  std::ios::sync_with_stdio(false);
  CommandLine line;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A parse error exits with 2, the same code as an unreadable script; a failure to prepare the
  // folder exits with 1.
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
  // The folder must be prepared before any front end runs, including scripts.
  const std::string folder = line.home.empty() ? DefaultProgramFolder() : line.home;
  if (const std::string error = PrepareProgramFolder(folder, DefaultDataFolder()); !error.empty()) {
    std::cerr << "zerelda: " << error << "\n";
    return 1;
  }
  if (line.mode == CommandLine::Mode::Script) {
    // A script named "-" is read from standard input.
    if (line.script == "-") return RunScript(std::cin, std::cout, std::cerr, line, folder);
    std::ifstream script(line.script, std::ios::binary);
    if (!script) {
      std::cerr << "zerelda: cannot read the script " << line.script << "\n";
      return 2;
    }
    return RunScript(script, std::cout, std::cerr, line, folder);
  }
#ifdef ZERELDA_HAVE_WINDOW
  // The window when there is a desktop to show it on, else the terminal.
  if (line.mode == CommandLine::Mode::Window) {
    if (void* module = OpenWindowModule()) {
      const auto displayAvailable = reinterpret_cast<DisplayAvailableFunction>(dlsym(module, kDisplayAvailableName));
      const auto runWindow = reinterpret_cast<RunWindowFunction>(dlsym(module, kRunWindowName));
      // Both symbols must resolve and the module must report a display; otherwise control falls
      // through to the terminal.
      if (displayAvailable && runWindow && displayAvailable()) return runWindow(line, folder, argc, argv);
    }
  }
#endif
  // Reached by any mode not handled above, and by Window mode when the window cannot start.
  return RunTerminal(line, folder);
}
