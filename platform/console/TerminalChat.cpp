#include "console/TerminalChat.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <iostream>

#include "console/Session.h"
#include "console/TerminalPicker.h"
#include "modules/window/HeadlessView.h"
#include "system/SystemPorts.h"

namespace zerelda {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Message boxes in the terminal: shown on standard error; a Yes/No box
// asks on the terminal itself.
class TerminalBoxes : public MessageBoxes {
 public:
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon, bool defaultNo) override {
    std::cerr << ToUtf8(title) << ": " << ToUtf8(text) << "\n";
    if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    std::cerr << (defaultNo ? "(y/N) " : "(Y/n) ") << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return defaultNo ? BoxAnswer::No : BoxAnswer::Yes;
    if (answer.empty()) return defaultNo ? BoxAnswer::No : BoxAnswer::Yes;
    return answer[0] == 'y' || answer[0] == 'Y' ? BoxAnswer::Yes : BoxAnswer::No;
  }
};

class TerminalCaption : public Caption {
 public:
  Text Get() override { return caption_; }
  void Set(TextView caption) override {
    if (caption == caption_) return;
    caption_ = Text(caption);
    std::cerr << "* " << ToUtf8(caption_) << "\n";
  }

 private:
  Text caption_{kMainWindowCaption};
};

// Reads whatever the terminal has ready, without waiting.
class LineReader {
 public:
  // Waits at most `ms` for input; returns false at the end of input.
  bool Poll(int ms) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, ms) <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  bool NextLine(std::string& line) {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) return false;
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

 private:
  std::string pending_;
};

}  // namespace

int RunTerminal(const CommandLine& line, const std::string& folder) {
  SystemClock clock;
  SeededRandom random(line.seed);
  DiskFiles files(folder);
  TerminalBoxes boxes;
  ProcessLauncher launcher;
  TerminalCaption caption;
  const auto started = std::chrono::steady_clock::now();
  Transcript transcript(std::cout, line.json ? Transcript::Format::Json : Transcript::Format::Plain, [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  });
  // The user sees what they typed; only the replies are written.
  transcript.ShowUser(line.json);
  transcript.ShowWhy(line.why);
  // The terminal's views: the input box without a screen, the picker asking
  // on the terminal. No alarm box and no sounds: the alarm clock there only
  // starts the programs of the schedule.
  HeadlessView window;
  TerminalPicker picker(std::cerr, files.Folder());
  FrontEndViews views;
  views.window = &window;
  views.factPicker = &picker;
  Session session({&clock, &random, &files, &boxes, &launcher, &caption, &transcript}, views);
  if (!session.Start()) return 1;

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  BrainCore& core = session.core;
  LineReader reader;
  bool inputOpen = true;
  long long ticks = 0;
  auto next = std::chrono::steady_clock::now();
  while (!core.Ended()) {
    if (interrupted) {
      interrupted = 0;
      if (core.RequestClose()) break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= next) {
      ++ticks;
      next += std::chrono::milliseconds(40);
      core.Pump();
      picker.PromptIfDue();
      if (ticks % 2 == 0) core.BrainTick();
      if (ticks % 25 == 0) core.ClockTick();
      continue;
    }
    const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count());
    if (!inputOpen) {
      ::usleep(static_cast<useconds_t>(wait) * 1000);
      continue;
    }
    if (!reader.Poll(wait)) {
      inputOpen = false;
      // The end of input closes the window, as a user would.
      if (core.RequestClose()) break;
    }
    std::string typed;
    while (reader.NextLine(typed)) {
      if (picker.Asking()) {
        picker.Answer(typed);
        continue;
      }
      core.interface().CommitLine(FromUtf8(typed));
    }
  }
  return 0;
}

}  // namespace zerelda
