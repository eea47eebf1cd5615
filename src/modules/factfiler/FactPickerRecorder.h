// The fact-file picker in script mode: its showing and hiding recorded as
// "window" actions. The script chooses the file ("@pick PATH").
#pragma once

#include "core/ActionLog.h"
#include "modules/factfiler/FactPicker.h"

namespace zerelda {

class FactPickerRecorder : public FactPickerWindow {
 public:
  explicit FactPickerRecorder(ActionLog& log) : log_(log) {}
  void Show() override { Record(true); }
  void Hide() override { Record(false); }

 private:
  void Record(bool visible);

  ActionLog& log_;
  bool visible_ = false;
};

}  // namespace zerelda
