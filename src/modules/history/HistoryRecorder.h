// The history window in script mode: its showing and hiding, and the record
// it puts on the screen while it is shown.
#pragma once

#include "core/WindowLog.h"
#include "modules/history/HistoryView.h"

namespace zerelda {

class HistoryRecorder : public HistoryView {
 public:
  explicit HistoryRecorder(ActionLog& log) : window_(log, "HistoryForm") {}
  void SetText(TextView text) override { window_.SetText(text); }
  void Show() override { window_.SetVisible(true); }
  void Hide() override { window_.SetVisible(false); }
  bool IsVisible() override { return window_.Visible(); }

 private:
  WindowLog window_;
};

}  // namespace zerelda
