/*
 * Tests the Commands menu. BuildCommandsMenu turns the shared state and a CommandsMenuFeatures set
 * into a fixed array of captions, where an empty caption is a hidden slot. CommandsMenu watches
 * part of the shared state and pushes a new array to its CommandsMenuView when it sees a change.
 * RecordingMenu counts those pushes, which shows when the menu was rebuilt.
 */
#include "modules/window/CommandsMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BrainFixture.h"

namespace zerelda {
namespace {

// It keeps the last entries it was given and counts SetEntries calls, so tests can tell a rebuild
// from a tick that did nothing.
class RecordingMenu : public CommandsMenuView {
 public:
  void SetEntries(const CommandsMenuEntries& entries) override {
    shown = entries;
    ++builds;
  }
  CommandsMenuEntries shown;
  int builds = 0;
};

// Slots keep fixed positions, so the empty ones are dropped before the captions are compared.
std::vector<Text> Visible(const CommandsMenuEntries& entries) {
  std::vector<Text> visible;
  for (const Text& entry : entries) {
    if (!entry.empty()) visible.push_back(entry);
  }
  return visible;
}

// With default features every entry can appear. The agent captions depend on AgentActive, and
// "Show Agent options" disappears while the options sheet is showing. Each "Show" or "Enable"
// caption changes to its "Hide" or "Disable" form when its flag is set. "Abort reading" needs a
// fact being read.
TEST_F(BrainFixture, TheCommandsMenuFollowsTheModules) {
  struct Case {
    const char* name;
    DesktopState desktop;
    bool reading;
    std::vector<Text> entries;
  };
  DesktopState agentOn;
  agentOn.AgentActive = true;
  DesktopState agentSheet = agentOn;
  agentSheet.AgentOptionsShowing = true;
  DesktopState allOn;
  allOn.UseSpeechRecognition = true;
  allOn.HistoryVisible = true;
  allOn.VedeRavVisible = true;
  allOn.EngineListVisible = true;
  const Case cases[] = {
      {"all off",
       {},
       false,
       {U"Enable Microsoft Agent", U"Select Text to Speech engine", U"Enable speech recognition",
        U"Show recent messages", U"Vede Rav"}},
      {"agent on, reading",
       agentOn,
       true,
       {U"Disable Microsoft Agent", U"Select Agent character", U"Show Agent options", U"Enable speech recognition",
        U"Show recent messages", U"Vede Rav", U"Abort reading"}},
      {"agent sheet open",
       agentSheet,
       false,
       {U"Disable Microsoft Agent", U"Select Agent character", U"Enable speech recognition", U"Show recent messages",
        U"Vede Rav"}},
      {"everything shown",
       allOn,
       false,
       {U"Enable Microsoft Agent", U"Hide speech engines", U"Disable speech recognition", U"Hide recent messages",
        U"Hide Vede Rav"}},
  };
  for (const Case& c : cases) {
    shared.desktop = c.desktop;
    shared.reading.FactText = c.reading ? U"Cats purr.\r\n\r\n" : U"";
    EXPECT_EQ(Visible(BuildCommandsMenu(shared, {})), c.entries) << c.name;
  }
  // Even with fact text present, "Abort reading" is not offered when ReadingAllowed is false.
  shared.reading.ReadingAllowed = false;
  shared.reading.FactText = U"Cats purr.\r\n\r\n";
  EXPECT_EQ(Visible(BuildCommandsMenu(shared, {})).size(), 5u) << "no abort once reading is stopped";
}

// With no features, every slot is empty. "Abort reading" does not depend on any feature flag, so
// it appears beside the one entry that history enables.
TEST_F(BrainFixture, TheCommandsMenuOffersOnlyModulesThatExist) {
  const CommandsMenuFeatures none{false, false, false, false, false};
  EXPECT_TRUE(Visible(BuildCommandsMenu(shared, none)).empty());
  CommandsMenuFeatures history = none;
  history.historyForm = true;
  shared.reading.FactText = U"Cats purr.\r\n\r\n";
  EXPECT_EQ(Visible(BuildCommandsMenu(shared, history)), (std::vector<Text>{U"Show recent messages", U"Abort reading"}));
}

// The first tick always builds. After it, each tick renews one cached watched value that differs
// from the state and rebuilds; the counts show seven more rebuilds before the cache matches. When
// two watched values change, the first rebuild already shows both, but the menu stays out of date
// until a second tick.
TEST_F(BrainFixture, TheCommandsMenuRenewsOneWatchedStatePerTick) {
  RecordingMenu view;
  CommandsMenu menu(shared, &view);
  menu.Update();
  EXPECT_EQ(view.builds, 1) << "the first tick always builds";
  for (int i = 0; i < 10; ++i) menu.Update();
  EXPECT_EQ(view.builds, 8) << "the first build renews one empty cached value per tick";
  menu.Update();
  EXPECT_EQ(view.builds, 8);

  shared.desktop.AgentActive = true;
  shared.desktop.HistoryVisible = true;
  menu.Update();
  EXPECT_EQ(view.builds, 9);
  EXPECT_EQ(view.shown[0], U"Disable Microsoft Agent");
  EXPECT_EQ(view.shown[4], U"Hide recent messages") << "the whole menu is built from the state now";
  EXPECT_FALSE(menu.UpToDate());
  menu.Update();
  EXPECT_EQ(view.builds, 10) << "the second change takes a second tick";
  EXPECT_TRUE(menu.UpToDate());
  menu.Update();
  EXPECT_EQ(view.builds, 10);

  // Unwatched states wait for the next watched change.
  shared.desktop.AgentOptionsShowing = true;
  // AgentOptionsShowing is not watched, so the menu keeps the old caption here. SwearingAllowed is
  // watched, and its change rebuilds the menu from the current state, which also hides the options
  // entry.
  menu.Update();
  EXPECT_EQ(view.shown[2], U"Show Agent options");
  shared.SwearingAllowed = true;
  menu.Update();
  EXPECT_EQ(view.shown[2], U"Enable speech recognition");
  EXPECT_EQ(view.shown[9], U"");
}

// An empty FactText with reading allowed offers no abort. Setting FactText, and then clearing
// ReadingAllowed, each show up within one tick.
TEST_F(BrainFixture, TheCommandsMenuOffersAbortReadingFromTheFirstFileOfARun) {
  RecordingMenu view;
  CommandsMenu menu(shared, &view);
  shared.reading.ReadingAllowed = true;
  for (int i = 0; i < 10; ++i) menu.Update();
  const auto offered = [&] { return std::find(view.shown.begin(), view.shown.end(), U"Abort reading") != view.shown.end(); };
  EXPECT_FALSE(offered());
  shared.reading.FactText = U"Cats purr.\r\n\r\n";
  menu.Update();
  EXPECT_TRUE(offered()) << "a file being read is a change the menu follows";
  shared.reading.ReadingAllowed = false;
  menu.Update();
  EXPECT_FALSE(offered());
}

}  // namespace
}  // namespace zerelda
