// The Commands menu of the main window: ten entries whose captions follow
// the state of the desktop modules. Choosing one posts its caption and "."
// as a user message, which the module concerned answers.
#pragma once

#include <array>
#include <optional>

#include "core/Module.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

inline constexpr int kCommandsMenuSize = 10;
// The states of the modules that the menu follows.
inline constexpr int kCommandsMenuWatched = 8;
using CommandsMenuEntries = std::array<Text, kCommandsMenuSize>;

// The menu on the screen. An entry with text is shown with that caption,
// an empty one is hidden.
class CommandsMenuView {
 public:
  virtual ~CommandsMenuView() = default;
  virtual void SetEntries(const CommandsMenuEntries& entries) = 0;
};

// Which desktop modules the program has: the menu offers only what one of
// them will answer.
struct CommandsMenuFeatures {
  bool agent = true;
  bool speaker = true;
  bool speechRecognizer = true;
  bool historyForm = true;
  bool easyInput = true;
};

// The entries for the state of the modules now.
CommandsMenuEntries BuildCommandsMenu(const SharedState& shared, const CommandsMenuFeatures& features);

// The refresh on every pump tick. Eight watched states are compared with
// their cached values in order; at the first that differs only that one is
// renewed and the menu rebuilt, so several changes rebuild it on several
// ticks. The first tick always builds it.
class CommandsMenu : public Module {
 public:
  // Without a view (the terminal, the scripts) the entries are kept but
  // shown nowhere.
  CommandsMenu(const SharedState& shared, CommandsMenuView* view, CommandsMenuFeatures features = {})
      : shared_(shared), view_(view), features_(features) {}
  void Update() override;

  const CommandsMenuEntries& Entries() const { return entries_; }
  // Every watched state is in the entries; false until the refresh has
  // caught up with a change.
  bool UpToDate() const;

 private:
  static constexpr int kWatched = kCommandsMenuWatched;
  std::array<bool, kWatched> WatchedStates() const;

  const SharedState& shared_;
  CommandsMenuView* view_;
  CommandsMenuFeatures features_;
  std::array<std::optional<bool>, kWatched> cache_;
  CommandsMenuEntries entries_;
};

}  // namespace zerelda
