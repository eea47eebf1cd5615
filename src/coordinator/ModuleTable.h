// The desktop modules and the pump that runs them: one ordered table, as
// the chain is one table of steps. Adding a module is adding its row.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "brain/SharedState.h"
#include "core/Module.h"
#include "modules/agent/CharacterPort.h"
#include "modules/alarm/AlarmView.h"
#include "modules/alarm/SoundPort.h"
#include "modules/factfiler/FactPicker.h"
#include "modules/history/HistoryView.h"
#include "modules/memorywindow/MemoryView.h"
#include "modules/recognizer/RecogniserPort.h"
#include "modules/speaker/VoicePort.h"
#include "modules/vederav/EasyInputView.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/Interface.h"

namespace zerelda {

class BrainCore;

// What a front end hands over: a view for each module that it can show.
// The main window's is always there; a null view is one the front end
// lacks, and that module still runs, showing nothing.
struct FrontEndViews {
  InterfaceView* window = nullptr;
  CommandsMenuView* commandsMenu = nullptr;
  FactPickerWindow* factPicker = nullptr;
  EasyInputView* easyInput = nullptr;
  HistoryView* history = nullptr;
  MemoryView* memory = nullptr;
  // The animated character; script mode records her requests.
  CharacterPlatform* agent = nullptr;
  // The alarm clock's box on the main window, and the player of its sounds.
  AlarmBox* alarmBox = nullptr;
  SoundPlayer* sounds = nullptr;
  // The voice: the engines it tries, and its "Speech Engines:" window.
  VoiceEngines* voices = nullptr;
  EngineListView* engineList = nullptr;
  // Speech input's recogniser.
  Recogniser* recogniser = nullptr;
};

// What a module is built from.
struct ModuleContext {
  SharedState& shared;
  const FrontEndViews& views;
};

// When a row runs: on the 40 ms pump, on the 1000 ms clock tick, or on both.
enum class Tick { Pump, Clock, PumpAndClock };

struct ModuleRow {
  const char* name;
  // Builds the module, once, with the coordinator; null for the
  // coordinator's own steps.
  std::unique_ptr<Module> (*build)(const ModuleContext& context);
  // The coordinator's own step; null for a module, whose Update runs.
  void (BrainCore::*own)();
  Tick tick = Tick::Pump;
  // The row runs only while this holds; null for always.
  bool (*runsWhile)(const SharedState& shared) = nullptr;
};

}  // namespace zerelda
