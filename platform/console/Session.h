// One running Zerelda for the terminal and the scripted runner: the shared
// state, its ports and the coordinator, wired together.
#pragma once

#include <memory>
#include <ostream>

#include "console/Recorder.h"
#include "core/BrainCore.h"
#include "system/SystemPorts.h"

namespace zerelda {

// The main window as the terminal and the scripts see it: an input box
// without a screen.
class HeadlessView : public InterfaceView {
 public:
  void ShowInput(TextView text) override { input_ = Text(text); }
  Text InputText() override { return input_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsVisible() override { return visible_; }
  void Show() override { visible_ = true; }
  bool Enabled() const { return enabled_; }

 private:
  Text input_;
  bool enabled_ = true;
  bool visible_ = false;
};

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
