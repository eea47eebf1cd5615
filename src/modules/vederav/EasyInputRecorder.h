// The Vede Rav in script mode: its showing and hiding, and the composition
// line while it is shown. The script clicks it ("@pad-click" and the rest).
#pragma once

#include "core/WindowLog.h"
#include "modules/vederav/EasyInputView.h"

namespace zerelda {

class EasyInputRecorder : public EasyInputView {
 public:
  explicit EasyInputRecorder(ActionLog& log) : window_(log, "EasyInput") {}
  void Show() override { window_.SetVisible(true); }
  void Hide() override { window_.SetVisible(false); }
  bool IsVisible() override { return window_.Visible(); }
  void ShowNouns(TextView) override {}
  void ShowComposition(TextView line) override { window_.SetText(line); }

 private:
  WindowLog window_;
};

}  // namespace zerelda
