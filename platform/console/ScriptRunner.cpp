#include "console/ScriptRunner.h"

#include <functional>
#include <optional>

#include "console/Session.h"
#include "modules/agent/AgentRecorder.h"
#include "modules/alarm/AlarmRecorder.h"
#include "modules/factfiler/FactFiler.h"
#include "modules/factfiler/FactPickerRecorder.h"
#include "modules/history/HistoryRecorder.h"
#include "modules/memorywindow/MemoryRecorder.h"
#include "modules/recognizer/RecogniserRecorder.h"
#include "modules/speaker/SpeakerRecorder.h"
#include "modules/vederav/EasyInput.h"
#include "modules/vederav/EasyInputRecorder.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/MainMenu.h"
#include "modules/window/WindowRecorder.h"
#include "system/SystemPorts.h"
#include "text/Numbers.h"
#ifdef ZERELDA_HAVE_SPHINX
#include "sphinx/SphinxDecoder.h"
#endif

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

// A WAV file named in a script: beside the script, unless the path is
// absolute or the script is standard input.
std::string BesideScript(const std::string& script, const std::string& path) {
  if (path.starts_with("/") || script == "-") return path;
  const std::size_t slash = script.rfind('/');
  return slash == std::string::npos ? path : script.substr(0, slash + 1) + path;
}

class Runner {
 public:
  Runner(std::ostream& out, const CommandLine& line, const std::string& folder, const VoiceChoice& voice)
      : script_(line.script),
        clock_(line.clock.value_or(LocalNow())),
        random_(line.seed),
        files_(folder),
        transcript_(out, line.json ? Transcript::Format::Json : Transcript::Format::Plain,
                    [this] { return static_cast<double>(clock_.elapsedMs_) / 1000.0; }),
        boxes_(transcript_),
        launcher_(transcript_),
        window_(transcript_),
        picker_(transcript_),
        pad_(transcript_),
        history_(transcript_),
        memory_(transcript_),
        alarm_(transcript_),
        voices_(transcript_, voice.first, voice.fallback),
        engineList_(transcript_),
        recogniser_(transcript_),
        agent_(transcript_),
        session_({&clock_, &random_, &files_, &boxes_, &launcher_, &window_, &transcript_}, Views()) {
    transcript_.ShowWhy(line.why);
  }

  int Run(std::istream& script, std::ostream& errors) {
    boxes_.EchoErrorsTo(&errors);
    // The answers before the first line are there for a box of the start
    // (a recovery file to restore).
    std::optional<std::string> first;
    for (std::string raw; !first && NextLine(script, raw);) {
      if (raw.starts_with("#")) continue;
      if (raw.starts_with("@answer")) Directive(raw, errors);
      else first = raw;
    }
    if (!session_.Start()) return 1;
    AdvanceUntil([&] { return session_.core.brain().GreetingDone; }, kLineLimitMs);
    if (first && !Ended()) Perform(*first, errors);
    for (std::string raw; !Ended() && NextLine(script, raw);) {
      if (!raw.starts_with("#")) Perform(raw, errors);
    }
    Close();
    return 0;
  }

 private:
  bool Ended() const { return session_.core.Ended(); }

  static bool NextLine(std::istream& script, std::string& raw) {
    if (!std::getline(script, raw)) return false;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    return true;
  }

  void Perform(const std::string& raw, std::ostream& errors) {
    if (raw.starts_with("@")) Directive(raw, errors);
    else TypeLine(FromUtf8(raw));
  }

