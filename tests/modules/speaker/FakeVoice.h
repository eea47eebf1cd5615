// Test doubles of the voice's ports: engines that can be made or not, a
// voice that notes what it is asked, and an engine list that remembers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modules/speaker/VoicePort.h"

namespace zerelda {

// What every fake voice was asked, in order: "speak TEXT", "select N",
// "options".
struct VoiceLog {
  std::vector<std::string> calls;
  std::vector<std::string> spoken;
};

class FakeVoice : public Voice {
 public:
  FakeVoice(VoiceLog& log, std::vector<Text> voices, bool hasOptions)
      : log_(log), voices_(std::move(voices)), hasOptions_(hasOptions) {}
  std::vector<Text> Voices() override { return voices_; }
  bool SelectVoice(int index) override {
    log_.calls.push_back("select " + std::to_string(index));
    return index >= 0 && index < static_cast<int>(voices_.size());
  }
  void Speak(TextView text) override {
    log_.calls.push_back("speak " + ToUtf8(text));
    log_.spoken.push_back(ToUtf8(text));
  }
  bool OpenOptions() override {
    log_.calls.push_back("options");
    return hasOptions_;
  }

 private:
  VoiceLog& log_;
  std::vector<Text> voices_;
  bool hasOptions_;
};

// The first engine has no options dialog, the fallback has one.
class FakeEngines : public VoiceEngines {
 public:
  bool Preparing() override { return preparing; }
  std::unique_ptr<Voice> CreateFirst() override {
    ++firstTries;
    return first ? std::make_unique<FakeVoice>(log, voices, false) : nullptr;
  }
  std::unique_ptr<Voice> CreateFallback() override {
    ++fallbackTries;
    return fallback ? std::make_unique<FakeVoice>(log, voices, true) : nullptr;
  }

  bool first = true;
  bool fallback = true;
  bool preparing = false;
  int firstTries = 0;
  int fallbackTries = 0;
  std::vector<Text> voices = {U"Alto", U"Tenor", U"Bass"};
  VoiceLog log;
};

class FakeEngineList : public EngineListView {
 public:
  void SetEntries(const std::vector<Text>& shown) override { entries = shown; }
  void Show() override {
    visible = true;
    ++shows;
  }
  void Hide() override { visible = false; }
  bool IsVisible() override { return visible; }
  SideWindowGeometry Geometry() override { return {mainWindow, {0, 0, 440, 369}, 768}; }
  void MoveTo(int toLeft, int toTop) override {
    left = toLeft;
    top = toTop;
  }

  std::vector<Text> entries;
  bool visible = false;
  int shows = 0;
  int left = -1;
  int top = -1;
  WindowRect mainWindow{292, 200, 440, 120};
};

}  // namespace zerelda
