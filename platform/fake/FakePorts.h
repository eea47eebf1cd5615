// Test doubles for every port: a clock that moves when told, randomness
// that draws what the test says, files in memory, and recorders.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Ports.h"

namespace zerelda {

// Time stands still until Advance or SetNow; `elapsed` counts seconds since the start and may also
// be set directly.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start = *DateTime::FromParts(2003, 3, 18, 15, 45, 10)) : start_(start) {}
  // Seconds is the start's seconds of the day plus elapsed, with no wrap past midnight, while Now
  // drops the fraction: after Advance(1.7) Seconds has moved 1.7 and Now one second.
  double Seconds() override { return start_.SecondsOfDay() + elapsed; }
  DateTime Now() override { return start_.AddSeconds(static_cast<std::int64_t>(elapsed)); }
  void Advance(double seconds) { elapsed += seconds; }
  // Moves the start and clears elapsed, so Seconds and Now both begin again from `now`.
  void SetNow(DateTime now) {
    start_ = now;
    elapsed = 0;
  }
  double elapsed = 0;

 private:
  DateTime start_;
};

// Draws the queued values in turn, then `fallback` for ever.
class FakeRandom : public RandomSource {
 public:
  // Draws are taken front first; once the queue is empty every call gives `fallback`, zero unless
  // a test sets it.
  double Next() override {
    if (draws.empty()) return fallback;
    const double value = draws.front();
    draws.pop_front();
    return value;
  }
  void Seed(std::uint64_t) override {}
  // Makes the next draw pick entry `index` of `count`.
  void PickNext(int index, int count) { draws.push_back((index + 0.5) / count); }
  // PickNext(2, 4) queues 0.625, the middle of the third of four equal slots of [0, 1), away from
  // both edges.
  std::deque<double> draws;
  double fallback = 0;
};

// Files live in a map by path; `written` gives each path the number of the write that last set it,
// which ModifiedAt returns.
class MemoryFiles : public FileStore {
 public:
  std::string Folder() override { return "/fake/home"; }
  std::optional<std::string> Read(const std::string& path) override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  // In pieces of `pieceSize` bytes, when it is set.
  std::optional<bool> ReadInPieces(const std::string& path, const PieceTaker& take) override {
    // With pieceSize zero the base FileStore reading is used.
    if (pieceSize == 0) return FileStore::ReadInPieces(path, take);
    const auto bytes = Read(path);
    if (!bytes) return std::nullopt;
    // A 10-byte file with pieceSize 4 goes out as 4, 4 and 2 bytes, each with the total 10; a
    // false from `take` stops at once and returns false.
    for (std::size_t k = 0; k < bytes->size(); k += pieceSize) {
      if (!take(std::string_view(*bytes).substr(k, pieceSize), bytes->size())) return false;
    }
    return true;
  }
  bool Replace(const std::string& path, const std::string& bytes) override {
    // With failWrites set, Replace, ReplaceKeeping and Append store nothing and return false;
    // Remove still works.
    if (failWrites) return false;
    Put(path, bytes);
    return true;
  }
  bool ReplaceKeeping(const std::string& path, const std::string& bytes, const std::string& backup) override {
    if (failWrites) return false;
    const auto found = files.find(path);
    // The backup is written only when the file already exists.
    if (found != files.end()) Put(backup, found->second);
    Put(path, bytes);
    return true;
  }
  bool Append(const std::string& path, const std::string& bytes) override {
    if (failWrites) return false;
    // Appending to an absent path creates it, since the map lookup starts from an empty string.
    Put(path, files[path] + bytes);
    return true;
  }
  bool Remove(const std::string& path) override {
    // Removing also drops the write number; the result says whether the file was there.
    written.erase(path);
    return files.erase(path) > 0;
  }
  std::optional<std::int64_t> ModifiedAt(const std::string& path) override {
    if (!files.count(path)) return std::nullopt;
    // A file placed straight into `files` without Put reads as written at 0.
    return written[path];
  }
  void ReportUnreadable(const std::string& path) override { unreadable.push_back(path); }

  // Every write is later than the one before.
  void Put(const std::string& path, const std::string& bytes) {
    files[path] = bytes;
    written[path] = ++writes;
  }
  std::map<std::string, std::string> files;
  std::map<std::string, std::int64_t> written;
  std::int64_t writes = 0;
  std::vector<std::string> unreadable;
  bool failWrites = false;
  std::size_t pieceSize = 0;
};

// Records each box; an Ok box answers Ok, any other gives `answer`, No by default.
class FakeBoxes : public MessageBoxes {
 public:
  struct Shown {
    Text title;
    Text text;
    BoxButtons buttons;
    BoxIcon icon;
    bool defaultNo;
  };
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) override {
    shown.push_back({Text(title), Text(text), buttons, icon, defaultNo});
    // Runs after the box is recorded, so the callback can already see it in `shown`.
    if (whileShown) whileShown();
    return buttons == BoxButtons::Ok ? BoxAnswer::Ok : answer;
  }
  std::vector<Shown> shown;
  BoxAnswer answer = BoxAnswer::No;
  // What the event loop runs while a real box waits for its answer.
  std::function<void()> whileShown;
};

class FakeLauncher : public Launcher {
 public:
  // Records every attempt; a program in `unstartable` fails to start.
  bool Start(const std::vector<std::string>& args) override {
    started.push_back(args);
    // An empty argument list is recorded but counts as a failed start.
    return !args.empty() && !unstartable.contains(args.front());
  }
  void Open(const std::string& target) override { opened.push_back(target); }
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> opened;
  std::set<std::string> unstartable;
};

class FakeCaption : public Caption {
 public:
  explicit FakeCaption(TextView initial = {}) : caption(initial) {}
  Text Get() override { return caption; }
  // Every Set is kept in history, even one repeating the current text.
  void Set(TextView text) override {
    caption = Text(text);
    history.push_back(caption);
  }
  Text caption;
  std::vector<Text> history;
};

class FakeSplash : public Splash {
 public:
  void Show() override { shown = true; }
  void Close() override { shown = false; }
  bool IsShown() override { return shown; }
  void SetStatus(TextView text) override { status = Text(text); }
  void SetProgress(double fraction) override { progress.push_back(fraction); }
  void EraseProgress() override { erased = true; }
  bool shown = false;
  Text status;
  std::vector<double> progress;
  bool erased = false;
};

class FakeEventPump : public EventPump {
 public:
  // Counts each run and calls onEvents, letting a test act while the code under test waits for
  // events.
  void LetEventsRun() override {
    ++calls;
    if (onEvents) onEvents();
  }
  int calls = 0;
  std::function<void()> onEvents;
};

class RecordingObserver : public BusObserver {
 public:
  void UserPosted(TextView text) override { user.emplace_back(text); }
  void BotPosted(TextView text) override { bot.emplace_back(text); }
  void Why(TextView in, TextView step, std::optional<double> score, std::optional<int> rank) override {
    why.push_back({Text(in), Text(step), score, rank});
  }
  struct WhyRecord {
    Text in;
    Text step;
    std::optional<double> score;
    std::optional<int> rank;
  };
  std::vector<Text> user;
  std::vector<Text> bot;
  std::vector<WhyRecord> why;
};

class FakeApplication : public Application {
 public:
  void Quit() override { quit = true; }
  bool quit = false;
};

}  // namespace zerelda
