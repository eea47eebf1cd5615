/*
 * Connects the desktop's ports to Qt. Three QTimers on the GUI thread drive BrainCore's pump,
 * brain tick and clock tick. A message box runs modally with those timers paused, and quitting
 * stops the timers before ending the event loop. Pause and Resume nest through a counter, so only
 * the outermost Resume restarts anything, and once Stop has run nothing starts again. The clock is
 * single-shot and is re-armed after each tick, which keeps it aligned with the wall clock's
 * seconds.
 */
#include "qt/QtPorts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTime>

#include "coordinator/BrainCore.h"
#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

// How long after the start of a second its clock tick falls.
constexpr int kClockLagMs = 20;

}  // namespace

TickTimers::TickTimers(BrainCore& core) {
  pump_.setInterval(40);
  brain_.setInterval(80);
  clock_.setSingleShot(true);
  clock_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pump_, &QTimer::timeout, [&core] { core.Pump(); });
  QObject::connect(&brain_, &QTimer::timeout, [&core] { core.BrainTick(); });
  QObject::connect(&clock_, &QTimer::timeout, [this, &core] {
    core.ClockTick();
    // The clock is re-armed only while neither stopped nor paused; Resume arms it again after a
    // pause.
    if (!stopped_ && paused_ == 0) StartClock();
  });
}

// At 12:00:00.730 the msec value is 730, so the shot comes in 1000 - 730 + 20 = 290 ms and lands
// at 12:00:01.020.
void TickTimers::StartClock() { clock_.start(1000 - QTime::currentTime().msec() + kClockLagMs); }

void TickTimers::StartPump() {
  if (!stopped_ && paused_ == 0) pump_.start();
}

void TickTimers::StartBrainAndClock() {
  if (stopped_ || paused_ != 0) return;
  brain_.start();
  StartClock();
}

void TickTimers::Pause() {
  // Only the first of nested pauses stops the timers; later pauses only raise the count.
  if (paused_++ > 0) return;
  pump_.stop();
  brain_.stop();
  clock_.stop();
}

void TickTimers::Resume() {
  // A Resume with no matching Pause is ignored, and inner Resumes only count down. After Stop the
  // count still falls, but nothing restarts.
  if (paused_ == 0 || --paused_ > 0 || stopped_) return;
  pump_.start();
  brain_.start();
  StartClock();
}

void TickTimers::Stop() {
  stopped_ = true;
  pump_.stop();
  brain_.stop();
  clock_.stop();
}

BoxAnswer QtMessageBoxes::Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) {
  QMessageBox box(icon == BoxIcon::Stop ? QMessageBox::Critical : QMessageBox::Information, ToQString(title),
                  ToQString(text), QMessageBox::NoButton, parent_);
  if (buttons == BoxButtons::Ok) {
    box.addButton(QMessageBox::Ok);
  } else {
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  }
  // The box's exec runs a nested event loop, and no tick may run inside it.
  timers_.Pause();
  const int answer = box.exec();
  timers_.Resume();
  // An Ok box answers Ok whatever exec returned, including a close by Escape.
  if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
  // Escape is mapped to No, and any result other than Yes counts as No.
  return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

void QtEventPump::LetEventsRun() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtApplication::Quit() {
  quit = true;
  // The timers stop before the loop is told to quit, so no tick fires while it winds down.
  timers_.Stop();
  QCoreApplication::quit();
}

}  // namespace zerelda
