// A brain wired to test doubles, for the unit tests of steps and modules.
#pragma once

#include <gtest/gtest.h>

#include "brain/Chain.h"
#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "coordinator/Wiring.h"
#include "fake/FakePorts.h"
#include "knowledge/MemoryCursor.h"
#include "modules/window/Interface.h"

namespace zerelda {

class BrainFixture : public ::testing::Test {
 protected:
  BrainFixture() {
    Ports p;
    p.clock = &clock;
    p.random = &random;
    p.files = &files;
    p.boxes = &boxes;
    p.launcher = &launcher;
    p.pump = &pump;
    p.caption = &caption;
    p.splash = &splash;
    p.observer = &observer;
    p.app = &app;
    WirePorts(shared, p);
  }

  // Runs one step on a message, as the chain would, and returns the reply.
  Text Run(StepFunction step, TextView message) {
    brain.InMessage = Text(message);
    brain.OutMessage.clear();
    step(brain);
    return brain.OutMessage;
  }

  // Runs the whole chain on a message and returns the reply.
  Text Process(TextView message) {
    brain.InMessage = Text(message);
    brain.ProcessMessage();
    return brain.OutMessage;
  }

  void Remember(TextView statement) { shared.memory.AddToMemory(statement); }

  FakeClock clock;
  FakeRandom random;
  MemoryFiles files;
  FakeBoxes boxes;
  FakeLauncher launcher;
  FakeEventPump pump;
  FakeCaption caption{kMainWindowCaption};
  FakeSplash splash;
  RecordingObserver observer;
  FakeApplication app;
  SharedState shared;
  SmartArse brain{shared};
};

}  // namespace zerelda
