// The history window's module: a record of everything the bot says, put on
// the screen a little after each reply has been typed, and its commands.
#pragma once

#include <cstdint>

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/history/HistoryView.h"

namespace zerelda {

struct SharedState;

// The record never grows beyond this many characters.
inline constexpr std::size_t kHistoryLimit = 5000;
// The newest entry reaches the screen after this long per character, a
// little slower than the main window types it.
inline constexpr double kHistorySecondsPerCharacter = 0.05;

// Appends the entry and a blank line to the record, first dropping whole
// old entries from the top until the record with the new one fits within
// kHistoryLimit. An empty entry, or one that cannot fit, is left out; false
// then.
bool AddToRecord(Text& record, TextView entry);

// Above the main window when there is room for it there, else below it when
// there is room there, else at the height it had; as wide as the main
// window and aligned with its left edge.
WindowRect PlaceHistory(const SideWindowGeometry& geometry);

class HistoryForm : public Module {
 public:
  // Without a view the record is kept and its commands are still taken.
  HistoryForm(SharedState& shared, HistoryView* view);
  void Update() override;

  void AddMessageToHistory(TextView entry);
  // Puts the record on the screen once the newest entry's time has passed.
  void UpdateHistoryWindow();
  void ShowView();
  void HideView();

  const Text& MessageHistory() const { return record_; }
  bool Visible() const;

 private:
  void Command(TextView message);

  SharedState& shared_;
  HistoryView* view_;
  Mailbox mailbox_;
  Text record_;
  std::size_t lastAddedLength_ = 0;
  double lastAddedTime_ = 0;
  // Every change of the record counts one; the screen shows the record of
  // this count. A repeated short reply changes the record but not its end,
  // so the count, not the end, says what is new.
  std::uint64_t changes_ = 0;
  std::uint64_t shownChanges_ = 0;
  bool visible_ = false;
};

}  // namespace zerelda
