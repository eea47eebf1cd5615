// The hidden coordinator: starts the system, drives every module from the
// three ticks, and stops the program.
#pragma once

#include <memory>

#include "core/Module.h"
#include "coordinator/Options.h"
#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "modules/factfiler/FactFiler.h"
#include "modules/window/Interface.h"

namespace zerelda {

// The desktop modules that a front end may bring; any of them may be absent.
struct DesktopModules {
  Module* speechRecognizer = nullptr;
  Module* speaker = nullptr;
  Module* agent = nullptr;
  Module* easyInput = nullptr;
  Module* historyForm = nullptr;
  Module* memoryForm = nullptr;
  // The commands-menu refresh of the window.
  Module* commandsMenu = nullptr;
  // The main window's once-a-second clock line and the alarm clock.
  Module* clockLine = nullptr;
  Module* alarmClock = nullptr;
  // Shows or hides the reply area (hidden while the agent is active).
  std::function<void(bool)> showReplyArea;
  std::function<void()> hideEngineList;
  OptionsActions options;
};

class BrainCore {
 public:
  BrainCore(SharedState& shared, InterfaceView& view);

  // The start of algorithm: false when the program ended at once (a memory
  // file that is missing or in the wrong format).
  bool Start(const DesktopModules& modules);
  void Pump();
  void BrainTick();
  void ClockTick();
  // The window's close request: true when the window may close.
  bool RequestClose();
  // The two exit entries of the File menu.
  void SaveMemoryAndExit();
  void ExitWithoutSaving();
  bool Ended() const { return ended_; }

  static Text VersionText();

  SharedState& shared() { return shared_; }
  SmartArse& brain() { return brain_; }
  Interface& interface() { return interface_; }
  FactFiler& factFiler() { return factFiler_; }

 private:
  void StopCheck();
  void End();

  SharedState& shared_;
  InterfaceView& view_;
  SmartArse brain_;
  Interface interface_;
  FactFiler factFiler_;
  DesktopModules modules_;
  std::optional<double> pumpStartedAt_;
  bool running_ = false;
  bool ended_ = false;
};

}  // namespace zerelda