  // Script mode's views: the modules' recorders.
  FrontEndViews Views() {
    FrontEndViews views;
    views.window = &window_;
    views.factPicker = &picker_;
    views.easyInput = &pad_;
    views.history = &history_;
    views.memory = &memory_;
    views.alarmBox = &alarm_;
    views.sounds = &alarm_;
    views.voices = &voices_;
    views.engineList = &engineList_;
    views.recogniser = &recogniser_;
    views.agent = &agent_;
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

  // Until the brain has taken the latest user message and finished with it.
  void AdvanceUntilTaken() {
    BrainCore& core = session_.core;
    AdvanceUntil(
        [&] {
          const Bus& bus = session_.shared.bus;
          return core.interface().PendingInput.empty() && core.brain().SeenUserTime() == bus.UserMessageTime();
        },
        kLineLimitMs);
  }

  // A phrase recognised; with dictation off nobody hears it.
  void Hear(TextView phrase) {
    const TimeValue before = session_.shared.bus.UserMessageTime();
    if (!recogniser_.Hear(phrase)) return;
    AdvanceUntil(
        [&] {
          const Bus& bus = session_.shared.bus;
          return bus.UserMessageTime() != before && session_.core.brain().SeenUserTime() == bus.UserMessageTime();
        },
        kLineLimitMs);
  }

  void HearWav(const std::string& path, std::ostream& errors) {
#ifdef ZERELDA_HAVE_SPHINX
    const WavPhrases heard = DecodeWav(BesideScript(script_, path));
    if (!heard.error.empty()) {
      errors << "zerelda: script: cannot hear " << path << ": " << heard.error << "\n";
      return;
    }
    for (const std::string& phrase : heard.phrases) Hear(FromUtf8(phrase));
#else
    errors << "zerelda: script: built without PocketSphinx, cannot hear " << path << "\n";
#endif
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
    AdvanceUntilTaken();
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
    if (name.starts_with("@pad-")) {
      Pad(name, argument, raw, errors);
      return;
    }
    if (name == "@alarm") {
      // What the user types into the alarm box; the whole rest of the line.
      alarm_.SetAlarmText(FromUtf8(argument));
      return;
    }
    if (name == "@hear") {
      Hear(FromUtf8(argument));
      return;
    }
    if (name == "@hear-wav") {
      HearWav(argument, errors);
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

  // The Vede Rav as a mouse uses it; only a pad on the screen can be clicked.
  void Pad(const std::string& name, const std::string& argument, const std::string& raw, std::ostream& errors) {
    EasyInput& pad = session_.core.Find<EasyInput>();
    if (!pad.Visible()) {
      errors << "zerelda: script: the Vede Rav is not shown: " << raw << "\n";
      return;
    }
    const TimeValue before = session_.shared.bus.UserMessageTime();
    if (name == "@pad-click") {
      if (!PadClick(pad, FromUtf8(argument))) {
        errors << "zerelda: script: no such word in the Vede Rav: " << raw << "\n";
      }
      return;
    }
    if (name == "@pad-talk") {
      pad.Talk();
    } else if (name == "@pad-oops") {
      pad.Oops();
    } else if (name == "@pad-enter") {
      pad.EnterReleased();
    } else {
      errors << "zerelda: script: unknown directive ignored: " << raw << "\n";
      return;
    }
    if (session_.shared.bus.UserMessageTime() != before) {
      AdvanceUntilTaken();
    } else {
      Wait(kBrainMs);
    }
  }

  // "COLUMN WORD" clicks in the middle of the word's line; "COLUMN @N" puts
  // the caret after N characters of the column's text.
  static bool PadClick(EasyInput& pad, TextView argument) {
    const std::size_t space = argument.find(U' ');
    if (space == TextView::npos) return false;
    const std::size_t column = PadColumnNamed(argument.substr(0, space));
    if (column >= kPadColumnCount) return false;
    const TextView target = argument.substr(space + 1);
    if (target.starts_with(U'@')) {
      if (target.size() < 2 || !IsDigit(target[1])) return false;
      pad.PickWord(column, static_cast<std::size_t>(Val(target.substr(1))));
      return true;
    }
    const std::optional<std::size_t> caret = CaretOnWord(pad.Column(column), target);
    if (!caret) return false;
    pad.PickWord(column, *caret);
    return true;
  }

  // The caret of a click in the middle of the line that holds exactly this
  // word, in any case.
  static std::optional<std::size_t> CaretOnWord(TextView column, TextView word) {
    std::size_t start = 0;
    while (start < column.size()) {
      const std::size_t end = column.find(kCrLf, start);
      if (end == TextView::npos) return std::nullopt;
      if (EqualNoCase(column.substr(start, end - start), word)) return start + (end - start) / 2;
      start = end + kCrLf.size();
    }
    return std::nullopt;
  }

  void Close() {
    BrainCore& core = session_.core;
    if (Ended()) return;
    if (core.RequestClose()) return;
    AdvanceUntil([] { return false; }, kEndLimitMs);
    // A run that did not stop by itself is closed for good.
    if (!Ended()) core.RequestClose();
  }

  std::string script_;
  SimulatedClock clock_;
  SeededRandom random_;
  DiskFiles files_;
  Transcript transcript_;
  RecordingBoxes boxes_;
  RecordingLauncher launcher_;
  WindowRecorder window_;
  FactPickerRecorder picker_;
  EasyInputRecorder pad_;
  HistoryRecorder history_;
  MemoryRecorder memory_;
  AlarmRecorder alarm_;
  RecordedVoices voices_;
  EngineListRecorder engineList_;
  RecogniserRecorder recogniser_;
  AgentRecorder agent_;
  Session session_;
};

}  // namespace

int RunScript(std::istream& script, std::ostream& out, std::ostream& errors, const CommandLine& line,
              const std::string& folder) {
  Runner runner(out, line, folder, VoiceChoiceFromEnvironment(errors));
  return runner.Run(script, errors);
}

}  // namespace zerelda
