#include "console/TerminalChat.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <iostream>
#include <optional>
#include <string_view>

#include "console/Session.h"
#include "console/TerminalPicker.h"
#include "modules/window/HeadlessView.h"
#include "system/StopSignals.h"
#include "system/SystemPorts.h"

namespace zerelda {

namespace {

// The lines of standard input, each taken whole and in order however fast
// they come: typed, pasted many at once, or the last one right before the
// end of input. A line keeps at most kLongestLine characters.
class LineReader {
 public:
  explicit LineReader(int signalFd) : signalFd_(signalFd) {}

  bool Open() const { return open_; }
  // Reads what is ready.
  void ReadReady() {
    char buffer[65536];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      if (!partial_.empty() || skipping_) EndLine();
      open_ = false;
      return;
    }
    for (std::string_view rest(buffer, static_cast<std::size_t>(got)); !rest.empty();) {
      const std::size_t end = rest.find('\n');
      Take(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      EndLine();
      rest.remove_prefix(end + 1);
    }
  }
  // Waits at most `ms` for input, or for a signal.
  void Wait(int ms) {
    pollfd fds[2] = {{signalFd_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (::poll(fds, open_ ? 2 : 1, ms) <= 0) return;
    if (!open_) return;
    if ((fds[1].revents & POLLNVAL) != 0) open_ = false;
    else if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ReadReady();
  }
  // The next line, waiting for it as long as it takes; nothing at the end
  // of input or when a signal comes, which is left for the main loop.
  std::optional<std::string> WaitLine() {
    while (lines_.empty() && open_) {
      pollfd signal{signalFd_, POLLIN, 0};
      if (::poll(&signal, 1, 0) > 0) return std::nullopt;
      Wait(-1);
    }
    if (lines_.empty()) return std::nullopt;
    return Next();
  }
  bool Empty() const { return lines_.empty(); }
  std::string Next() {
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }

 private:
  // Bytes enough for kLongestLine characters of any kind; the rest of a
  // longer line is dropped as it comes.
  static constexpr std::size_t kLongestBytes = kLongestLine * 4;

  void Take(std::string_view bytes) {
    if (skipping_) return;
    const std::size_t room = kLongestBytes - partial_.size();
    partial_.append(bytes.substr(0, room));
    skipping_ = bytes.size() > room;
  }
  void EndLine() {
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    Text line = FromUtf8(partial_);
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    lines_.push_back(ToUtf8(line));
    partial_.clear();
    skipping_ = false;
  }

  int signalFd_;
  bool open_ = true;
  std::string partial_;
  bool skipping_ = false;
  std::deque<std::string> lines_;
};

// Message boxes in the terminal: shown on standard error; a Yes/No box
// asks on the terminal itself.
class TerminalBoxes : public MessageBoxes {
 public:
  explicit TerminalBoxes(LineReader& reader) : reader_(reader) {}
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon, bool defaultNo) override {
    std::cerr << ToUtf8(title) << ": " << ToUtf8(text) << "\n";
    if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    std::cerr << (defaultNo ? "(y/N) " : "(Y/n) ") << std::flush;
    const std::optional<std::string> answer = reader_.WaitLine();
    if (!answer || answer->empty()) return defaultNo ? BoxAnswer::No : BoxAnswer::Yes;
    return answer->front() == 'y' || answer->front() == 'Y' ? BoxAnswer::Yes : BoxAnswer::No;
  }

 private:
  LineReader& reader_;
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

}  // namespace

int RunTerminal(const CommandLine& line, const std::string& folder) {
  // A signal to stop, from the start on, ends the program as closing the
  // window does; a reader of standard output that went away ends nothing.
  StopSignals signals;
  std::signal(SIGPIPE, SIG_IGN);
  SystemClock clock;
  SeededRandom random(line.seed);
  DiskFiles files(folder);
  LineReader reader(signals.Fd());
  TerminalBoxes boxes(reader);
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

  BrainCore& core = session.core;
  // One message at a time, after the greeting: the next line is committed
  // once the brain has taken the one before.
  const auto lineTaken = [&] {
    return core.brain().GreetingDone && core.interface().PendingInput.empty() &&
           core.brain().SeenUserTime() == session.shared.bus.UserMessageTime();
  };
  bool closeAsked = false;
  long long ticks = 0;
  auto next = std::chrono::steady_clock::now();
  while (!core.Ended()) {
    if (signals.Take() > 0 && core.RequestClose()) break;
    const auto now = std::chrono::steady_clock::now();
    if (now >= next) {
      ++ticks;
      // Ticks missed while the program was stopped (Ctrl-Z) are not made up
      // in a rush, as a window's timers do not.
      next = std::max(next + std::chrono::milliseconds(40), now - std::chrono::milliseconds(40));
      core.Pump();
      picker.PromptIfDue();
      if (ticks % 2 == 0) core.BrainTick();
      if (ticks % 25 == 0) core.ClockTick();
      continue;
    }
    if (!reader.Empty() && lineTaken()) {
      const std::string typed = reader.Next();
      if (picker.Asking()) picker.Answer(typed);
      else core.interface().CommitLine(FromUtf8(typed));
      continue;
    }
    // The end of input closes the window, as a user would, once every line
    // before it has been taken.
    if (!reader.Open() && !closeAsked && reader.Empty() && lineTaken()) {
      closeAsked = true;
      if (core.RequestClose()) break;
      continue;
    }
    reader.Wait(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
  }
  return 0;
}

}  // namespace zerelda
