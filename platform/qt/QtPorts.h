// The small ports of the desktop: message boxes, letting events run inside
// a long search, the three ticks, and the end of the program.
#pragma once

#include <QString>
#include <QTimer>

#include "core/Ports.h"

class QWidget;

namespace zerelda {

class BrainCore;

// The 40 ms pump, the 80 ms brain tick and the 1000 ms clock tick, all on
// the GUI thread. A message box pauses them: the program waits for the
// answer, and a tick that shows a box never runs again inside it. The
// clock tick falls just after each second of the wall clock begins, so
// that a timer drifting across a second's edge never skips one.
class TickTimers {
 public:
  explicit TickTimers(BrainCore& core);
  void StartPump();
  void StartBrainAndClock();
  void Pause();
  void Resume();
  void Stop();

 private:
  void StartClock();

  QTimer pump_;
  QTimer brain_;
  QTimer clock_;
  int paused_ = 0;
  bool stopped_ = false;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes(TickTimers& timers, QWidget*& parent) : timers_(timers), parent_(parent) {}
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) override;

 private:
  TickTimers& timers_;
  QWidget*& parent_;
};

class QtEventPump : public EventPump {
 public:
  void LetEventsRun() override;
};

// Ends the program: no tick runs again, and the event loop ends.
class QtApplication : public Application {
 public:
  explicit QtApplication(TickTimers& timers) : timers_(timers) {}
  void Quit() override;
  bool quit = false;

 private:
  TickTimers& timers_;
};

}  // namespace zerelda
