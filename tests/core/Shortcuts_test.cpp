#include "core/Shortcuts.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/BrainSteps.h"

namespace zerelda {
namespace {

TEST_F(BrainFixture, ShortcutCommandsLaunchAndConfirm) {
  struct Case {
    const char32_t* message;
    const char32_t* reply;
    std::size_t started;
  };
  const Case cases[] = {
      {U"X calc.", U"Ok. Windows calculator Launched.", 1},
      {U"Please fix calculations.", U"Ok. Windows calculator Launched.", 2},
      {U"I want to relax calmly.", U"", 2},
      {U"X notepad.", U"Ok. Windows note pad Launched.", 3},
      {U"X CDOPEN.", U"Ok. CD Tray open.", 4},
      {U"x winshut", U"", 5},
      {U"Do not say that, x calc.", U".", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(&DontSayThat, c.message), c.reply) << ToUtf8(c.message);
    EXPECT_EQ(launcher.started.size(), c.started) << ToUtf8(c.message);
  }
  EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"gnome-calculator"}));
  EXPECT_EQ(Run(&DontSayThat, U"x Vantara"), U"Ok. Vantara launched");
  EXPECT_EQ(launcher.opened.size(), 1u);

  files.files["Settings.cfg"] = "# mine\r\nshortcut.calc=qalculate-gtk --title \"My sums\"\r\n";
  Run(&DontSayThat, U"x calc");
  EXPECT_EQ(launcher.started.back(), (std::vector<std::string>{"qalculate-gtk", "--title", "My sums"}));
}

}  // namespace
}  // namespace zerelda
