// A brain wired to test doubles, for the unit tests of steps and modules.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "brain/Chain.h"
#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "coordinator/Wiring.h"
#include "fake/FakePorts.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "modules/window/Interface.h"

namespace zerelda {

// One row of a handler test's table: a message to a step and the reply it
// must give (empty: the step does not claim it). The draw picks entry
// `pick` of `of`; without one, the first entry of any list is drawn.
// `previous`, when given, is the brain's last reply.
struct ReplyCase {
  TextView message;
  TextView reply;
  int pick = 0;
  int of = 0;
  std::optional<TextView> previous = std::nullopt;
};

class BrainFixture : public ::testing::Test {
 protected:
  BrainFixture() { Wire(pump); }

  // The test doubles wired in, with `eventPump` as the event pump: a test
  // that runs a toolkit's events hands over a real one.
  void Wire(EventPump& eventPump) {
    Ports p;
    p.clock = &clock;
    p.random = &random;
    p.files = &files;
    p.boxes = &boxes;
    p.launcher = &launcher;
    p.pump = &eventPump;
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

  // Runs each row through the step and checks its reply. A row without a
  // previous reply of its own gets `previous`, when one is given.
  void CheckReplies(StepFunction step, std::initializer_list<ReplyCase> cases,
                    std::optional<TextView> previous = std::nullopt) {
    for (const ReplyCase& c : cases) {
      SCOPED_TRACE(ToUtf8(c.message));
      random.draws.clear();
      if (c.of > 0) random.PickNext(c.pick, c.of);
      if (const auto last = c.previous ? c.previous : previous) brain.PreviousOutMessage = Text(*last);
      EXPECT_EQ(ToUtf8(Run(step, c.message)), ToUtf8(c.reply));
    }
  }

  void Remember(TextView statement) { shared.memory.AddToMemory(statement); }
  // The memory text after the remember step has stored these statements.
  Text Stored(std::initializer_list<TextView> statements) {
    Text out;
    for (TextView statement : statements) {
      Text converted(statement);
      ConvertToBotPerspective(shared.conversation, converted);
      out += converted + U"\r\n\r\n";
    }
    return out;
  }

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
