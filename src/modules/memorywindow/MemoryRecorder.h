// The memory window in script mode: its showing and hiding, and the text it
// puts on the screen while it is shown.
#pragma once

#include "core/WindowLog.h"
#include "modules/memorywindow/MemoryView.h"

namespace zerelda {

class MemoryRecorder : public MemoryView {
 public:
  explicit MemoryRecorder(ActionLog& log) : window_(log, "MemoryForm") {}
  void SetText(TextView text) override { window_.SetText(text); }
  void Show() override { window_.SetVisible(true); }
  void Hide() override { window_.SetVisible(false); }

 private:
  WindowLog window_;
};

}  // namespace zerelda
