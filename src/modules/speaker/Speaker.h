// The voice module: speaks each piece of a reply as the main window hands
// it over, cutting off the one before, and answers the commands about the
// voice: list the voices, select one, hide the list, open the options.
#pragma once

#include <memory>

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/speaker/VoicePort.h"
#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

inline constexpr TextView kEngineListCaption = U"Speech Engines:";

// Which engine is in use: the first one the module tries, or the fallback.
enum class EngineKind { None, Fallback = 1, First = 2 };

// An entry of the engine list: " 1. " + tab + name.
Text EngineListEntry(int number, TextView name);
// Where the list goes: centred on the main window and directly below it,
// or directly above it when the main window is in the lower half of the
// screen.
WindowRect PlaceEngineList(const SideWindowGeometry& geometry);

class Speaker : public Module {
 public:
  // Without engines nothing is spoken and no command is answered; without
  // a list the listing does nothing.
  Speaker(SharedState& shared, VoiceEngines* engines, EngineListView* list);
  void Update() override;

  // Makes the engine the first time: the first engine, else the fallback;
  // when neither can be made, never again.
  void InitializeControl();
  void Speak(TextView text);
  void UseEngine(double number);
  void ShowSpeechEngines();
  void SpeakHandedPiece();
  void EngineCommands();
  void OpenEngineOptions();
  // A click on entry `index` (0-based) of the list; the next tick selects it.
  void EngineListClicked(int index);
  // The pump hides the list while the agent is active.
  void HideEngineList();

  bool EngineActive = false;
  bool NoEnginesAvailable = false;
  EngineKind Kind = EngineKind::None;
  double EngineNumber = 0;
  bool EngineClicked = false;
  bool SelectError = false;

 private:
  bool ListVisible() const;
  void SetListVisible(bool visible);
  void NumberStep();
  void SelectionStep();

  SharedState& shared_;
  Mailbox mailbox_;
  VoiceEngines* engines_;
  EngineListView* list_;
  std::unique_ptr<Voice> voice_;
  DateTime seenSpeakStamp_;
  Text seenSpeakText_;
};

}  // namespace zerelda
