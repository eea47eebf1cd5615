#include "console/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zerelda {
namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Memory.dat", std::ios::binary).flush();
    line_.mode = CommandLine::Mode::Script;
    line_.clock = ParseClock("2026-12-15 10:00:00");
    line_.seed = 1;
  }
  ~ScriptRunnerTest() override { std::filesystem::remove_all(folder_); }

  int Run(const std::string& script) {
    std::istringstream in(script);
    return RunScript(in, out_, errors_, line_, folder_.string());
  }

  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("zerelda-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  CommandLine line_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

// The captions are the menus' own; an entry that the menus do not offer
// now is not chosen, and says so on standard error.
TEST_F(ScriptRunnerTest, MenuChoosesOnlyOfferedEntries) {
  ASSERT_EQ(Run("@menu Save memory\n"
                "@menu save memory.\n"
                "@menu Abort reading\n"
                "@menu Quick Guide\n"
                "@menu Nothing like it\n"),
            0);
  EXPECT_EQ(errors_.str(),
            "zerelda: script: no such menu entry offered now, ignored: @menu Abort reading\n"
            "zerelda: script: no such menu entry offered now, ignored: @menu Nothing like it\n");
  // The voice's lines come as each piece is typed, between the others.
  std::string transcript;
  std::istringstream lines(out_.str());
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("* speak ")) transcript += line + "\n";
  }
  // The exact caption, then one typed with another case and a full stop.
  const std::string saved = "You: Save memory.\nZerelda: My memory has been saved..\n";
  const std::size_t first = transcript.find(saved);
  ASSERT_NE(first, std::string::npos) << transcript;
  EXPECT_NE(transcript.find(saved, first + saved.size()), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("* window name=\"Help1\" visible=true\n"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("You: Abort reading"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace zerelda
