// The main window in script mode: the input box without a screen, and a
// caption that records every change as a "caption" action.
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

 private:
  ActionLog& log_;
  Text caption_{kMainWindowCaption};
};

}  // namespace zerelda
