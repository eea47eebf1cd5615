// One running Zerelda for the terminal and the scripted runner: the shared
// state wired to the front end's ports, and the coordinator with its views.
#pragma once

#include "console/Recorder.h"
#include "coordinator/BrainCore.h"
#include "modules/window/HeadlessView.h"

namespace zerelda {

class QuitFlag : public Application {
 public:
  void Quit() override { quit = true; }
  bool quit = false;
};

class NoEventPump : public EventPump {
 public:
  void LetEventsRun() override {}
};

// The ports that differ between the terminal and script mode.
struct SessionPorts {
  Clock* clock;
  RandomSource* random;
  FileStore* files;
  MessageBoxes* boxes;
  Launcher* launcher;
  Caption* caption;
  BusObserver* observer;
};

class Session {
 public:
  Session(const SessionPorts& ports, const FrontEndViews& views);
  bool Start() { return core.Start(); }

  SharedState shared;
  QuitFlag quit;
  NullSplash splash;
  NoEventPump pump;
  BrainCore core;
};

}  // namespace zerelda
