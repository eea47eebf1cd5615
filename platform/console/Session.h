// One running Zerelda for the terminal and the scripted runner: the shared
// state, its ports and the coordinator, wired together.
#pragma once

#include <memory>
#include <ostream>

#include "console/HeadlessView.h"
#include "console/Recorder.h"
#include "coordinator/BrainCore.h"
#include "system/SystemPorts.h"

namespace zerelda {

class QuitFlag : public Application {
 public:
  void Quit() override { quit = true; }
  bool quit = false;
};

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
  explicit Session(const SessionPorts& ports);
  bool Start();

  SharedState shared;
  HeadlessView view;
  QuitFlag quit;
  NullSplash splash;
  NoEventPump pump;
  BrainCore core;
};

}  // namespace zerelda
