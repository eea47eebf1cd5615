// The main window in script mode: the input box without a screen, a
// caption that records every change as a "caption" action, and the Help
// menu's windows, recorded as they are shown.
#pragma once

#include "core/ActionLog.h"
#include "core/Ports.h"
#include "modules/window/HeadlessView.h"

namespace zerelda {

class WindowRecorder : public HeadlessView, public Caption {
 public:
  explicit WindowRecorder(ActionLog& log) : log_(log) {}

  Text Get() override { return caption_; }
  void Set(TextView caption) override;

  void ShowHelpWindow() override;
  void ShowAboutBox() override;

 private:
  // Nothing in script mode closes them: each is shown once.
  void ShowOnce(bool& shown, const char* name);

  ActionLog& log_;
  Text caption_{kMainWindowCaption};
  bool helpShown_ = false;
  bool aboutShown_ = false;
};

}  // namespace zerelda
