#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "system/SystemPorts.h"

namespace zerelda {
namespace {

namespace fs = std::filesystem;

// A program that cannot be found or run is refused before anything is
// spawned, so that the caller can say so.
TEST(ProcessLauncher, StartsOnlyWhatCanRun) {
  const fs::path folder = fs::temp_directory_path() / ("launcher-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path plain = folder / "plain.txt";
  std::ofstream(plain) << "not a program\n";
  struct Case {
    std::vector<std::string> args;
    bool started;
  };
  const Case cases[] = {
      {{"true"}, true},
      {{"/bin/true", "an argument"}, true},
      {{"no-such-program-anywhere"}, false},
      {{"/no/such/folder/true"}, false},
      {{plain.string()}, false},
      {{folder.string()}, false},
      {{""}, false},
      {{}, false},
  };
  ProcessLauncher launcher;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args.front());
    EXPECT_EQ(launcher.Start(c.args), c.started);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zerelda
