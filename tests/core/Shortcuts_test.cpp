/*
 * Runs the DontSayThat step on messages that hold "x <name>" shortcut commands. Each case checks
 * the reply and the number of programs the fake launcher has started. The count carries over from
 * case to case, so a case that launches nothing keeps the previous count. A shortcut line in
 * Settings.cfg replaces the built-in command, split into arguments with a quoted part kept whole.
 */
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
  // "x winshut" launches with no reply. A shortcut after "Do not say that" still launches, and the
  // reply is only a full stop.
  const Case cases[] = {
      {U"X calc.", U"Ok. Windows calculator Launched.", 1},
      {U"Please x calc.", U"Ok. Windows calculator Launched.", 2},
      {U"I want to relax calmly.", U"", 2},
      // The "x" must start a word.
      {U"Please fix calculations.", U"", 2},
      {U"My tax expenses are high.", U"", 2},
      {U"I need to relax desk work.", U"", 2},
      {U"The fax winshutter is broken.", U"", 2},
      {U"Open it,x note.", U"Ok. Windows note pad Launched.", 3},
      {U"X notepad.", U"Ok. Windows note pad Launched.", 4},
      {U"X CDOPEN.", U"Ok. CD Tray open.", 5},
      {U"x winshut", U"", 6},
      {U"Do not say that, x calc.", U".", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(&DontSayThat, c.message), c.reply) << ToUtf8(c.message);
    EXPECT_EQ(launcher.started.size(), c.started) << ToUtf8(c.message);
  }
  EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"gnome-calculator"}));
  // A name with no built-in command is opened instead of started, and the reply uses the name as
  // typed.
  EXPECT_EQ(Run(&DontSayThat, U"x Vantara"), U"Ok. Vantara launched");
  EXPECT_EQ(launcher.opened.size(), 1u);

  files.files["Settings.cfg"] = "# mine\r\nshortcut.calc=qalculate-gtk --title \"My sums\"\r\n";
  Run(&DontSayThat, U"x calc");
  // The quoted title stays one argument without its quotes.
  EXPECT_EQ(launcher.started.back(), (std::vector<std::string>{"qalculate-gtk", "--title", "My sums"}));
}

}  // namespace
}  // namespace zerelda
