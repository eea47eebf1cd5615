#include "console/ScriptRunner.h"

#include <functional>

#include "console/Session.h"
#include "modules/factfiler/FactFiler.h"
#include "modules/factfiler/FactPickerRecorder.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/MainMenu.h"
#include "modules/window/WindowRecorder.h"
#include "system/SystemPorts.h"
#include "text/Numbers.h"

namespace zerelda {

namespace {

// Time moves only when the runner says so, in whole milliseconds.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(DateTime start) : start_(start) {}
  double Seconds() override { return start_.SecondsOfDay() + static_cast<double>(elapsedMs_) / 1000.0; }
  DateTime Now() override { return start_.AddSeconds(elapsedMs_ / 1000); }
  long long elapsedMs_ = 0;

 private:
  DateTime start_;
};

constexpr long long kPumpMs = 40;
constexpr long long kBrainMs = 80;
constexpr long long kClockMs = 1000;
// However a conversation goes, a line never holds the run for longer.
constexpr long long kLineLimitMs = 60'000;
constexpr long long kEndLimitMs = 120'000;

class Runner {
 public:
  Runner(std::ostream& out, const CommandLine& line, const std::string& folder)
      : clock_(line.clock.value_or(LocalNow())),
        random_(line.seed),
        files_(folder),
        transcript_(out, line.json ? Transcript::Format::Json : Transcript::Format::Plain,
                    [this] { return static_cast<double>(clock_.elapsedMs_) / 1000.0; }),
        boxes_(transcript_),
        launcher_(transcript_),
        window_(transcript_),
        picker_(transcript_),
        session_({&clock_, &random_, &files_, &boxes_, &launcher_, &window_, &transcript_}, Views()) {
    transcript_.ShowWhy(line.why);
  }

  int Run(std::istream& script, std::ostream& errors) {
    boxes_.EchoErrorsTo(&errors);
    if (!session_.Start()) return 1;
    AdvanceUntil([&] { return session_.core.brain().GreetingDone; }, kLineLimitMs);
    std::string raw;
    while (!Ended() && std::getline(script, raw)) {
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      if (raw.starts_with("#")) continue;
      if (raw.starts_with("@")) {
        Directive(raw, errors);
        continue;
      }
      TypeLine(FromUtf8(raw));
    }
    Close();
    return 0;
  }

 private:
  bool Ended() const { return session_.core.Ended(); }

  // Script mode's views: the modules' recorders.
  FrontEndViews Views() {
    FrontEndViews views;
    views.window = &window_;
    views.factPicker = &picker_;
    return views;
  }

  void Tick() {
    clock_.elapsedMs_ += kPumpMs;
    BrainCore& core = session_.core;
    core.Pump();
    if (clock_.elapsedMs_ % kBrainMs == 0) core.BrainTick();
    if (clock_.elapsedMs_ % kClockMs == 0) core.ClockTick();
  }

  void AdvanceUntil(const std::function<bool()>& done, long long limitMs) {
    const long long until = clock_.elapsedMs_ + limitMs;
    while (!Ended() && !done() && clock_.elapsedMs_ < until) Tick();
  }

  void Wait(long long ms) {
    const long long until = clock_.elapsedMs_ + ms;
    while (!Ended() && clock_.elapsedMs_ < until) Tick();
  }

  void TypeLine(TextView line) {
    BrainCore& core = session_.core;
    // The picker takes a user message one pump tick after the main window
    // posts it. Posting on a pump tick without a brain tick lets the picker
    // answer its commands before the brain can take them, as the other
    // modules always do; otherwise the brain would answer them too on every
    // other line.
    if ((clock_.elapsedMs_ + kPumpMs) % kBrainMs == 0) Tick();
    core.interface().CommitLine(line);
    if (core.interface().PendingInput.empty()) {
      // Nothing is posted for an empty line; the brain still has its tick.
      Wait(kBrainMs);
      return;
    }
    // Until the line is posted and the brain's tick has taken it and finished.
    AdvanceUntil(
        [&] {
          const Bus& bus = session_.shared.bus;
          return core.interface().PendingInput.empty() && core.brain().SeenUserTime() == bus.UserMessageTime();
        },
        kLineLimitMs);
  }

  void Directive(const std::string& raw, std::ostream& errors) {
    const std::size_t space = raw.find(' ');
    const std::string name = raw.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : raw.substr(space + 1);
    if (name == "@wait") {
      const double seconds = Val(FromUtf8(argument));
      if (seconds > 0) Wait(static_cast<long long>(seconds * 1000.0 + 0.5));
      return;
    }
    if (name == "@answer") {
      if (argument == "yes") boxes_.SetNextAnswer(BoxAnswer::Yes);
      else if (argument == "no") boxes_.SetNextAnswer(BoxAnswer::No);
      return;
    }
    if (name == "@pick") {
      // A double-click on the file in the picker's list; a missing file is
      // ignored, as one that vanished from the list would be.
      session_.core.Find<FactFiler>().PathChosen(FromUtf8(argument));
      return;
    }
    if (name == "@menu") {
      Menu(raw, argument, errors);
      return;
    }
    errors << "zerelda: script: unknown directive ignored: " << raw << "\n";
  }

  // The entry of that caption, opened and clicked as in the window; one
  // that the menus do not offer now is not chosen. By the time a person
  // opens a menu, the Commands menu has caught up with the modules: its
  // refresh renews one watched state per pump tick.
  void Menu(const std::string& raw, const std::string& caption, std::ostream& errors) {
    BrainCore& core = session_.core;
    const CommandsMenu& commands = core.Find<CommandsMenu>();
    AdvanceUntil([&] { return commands.UpToDate(); }, kPumpMs * kCommandsMenuWatched);
    const auto entry = OfferedMenuEntry(FromUtf8(caption), commands.Entries());
    if (!entry) {
      errors << "zerelda: script: no such menu entry offered now, ignored: " << raw << "\n";
      return;
    }
    const Bus& bus = session_.shared.bus;
    const auto before = bus.UserMessageTime();
    core.interface().OpenMenu(entry->menu);
    core.interface().ChooseMenuEntry(*entry);
    if (bus.UserMessageTime() == before) {
      Wait(kBrainMs * 2);
      return;
    }
    // Until the brain has taken the posted line and finished.
    AdvanceUntil([&] { return core.brain().SeenUserTime() == bus.UserMessageTime(); }, kLineLimitMs);
  }

  void Close() {
    BrainCore& core = session_.core;
    if (Ended()) return;
    if (core.RequestClose()) return;
    AdvanceUntil([] { return false; }, kEndLimitMs);
    // A run that did not stop by itself is closed for good.
    if (!Ended()) core.RequestClose();
  }

  SimulatedClock clock_;
  SeededRandom random_;
  DiskFiles files_;
  Transcript transcript_;
  RecordingBoxes boxes_;
  RecordingLauncher launcher_;
  WindowRecorder window_;
  FactPickerRecorder picker_;
  Session session_;
};

}  // namespace

int RunScript(std::istream& script, std::ostream& out, std::ostream& errors, const CommandLine& line,
              const std::string& folder) {
  Runner runner(out, line, folder);
  return runner.Run(script, errors);
}

}  // namespace zerelda
