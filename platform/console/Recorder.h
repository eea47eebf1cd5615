// Writes the conversation and everything the modules ask of the desktop as
// a transcript: "You: ", "Zerelda: " and "* kind ..." lines, or JSON lines.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ActionLog.h"
#include "core/Ports.h"

namespace zerelda {

class Transcript : public BusObserver, public ActionLog {
 public:
  enum class Format { Plain, Json };

  Transcript(std::ostream& out, Format format, std::function<double()> elapsed)
      : out_(out), format_(format), elapsed_(std::move(elapsed)) {}

  void UserPosted(TextView text) override;
  void BotPosted(TextView text) override;
  void Why(TextView in, TextView step, std::optional<double> score, std::optional<int> rank) override;

  // A field whose value is a list is written as a JSON array.
  void Action(const std::string& kind, const std::vector<ActionField>& fields) override;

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
  explicit RecordingLauncher(ActionLog& log) : log_(log) {}
  bool Start(const std::vector<std::string>& args) override;
  void Open(const std::string& target) override;

 private:
  ActionLog& log_;
};

// Records message boxes; a Yes/No box is answered with the answer set
// before it (script mode's @answer), else with its default button.
class RecordingBoxes : public MessageBoxes {
 public:
  explicit RecordingBoxes(ActionLog& log) : log_(log) {}
  BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) override;
  void SetNextAnswer(std::optional<BoxAnswer> answer) { next_ = answer; }
  // Error boxes ("TITLE: text") are also written here, for standard error.
  void EchoErrorsTo(std::ostream* errors) { errors_ = errors; }

 private:
  ActionLog& log_;
  std::optional<BoxAnswer> next_;
  std::ostream* errors_ = nullptr;
};

}  // namespace zerelda
