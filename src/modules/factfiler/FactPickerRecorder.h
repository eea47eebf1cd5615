// The fact-file picker in script mode: its showing and hiding recorded as
// "window" actions. The script chooses the file ("@pick PATH").
#pragma once

#include "core/WindowLog.h"
#include "modules/factfiler/FactPicker.h"

namespace zerelda {

class FactPickerRecorder : public FactPickerWindow {
 public:
  explicit FactPickerRecorder(ActionLog& log) : window_(log, "FactFiler") {}
  void Show() override { window_.SetVisible(true); }
  void Hide() override { window_.SetVisible(false); }

 private:
  WindowLog window_;
};

}  // namespace zerelda
