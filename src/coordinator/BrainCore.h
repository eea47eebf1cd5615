// The hidden coordinator: starts the system, drives every module from the
// three ticks, and stops the program.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "coordinator/ModuleTable.h"
#include "knowledge/MemoryFile.h"
#include "knowledge/MemoryRecovery.h"
#include "modules/window/Interface.h"

namespace zerelda {

class BrainCore {
 public:
  // Builds every module of the table with the front end's views.
  BrainCore(SharedState& shared, const FrontEndViews& views);

  // The start-up: false when the program ended at once (a memory file that
  // is missing or in the wrong format).
  bool Start();
  void Pump();
  void BrainTick();
  void ClockTick();
  // The window's close request: true when the window may close. The stop
  // signals (SIGTERM, SIGHUP, SIGQUIT, SIGINT) come here too.
  bool RequestClose();
  // The stop of the first close, with its writes, at once: the event loop
  // ended without it (the desktop session's end).
  void StopNow();
  // The desktop session asks for everything to be saved (before a logout,
  // or for a checkpoint): the writes of the stop, and the program goes on.
  void CommitData();
  bool Ended() const { return ended_; }

  static Text VersionText();

  SharedState& shared() { return shared_; }
  SmartArse& brain() { return brain_; }
  Interface& interface() { return Find<Interface>(); }
  // The module of the table with this type; every row's module exists for
  // the life of the coordinator.
  template <typename M>
  M& Find() {
    for (const auto& module : modules_) {
      if (auto* found = dynamic_cast<M*>(module.get())) return *found;
    }
    throw std::logic_error("no such module in the table");
  }

  // The rows in their order (ModuleTable.cpp).
  static const std::vector<ModuleRow>& Table();

 private:
  // The coordinator's own steps of the pump.
  void ShowReplyArea();
  void StopCheck();
  void HideEngineList();
  void ShowWindow();
  void CloseSplash();

  LoadResult LoadWhatSheLearned();
  // The writes of the stop; false when the memory was to be saved and was not.
  bool WriteFiles();
  void WriteFilesAndEnd();
  void End();

  SharedState& shared_;
  FrontEndViews views_;
  SmartArse brain_;
  // One per row of the table, null for the coordinator's own steps.
  std::vector<std::unique_ptr<Module>> modules_;
  RecoveryKeeper recovery_;
  FactsWritten factsWritten_;
  std::optional<double> pumpStartedAt_;
  bool running_ = false;
  bool ended_ = false;
  bool closeBeforeStart_ = false;
};

}  // namespace zerelda
