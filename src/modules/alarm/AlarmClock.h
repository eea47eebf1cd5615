// The alarm clock of the main window. Once a second it sounds the siren
// when the time in the alarm box comes, starts the programs of the schedule
// file "Timer.txt" at their times, and chimes the half hours. It never posts
// messages and never talks to the brain.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Module.h"
#include "modules/alarm/AlarmView.h"
#include "modules/alarm/SoundPort.h"
#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

inline constexpr const char* kScheduleFile = "Timer.txt";
inline constexpr const char* kSirenSound = "siren.wav";
inline constexpr const char* kFullHourSound = "cuckoo.wav";
inline constexpr const char* kHalfHourSound = "bell.wav";

// The schedule holds 36 entries of two lines: a time, then a command line.
inline constexpr int kScheduleEntries = 36;
inline constexpr int kScheduleLines = 2 * kScheduleEntries;

// Takes one line for standard error, without its line break.
using AlarmErrorSink = std::function<void(const std::string& line)>;

// The current time of day as the alarm clock compares it: '6:00:00 AM'.
Text ClockText(DateTime now);

// True when `time` reads as a time of day and, written as the clock text
// is, equals `clockText`. A time without seconds is due in its second 0.
bool IsDue(TextView time, TextView clockText, DateTime today);

// The first 72 lines of the schedule file. A line ends in CR, CR LF, or a
// bare LF (a file edited on Linux); the last line needs no ending.
std::vector<Text> ScheduleLines(std::string_view bytes);

class AlarmClock : public Module {
 public:
  // The clock, the program folder and the launcher are the shared state's
  // ports. A front end without an alarm box (null) has no siren; one
  // without a player (null) is silent.
  AlarmClock(SharedState& shared, AlarmBox* box, SoundPlayer* sounds, AlarmErrorSink errors = {});

  // Nothing on the pump: the alarm clock reads no messages.
  void Update() override {}
  // Once a second, on the main window's clock tick.
  void ClockTick() override;

 private:
  void LaunchDue(const std::vector<Text>& lines, TextView clockText, DateTime now);
  void Launch(int entry, TextView commandLine);
  void Chime(DateTime now);
  void Play(const char* fileName);
  void Report(int entry, TextView commandLine, const char* why);

  SharedState& shared_;
  AlarmBox* box_;
  SoundPlayer* sounds_;
  AlarmErrorSink errors_;
  // The only state: the second whose tick last ran, so that two ticks
  // falling within one second fire once.
  std::optional<std::int64_t> lastSecond_;
};

}  // namespace zerelda
