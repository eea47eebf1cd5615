// The window as a module of its own: the program opens it only to show the
// window, so a script or the terminal chat never maps Qt and the many
// libraries that come with it. These are its only names the program looks
// up; everything else in it stays inside.
#include "qt/Display.h"
#include "qt/QtFrontEnd.h"
#include "qt/WindowModule.h"

extern "C" {

__attribute__((visibility("default"))) bool ZereldaDisplayAvailable() { return zerelda::DisplayAvailable(); }

__attribute__((visibility("default"))) int ZereldaRunWindow(const zerelda::CommandLine& line,
                                                             const std::string& folder, int& argc, char** argv) {
  return zerelda::RunWindow(line, folder, argc, argv);
}

}  // extern "C"
