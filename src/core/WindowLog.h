// A window in script mode: its showing and hiding recorded as "window"
// actions and, while it is shown, every change of the text it puts on the
// screen as a "window-text" action. The modules' recorder views use it.
#pragma once

#include <string>

#include "core/ActionLog.h"
#include "text/Text.h"

namespace zerelda {

class WindowLog {
 public:
  WindowLog(ActionLog& log, std::string name) : log_(log), name_(std::move(name)) {}

  void SetVisible(bool visible);
  // A hidden window keeps its text; it is recorded when the window shows it.
  void SetText(TextView text);
  bool Visible() const { return visible_; }
  const Text& CurrentText() const { return text_; }

 private:
  void RecordText();

  ActionLog& log_;
  std::string name_;
  bool visible_ = false;
  Text text_;
  // What the screen last showed; an empty window shows nothing worth a line.
  Text recorded_;
};

}  // namespace zerelda
