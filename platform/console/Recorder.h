// Writes the conversation and everything the modules ask of the desktop as
// a transcript: "You: ", "Zerelda: " and "* kind ..." lines, or JSON lines.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Ports.h"

namespace zerelda {

class Transcript : public BusObserver {
 public:
  enum class Format { Plain, Json };

  Transcript(std::ostream& out, Format format, std::function<double()> elapsed)
      : out_(out), format_(format), elapsed_(std::move(elapsed)) {}

  void UserPosted(TextView text) override;
  void BotPosted(TextView text) override;
  void Why(TextView in, TextView step, std::optional<double> score, std::optional<int> rank) override;

  // One desktop action: a kind and its named fields, in order. A field
  // whose value is a list is written as a JSON array.
  struct Field {
    std::string name;
    std::string text;
    std::vector<std::string> list;
    bool isList = false;
    bool isBool = false;
    bool flag = false;
  };
  void Action(const std::string& kind, const std::vector<Field>& fields);

  void ShowUser(bool show) { showUser_ = show; }
  void ShowWhy(bool show) { showWhy_ = show; }

 private:
  void Line(const std::string& key, TextView text);

  std::ostream& out_;
  Format format_;
  std::function<double()> elapsed_;
  bool showUser_ = true;
  bool showWhy_ = false;
};

std::string JsonString(std::string_view utf8);
// The seconds since the start, as a JSON number: 12.34.
std::string SecondsText(double seconds);

// Records the start of programs and the opening of pages instead of doing them.
class RecordingLauncher : public Launcher {
 public:
  explicit RecordingLauncher(Transcript& transcript) : transcript_(transcript) {}
  bool Start(const std::vector<std::string>& args) override;
  void Open(const std::string& target) override;

 private:
  Transcript& transcript_;
};

// Records message boxes; a Yes/No box is answered with the answer set
// before it (script mode's @answer), else with its default button.
class RecordingBoxes : public MessageBoxes {
 public:
  explicit RecordingBoxes(Transcript& transcript) : transcript_(transcript) {}
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) override;
  void SetNextAnswer(std::optional<BoxAnswer> answer) { next_ = answer; }
  // Error boxes ("TITLE: text") are also written here, for standard error.
  void EchoErrorsTo(std::ostream* errors) { errors_ = errors; }

 private:
  Transcript& transcript_;
  std::optional<BoxAnswer> next_;
  std::ostream* errors_ = nullptr;
};

class RecordingCaption : public Caption {
 public:
  RecordingCaption(Transcript& transcript, Text initial) : transcript_(transcript), caption_(std::move(initial)) {}
  Text Get() override { return caption_; }
  void Set(TextView caption) override;

 private:
  Transcript& transcript_;
  Text caption_;
};

class NullSplash : public Splash {
 public:
  void Show() override { shown_ = true; }
  void Close() override { shown_ = false; }
  bool IsShown() override { return shown_; }
  void SetStatus(TextView) override {}
  void SetProgress(double) override {}
  void EraseProgress() override {}

 private:
  bool shown_ = false;
};

class NoEventPump : public EventPump {
 public:
  void LetEventsRun() override {}
};

}  // namespace zerelda
