#include "coordinator/ModuleTable.h"

#include <iostream>
#include <string_view>

#include "coordinator/BrainCore.h"
#include "modules/agent/MSAgent.h"
#include "modules/alarm/AlarmClock.h"
#include "modules/factfiler/FactFiler.h"
#include "modules/history/HistoryForm.h"
#include "modules/memorywindow/MemoryForm.h"
#include "modules/recognizer/SpeechRecognizer.h"
#include "modules/speaker/Speaker.h"
#include "modules/vederav/EasyInput.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/Interface.h"

namespace zerelda {

namespace {

bool InTable(const char* name) {
  for (const ModuleRow& row : BrainCore::Table()) {
    if (row.build && std::string_view(row.name) == name) return true;
  }
  return false;
}

// The menu offers the entries of the modules the table has.
CommandsMenuFeatures Features() {
  CommandsMenuFeatures features;
  features.agent = InTable("MSAgent");
  features.speaker = InTable("Speaker");
  features.speechRecognizer = InTable("SpeechRecognizer");
  features.historyForm = InTable("HistoryForm");
  features.easyInput = InTable("EasyInput");
  return features;
}

// A schedule entry that cannot start is passed over, and said so here.
void ToStandardError(const std::string& line) { std::cerr << "zerelda: " << line << "\n"; }

}  // namespace

// The pump runs the rows in this order, the clock tick the rows marked for
// it. A module's row builds it from the shared state and its view.
const std::vector<ModuleRow>& BrainCore::Table() {
  static const std::vector<ModuleRow> table = {
      {"FactFiler",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<FactFiler>(c.shared, c.views.factPicker);
       },
       nullptr},
      {"Interface",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<Interface>(c.shared, *c.views.window);
       },
       nullptr, Tick::PumpAndClock},
      {"CommandsMenu",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<CommandsMenu>(c.shared, c.views.commandsMenu, Features());
       },
       nullptr},
      {"SpeechRecognizer",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<SpeechRecognizer>(c.shared, c.views.recogniser);
       },
       nullptr},
      // While the agent is active it speaks the replies itself.
      {"Speaker",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<Speaker>(c.shared, c.views.voices, c.views.engineList);
       },
       nullptr, Tick::Pump, [](const SharedState& shared) { return !shared.desktop.AgentActive; }},
      {"ReplyArea", nullptr, &BrainCore::ShowReplyArea},
      {"MSAgent",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<MSAgent>(c.shared, c.views.agent);
       },
       nullptr},
      {"EasyInput",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<EasyInput>(c.shared, c.views.easyInput);
       },
       nullptr},
      {"HistoryForm",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<HistoryForm>(c.shared, c.views.history);
       },
       nullptr},
      // A wrong access code in the settings is noted on standard error.
      {"MemoryForm",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<MemoryForm>(c.shared, c.views.memory, std::cerr);
       },
       nullptr},
      {"StopCheck", nullptr, &BrainCore::StopCheck},
      {"EngineList", nullptr, &BrainCore::HideEngineList},
      {"ShowWindow", nullptr, &BrainCore::ShowWindow},
      {"CloseSplash", nullptr, &BrainCore::CloseSplash},
      {"AlarmClock",
       [](const ModuleContext& c) -> std::unique_ptr<Module> {
         return std::make_unique<AlarmClock>(c.shared, c.views.alarmBox, c.views.sounds, ToStandardError);
       },
       nullptr, Tick::Clock},
  };
  return table;
}

}  // namespace zerelda
