/*
 * Chooses the Commands menu's captions from the desktop and reading state, and rebuilds them when
 * that state changes. BuildCommandsMenu fills entries from slot 0 in a fixed order and leaves the
 * rest empty, which the view hides. The CommandsMenu module compares WatchedStates with cache_ on
 * each tick and rebuilds through BuildCommandsMenu when one of them differs.
 */
#include "modules/window/CommandsMenu.h"

#include "brain/SharedState.h"

namespace zerelda {

namespace {

constexpr TextView kEnableAgent = U"Enable Microsoft Agent";
constexpr TextView kDisableAgent = U"Disable Microsoft Agent";
constexpr TextView kSelectCharacter = U"Select Agent character";
constexpr TextView kShowAgentOptions = U"Show Agent options";
constexpr TextView kSelectEngine = U"Select Text to Speech engine";
constexpr TextView kHideEngines = U"Hide speech engines";
constexpr TextView kEnableSpeechInput = U"Enable speech recognition";
constexpr TextView kDisableSpeechInput = U"Disable speech recognition";
constexpr TextView kShowHistory = U"Show recent messages";
constexpr TextView kHideHistory = U"Hide recent messages";
constexpr TextView kShowVedeRav = U"Vede Rav";
constexpr TextView kHideVedeRav = U"Hide Vede Rav";
constexpr TextView kAbortReading = U"Abort reading";

}  // namespace

CommandsMenuEntries BuildCommandsMenu(const SharedState& shared, const CommandsMenuFeatures& features) {
  const DesktopState& desktop = shared.desktop;
  CommandsMenuEntries entries;
  // next counts the filled slots. With the agent active at most seven captions are added (three
  // agent entries, no engine entry, four more); without it at most six, so the ten slots never run
  // out.
  std::size_t next = 0;
  const auto add = [&](TextView caption) { entries[next++] = Text(caption); };
  if (features.agent) {
    add(desktop.AgentActive ? kDisableAgent : kEnableAgent);
    if (desktop.AgentActive) add(kSelectCharacter);
    if (desktop.AgentActive && !desktop.AgentOptionsShowing) add(kShowAgentOptions);
  }
  if (features.speaker && !desktop.AgentActive) add(desktop.EngineListVisible ? kHideEngines : kSelectEngine);
  if (features.speechRecognizer) add(desktop.UseSpeechRecognition ? kDisableSpeechInput : kEnableSpeechInput);
  if (features.historyForm) add(desktop.HistoryVisible ? kHideHistory : kShowHistory);
  if (features.easyInput) add(desktop.VedeRavVisible ? kHideVedeRav : kShowVedeRav);
  if (shared.reading.ReadingAllowed && !shared.reading.FactText.empty()) add(kAbortReading);
  return entries;
}

std::array<bool, CommandsMenu::kWatched> CommandsMenu::WatchedStates() const {
  const DesktopState& desktop = shared_.desktop;
  // Reading is watched together with the file being read: reading allowed
  // alone is true from the start, so the first file of a run would never
  // bring "Abort reading" into the menu.
  const bool reading = shared_.reading.ReadingAllowed && !shared_.reading.FactText.empty();
  // The sixth state is a constant true, so once cached it never causes a rebuild.
  return {desktop.AgentActive,    desktop.UseSpeechRecognition, desktop.HistoryVisible,
          desktop.VedeRavVisible, shared_.SwearingAllowed,      true,
          reading,                desktop.EngineListVisible};
}

bool CommandsMenu::UpToDate() const {
  const auto states = WatchedStates();
  for (std::size_t i = 0; i < states.size(); ++i) {
    // cache_ starts with no values, so before the first Update every comparison differs and
    // UpToDate is false.
    if (cache_[i] != states[i]) return false;
  }
  return true;
}

void CommandsMenu::Update() {
  const auto states = WatchedStates();
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (cache_[i] == states[i]) continue;
    cache_[i] = states[i];
    entries_ = BuildCommandsMenu(shared_, features_);
    if (view_) view_->SetEntries(entries_);
    return;
  }
}

}  // namespace zerelda
